#pragma once
// The puzzle scene: one animal's puzzle over its theme background, and all that follows the
// last dot: the solved mark, the celebration, the name and cry, the mascot, the side menu with
// the photos and the next animal, and the name board.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;
struct ThemeBackground;
namespace comp_cache { class Cache; }
namespace comp_dots_stage { class DotsStage; }
namespace comp_facts { class Facts; }
namespace comp_fx { class Fx; }
namespace comp_ingame_menu { class Menu; }
namespace Classes { class AnimalAnimation; }

namespace scene_main_gameplay {

inline constexpr const char* kSceneName = "scene-main-gameplay";

// The entry after `animal` in `list`, the last leading to the first; for an animal not in the
// list the entry after the first (the first itself in a one-entry list); "" for an empty list.
std::string nextAnimal(const std::vector<std::string>& list, const std::string& animal);

// Sets the animal's mark in the theme's table and stores the whole `solved_puzzles` table,
// keeping every theme's marks, the stored ones included.
void markSolved(Context& ctx, const std::string& theme, const std::string& animal);

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx);
    ~Scene() override;
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;
    void destroyScene(const engine::SceneEvent& e) override;

    // For tests.
    bool isAudioPlaying() const { return isAudioPlaying_; }
    const std::string& animal() const { return animal_; }
    const std::shared_ptr<comp_dots_stage::DotsStage>& stage() const { return stage_; }
    const std::shared_ptr<comp_ingame_menu::Menu>& menu() const { return menu_; }
    const std::shared_ptr<Classes::AnimalAnimation>& mascot() const { return mascot_; }
    const engine::GroupPtr& nameBoard() const { return board_; }
    const std::vector<std::string>& photoList() const { return photos_; }
    void cryOnTap();
    void speakName();

private:
    void prefetch();
    void onFinished();
    void onFXEnded();
    void nameAndCry();
    void listenSoundComplete();
    void endMenu();
    void showNameBoard();
    void leaveTo(const std::string& scene, engine::SceneEffect effect, double time, engine::Params params);

    Context& ctx_;
    engine::Display& display_;
    std::string animal_, folder_;
    engine::GroupPtr world_, board_;
    std::shared_ptr<ThemeBackground> background_;
    std::shared_ptr<comp_dots_stage::DotsStage> stage_;
    std::shared_ptr<Classes::AnimalAnimation> mascot_;
    std::shared_ptr<comp_cache::Cache> cache_;
    std::vector<std::string> photos_;
    std::shared_ptr<comp_fx::Fx> fx_;
    std::shared_ptr<comp_facts::Facts> facts_;
    std::shared_ptr<comp_ingame_menu::Menu> menu_;
    std::shared_ptr<engine::Picture> backButton_;
    engine::Subscription soundDone_;  // the name and cry's end, heard once
    bool isAudioPlaying_ = false;
    bool leaving_ = false;  // a change of scene was asked: the buttons act once
    bool backBegan_ = false;
    double backX0_ = 0;
    int tapChannel_ = 0;
};

// Registers the scene with the run's scene manager; also a stand-in "scene-main-menu" when no
// such scene is registered yet.
void registerScene(Context& ctx);

} // namespace scene_main_gameplay
} // namespace game
