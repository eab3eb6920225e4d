/*
 * Shows a board that drops onto the screen, with photos to page through or a video page, and falls
 * off again when closed. construct builds the variant for the kind; for photos, next and previous
 * change index_ and fetch asks the cache, which answers at once or later through events. awaited_
 * names the one download that may still change the board. close starts the fall, whose end is
 * reported as "onEnded" on the group, and the owner then removes the board. release cuts every
 * outside tie and runs when the group or the object goes.
 */
#include "game/comp_popup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/data/read_file.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/display/texture.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "game/comp_cache.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_device.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_fx.h"
#include "game/common/comp_parental-gate.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::comp_popup {

namespace {
// The frame that the photo board's buttons and centring are reckoned from; the board picture
// itself is larger and juts out on all sides.
constexpr double kBoxW = 988, kBoxH = 581;
constexpr double kPhotoW = 878, kPhotoH = 487;
// A photo is a JPEG from the network: anything bigger or larger than this is not one of ours.
constexpr std::uintmax_t kMaxPhotoBytes = 8ull * 1024 * 1024;
// Limit for each side in pixels, known only once the picture is decoded.
constexpr int kMaxPhotoSide = 8192;

std::shared_ptr<engine::Picture> topLeft(engine::Display& d, engine::Group* parent, const std::string& path, double w,
                                         double h, double x, double y) {
    auto p = d.newImageRect(parent, path, w, h);
    p->setAnchor(0, 0);
    p->setPosition(x, y);
    return p;
}

// Makes an empty regular file, never opening a pipe (which would wait for a reader) or following
// a link planted where the file goes.
bool createEmpty(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe for writing would wait until someone reads it. An
    // existing file is emptied, and the mode counts only for a new one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    // Checked on the open descriptor, not the path, so the answer is about the very file that was
    // opened; a pipe with a reader or a device is turned down here.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

bool isJpeg(std::string_view bytes) {
    // The length comes first because the bytes are read right after it. The casts are needed where
    // char is signed: there the byte 0xFF reads as -1 and would never equal 0xFF.
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}
} // namespace

Popup::Popup(Context& ctx) : ctx_(ctx), display_(ctx.display) {}

std::shared_ptr<Popup> Popup::construct(Context& ctx, engine::Group& parent, const std::string& kind,
                                        const std::vector<std::string>& list,
                                        const std::vector<std::string>& captions, Options options) {
    std::shared_ptr<Popup> p(new Popup(ctx));
    p->kind_ = kind;
    p->list_ = list;
    p->captions_ = captions;
    p->options_ = std::move(options);
    p->group_ = ctx.display.newGroup(&parent);
    // Once its group goes, nothing of the board may act any more.
    Popup* self = p.get();
    p->group_->addRemoveHook(p->scope_.guard([self](engine::DisplayObject&) { self->release(); }));
    if (kind == "video") p->buildVideo();
    else p->buildImage();
    return p;
}

Popup::~Popup() {
    // Before the group is removed, so that no listener or tween of the board is still active while
    // it goes.
    release();
    if (group_) group_->removeSelf();
}

// May run twice, from the remove hook and from the destructor: the handles are then empty already,
// and indicator returns at once when nothing changes.
void Popup::release() {
    scope_.end();
    backEntry_.reset();
    loaded_.reset();
    error_.reset();
    indicator(false);
    if (gate_) gate_->clear();
}

// Adds a button to panel_, which must exist by then, and calls the given method when the finger
// lifts, not when it lands. Touch and tap both report themselves handled, so that the panel
// beneath does not turn the page as well.
std::shared_ptr<engine::Picture> Popup::button(const std::string& path, double x, double y, void (Popup::*act)()) {
    auto b = topLeft(display_, panel_.get(), path, 79, 67, x, y);
    b->listen(scope_, "touch", [this, act](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) {
            ctx_.sound_controls.play_effect("Button");
            (this->*act)();
        }
        return true;
    });
    b->addEventListener("tap", [](const engine::Event&) { return true; });
    return b;
}

