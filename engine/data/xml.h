#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Console;

// One element of an XML document: its attributes and children in file order, and the text
// directly inside it (character data of its own, not of its children).
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;

    bool empty() const { return name.empty(); }
    // Null when absent.
    const std::string* attribute(std::string_view key) const;
    const XmlElement* child(std::string_view childName) const;
};

namespace xml {

// The document's root element, or an empty element (after a console message naming the file and
// the fault) for a missing, unreadable or malformed file.
XmlElement load(const std::string& path, Console& console);
// The same from text in memory; `source` names it in messages.
XmlElement parse(std::string_view text, std::string_view source, Console& console);

} // namespace xml
} // namespace engine
