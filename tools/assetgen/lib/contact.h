#pragma once
#include "tools/assetgen/lib/catalog.h"

namespace assetgen {

// One picture of every map animal with its Hard dots joined over it, for a person to look at.
bool writeContactSheet(const Catalog& cat, const fs::path& assets, const fs::path& out, std::string& error);

} // namespace assetgen