void Popup::buildImage() {
    // The backdrop goes in first and so lies under the panel. It has alpha 0 and is made
    // hit-testable so that it still receives touches: one beside the board closes it.
    backdrop_ = comp_fx::get_blurred_image(ctx_.screen);
    group_->insert(backdrop_);
    backdrop_->setAlpha(0);
    backdrop_->setHitTestable(true);
    backdrop_->listen(scope_, "touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) close();
        return true;
    });
    backdrop_->addEventListener("tap", [](const engine::Event&) { return true; });

    cache_ = options_.cache ? options_.cache : comp_cache::Cache::construct(ctx_);
    backEntry_ = ctx_.backbutton.hold([this] { close(); });

    indicatorOn_ = true;  // asked off whatever its state: an earlier board may have left it on
    indicator(false);
    panel_ = display_.newGroup(group_.get());
    // Made before the board picture, so the board's frame is drawn over the edges of the photo.
    img_ = display_.newGroup(panel_.get());
    img_->setPosition(37, 35);
    topLeft(display_, panel_.get(), "Assets/Images/gameplay/infoboard.png", 1017.96, 738.48, -9.98, -140);
    // The arrows stick out of the frame by 15 on either side: this one starts at 988 - 79 + 15 =
    // 924 and ends at 1003.
    nextBtn_ = button("Assets/Images/gameplay/next-photo-btn.png", kBoxW - 79 + 15, kBoxH / 2 - 30, &Popup::next);
    prevBtn_ = button("Assets/Images/gameplay/prev-photo-btn.png", -15, kBoxH / 2 - 30, &Popup::previous);
    closeBtn_ = button("Assets/Images/interface/close.png", kBoxW - 70, 10, &Popup::close);
    panel_->setPosition((ctx_.screen.W - kBoxW) / 2, (ctx_.screen.H - kBoxH) / 2 + 20);

    // After the buttons, because a failure at this point hides them, and before the drop, so a
    // cached photo is already on the board as it comes in.
    fetch();

    panel_->listen(scope_, "touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return true;
        if (t->phase == engine::TouchPhase::Began) {
            // Remembers that the touch began here; a finger that landed elsewhere and lifts over
            // the panel turns no page.
            panelTouchBegan_ = true;
            panelX0_ = t->x;
        } else if (t->phase == engine::TouchPhase::Ended && panelTouchBegan_) {
            panelTouchBegan_ = false;
            // A lift at the same x counts as next, so a plain tap on the photo pages forward.
            if (panelX0_ > t->x) previous();
            else next();
        } else if (t->phase == engine::TouchPhase::Cancelled) {
            panelTouchBegan_ = false;
        }
        return true;
    });
    panel_->addEventListener("tap", [](const engine::Event&) { return true; });

    enter();
}

void Popup::buildVideo() {
    if (ctx_.device.isAndroid) {
        // The count is shared with the owner and goes up by one for each passed gate, so the gate
        // is asked until it has been passed twice. Without a counter it is asked each time.
        const bool passedTwice = options_.parentalCount && *options_.parentalCount > 1;
        if (!passedTwice) {
            gate_ = comp_parental_gate::Gate::construct(ctx_, *group_);
            auto done = [this](bool passed) {
                if (passed && options_.parentalCount) ++*options_.parentalCount;
                gate_->clear();
                gate_->group()->removeSelf();
            };
            gate_->group()->listen(scope_, "onComplete", [done](const engine::Event&) { done(true); });
            gate_->group()->listen(scope_, "onCancel", [done](const engine::Event&) { done(false); });
        }
        // Reported on the next frame so the owner, who listens once the board is built, hears it.
        comp_easingx::Options now;
        now.time = 0;
        now.onComplete = [this](engine::DisplayObject&) { group_->dispatchEvent(engine::Event{"onEnded", {}}); };
        ctx_.easingx.to(scope_, group_, now);
        return;
    }
    backdrop_ = comp_fx::get_blurred_image(ctx_.screen);
    group_->insert(backdrop_);
    backdrop_->setAlpha(0);
    backdrop_->setHitTestable(true);
    // Swallows touches without closing, unlike the photo board: here the close button and the back
    // button end the board.
    backdrop_->addEventListener("touch", [](const engine::Event&) { return true; });
    backEntry_ = ctx_.backbutton.hold([this] { close(); });
    panel_ = display_.newGroup(group_.get());
    auto white = display_.newRect(panel_.get(), 0, 0, 885, 510);
    white->setAnchor(0, 0);
    topLeft(display_, panel_.get(), "Assets/Images/gameplay/infoboard.png", 1017.96, 738.48, -9.98, -140);
    if (!ctx_.device.isConnected) {
        topLeft(display_, panel_.get(), "Assets/Images/interface/wifi-req-videos.png", kPhotoW, kPhotoH, 53, 42);
    } else if (!list_.empty()) {
        // The page name comes from the facts file: a plain name only, never a path.
        const std::string base = std::filesystem::path(list_.front()).filename().string();
        const std::string dir = comp_cache::cacheDir(ctx_.console);
        // Empty when there is no folder or no usable name; the test below then skips creating the
        // file and prints the message instead.
        const std::string page = dir.empty() || base.empty() ? std::string() : dir + "/" + base + ".html";
        if (page.empty() || !createEmpty(page)) ctx_.console.print("Create file failed!");
        else ctx_.native.showWebView(page, {120, 60, 772, 483});
    }
    closeBtn_ = topLeft(display_, panel_.get(), "Assets/Images/interface/close.png", 79, 67, 917.98, 5);
    closeBtn_->listen(scope_, "touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended && !closing_) {
            ctx_.sound_controls.play_effect("Button");
            backEntry_.reset();  // off the stack as the fall begins
            close();
        }
        return true;
    });
    // The board picture begins left of and above the panel's origin, so the panel is centred by
    // its real bounds. If they run from -9.98 to 1007.98 and CW is 1024, x becomes 3.02 + 9.98 =
    // 13. Everything must be on the panel before this is measured.
    const engine::Bounds b = panel_->contentBounds();
    panel_->setPosition((ctx_.screen.CW - b.width()) / 2 - b.xMin + panel_->x(),
                        (ctx_.screen.CH - b.height()) / 2 + 100 - b.yMin + panel_->y());
    enter();
}

