/*
 * Turns the command line and an optional settings file into plain structs, reporting bad input as
 * text instead of throwing. Flags go through parseOptions first, and resolveDefaults then fills
 * the folders still left empty, so a flag beats the environment. Settings start from the defaults
 * and are overwritten key by key through Settings::set, whichever of the two file formats is read,
 * so a bad entry costs only itself.
 */
#include "engine/app/options.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/app/device.h"
#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine {

Settings Settings::defaults() {
    Settings s;
    // Stand-in identities; addresses stay empty so nothing is ever sent anywhere by default.
    s.makerMailAddress = "hello@pindlewick.invalid";
    s.makerPageAppLink = "fb://page/0";
    s.makerPublisherName = "Zorvik";
    s.infoRateStoreID = "555010200";  // the rate slide's own page, apart from the app's id
    s.ratePopupStoreID = "555010199";
    return s;
}

// Looks the key up in a table of member pointers, matching exact spelling and case. A new setting
// needs a row here, or both file formats report its key as unknown. An empty value is accepted and
// replaces the default.
bool Settings::set(const std::string& key, const std::string& value) {
    struct Field { const char* key; std::string Settings::*member; };
    static const Field fields[] = {
        {"imageStoreBase", &Settings::imageStoreBase},
        {"makerMailAddress", &Settings::makerMailAddress},
        {"makerPageAppLink", &Settings::makerPageAppLink},
        {"makerPageWebLink", &Settings::makerPageWebLink},
        {"makerPublisherName", &Settings::makerPublisherName},
        {"infoRateStoreID", &Settings::infoRateStoreID},
        {"ratePopupStoreID", &Settings::ratePopupStoreID},
        {"appsListServiceAddress", &Settings::appsListServiceAddress},
        {"probeHost", &Settings::probeHost},
    };
    for (const auto& f : fields) {
        if (key == f.key) {
            this->*f.member = value;
            return true;
        }
    }
    return false;
}

namespace {

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // Blank text ends here, so below there is at least one character to keep and e is never before
    // b.
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

Settings loadSettings(const std::string& path, Console& console) {
    Settings settings = Settings::defaults();
    std::string readError;
    const std::optional<std::string> content = data::readFile(path, readError);
    if (!content) {
        console.print("settings: cannot read " + path + " (" + readError + "); using the defaults");
        return settings;
    }
    const std::string& text = *content;
    const std::string body = trim(text);

    // The first non-blank character picks the format: '{' means JSON, anything else, an empty file
    // included, is read as lines.
    if (!body.empty() && body.front() == '{') {
        // The last argument turns exceptions off; broken JSON comes back as a discarded value,
        // tested next.
        nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            console.print("settings: " + path + " is not a JSON object; using the defaults");
            return settings;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Tested before get<std::string>(), which throws on a number, a list or null.
            if (!it.value().is_string()) {
                console.print("settings: value of " + it.key() + " is not text; ignored");
                continue;
            }
            if (!settings.set(it.key(), it.value().get<std::string>()))
                console.print("settings: unknown key " + it.key() + "; ignored");
        }
        return settings;
    }

    // Reads the untrimmed text, so leading blank lines are still counted and the number in a
    // message matches the file.
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Also drops the '\r' left by Windows line ends. A '#' counts as a comment only at the
        // start of a line; after a value it belongs to the value.
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        // Splits at the first '=' only: "a = b=c" gives key "a" and value "b=c".
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            console.print("settings: " + path + " line " + std::to_string(number) +
                          " has no '='; ignored");
            continue;
        }
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        if (!settings.set(key, value))
            console.print("settings: unknown key " + key + "; ignored");
    }
    return settings;
}

namespace {

// "1366x768" -> 1366, 768.
bool parseFrameSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    // Accepts a part only if from_chars consumes all of it and the number is in range: "768px"
    // stops at 'p' and fails, as do "", "8" and "9000". The number may be written even when the
    // answer is false, so callers must go by the result.
    auto whole = [](std::string_view t, int& out) {
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        return !t.empty() && ec == std::errc() && p == t.data() + t.size() && out >= 16 && out <= 8192;
    };
    const std::string_view v(s);
    return whole(v.substr(0, x), w) && whole(v.substr(x + 1), h);
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag and moves i onto it, so the loop's own ++i then steps
        // past it. On failure the error is already set and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--null-render") {
            o.nullRender = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (!value(o.script)) return result;
        } else if (a == "--device") {
            if (!value(o.device)) return result;
            // Only checks the name; the options keep the text, not the profile.
            if (!findDevice(o.device)) {
                result.error = "unknown device " + o.device;
                return result;
            }
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return result;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return result;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return result;
        } else if (a == "--log") {
            if (!value(o.logFile)) return result;
        } else if (a == "--record-files") {
            if (!value(o.recordFilesTo)) return result;
        } else if (a == "--seed") {
            std::string s;
            if (!value(s)) return result;
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
            // Refuses trailing text such as "12a", a minus sign, and numbers too large for 64
            // bits. The seed is optional, so "--seed 0" still differs from no flag.
            if (ec != std::errc() || p != s.data() + s.size()) {
                result.error = "--seed needs a whole number, not " + s;
                return result;
            }
            o.seed = seed;
        } else if (a == "--frame") {
            std::string s;
            if (!value(s)) return result;
            if (!parseFrameSize(s, o.frameWidth, o.frameHeight)) {
                result.error = "--frame needs WIDTHxHEIGHT in pixels (16 to 8192), not " + s;
                return result;
            }
        } else {
            result.error = "unknown flag " + a;
            return result;
        }
    }
    // Checked after the loop because flags may come in any order: "--script f --headless" is good.
    // The two conditions need opposite values of headless, so one error can't overwrite the other.
    if (!o.script.empty() && !o.headless) result.error = "--script needs --headless";
    if (o.fullscreen && o.headless) result.error = "--fullscreen is for the window, not --headless";
    return result;
}

void resolveDefaults(Options& o, const std::string& exeDir, const char* xdgDataHome,
                     const char* home) {
    if (o.assetsDir.empty()) o.assetsDir = (exeDir.empty() ? std::string(".") : exeDir) + "/assets";
    if (o.dataDir.empty()) {
        // A variable that is set but empty counts as unset. With neither variable, the data folder
        // is relative to the working directory.
        if (xdgDataHome && *xdgDataHome)
            o.dataDir = std::string(xdgDataHome) + "/pindlewick";
        else if (home && *home)
            o.dataDir = std::string(home) + "/.local/share/pindlewick";
        else
            o.dataDir = "pindlewick-data";
    }
}

// The device names are typed by hand here, so a change to deviceProfiles() or to the flags in
// parseOptions needs the same change in this text.
const char* usageText() {
    return "usage: pindlewick [--device NAME] [--assets DIR] [--data DIR] [--seed N]\n"
           "                  [--settings FILE] [--log FILE] [--fullscreen] [--frame WIDTHxHEIGHT]\n"
           "                  [--record-files FILE]\n"
           "       pindlewick --headless --script FILE [--null-render] ...\n"
           "devices: ipad iphone iphone-classic android-phone android-tablet android-wide\n"
           "         kindle-fire nook\n"
           "keys: Escape or Backspace is back, F11 switches fullscreen\n";
}

} // namespace engine
