#pragma once
// Addresses of the Android store that the parents' scenes open.
#include <string>
#include <string_view>

namespace game::store_links {

// "market://details?id=<package>".
std::string marketDetails(std::string_view package);
// The store's search for every app of one publisher; the name is percent-encoded, so no
// character of it can change the address's form.
std::string publisherSearch(std::string_view publisher);
// A package identifier such as "com.maker.app": dot-separated words of letters, digits and
// underscores, each starting with a letter, at least two of them.
bool isPackageId(std::string_view id);

} // namespace game::store_links
