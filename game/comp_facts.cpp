/*
 * Collects what is known of one animal and opens boards that show it. construct sorts the animal's
 * records into lists by type, and showFacts hands the list of the wanted kind to a new popup.
 * boards_ keeps each open popup alive until it reports its end, when the listener set here takes
 * it off the display and drops it.
 */
#include "game/comp_facts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/json.h"
#include "engine/input/stage.h"
#include "game/comp_cache.h"
#include "game/comp_popup.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::comp_facts {

std::shared_ptr<Facts> Facts::construct(Context& ctx, const std::string& animal) {
    std::shared_ptr<Facts> f(new Facts(ctx));
    f->animal_ = animal;
    f->group_ = ctx.display.newGroup(nullptr);
    const nlohmann::json all = engine::json::load(joinAssetPath(ctx.assetsDir(), "Assets/Data/facts.json"), ctx.console);
    if (all.is_object()) {
        auto it = all.find(animal);
        if (it != all.end() && it->is_array()) {
            for (const auto& rec : *it) {
                if (!rec.is_object()) continue;
                auto type = rec.find("type");
                auto content = rec.find("content");
                if (type == rec.end() || content == rec.end() || !type->is_string() || !content->is_string()) continue;
                const std::string t = type->get<std::string>();
                if (t == "text") f->text.push_back(content->get<std::string>());
                else if (t == "image") f->image.push_back(content->get<std::string>());
                else if (t == "video") f->video.push_back(content->get<std::string>());
            }
        }
    }
    // Replaces whatever the image records gave, so the photos shown come from photoAddresses
    // alone.
    f->image = comp_cache::photoAddresses(ctx, animal);
    return f;
}

std::shared_ptr<comp_popup::Popup> Facts::showFacts(const std::string& kind) {
    engine::Group* parent = group_->parent() ? group_.get() : ctx_.stage.overlayLayer().get();
    if (group_->parent()) group_->toFront();
    // A kind other than "image" and "video" falls back to the texts. Only a photo board gets
    // captions, paired by position: photo 2 goes with text 2.
    const std::vector<std::string>& list = kind == "image" ? image : kind == "video" ? video : text;
    comp_popup::Popup::Options opts;
    opts.parentalCount = parental_;
    auto board = comp_popup::Popup::construct(ctx_, *parent, kind, list,
                                              kind == "image" ? text : std::vector<std::string>{}, opts);
    boards_.push_back(board);
    // The listener sits on the board's own group, so it holds a plain pointer; a shared one would
    // keep the board alive. The pointer is only compared, and a repeated end finds no entry.
    comp_popup::Popup* raw = board.get();
    board->group()->listen(scope_, "onEnded", [this, raw](const engine::Event&) {
        auto it = std::find_if(boards_.begin(), boards_.end(), [raw](const auto& b) { return b.get() == raw; });
        if (it == boards_.end()) return;
        auto b = *it;  // held until the handler is done with it
        b->group()->removeSelf();
        boards_.erase(it);
    });
    return board;
}

bool Facts::hasSounds() const { return sounds.count(animal_) != 0; }

bool Facts::hasVideo() const {
    ctx_.console.print("hasVideo " + std::to_string(video.size()));
    return false;
}

} // namespace game::comp_facts
