#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Console;

// A property list as the game reads it: the root's first `dict`, its `key`/`string` pairs in
// file order. Repeated keys are all kept; a lookup built from the list decides which one wins.
using PlistPairs = std::vector<std::pair<std::string, std::string>>;

namespace plist {

// Empty (after a console message naming the file) when the file is missing, malformed or has no
// dict; an empty dict gives an empty list without a message.
PlistPairs load(const std::string& path, Console& console);
PlistPairs parse(std::string_view text, std::string_view source, Console& console);

} // namespace plist
} // namespace engine
