#include "engine/app/device.h"

namespace engine {

const std::vector<DeviceProfile>& deviceProfiles() {
    static const std::vector<DeviceProfile> profiles = {
        {"ipad", "iOS", "iPad", 2048, 1536, false},
        {"iphone", "iOS", "iPhone", 1334, 750, false},
        {"iphone-classic", "iOS", "iPhone", 960, 640, false},
        {"android-phone", "Android", "PW-Phone", 1920, 1080, false},
        {"android-tablet", "Android", "PW-Tablet", 1280, 800, false},
        {"android-wide", "Android", "PW-Wide", 2160, 1080, false},
        {"kindle-fire", "Android", "KFTT", 1280, 800, false},
        {"nook", "Android", "BNRV200", 1024, 600, false},
    };
    return profiles;
}

const DeviceProfile* findDevice(std::string_view name) {
    for (const auto& p : deviceProfiles())
        if (p.name == name) return &p;
    return nullptr;
}

const DeviceProfile& defaultDevice() { return deviceProfiles().front(); }

} // namespace engine
