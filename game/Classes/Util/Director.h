#pragma once
// Scene changes by named shortcuts, one per effect: each re-applies Android's immersive mode and
// remembers the scene it came from and the one it went to.
#include <string>

#include "engine/scene/scene_manager.h"

namespace engine { class NativeServices; }

namespace game::Director {

// The name all three places start with.
inline constexpr const char* kFirstScene = "Scenes.scene-landing";

class Director {
public:
    // `android`: the platform whose system bars go back to immersive mode at every change.
    Director(engine::SceneManager& scenes, engine::NativeServices& native, bool android)
        : scenes_(scenes), native_(native), android_(android) {}

    void animateLeftTo(const std::string& scene, engine::Params params = {});    // slideLeft, 400 ms
    void animateRightTo(const std::string& scene, engine::Params params = {});   // slideRight, 400 ms
    void animateBottomTo(const std::string& scene, engine::Params params = {});  // slideDown, 400 ms
    void animateTopTo(const std::string& scene, engine::Params params = {});     // slideUp, 400 ms
    void animateFadeTo(const std::string& scene, engine::Params params = {});    // crossFade, 400 ms
    // The scene over the current one (crossFade, 0 ms).
    void showOverlay(const std::string& scene, engine::Params params = {});
    // No effect; leaves previousScene as it was.
    void jumpToScene(const std::string& scene, engine::Params params = {});

    std::string previousScene = kFirstScene;
    std::string currentScene = kFirstScene;
    std::string home = kFirstScene;  // kept, read by nothing

private:
    enum class Kind { Change, Overlay, Jump };
    void change(Kind kind, const std::string& scene, engine::SceneEffect effect, double time, engine::Params params);

    engine::SceneManager& scenes_;
    engine::NativeServices& native_;
    bool android_;
};

} // namespace game::Director
