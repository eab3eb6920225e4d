/*
 * Stands in for the phone's services by noting each request as a name with string arguments, in
 * call order, and doing nothing else. A test fills in the answers for addresses, runs the game
 * code, then compares the recorded calls with those it expects.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/native/native_services.h"

namespace engine::native {

// For tests: remembers every call with its arguments, answers openURL from a table.
class RecordingNative : public NativeServices {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;
        // Equal when the name and all arguments match in order, so a test can compare whole call
        // lists.
        bool operator==(const Call&) const = default;
    };

    void showStoreWindow(long long storeId) override { add("showStoreWindow", {std::to_string(storeId)}); }
    void requestReview() override { add("requestReview", {}); }
    void showRatingPopup(const RatingPopup& popup) override;
    void showAppStoreWindow(const AppStoreWindow& app) override;
    void composeMail(const std::string& recipient, const std::string& subject, const std::string& body) override {
        add("composeMail", {recipient, subject, body});
    }
    bool openURL(const std::string& url) override;
    bool canOpenURL(const std::string& url) override;
    void setImmersiveMode(std::string_view mode) override { add("setImmersiveMode", {std::string(mode)}); }
    // Flags are recorded as words, here "true" or "false"; the status bar uses "hidden" or
    // "shown".
    void setActivityIndicator(bool on) override { add("setActivityIndicator", {on ? "true" : "false"}); }
    void showWebView(const std::string& pagePath, const Rect& frame) override;
    void hideWebView() override { add("hideWebView", {}); }
    void setStatusBar(bool hidden) override { add("setStatusBar", {hidden ? "hidden" : "shown"}); }
    void exitApp() override { add("exitApp", {}); }

    // Answers of openURL / canOpenURL by address; others get `defaultAnswer`.
    std::map<std::string, bool> answers;
    // Applies to addresses that have no entry, so by default an unknown address is refused.
    bool defaultAnswer = false;

    // Refers to the live list: later calls extend it and clear() empties it, so copy it to keep a
    // snapshot.
    const std::vector<Call>& calls() const { return calls_; }
    // Forgets the calls only; the answers stay as they were set.
    void clear() { calls_.clear(); }

private:
    void add(std::string name, std::vector<std::string> args) { calls_.push_back({std::move(name), std::move(args)}); }
    bool answer(const std::string& url) const;

    std::vector<Call> calls_;
};

} // namespace engine::native
