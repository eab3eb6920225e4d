#pragma once

namespace engine {

// In a build with AddressSanitizer: keeps every shared library loaded now in memory until the
// process ends, so the leak report at exit can name the library that made an allocation even
// when its owner unloaded it (SDL unloads the GL driver when video stops). Elsewhere nothing.
void keepLibrariesForLeakReports();

} // namespace engine
