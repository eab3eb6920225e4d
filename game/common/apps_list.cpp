/*
 * Keeps a local copy of a server's list of apps, with two pictures for each. checkUpdate fetches a
 * short id and, when it differs from the stored one, hands over to loadList, which parses the list
 * and queues the pictures; next works through the queue one download at a time, and finish shows
 * and stores the result. busy_ spans each fetch and the whole picture queue, so a call made
 * meanwhile returns at once. The free functions check or clean the server's ids and texts before
 * they go into a record.
 */
#include "game/common/apps_list.h"

#include <filesystem>

#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/json.h"
#include "engine/data/read_file.h"
#include "engine/net/downloader.h"
#include "engine/prefs/preferences.h"
#include "game/common/comp_console.h"
#include "game/common/comp_device.h"
#include "game/common/maker_links.h"
#include "game/context.h"

namespace game::apps_list {

namespace fs = std::filesystem;

namespace {

// No slash is among them, so text made of these stays within one part of a path.
bool asciiWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// The next character of UTF-8 text at i, or nothing for a byte that starts no valid one (which
// is then passed over alone).
std::optional<char32_t> decode(std::string_view s, std::size_t& i) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // n counts the continuation bytes the lead byte asks for. C0 and C1 could only begin overlong
    // forms, and leads above F4 only values past 0x10FFFF, so they leave n at 0.
    std::size_t n = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
    // The character needs n + 1 bytes from i on: C3 as the last byte has n = 1 but only 1 byte
    // left, so it is refused. The caller must pass i < s.size(), or the subtraction wraps.
    if (n == 0 || s.size() - i <= n) {
        ++i;
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is passed over, so the byte that broke the sequence gets its own
            // try as a start.
            ++i;
            return std::nullopt;
        }
        // Six bits from each continuation byte: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Two-byte forms need no overlong test, as their leads start at C2. Surrogates are refused
    // too, being no characters in UTF-8.
    const bool overlong = (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += n + 1;
    return cp;
}

// The inverse of decode, for code points up to 0x10FFFF: U+20AC becomes E2 82 AC.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// With its trailing slashes gone, an address gives the same request whether or not it was
// configured with one.
std::string base(std::string_view address) {
    std::string b(address);
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b;
}

// Server-given text in a console line: no control characters.
std::string printable(std::string_view s) {
    std::string out;
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
    for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out;
}

// A field of a record: its text, empty when absent or null, nothing when of another kind.
std::optional<std::string> field(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace

nlohmann::json toJson(const std::vector<AppRecord>& records) {
    // Started as an array so that no records are stored as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const AppRecord& r : records)
        out.push_back({{"icon", r.icon},
                       {"screenshot", r.screenshot},
                       {"title", r.title},
                       {"description", r.description},
                       {"protocol", r.protocol},
                       {"ios", r.ios},
                       {"apk", r.apk},
                       {"dir", r.dir}});
    return out;
}

// Decides whether an app's id may stand in a picture's file name; parseList takes a random number
// in its place when it may not.
bool isFileId(std::string_view id) {
    if (id.empty() || id.size() > kMaxFileId) return false;
    for (unsigned char c : id)
        if (!asciiWordChar(c)) return false;
    return true;
}

bool isStoreId(std::string_view id) {
    if (id.empty() || id.size() > 12) return false;
    for (unsigned char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

// The limit counts characters, not bytes, so a cut does not split one: "héllo" at 3 gives "hél", 4
// bytes long. Line feeds stay, other control characters become spaces, and each byte that decodes
// to nothing becomes U+FFFD, so the result is valid UTF-8.
std::string cleanText(std::string_view text, std::size_t chars) {
    std::string out;
    std::size_t i = 0, n = 0;
    while (i < text.size() && n < chars) {
        // decode moves i on even when it fails, which is what ends this loop on malformed text.
        std::optional<char32_t> cp = decode(text, i);
        char32_t c = cp.value_or(0xFFFD);
        if ((c < 0x20 && c != '\n') || c == 0x7f || (c >= 0x80 && c < 0xA0)) c = ' ';
        encode(c, out);
        ++n;
    }
    return out;
}

// The ends are trimmed before the length is measured, so a closing line feed neither counts nor
// spoils the comparison with the stored id. Spaces inside stay; a tab or line break inside refuses
// the answer.
std::optional<std::string> updateIdOf(std::string_view answer) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!answer.empty() && blank(answer.front())) answer.remove_prefix(1);
    while (!answer.empty() && blank(answer.back())) answer.remove_suffix(1);
    if (answer.empty() || answer.size() > kMaxUpdateId) return std::nullopt;
    for (unsigned char c : answer)
        if (c < 0x20 || c > 0x7e) return std::nullopt;
    return std::string(answer);
}

std::string listAddress(std::string_view address, bool apple, std::string_view apkID, std::string_view appID) {
    return base(address) + "/api/apps-list/?" + (apple ? "appID=" + std::string(appID) : "apkID=" + std::string(apkID));
}

std::string updateIdAddress(std::string_view address, bool apple, std::string_view apkID, std::string_view appID) {
    // A plain & is enough, as listAddress has already opened the query with ?.
    return listAddress(address, apple, apkID, appID) + "&action=updateID";
}

// Nothing is returned when the answer as a whole is unusable, while an empty list is a valid
// answer with no apps. A bad record costs only itself.
std::optional<std::vector<Entry>> parseList(std::string_view answer, bool apple, engine::Random& random,
                                            engine::Console& console) {
    const nlohmann::json list = engine::json::parse(answer, "the apps list", console);
    if (!list.is_array()) {
        if (!list.is_null()) console.print("Apps list: the answer is no list");
        return std::nullopt;
    }
    std::vector<Entry> out;
    for (const nlohmann::json& item : list) {
        // Tested before an item is looked at, so a list of exactly kMaxRecords good apps prints
        // nothing. Records left out do not count towards the limit.
        if (out.size() == kMaxRecords) {
            console.print("Apps list: only the first " + std::to_string(kMaxRecords) + " apps are kept");
            break;
        }
        auto drop = [&](const std::string& why) { console.print("Apps list: an app is left out: " + why); };
        if (!item.is_object()) {
            drop("it is no record");
            continue;
        }
        auto apkID = field(item, "apkID"), appID = field(item, "appID"), title = field(item, "title"),
             description = field(item, "description"), protocol = field(item, "protocol"), icon = field(item, "icon"),
             screenshot = field(item, "screenshot");
        // Absent and null fields came through as empty text; it is a number, an object or the like
        // that drops the record.
        if (!apkID || !appID || !title || !description || !protocol || !icon || !screenshot) {
            drop("a field is not text");
            continue;
        }
        // What reaches the store window must be of the store's own form.
        if (!appID->empty() && !isStoreId(*appID)) {
            // cleanText cuts the value to 40 characters but leaves line feeds in, and printable
            // then turns those into question marks, so the message stays on one line.
            drop("appID \"" + printable(cleanText(*appID, 40)) + "\" is not a store id");
            continue;
        }
        if (!apkID->empty() && !maker_links::isPackageId(*apkID)) {
            drop("apkID \"" + printable(cleanText(*apkID, 40)) + "\" is not a package name");
            continue;
        }
        const std::string& key = apple ? *appID : *apkID;
        // The platform's own id gives the pictures a steady name, "123456" giving icon_123456.png,
        // so a later load finds them in place and skips the download. An empty or unfit id gets a
        // random number, and with it usually a fresh download.
        const std::string id = isFileId(key) ? key : std::to_string(random.range(1, 10000000));
        Entry e;
        e.record.icon = "icon_" + id + ".png";
        e.record.screenshot = "screenshot_" + id + ".png";
        e.record.title = cleanText(*title, kMaxTitle);
        e.record.description = cleanText(*description, kMaxDescription);
        e.record.protocol = cleanText(*protocol, kMaxTitle);
        e.record.ios = *appID;
        e.record.apk = *apkID;
        e.iconUrl = *icon;
        e.screenshotUrl = *screenshot;
        out.push_back(std::move(e));
    }
    return out;
}

// The download callbacks capture this and are guarded by the scope, so the scope must end no later
// than the loader goes.
Loader::Loader(Context& ctx, engine::Scope& scope, std::string folder, Shown shown)
    : ctx_(ctx), scope_(scope), folder_(std::move(folder)), shown_(std::move(shown)) {}

bool Loader::apple() const { return ctx_.device.isApple; }

// The answer travels through a file in folder_ that is read and then removed. done gets nothing
// when the download or the reading failed, and text, possibly empty, otherwise.
void Loader::fetchText(const std::string& url, const std::string& name, long long cap,
                       std::function<void(std::optional<std::string>)> done) {
    const std::string path = (fs::path(folder_) / name).string();
    ctx_.downloader.get(url, path, scope_.guard([path, done = std::move(done)](const engine::net::DownloadResult& r) {
        std::optional<std::string> text;
        if (r.ok) {
            std::string error;
            text = engine::data::readFile(path, error);
            // The error_code form keeps a failed removal from throwing inside the callback; the
            // failure is ignored.
            std::error_code ec;
            fs::remove(path, ec);
        }
        done(std::move(text));
    }), cap);
}

void Loader::checkUpdate() {
    const std::string& address = ctx_.runSettings.appsListServiceAddress;
    // An empty address or folder turns the check off without a message. Every way out of the
    // callback below has to clear busy_, or no later check would start.
    if (address.empty() || folder_.empty() || busy_) return;
    busy_ = true;
    comp_console::log(ctx_.console, "checking app update ID");
    const std::string url = updateIdAddress(address, apple(), ctx_.ids.apkID, ctx_.ids.appID);
    fetchText(url, "apps-list-update.txt", kMaxUpdateAnswer, [this](std::optional<std::string> answer) {
        if (!answer) {
            busy_ = false;
            ctx_.console.print("Network error!");
            comp_console::log(ctx_.console, "update ID network error");
            return;
        }
        comp_console::log(ctx_.console, "update ID fetched");
        const std::optional<std::string> id = updateIdOf(*answer);
        if (!id) {
            busy_ = false;
            ctx_.console.print("Apps list: the update id is not a short line of text");
            return;
        }
        // An equal id ends the check here, and shown_ is not called.
        if (ctx_.preference.getString("updateID") == *id) {
            busy_ = false;
            comp_console::log(ctx_.console, "update ID is equal");
            return;
        }
        comp_console::log(ctx_.console, "update ID not equal, updating .....");
        // Cleared before the call, since loadList returns at once while busy_ is set.
        busy_ = false;
        loadList(*id);
    });
}

void Loader::loadList(const std::string& updateId) {
    const std::string& address = ctx_.runSettings.appsListServiceAddress;
    if (address.empty() || folder_.empty() || busy_) return;
    busy_ = true;
    // Only held for now; finish writes it to the preferences once the list is stored.
    pendingId_ = updateId;
    const std::string url = listAddress(address, apple(), ctx_.ids.apkID, ctx_.ids.appID);
    fetchText(url, "apps-list.json", kMaxListAnswer, [this](std::optional<std::string> answer) {
        if (!answer) {
            busy_ = false;
            ctx_.console.print("Network error!");
            return;
        }
        std::optional<std::vector<Entry>> entries = parseList(*answer, apple(), ctx_.random, ctx_.console);
        if (!entries) {
            busy_ = false;
            return;
        }
        // Replaced only after the answer has parsed, so a failed load leaves the earlier records
        // alone.
        records_.clear();
        queue_.clear();
        for (Entry& e : *entries) {
            // Both file names are copied before the record is moved away below. The queue ends up
            // with two items per app: 3 apps make 6.
            queue_.push_back({e.iconUrl, e.record.icon});
            queue_.push_back({e.screenshotUrl, e.record.screenshot});
            records_.push_back(std::move(e.record));
        }
        comp_console::log(ctx_.console, "game list loaded with " + std::to_string(queue_.size()) + " items to load");
        next();
    });
}

// Each call settles one queued picture and is called again by its outcome, until the empty queue
// leads to finish. Pictures already in place are passed by direct recursion, at most two levels
// per app.
void Loader::next() {
    if (queue_.empty()) {
        finish();
        return;
    }
    Download d = std::move(queue_.front());
    // Taken out before the download starts, so the callback finds the following item in front and
    // a failed one is not tried again.
    queue_.erase(queue_.begin());
    comp_console::log(ctx_.console, "loading file " + printable(d.url));
    const std::string path = (fs::path(folder_) / d.file).string();
    std::error_code ec;
    // A file in place is whole: downloads land under their name only once complete.
    if (fs::is_regular_file(path, ec)) {
        next();
        return;
    }
    // The result is not looked at: a picture that fails to load leaves its record in the list and
    // does not stop the rest.
    ctx_.downloader.get(d.url, path, scope_.guard([this](const engine::net::DownloadResult&) { next(); }), kMaxPicture);
}

// The records are shown before they are stored, so a list that cannot be kept still reaches the
// screen for this run.
void Loader::finish() {
    busy_ = false;
    shown_(records_);
    // dump throws on malformed UTF-8, so title, description and protocol depend on having gone
    // through cleanText.
    const std::string stored = toJson(records_).dump();
    if (stored.size() > kMaxStored) {
        ctx_.console.print("Apps list: the list is too large to keep");
        // Neither preference is written, so the old id stays and the next check fetches the list
        // again.
        return;
    }
    // The id marks a list as had only once the list itself is kept.
    if (ctx_.preference.setString("more_apps", stored)) ctx_.preference.setString("updateID", pendingId_);
}

} // namespace game::apps_list
