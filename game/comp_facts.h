#pragma once
// An animal's facts: the captions from "Assets/Data/facts.json", its photo addresses and whether
// it has a cry; opens the photo board of a kind.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;
namespace comp_popup { class Popup; }

namespace comp_facts {

class Facts {
public:
    // Reads the facts file anew. A missing or malformed file, a missing entry or a bad record
    // leaves the lists without those texts (one console line for the file); the photo addresses
    // are always the animal's.
    static std::shared_ptr<Facts> construct(Context& ctx, const std::string& animal);

    // Where the boards go: the owner inserts it into its view, so that a board lies over the
    // owner's scene and goes with it. Left out, the boards lie at the top of the display.
    const engine::GroupPtr& group() const { return group_; }

    std::vector<std::string> text;
    std::vector<std::string> image;
    std::vector<std::string> video;

    // Builds the board of the kind in the group, which comes to the front of its parent (in the
    // top layer when the group has none).
    std::shared_ptr<comp_popup::Popup> showFacts(const std::string& kind);
    bool hasSounds() const;
    bool hasVideo() const;
    const std::string& animal() const { return animal_; }
    // Passes of the board's multiplication gate, shared with the boards.
    int parental_g_count() const { return *parental_; }

private:
    explicit Facts(Context& ctx) : ctx_(ctx) {}
    Context& ctx_;
    std::string animal_;
    engine::GroupPtr group_;
    std::shared_ptr<int> parental_ = std::make_shared<int>(0);
    std::vector<std::shared_ptr<comp_popup::Popup>> boards_;  // open boards, until their "onEnded"
    engine::Scope scope_;  // the boards' ends
};

} // namespace comp_facts
} // namespace game
