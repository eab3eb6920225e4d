/*
 * Serves device profiles from one table that is built on the first call and never changed
 * afterwards, so the pointers and references handed out stay valid for the run.
 */
#include "engine/app/device.h"

namespace engine {

const std::vector<DeviceProfile>& deviceProfiles() {
    static const std::vector<DeviceProfile> profiles = {
        {"ipad", "iOS", "iPad", 2048, 1536, false, "12.5.7"},
        {"iphone", "iOS", "iPhone", 1334, 750, false, "15.8"},
        {"iphone-classic", "iOS", "iPhone", 960, 640, false, "9.3.5"},
        {"android-phone", "Android", "PW-Phone", 1920, 1080, false, "13"},
        {"android-tablet", "Android", "PW-Tablet", 1280, 800, false, "11"},
        {"android-wide", "Android", "PW-Wide", 2160, 1080, false, "12"},
        {"kindle-fire", "Android", "KFTT", 1280, 800, false, "4.0.3"},
        {"nook", "Android", "BNRV200", 1024, 600, false, "2.3.4"},
    };
    return profiles;
}

const DeviceProfile* findDevice(std::string_view name) {
    // Bound by reference: the address returned must be that of the table's row, not of a loop
    // copy.
    for (const auto& p : deviceProfiles())
        if (p.name == name) return &p;
    return nullptr;
}

// The first row is the default, so reordering the table changes it.
const DeviceProfile& defaultDevice() { return deviceProfiles().front(); }

} // namespace engine
