/*
 * Builds Android store addresses, checks package identifiers, and opens the maker's page by app
 * link first and web address second.
 */
#include "game/common/maker_links.h"

#include <cctype>
#include <cstdio>

#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/native/native_services.h"

namespace game::maker_links {

std::string marketDetails(std::string_view package) { return "market://details?id=" + std::string(package); }

std::string publisherSearch(std::string_view publisher) {
    std::string out = "market://search?q=pub:";
    // Unsigned, because a negative char is not a valid argument to isalnum and would print as more
    // than two hex digits.
    for (unsigned char c : publisher) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing null: a space becomes "%20".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

bool isPackageId(std::string_view id) {
    int words = 0;
    std::size_t i = 0;
    // The bound includes size() so that a trailing dot yields one more, empty word: "com.maker."
    // is refused, while "com.maker" passes with two words.
    while (i <= id.size()) {
        std::size_t end = id.find('.', i);
        if (end == std::string_view::npos) end = id.size();
        std::string_view word = id.substr(i, end - i);
        if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) return false;
        for (unsigned char c : word)
            if (!std::isalnum(c) && c != '_') return false;
        ++words;
        i = end + 1;
    }
    return words >= 2;
}

void openMakerPage(engine::NativeServices& native, engine::Console& console, const engine::Settings& settings) {
    if (native.openURL(settings.makerPageAppLink)) return;
    if (settings.makerPageWebLink.empty()) {
        console.print("The maker's page: no web address is set (makerPageWebLink)");
        return;
    }
    native.openURL(settings.makerPageWebLink);
}

} // namespace game::maker_links
