/*
 * Builds the picture, equals sign and slot of a card question as three parts of one group, scaled
 * by the screen's global scale, and animates them. construct() runs build(), which lays the parts
 * out from left to right, each placed from the measured size of the one before. show() records
 * where the parts rest and hide() works from those records, so show() has to come first. pop() is
 * reached both from a touch on the picture and from the end of show(), and popping_ keeps two runs
 * from overlapping.
 */
#include "game/Classes/Games/Education/ImageQuestion.h"

#include "engine/anim/scoped.h"
#include "engine/display/containers.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/Classes/Games/Education/BoardNode.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/common/comp_sound-control.h"
#include "game/Classes/Util/Touches.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Games::Education {
using engine::Prop;

std::shared_ptr<engine::Container> silhouette(Context& ctx, const AnimalRecord& animal) {
    auto canvas = ctx.display.newContainer(nullptr, 250, 250);
    // Drawn once: the picture's own alpha with white in every pixel, as a white fill drawn "in"
    // the picture would leave it. Made here, it costs no off-screen layer at every frame.
    const engine::TexturePtr source = ctx.display.textures().get(animalPicture(animal));
    // The whitening is done on a separate Image, so the texture the animal's picture came from
    // keeps its colours.
    engine::Image white = source->image();
    // Four bytes make a pixel and the fourth, the alpha, is left alone, which preserves the
    // outline. Writing the bound as i + 3 < size() also copes with an empty buffer, where size() -
    // 3 would wrap round.
    for (std::size_t i = 0; i + 3 < white.rgba.size(); i += 4) white.rgba[i] = white.rgba[i + 1] = white.rgba[i + 2] = 255;
    auto picture = std::make_shared<engine::Picture>(
        std::make_shared<engine::Texture>(std::move(white), std::string{}, source->pixelRatio()));
    canvas->insert(picture);
    picture->setScale(0.3, 0.3);
    picture->setPosition(0, 0);
    return canvas;
}

std::unique_ptr<ImageQuestion> ImageQuestion::construct(Context& ctx, const AnimalRecord& animal, bool soundForm) {
    std::unique_ptr<ImageQuestion> q(new ImageQuestion(ctx, animal, soundForm));
    q->build();
    return q;
}

void ImageQuestion::build() {
    const double gs = ctx_.screen.globalScale;
    auto sheet = quizSheet(ctx_);
    group_ = ctx_.display.newGroup(nullptr);
    group_->setName("question " + name_.name);
    group_->setScale(gs, gs);

    picture_ = ctx_.display.newGroup(group_.get());
    auto back = engine::newSheetImage(picture_.get(), sheet, "question-node", &ctx_.console);
    back->setAnchor(0, 0);
    back->setPosition(0, 0);
    const double cx = back->width() * 0.5, cy = back->height() * 0.5;
    if (soundForm_) {
        auto icon = engine::newSheetImage(picture_.get(), sheet, "sound-icon", &ctx_.console);
        icon->setScale(0.8, 0.8);
        icon->setPosition(cx, cy);
    } else {
        auto s = silhouette(ctx_, name_);
        picture_->insert(s);
        s->setScale(0.75, 0.75);
        s->setPosition(cx, cy);
    }
    picture_->listen(scope_, "touch", [this](const engine::Event& e) {
        if (!touchEnded(e)) return false;
        pop();
        return true;
    });

    equals_ = engine::newSheetImage(group_.get(), sheet, "equals", &ctx_.console);
    equals_->setAnchor(0, 0.5);
    // The sign's left edge lies 10 units past the picture: for a picture 200 wide at x = 0 that is
    // 210. Its anchor of 0.5 centres it on the picture's middle height.
    equals_->setPosition(picture_->x() + picture_->width() + 10, picture_->y() + picture_->height() * 0.5);

    slot_ = engine::newSheetImage(group_.get(), sheet, "target-node", &ctx_.console);
    slot_->setAnchor(0, 0);
    slot_->setPosition(equals_->x() + equals_->width() * equals_->xScale() + 15, 5);
}

// Call it with the parts at rest, because the y read here becomes the place they land on and the
// base for hide(). Each fall takes 500 ms, so with no delay the slot lands last, at 1000 ms.
void ImageQuestion::show(double delay) {
    const engine::ObjectPtr parts[3] = {picture_, equals_, slot_};
    for (int i = 0; i < 3; ++i) {
        restY_[i] = parts[i]->y();
        parts[i]->setAlpha(0);
        parts[i]->setY(-40);
        auto t = step(500, "outExpo", {{Prop::Y, restY_[i]}, {Prop::Alpha, 1}}, 100 + 200 * i + delay);
        t.onStart = [this] { ctx_.sound_controls.play_effect("button-appearing"); };
        // The pop waits for the last part; by then the picture has landed, so pop() reads its
        // resting position.
        if (i == 2) t.onComplete = [this] { pop(); };
        engine::tween(scope_, ctx_.tweens, parts[i]->ref(), std::move(t));
    }
}

void ImageQuestion::hide() {
    const engine::ObjectPtr parts[3] = {picture_, equals_, slot_};
    for (int i = 0; i < 3; ++i) {
        // A show or pop still running would go on moving the same part against the tween that
        // follows.
        ctx_.tweens.cancelTarget(parts[i].get());
        // The target is counted from the recorded rest: the slot, resting at 5, leaves for -35.
        engine::tween(scope_, ctx_.tweens, parts[i]->ref(),
                      step(500, "outExpo", {{Prop::Y, restY_[i] - 40}, {Prop::Alpha, 0}}, 100 + 200 * i));
    }
}

void ImageQuestion::pop() {
    if (popping_) return;
    popping_ = true;
    std::string path;
    if (soundForm_) {
        auto it = sounds.find(name_.name);
        // An animal without an entry, or with a count below 1, is treated as having one cry, so
        // the draw has at least one number to choose from. A count of 3 gives a file name ending
        // in 1, 2 or 3.
        const long long cries = it == sounds.end() ? 1 : std::max(1, it->second);
        path = "Assets/Sound/Sounds/" + name_.name + std::to_string(ctx_.random.upTo(cries)) + ".mp3";
    } else {
        path = animalNameSpeech(ctx_.settings.language, name_.name);
    }
    // The one effect name is tied to a new path at each pop, so preparing must come before
    // playing.
    ctx_.sound_controls.prepare_effect("object_sound", path);
    ctx_.sound_controls.play_effect("object_sound");

    // The group's origin is its top left corner, so scaling alone would push the growth right and
    // down. Moving back by half the growth evens it out: a width of 200 grows to 250 and x goes 25
    // to the left. These values are also what the second step returns to, so they must be read
    // before the tween starts.
    const double w = picture_->width(), h = picture_->height();
    const double x = picture_->x(), y = picture_->y();
    // It grows about its centre.
    auto back = step(800, "outExpo", {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::X, x}, {Prop::Y, y}});
    back.onComplete = [this] { popping_ = false; };
    tweenSteps(scope_, ctx_.tweens, picture_,
               {step(800, "outExpo", {{Prop::XScale, 1.25}, {Prop::YScale, 1.25},
                                      {Prop::X, x - (w * 1.25 - w) * 0.5}, {Prop::Y, y - (h * 1.25 - h) * 0.5}}),
                std::move(back)});
}

} // namespace game::Games::Education
