/*
 * Turns one puzzle folder into a playable stage. The layout file is parsed into picture and dot
 * records, and the two layers are built only when that parse leaves no error. After that, control
 * comes back through events on the dots layer's group: the closed figure starts the reveal, and
 * the end of the stars is passed on from the stage's own group. A layout that fails leaves both
 * layer pointers null, so the calls that come from outside test them first.
 */
#include "game/comp-dots-stage.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/data/xml.h"
#include "engine/display/display.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::comp_dots_stage {

namespace {

// A whole attribute that reads as a finite decimal number.
bool number(const engine::XmlElement& e, const char* key, double& out) {
    const std::string* s = e.attribute(key);
    if (!s || s->empty()) return false;
    const char* begin = s->c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would reject a
    // good number. Blanks after the number are skipped: "12 " reads as 12, while "12px" fails. On
    // failure `out` keeps its value.
    errno = 0;
    double v = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A quiet console for reading: the stage prints one message of its own.
struct Quiet {
    engine::Console console;
    Quiet() { console.setEcho(false); }
};

} // namespace

std::string layoutFile(const std::string& folder, Difficulty dificulty) {
    return folder + "layout" + std::string(dificulty == Difficulty::Easy ? "_low" : "") + ".xml";
}

// Stops at the first child without a usable position. The records read before it stay in the
// result, so a caller has to test ok() before using them.
Layout readLayout(const std::string& path) {
    Layout out;
    Quiet quiet;
    engine::XmlElement root = engine::xml::load(path, quiet.console);
    if (root.empty()) {
        out.error = quiet.console.lines().empty() ? "cannot be read" : quiet.console.lines().front();
        return out;
    }
    if (const std::string* bg = root.attribute("bg")) {
        out.bg = *bg;
        out.hasBg = true;
    }
    bool hasSolution = false;
    int childNo = 0;
    for (const auto& c : root.children) {
        ++childNo;
        double x = 0, y = 0;
        bool placed = number(c, "x", x) && number(c, "y", y);
        const std::string* name = c.attribute("name");
        // The presence of "asset" makes a child a picture, and the presence of "solution" marks it
        // as the solution; neither value is tested here.
        if (c.attribute("asset")) {
            if (!placed) {
                out.error = "picture " + std::to_string(childNo) + " has no numeric x or y";
                return out;
            }
            PictureRecord p{x, y, name ? *name : std::string{}, c.attribute("solution") != nullptr};
            hasSolution = hasSolution || p.isSolution;
            out.pictures.push_back(std::move(p));
        } else {
            if (!placed) {
                // Dots are counted among dots, pictures among all children: after two pictures, a
                // bad first dot is "dot 1", while a bad picture in third place is "picture 3".
                out.error = "dot " + std::to_string(out.dots.size() + 1) + " has no numeric x or y";
                return out;
            }
            out.dots.push_back({x, y, name ? *name : std::string{}});
        }
    }
    if (!hasSolution)
        out.error = "no solution picture";
    else if (out.dots.size() < 2)
        out.error = "fewer than two dots (" + std::to_string(out.dots.size()) + ")";
    return out;
}

std::string backgroundVariant(const std::string& assetRoot, const std::string& folder) {
    Quiet quiet;
    engine::XmlElement root = engine::xml::load(joinAssetPath(assetRoot, folder + "layout.xml"), quiet.console);
    const std::string* bg = root.attribute("bg");
    return bg ? *bg : std::string{};
}

std::shared_ptr<DotsStage> DotsStage::construct(Context& ctx, engine::Group& parent, const std::string& folder) {
    engine::Display& display = ctx.display;
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<DotsStage> stage(new DotsStage());
    stage->group_ = display.newGroup(&parent);
    stage->group_->setName("stage");

    const std::string file = layoutFile(folder, ctx.settings.game_conf.dificulty);
    Layout layout = readLayout(joinAssetPath(display.textures().assetRoot(), file));
    if (!layout.ok()) {
        ctx.console.print("Puzzle layout " + file + " cannot be played: " + layout.error);
        return stage;
    }

    stage->assets_ = comp_assets_layer::AssetsLayer::construct(display, ctx.easingx, ctx.random, ctx.screen,
                                                               layout.pictures, folder);
    stage->group_->insert(stage->assets_->group());
    stage->assets_->group()->setPosition(0, 0);
    stage->assets_->show_shadow();

    engine::Vec2 xy = stage->assets_->get_solution_xy();
    engine::Vec2 wh = stage->assets_->get_solution_wh();
    stage->solX_ = xy.x;
    stage->solY_ = xy.y;
    stage->solW_ = wh.x;
    stage->solH_ = wh.y;

    stage->dots_ = comp_dots_layer::DotsLayer::construct(ctx, layout.dots);
    stage->group_->insert(stage->dots_->group());
    stage->dots_->group()->setPosition(0, 0);

    // A shared pointer captured here would make the stage own itself through its subscriptions,
    // and it would never be freed.
    DotsStage* self = stage.get();  // the subscriptions go with the stage
    stage->complete_ = stage->dots_->group()->listen("onDotGameComplete", [self](const engine::Event&) {
        self->onDotGameComplete();
    });
    stage->stars_ = stage->dots_->group()->listen("onStarsComplete", [self](const engine::Event&) {
        self->onStarsComplete();
    });
    return stage;
}

DotsStage::~DotsStage() = default;

void DotsStage::onDotGameComplete() {
    // Dropped first, so a repeated report cannot start the reveal again.
    complete_.reset();
    assets_->group()->toFront();
    // The polygon gets the centre of the solution's box: x 100 and width 60 give 130.
    dots_->show_polygon(solX_ + solW_ / 2, solY_ + solH_ / 2);
    assets_->show_solution();
    dots_->hide_lines();
}

void DotsStage::onStarsComplete() {
    stars_.reset();
    engine::Event e;
    e.name = "onFinished";
    group_->dispatchEvent(e);
}

void DotsStage::showDots() {
    if (dots_) dots_->showDots();
}

void DotsStage::shakeSolutionLite() {
    if (assets_) assets_->shakeSolutionLite();
}

void DotsStage::shakeSolution() {
    if (assets_) assets_->shakeSolution();
}

void DotsStage::clenup() {
    if (dots_) dots_->kill_dot_events();
}

} // namespace game::comp_dots_stage
