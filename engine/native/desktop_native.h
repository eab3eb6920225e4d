#pragma once
#include <functional>

#include "engine/native/native_services.h"

namespace engine {
class ActLog;
class Console;
}

namespace engine::native {

// Desktop stand-in: every call is printed and logged ("native <call> <arguments>") so tests and
// people can see what the game asked for. Web addresses go to the system's opener only when
// `openWebAddresses` is set; nothing else leaves the program.
class DesktopNative : public NativeServices {
public:
    DesktopNative(Console& console, ActLog* log, bool openWebAddresses = false,
                  std::function<void()> onExit = {});

    void showStoreWindow(long long storeId) override;
    void requestReview() override;
    void showRatingPopup(const RatingPopup& popup) override;
    void showAppStoreWindow(const AppStoreWindow& app) override;
    void composeMail(const std::string& recipient, const std::string& subject, const std::string& body) override;
    bool openURL(const std::string& url) override;
    bool canOpenURL(const std::string& url) override;
    void setImmersiveMode(std::string_view mode) override;
    void setActivityIndicator(bool on) override;
    void showWebView(const std::string& pagePath, const Rect& frame) override;
    void hideWebView() override;
    void setStatusBar(bool hidden) override;
    void exitApp() override;

    bool activityIndicator() const { return indicator_; }

private:
    void report(const std::string& detail);

    Console& console_;
    ActLog* log_;
    bool openWebAddresses_;
    std::function<void()> onExit_;
    bool indicator_ = false;
};

// The text form of a call's arguments, shared by the desktop log and the recorder:
// free text is quoted with escapes so one call stays one line.
std::string quoted(std::string_view text);
// A web address the system opener may be given: http or https, nothing that could be an option.
bool isWebAddress(std::string_view url);

} // namespace engine::native
