/*
 * Carries out a game's requests to the phone on a desktop by writing each one as a single line to
 * the console and, when there is one, the act log. Methods build the line from their arguments,
 * quoting free text, and pass it to report(). Opening a web address can also start the system's
 * opener, and exiting can call back into the program. The activity indicator is the one request
 * whose state is kept for later reading.
 */
#include "engine/native/desktop_native.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine::native {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    // Read as unsigned, so bytes from 0x80 up pass through and UTF-8 text stays readable. As
    // signed values they would be negative and fall under the control character test.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                // Other control bytes become two hex digits, so 0x1b is written as \x1b. That
                // takes five bytes with the terminator, within the buffer.
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

bool isWebAddress(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

namespace {

// An address in the log: as it is, unless it holds something that would break the line.
std::string shown(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return quoted(url);
    return url;
}

bool launchOpener(const std::string& url) {
    // Straight to the program with the address as its one argument: no shell ever sees it.
    char prog[] = "xdg-open";
    // A copy, because argv takes pointers to writable characters and the caller's string is const.
    std::string arg = url;
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    // Success means the opener was started, not that it could show the page.
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return false;
    // The child has to be waited for or it stays behind as a zombie. A detached thread does that,
    // so the caller does not block while the opener runs.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace

DesktopNative::DesktopNative(Console& console, ActLog* log, bool openWebAddresses, std::function<void()> onExit)
    : console_(console), log_(log), openWebAddresses_(openWebAddresses), onExit_(std::move(onExit)) {}

void DesktopNative::report(const std::string& detail) {
    console_.print("native " + detail);
    if (log_) log_->act("native", detail);
}

void DesktopNative::showStoreWindow(long long storeId) { report("showStoreWindow " + std::to_string(storeId)); }

void DesktopNative::requestReview() { report("requestReview"); }

void DesktopNative::showRatingPopup(const RatingPopup& popup) {
    std::string stores;
    // Joined with commas before quoting, so "google" and "samsung" appear as one argument,
    // "google,samsung".
    for (const auto& s : popup.androidStores) stores += (stores.empty() ? "" : ",") + s;
    report("showRatingPopup ios=" + std::to_string(popup.iosAppId) + " android=" + quoted(stores));
}

void DesktopNative::showAppStoreWindow(const AppStoreWindow& app) {
    std::string stores;
    for (const auto& s : app.androidStores) stores += (stores.empty() ? "" : ",") + s;
    report("showAppStoreWindow ios=" + quoted(app.iosAppId) + " android=" + quoted(app.androidPackage) +
           " stores=" + quoted(stores));
}

void DesktopNative::composeMail(const std::string& recipient, const std::string& subject, const std::string& body) {
    report("composeMail to=" + quoted(recipient) + " subject=" + quoted(subject) + " body=" + quoted(body));
}

bool DesktopNative::openURL(const std::string& url) {
    // The order matters: the opener is started only when opening is switched on and the address
    // has passed the check. The line is written afterwards so it can carry the outcome.
    bool opened = openWebAddresses_ && isWebAddress(url) && launchOpener(url);
    report("openURL " + shown(url) + " -> " + (opened ? "true" : "false"));
    return opened;
}

bool DesktopNative::canOpenURL(const std::string& url) {
    // The same two conditions as openURL() without starting anything, so true here does not
    // promise that the launch will succeed.
    bool can = openWebAddresses_ && isWebAddress(url);
    report("canOpenURL " + shown(url) + " -> " + (can ? "true" : "false"));
    return can;
}

void DesktopNative::setImmersiveMode(std::string_view mode) { report("setImmersiveMode " + std::string(mode)); }

void DesktopNative::setActivityIndicator(bool on) {
    indicator_ = on;
    report(std::string("setActivityIndicator ") + (on ? "true" : "false"));
}

void DesktopNative::showWebView(const std::string& pagePath, const Rect& frame) {
    char rect[128];
    // %g drops trailing zeros and keeps six significant digits: 320.0 is written as 320 and 0.5 as
    // 0.5.
    std::snprintf(rect, sizeof rect, " x=%g y=%g width=%g height=%g", frame.x, frame.y, frame.width, frame.height);
    report("showWebView " + quoted(pagePath) + rect);
}

void DesktopNative::hideWebView() { report("hideWebView"); }

void DesktopNative::setStatusBar(bool hidden) { report(std::string("setStatusBar ") + (hidden ? "hidden" : "shown")); }

void DesktopNative::exitApp() {
    report("exitApp");
    // Reported first, so the line is written even if the callback ends the program. Without a
    // callback the call just returns.
    if (onExit_) onExit_();
}

} // namespace engine::native
