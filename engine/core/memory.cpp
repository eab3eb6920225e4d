#include "engine/core/memory.h"

#include <unistd.h>

#include <fstream>

namespace engine {

double residentKilobytes() {
    // statm: total and resident size in pages.
    std::ifstream in("/proc/self/statm");
    long long total = 0, resident = 0;
    if (!(in >> total >> resident)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<double>(resident) * static_cast<double>(page) / 1024.0 : 0;
}

} // namespace engine
