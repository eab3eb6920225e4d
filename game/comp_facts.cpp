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

std::shared_ptr<Facts> Facts::construct(Context& ctx, engine::Display& display, const std::string& animal) {
    std::shared_ptr<Facts> f(new Facts(ctx, display));
    f->animal_ = animal;
    f->group_ = display.newGroup(nullptr);
    engine::Console quiet;
    quiet.setEcho(false);
    engine::Console& console = ctx.console ? *ctx.console : quiet;
    const nlohmann::json all =
        engine::json::load(joinAssetPath(display.textures().assetRoot(), "Assets/Data/facts.json"), console);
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
    f->image = comp_cache::photoAddresses(ctx, animal);
    return f;
}

std::shared_ptr<comp_popup::Popup> Facts::showFacts(const std::string& kind) {
    engine::Group* parent = group_->parent();
    if (!parent && ctx_.stage) parent = ctx_.stage->overlayLayer().get();
    if (!parent) return nullptr;
    const std::vector<std::string>& list = kind == "image" ? image : kind == "video" ? video : text;
    comp_popup::Popup::Options opts;
    opts.parentalCount = std::shared_ptr<int>(shared_from_this(), &parental_g_count);
    auto board = comp_popup::Popup::construct(ctx_, display_, *parent, kind, list,
                                              kind == "image" ? text : std::vector<std::string>{}, opts);
    if (!board) return nullptr;
    boards_.push_back(board);
    std::weak_ptr<Facts> self = weak_from_this();
    std::weak_ptr<comp_popup::Popup> weak = board;
    board->group()->addEventListener("onEnded", [self, weak](const engine::Event&) {
        auto b = weak.lock();
        if (!b) return;
        b->group()->removeSelf();
        if (auto f = self.lock()) f->boards_.erase(std::remove(f->boards_.begin(), f->boards_.end(), b), f->boards_.end());
    });
    return board;
}

bool Facts::hasSounds() const { return sounds.count(animal_) != 0; }

bool Facts::hasVideo() const {
    if (ctx_.console) ctx_.console->print("hasVideo " + std::to_string(video.size()));
    return false;
}

} // namespace game::comp_facts
