/*
 * Reduces a property list's XML tree to key/string pairs in one pass over the dict's children,
 * remembering the latest key until its value comes.
 */
#include "engine/data/plist.h"

#include "engine/core/log.h"
#include "engine/data/read_file.h"
#include "engine/data/xml.h"

namespace engine::plist {

PlistPairs parse(std::string_view text, std::string_view source, Console& console) {
    XmlElement root = xml::parse(text, source, console);
    if (root.empty()) return {};
    const XmlElement* dict = root.child("dict");
    if (!dict) {
        console.print(std::string(source) + ": not a property list: the root <" + root.name + "> holds no <dict>");
        return {};
    }
    PlistPairs pairs;
    const std::string* key = nullptr;
    for (const auto& c : dict->children) {
        if (c.name == "key") {
            // Points into `root`, which outlives the loop. A second key in a row replaces the
            // first: key A, key B, string x gives only (B, x).
            key = &c.text;
        } else if (c.name == "string" && key) {
            pairs.emplace_back(*key, c.text);
            key = nullptr;
        } else {
            // A value of another kind, or a string without its key, is not one of our pairs.
            key = nullptr;
        }
    }
    // A key still waiting at the end is dropped.
    return pairs;
}

PlistPairs load(const std::string& path, Console& console) {
    return data::loadWith(path, "property list", console, parse);
}

} // namespace engine::plist
