#pragma once
// The ways to the maker that the parents' area opens: the Android store's pages and search,
// and the maker's social page.
#include <string>
#include <string_view>

namespace engine {
class Console;
class NativeServices;
struct Settings;
} // namespace engine

namespace game::maker_links {

// "market://details?id=<package>".
std::string marketDetails(std::string_view package);
// The store's search for every app of one publisher; the name is percent-encoded, so no
// character of it can change the address's form.
std::string publisherSearch(std::string_view publisher);
// A package identifier such as "com.maker.app": dot-separated words of letters, digits and
// underscores, each starting with a letter, at least two of them.
bool isPackageId(std::string_view id);

// The maker's page: the social network's app link, or its web address when the system cannot
// open the link (and one is set).
void openMakerPage(engine::NativeServices& native, engine::Console& console, const engine::Settings& settings);

} // namespace game::maker_links
