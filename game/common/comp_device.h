#pragma once
// The device flags, computed once from the model name, the screen and the connectivity probe.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scope.h"

namespace game {

struct DeviceInfo {
    std::string model;
    int pixelWidth = 0;   // portrait measures: the short side
    int pixelHeight = 0;  // portrait measures: the long side
    bool simulator = false;
    bool highPrecisionShaders = true;
    std::string platformVersion;  // the system's version text ("" when it gives none)
};

class Device {
public:
    bool isApple = false;
    bool is_iPad = false;
    bool is_iPhone = false;
    bool isAndroid = false;
    bool isGoogle = false;
    bool isKindleFire = false;
    bool isNook = false;
    bool isTall = false;
    bool isSimulator = false;
    bool hasEffects = true;
    bool isConnected = false;
    bool isWiFi = false;
    bool is3g = false;
    std::string platformVersion;

    explicit Device(const DeviceInfo& info);

    // Starts the connectivity probe in the background; `probe` gets a callback to call with the
    // answer on the game's thread. An empty host means no probe at all.
    using Probe = std::function<void(const std::string& host, int port, double timeoutMs,
                                     std::function<void(bool reached)>)>;
    void startProbe(const std::string& host, const Probe& probe);

private:
    engine::Scope scope_;  // a late answer reaches the flags only while they live
};

} // namespace game
