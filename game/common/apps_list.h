#pragma once
// The maker's apps as a web service lists them: an update check, then the list with each app's
// icon and screenshot fetched one at a time into the temporary folder. Everything that comes
// from the service is checked before use: its form, its size, and the store ids it names.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scope.h"

namespace engine { class Console; class Random; }

namespace game {

struct Context;

namespace apps_list {

// The limits on what the service may send and what is kept of it.
inline constexpr long long kMaxListAnswer = 256 * 1024;   // bytes of the list
inline constexpr long long kMaxUpdateAnswer = 1024;       // bytes of the update id's answer
inline constexpr std::size_t kMaxUpdateId = 64;           // characters of the update id
inline constexpr long long kMaxPicture = 2 * 1024 * 1024; // bytes of an icon or screenshot
inline constexpr std::size_t kMaxStored = 256 * 1024;     // bytes of "more_apps"
inline constexpr std::size_t kMaxRecords = 50;
inline constexpr std::size_t kMaxTitle = 80;         // characters
inline constexpr std::size_t kMaxDescription = 500;  // characters
inline constexpr std::size_t kMaxFileId = 64;

struct AppRecord {
    std::string icon;        // "icon_<id>.png"
    std::string screenshot;  // "screenshot_<id>.png"
    std::string title, description, protocol;
    std::string ios;  // the App Store id (the service's appID): digits, or empty
    std::string apk;  // the Android package (apkID), or empty
    int dir = 1;      // its pictures lie in the temporary folder
};
nlohmann::json toJson(const std::vector<AppRecord>& records);

// A record and where its two pictures come from.
struct Entry {
    AppRecord record;
    std::string iconUrl, screenshotUrl;
};

// Letters, digits, dots, hyphens and underscores (ASCII), 1 to kMaxFileId of them.
bool isFileId(std::string_view id);
// 1 to 12 digits.
bool isStoreId(std::string_view id);
// Valid UTF-8 of at most `chars` characters: bad bytes become U+FFFD, control characters but
// line breaks become spaces, the rest is cut.
std::string cleanText(std::string_view text, std::size_t chars);
// The update id of an answer: trimmed of surrounding blanks, 1 to kMaxUpdateId printable ASCII
// characters; nothing otherwise.
std::optional<std::string> updateIdOf(std::string_view answer);

// The service's addresses: base (scheme and host) + "/api/apps-list/?" + the app's key.
std::string listAddress(std::string_view base, bool apple, std::string_view apkID, std::string_view appID);
std::string updateIdAddress(std::string_view base, bool apple, std::string_view apkID, std::string_view appID);

// The entries of a list answer, at most kMaxRecords; nothing when the answer is "null" or no
// JSON array. A record that is no object, has a field that is no text, or names a store id or
// package of the wrong form is left out with a console message. `apple`: the files are named by
// appID, else by apkID; a name that is no file id is a random number from 1 to 10000000.
std::optional<std::vector<Entry>> parseList(std::string_view answer, bool apple, engine::Random& random,
                                            engine::Console& console);

// The update check and the list loader of one scene; nothing it started reaches the scene once
// the scope it was given has ended.
class Loader {
public:
    using Shown = std::function<void(const std::vector<AppRecord>&)>;
    // `folder`: the temporary folder the pictures go to ("" makes no request at all).
    Loader(Context& ctx, engine::Scope& scope, std::string folder, Shown shown);

    // Asks the service for its update id; a new one loads the list, whose records are shown,
    // saved under "more_apps", and only then its id under "updateID". No address, no request.
    void checkUpdate();
    void loadList(const std::string& updateId);

    const std::string& folder() const { return folder_; }

private:
    struct Download {
        std::string url, file;
    };
    void fetchText(const std::string& url, const std::string& name, long long cap,
                   std::function<void(std::optional<std::string>)> done);
    void next();
    void finish();
    bool apple() const;

    Context& ctx_;
    engine::Scope& scope_;
    std::string folder_;
    Shown shown_;
    std::vector<AppRecord> records_;
    std::vector<Download> queue_;
    std::string pendingId_;
    bool busy_ = false;
};

} // namespace apps_list
} // namespace game
