#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the phone that no library gives us: the store, reviews, mail, links,
// system bars, the activity indicator and web views. Desktop builds print and log each call.
class NativeServices {
public:
    struct RatingPopup {
        long long iosAppId = 0;                 // the App Store's numeric id
        std::vector<std::string> androidStores;  // store names, e.g. "google"
    };
    // The store's page of an app: its App Store id on iOS, its package on Android, in the
    // Android stores named (e.g. "google", "samsung", "amazon").
    struct AppStoreWindow {
        std::string iosAppId;
        std::string androidPackage;
        std::vector<std::string> androidStores;
    };
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
    };

    virtual ~NativeServices() = default;

    virtual void showStoreWindow(long long storeId) = 0;
    virtual void requestReview() = 0;
    virtual void showRatingPopup(const RatingPopup& popup) = 0;
    virtual void showAppStoreWindow(const AppStoreWindow& app) = 0;
    virtual void composeMail(const std::string& recipient, const std::string& subject, const std::string& body) = 0;
    // True when something took the address.
    virtual bool openURL(const std::string& url) = 0;
    virtual bool canOpenURL(const std::string& url) = 0;
    // The system bars' mode, e.g. "immersiveSticky".
    virtual void setImmersiveMode(std::string_view mode) = 0;
    virtual void setActivityIndicator(bool on) = 0;
    // A local page (a file path), laid over the content at `frame`.
    virtual void showWebView(const std::string& pagePath, const Rect& frame) = 0;
    virtual void hideWebView() = 0;
    virtual void setStatusBar(bool hidden) = 0;
    virtual void exitApp() = 0;
};

namespace native {
using NativeServices = engine::NativeServices;
}

} // namespace engine
