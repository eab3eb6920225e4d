#pragma once
// The side menu after a solved puzzle: photos, the cry (when the animal has one) and the next
// animal's picture on its plate. Reports "onMenuItemSelected" {action} and "onNextLevelSelected"
// {action = next animal}; the photo button wiggles until it is first tapped.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;
namespace comp_facts { class Facts; }

namespace comp_ingame_menu {

// Payload of both events.
struct Selected {
    std::string action;
};

class Menu {
public:
    static std::shared_ptr<Menu> construct(Context& ctx, const std::string& next, const comp_facts::Facts& facts);

    const engine::GroupPtr& group() const { return group_; }
    const std::shared_ptr<engine::Picture>& photos() const { return photos_; }
    const std::shared_ptr<engine::Picture>& sound() const { return sound_; }  // null without a cry
    const std::shared_ptr<engine::Picture>& icon() const { return icon_; }
    const std::shared_ptr<engine::Picture>& plate() const { return plate_; }
    const std::string& next() const { return next_; }
    bool stopshakeit = false;
    void shakeit();
    int cycles() const { return cycles_; }

private:
    explicit Menu(Context& ctx) : ctx_(ctx) {}
    void tapped(const std::string& action);
    void listen(const std::shared_ptr<engine::Picture>& pic, const std::string& action);

    Context& ctx_;
    engine::GroupPtr group_, column_;
    std::shared_ptr<engine::Picture> photos_, sound_, icon_, plate_;
    std::string next_;
    int cycles_ = 0;
    double amplitude_ = 5, direction_ = 1;
    engine::Scope scope_;  // the buttons' listeners and the wiggle end with the menu
};

} // namespace comp_ingame_menu
} // namespace game
