/*
 * Turns calls with structured or numeric arguments into flat lists of strings for the record, and
 * looks up the answers given for addresses.
 */
#include "engine/native/recording_native.h"

#include <cstdio>

namespace engine::native {

void RecordingNative::showRatingPopup(const RatingPopup& popup) {
    // The id comes first, then the stores in their given order: id 12 with "google" is recorded as
    // "12", "google".
    std::vector<std::string> args{std::to_string(popup.iosAppId)};
    args.insert(args.end(), popup.androidStores.begin(), popup.androidStores.end());
    add("showRatingPopup", std::move(args));
}

void RecordingNative::showAppStoreWindow(const AppStoreWindow& app) {
    std::vector<std::string> args{app.iosAppId, app.androidPackage};
    args.insert(args.end(), app.androidStores.begin(), app.androidStores.end());
    add("showAppStoreWindow", std::move(args));
}

// The address must match a table entry exactly; there is no normalising of case or of a trailing
// slash.
bool RecordingNative::answer(const std::string& url) const {
    auto it = answers.find(url);
    return it == answers.end() ? defaultAnswer : it->second;
}

bool RecordingNative::openURL(const std::string& url) {
    // Recorded before answering, so addresses answered with false are in the list too.
    add("openURL", {url});
    return answer(url);
}

bool RecordingNative::canOpenURL(const std::string& url) {
    add("canOpenURL", {url});
    return answer(url);
}

void RecordingNative::showWebView(const std::string& pagePath, const Rect& frame) {
    auto num = [](double v) {
        char buf[32];
        // Whole numbers come out without a decimal part, so a width of 320.0 is compared as "320".
        std::snprintf(buf, sizeof buf, "%g", v);
        return std::string(buf);
    };
    add("showWebView", {pagePath, num(frame.x), num(frame.y), num(frame.width), num(frame.height)});
}

} // namespace engine::native
