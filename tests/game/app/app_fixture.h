#pragma once
// Shared test pieces: a fresh data folder, the fixture asset tree and a recording sound backend.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace apptest {

inline std::string fixtureAssets() { return std::string(PW_SOURCE_DIR) + "/tests/fixtures/app"; }

// A new, empty folder for one test.
inline std::string freshDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path p = fs::path(PW_BINARY_DIR) / "test-data" / "game_app" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// Records every call; playings end only when the test says so, as the mixer would in a later frame.
class FakeBackend : public game::SoundBackend {
public:
    struct Play {
        std::string sound;  // the file behind the name
        int channel;
        int loops;
        PlayingId id;
        double volume;  // the channel's volume when it started
    };
    std::set<std::string> files;           // loadable paths
    std::map<std::string, std::string> names;  // name -> its file
    std::vector<Play> plays;
    std::map<int, double> volumes;
    std::vector<std::string> calls;
    std::map<PlayingId, std::function<void(bool)>> pending;

    bool load(const std::string& name, const std::string& path) override {
        if (!files.count(path)) return false;
        names[name] = path;
        return true;
    }
    void setVolume(int channel, double v) override { volumes[channel] = v; }
    PlayingId play(const std::string& name, int channel, int loops, std::function<void(bool)> onEnd) override {
        PlayingId id = ++next_;
        plays.push_back({names[name], channel, loops, id, volumes.count(channel) ? volumes[channel] : 1.0});
        if (onEnd) pending[id] = std::move(onEnd);
        return id;
    }
    void stopChannel(int channel) override {
        calls.push_back("stop " + std::to_string(channel));
        for (const auto& p : plays)
            if (p.channel == channel) end(p.id, false);
    }
    void stopPlaying(PlayingId id) override {
        calls.push_back("stopPlaying " + std::to_string(id));
        end(id, false);
    }
    bool playMusic(const std::string& path, int loops, int fadeInMs, double volume) override {
        calls.push_back("music " + path + " loops=" + std::to_string(loops) + " fade=" +
                        std::to_string(fadeInMs) + " vol=" + std::to_string(volume).substr(0, 3));
        return true;
    }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void fadeMusic(double to, int ms) override { calls.push_back("fadeMusic"); }

    // Ends a playing as the mixer reports it (once).
    void end(PlayingId id, bool finished = true) {
        auto it = pending.find(id);
        if (it == pending.end()) return;
        auto fn = std::move(it->second);
        pending.erase(it);
        fn(finished);
    }
    PlayingId last() const { return plays.empty() ? 0 : plays.back().id; }

private:
    PlayingId next_ = 0;
};

} // namespace apptest
