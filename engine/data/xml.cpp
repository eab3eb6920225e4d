/*
 * Parses XML text with pugixml and copies the tree into plain XmlElement values that own their
 * strings, so the result outlives the parser's document. load gets the text through loadWith and
 * passes it to parse; either way a fault ends in a console message and an empty element.
 */
#include "engine/data/xml.h"

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine {

// With duplicate keys the first wins. The pointer leads into this element, so it holds only while
// the attributes stay unchanged.
const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

namespace xml {
namespace {

// Deeper documents are refused, so a hostile file cannot exhaust the stack while being copied.
constexpr int kMaxDepth = 256;

// On false, `out` is left partly filled and must be thrown away, as parse does. The root is depth
// 0.
bool convert(const pugi::xml_node& node, XmlElement& out, int depth) {
    if (depth > kMaxDepth) return false;
    out.name = node.name();
    for (const auto& a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
    for (const auto& c : node.children()) {
        switch (c.type()) {
        case pugi::node_pcdata:
        // Pieces around a child are joined: "a<b/>c" gives the text "ac".
        case pugi::node_cdata: out.text += c.value(); break;
        case pugi::node_element:
            // The child is filled in place; the recursion grows only that child's own vectors, so
            // the reference to it stays valid.
            out.children.emplace_back();
            if (!convert(c, out.children.back(), depth + 1)) return false;
            break;
        default: break;
        }
    }
    return true;
}

} // namespace

XmlElement parse(std::string_view text, std::string_view source, Console& console) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        console.print(std::string(source) + ": malformed XML at byte " + std::to_string(result.offset) + ": " +
                      result.description());
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        console.print(std::string(source) + ": malformed XML: no root element");
        return {};
    }
    XmlElement out;
    if (!convert(root, out, 0)) {
        console.print(std::string(source) + ": malformed XML: elements nested deeper than " +
                      std::to_string(kMaxDepth) + " levels");
        return {};
    }
    return out;
}

XmlElement load(const std::string& path, Console& console) {
    return data::loadWith(path, "XML", console, parse);
}

} // namespace xml
} // namespace engine