void Popup::enter() {
    // Read before the panel is moved out of sight: the caller's position is where the drop comes
    // to rest, so enter has to follow the final setPosition.
    const double restY = panel_->y();
    panel_->setY(-ctx_.screen.H);
    panel_->setRotation(90);
    ctx_.sound_controls.play_effect("Image-Popup-open");
    comp_easingx::Options in;
    in.props = {{engine::Prop::Y, restY}, {engine::Prop::Rotation, 0}};
    in.time = 3000;
    in.transition = "outElastic";
    ctx_.easingx.to(scope_, panel_, in);
}

void Popup::indicator(bool on) {
    // The native call is made only on a change, so repeated requests cost nothing.
    if (on == indicatorOn_) return;
    indicatorOn_ = on;
    ctx_.native.setActivityIndicator(on);
}

void Popup::next() {
    if (list_.empty()) return;
    // index_ counts from 1 and wraps round: with 5 photos, 5 is followed by 1, and previous goes
    // from 1 to 5.
    index_ = index_ + 1 > static_cast<int>(list_.size()) ? 1 : index_ + 1;
    fetch();
}

void Popup::previous() {
    if (list_.empty()) return;
    index_ = index_ - 1 < 1 ? static_cast<int>(list_.size()) : index_ - 1;
    fetch();
}

// Shows the photo at index_, or waits for its download. A video board has no cache and a closing
// one takes no new photo, so both return at once.
void Popup::fetch() {
    if (!cache_ || closing_) return;
    if (list_.empty()) {
        showNoNetwork();
        return;
    }
    const std::string& address = list_[static_cast<std::size_t>(index_ - 1)];
    if (auto name = cache_->get_file(address)) {
        // An empty name matches no download, so a late answer for a page already left is ignored
        // by the listeners that are still set.
        awaited_.clear();
        indicator(false);
        showPhoto(*name);
        return;
    }
    // The listeners below are set after get_file has started the download, so they count on its
    // answer coming later. Assigning them again replaces those of the page before.
    awaited_ = comp_cache::fileName(address);
    indicator(true);
    loaded_ = cache_->listen("onLoaded", [this](const engine::Event& e) {
        const auto* l = e.as<comp_cache::Loaded>();
        // Only the photo on show may change the board; an older download is kept for later.
        if (!l || closing_ || l->filename != awaited_) return;
        awaited_.clear();
        indicator(false);
        showPhoto(l->filename);
    });
    error_ = cache_->listen("onError", [this](const engine::Event& e) {
        if (closing_ || awaited_.empty()) return;
        const auto* l = e.as<comp_cache::Loaded>();
        // An error that names another photo is passed over; one without a name is taken to be
        // about the awaited photo.
        if (l && l->filename != awaited_) return;
        awaited_.clear();
        indicator(false);
        showNoNetwork();
    });
}

void Popup::clearPhoto() {
    if (image_) image_->removeSelf();
    if (fact_) fact_->removeSelf();
    image_.reset();
    fact_.reset();
    shownFile_.clear();
}

