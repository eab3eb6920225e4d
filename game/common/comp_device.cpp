#include "game/common/comp_device.h"

namespace game {

namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
} // namespace

Device::Device(const DeviceInfo& info) {
    isSimulator = info.simulator;
    platformVersion = info.platformVersion;
    hasEffects = info.highPrecisionShaders;
    const int shortPx = std::min(info.pixelWidth, info.pixelHeight);
    const int longPx = std::max(info.pixelWidth, info.pixelHeight);
    isTall = shortPx > 0 && static_cast<double>(longPx) / shortPx > 1.5;

    const std::string& m = info.model;
    if (startsWith(m, "iP")) {
        isApple = true;
        if (startsWith(m, "iPad")) is_iPad = true;
        else is_iPhone = true;
        return;
    }
    isAndroid = true;
    isGoogle = true;
    if (m == "Kindle Fire" || m == "WFJWI" || startsWith(m, "KF")) {
        isKindleFire = true;
        isGoogle = false;
    }
    if (startsWith(m, "Nook") || startsWith(m, "BNRV")) {
        isNook = true;
        isGoogle = false;
    }
}

void Device::startProbe(const std::string& host, const Probe& probe) {
    // No host configured means no request at all; isConnected stays false.
    if (host.empty() || !probe) return;
    // A few seconds at most, and in the background: nothing at start-up waits for the answer.
    probe(host, 80, 3000, scope_.guard([this](bool reached) {
        if (reached) isConnected = true;
    }));
}

} // namespace game
