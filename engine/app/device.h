#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A phone or tablet the desktop build stands in for: what the game asks of the system about the
// device (platform, model, screen) comes from here.
struct DeviceProfile {
    std::string name;      // the --device value
    std::string platform;  // "iOS" or "Android"
    std::string model;     // the model string the system reports
    int pixelWidth = 0;    // landscape: the long side
    int pixelHeight = 0;
    bool simulator = false;
    std::string platformVersion;  // the system's version text, e.g. "9.3.5"
};

const std::vector<DeviceProfile>& deviceProfiles();
// nullptr for an unknown name.
const DeviceProfile* findDevice(std::string_view name);
const DeviceProfile& defaultDevice();

} // namespace engine