void Popup::showPhoto(const std::string& filename) {
    const std::string file = cache_->path(filename);
    // Read once, through the engine's loader: only a regular file of a photo's size.
    std::string why;
    // The size is asked first, so an oversized file is never read into memory, and tested again on
    // the bytes, since the file may have changed in between.
    const auto size = engine::data::regularFileSize(file, why);
    std::optional<std::string> bytes;
    if (size && *size <= kMaxPhotoBytes) bytes = engine::data::readFile(file, why, engine::data::FileKind::Picture);
    engine::Image img;
    // From cheap to costly, each test guarding the next: only bytes that begin like a JPEG reach
    // the decoder, and the sides are compared after it has filled img.
    bool ok = bytes && bytes->size() <= kMaxPhotoBytes && isJpeg(*bytes) && engine::loadImageBytes(*bytes, img, &why) &&
              img.w > 0 && img.h > 0 && img.w <= kMaxPhotoSide && img.h <= kMaxPhotoSide;
    if (!ok) {
        ctx_.console.print("Photo " + filename + " is not a picture; it is dropped from the cache");
        // Dropped, so that coming back to this page downloads the photo again instead of failing
        // on the same file.
        cache_->forget(filename);
        showNoNetwork();
        return;
    }
    // Only now that the new picture is decoded does the old one go; until then the board keeps
    // showing it.
    clearPhoto();
    noNetwork_ = false;
    // Shown at the fixed size of 878 by 487, whatever the photo's own dimensions.
    auto pic = std::make_shared<engine::Picture>(std::make_shared<engine::Texture>(std::move(img), file), kPhotoW, kPhotoH);
    pic->setName("photo " + filename);
    img_->insert(pic);
    pic->setAnchor(0, 0);
    pic->setPosition(23, 12);
    image_ = pic;
    shownFile_ = filename;
    buildCaption();
}

void Popup::showNoNetwork() {
    clearPhoto();
    noNetwork_ = true;
    image_ = topLeft(display_, img_.get(), "Assets/Images/interface/wifi-req.png", kPhotoW, kPhotoH, 23, 12);
    if (nextBtn_) nextBtn_->setVisible(false);
    if (prevBtn_) prevBtn_->setVisible(false);
    buildCaption();
}

void Popup::buildCaption() {
    // There may be fewer captions than photos; the rest go without one, and fact_ stays null after
    // clearPhoto.
    if (index_ > static_cast<int>(captions_.size())) return;
    // Taken while the group holds just the picture, so both callers insert that first; the caption
    // is then placed from the picture's height.
    const double G = img_->height();
    fact_ = display_.newGroup(img_.get());
    engine::TextStyle style;
    style.font = "RobotoCondensed-Regular";
    style.size = 30;
    style.boxWidth = img_->width() - 50;
    style.align = engine::TextAlign::Left;
    // Made before the text so that it lies behind it, and given its real size further down, once
    // the wrapped text can be measured.
    auto band = display_.newRect(fact_.get(), 0, 0, 1, 1);
    auto text = display_.newText(fact_.get(), captions_[static_cast<std::size_t>(index_ - 1)], 0, 0, style);
    text->setAnchor(0, 0);
    text->setFillColor(0, 0, 0);
    const double h = text->height();
    const bool apple = ctx_.device.isApple;
    // Counted up from the lower edge: with G 487 and a text 70 high, y is 402, or 412 on Apple
    // devices. The band, 15 higher than the text, then ends at 487, and its x of 35 - 12 = 23 is
    // the photo's left edge.
    text->setPosition(35, G - h - 15 + (apple ? 10 : 0));
    band->setSize(text->width() + 40, h + 15);
    band->setAnchor(0, 0);
    band->setPosition(text->x() - 12, text->y());
    band->setAlpha(0.65);
}

// Reads the text back from the caption group, where the band is the other child; empty when no
// caption is on show.
std::string Popup::caption() const {
    if (!fact_ || fact_->isRemoved()) return {};
    for (const auto& c : fact_->children())
        if (auto t = std::dynamic_pointer_cast<engine::Text>(c)) return t->text();
    return {};
}

void Popup::close() {
    if (closing_) return;
    // Set first: from here on fetch, the cache listeners and a second close do nothing. The back
    // button entry may last until the fall ends, so a press meanwhile lands in close and has no
    // effect.
    closing_ = true;
    ctx_.sound_controls.play_effect("Image-Popup-close");
    indicator(false);
    loaded_.reset();
    error_.reset();
    if (kind_ == "video") ctx_.native.hideWebView();
    fall();
}

void Popup::fall() {
    comp_easingx::Options out;
    // Well below the lower edge, so the tilted board is out of sight at the end: CH 768 gives
    // 1305.6.
    out.props = {{engine::Prop::Y, 1.7 * ctx_.screen.CH}, {engine::Prop::Rotation, -30}};
    out.time = 1000;
    out.transition = "inCubic";
    out.onComplete = [this](engine::DisplayObject&) {
        // The end is reported once at most.
        if (ended_) return;
        ended_ = true;
        // Off the stack before the owner hears the end: it may let the board go on hearing it.
        backEntry_.reset();
        // Kept as the last step, because the owner may let the board go while handling the event;
        // no member may be touched after it.
        group_->dispatchEvent(engine::Event{"onEnded", {}});
    };
    ctx_.easingx.to(scope_, panel_, out);
}

} // namespace game::comp_popup
