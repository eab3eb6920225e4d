#pragma once
// The photo board: an animal's photos one at a time in a frame with their captions, arrows,
// swipes and taps to move, the no-network picture when a photo cannot be had, and a fall when
// closed, after which "onEnded" is dispatched on its group for the owner to remove it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;
namespace comp_cache { class Cache; }
namespace comp_parental_gate { class Gate; }

namespace comp_popup {

class Popup {
public:
    struct Options {
        // Passes of the video branch's gate (`parental_g_count`), shared with the owner.
        std::shared_ptr<int> parentalCount;
        // Tests give their own cache; otherwise the board makes one.
        std::shared_ptr<comp_cache::Cache> cache;
    };
    // kind "image": list = photo addresses, captions = caption i of photo i. The owner keeps the
    // board; when it lets go, the board's group goes too.
    static std::shared_ptr<Popup> construct(Context& ctx, engine::Group& parent, const std::string& kind,
                                            const std::vector<std::string>& list,
                                            const std::vector<std::string>& captions, Options options = {});
    ~Popup();

    const engine::GroupPtr& group() const { return group_; }
    void next();
    void previous();
    void close();

    // State for the owner's tests.
    int index() const { return index_; }
    bool closing() const { return closing_; }
    bool showingNoNetwork() const { return noNetwork_; }
    const std::string& shownFile() const { return shownFile_; }
    // The caption on show, empty when none.
    std::string caption() const;
    const engine::GroupPtr& panel() const { return panel_; }
    const engine::GroupPtr& photoGroup() const { return img_; }
    const std::shared_ptr<engine::Picture>& nextButton() const { return nextBtn_; }
    const std::shared_ptr<engine::Picture>& prevButton() const { return prevBtn_; }
    const std::shared_ptr<engine::Picture>& closeButton() const { return closeBtn_; }
    const std::shared_ptr<engine::Rect>& backdrop() const { return backdrop_; }
    const std::shared_ptr<comp_parental_gate::Gate>& gate() const { return gate_; }

private:
    explicit Popup(Context& ctx);
    void buildImage();
    void buildVideo();
    void fetch();
    void showPhoto(const std::string& filename);
    void showNoNetwork();
    void clearPhoto();
    void buildCaption();
    void indicator(bool on);
    void enter();
    void release();
    void fall();
    std::shared_ptr<engine::Picture> button(const std::string& path, double x, double y, void (Popup::*act)());

    Context& ctx_;
    engine::Display& display_;
    std::string kind_;
    std::vector<std::string> list_, captions_;
    Options options_;
    engine::GroupPtr group_, panel_, img_, fact_;
    engine::ObjectPtr image_;
    std::shared_ptr<engine::Rect> backdrop_;
    std::shared_ptr<engine::Picture> nextBtn_, prevBtn_, closeBtn_;
    std::shared_ptr<comp_cache::Cache> cache_;
    std::shared_ptr<comp_parental_gate::Gate> gate_;
    engine::Subscription loaded_, error_;  // the cache's answers for the photo on show
    engine::Subscription backEntry_;       // the board's go-back function, while it is open
    std::string awaited_;  // the cache file the current index waits for
    std::string shownFile_;
    int index_ = 1;
    bool closing_ = false;       // closed once, however often asked
    bool noNetwork_ = false, indicatorOn_ = false, ended_ = false;
    bool panelTouchBegan_ = false;
    double panelX0_ = 0;
    // The buttons, the swipes, the tweens and the back handler: the board answers nothing once
    // its group is gone.
    engine::Scope scope_;
};

} // namespace comp_popup
} // namespace game
