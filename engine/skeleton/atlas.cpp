#include "engine/skeleton/atlas.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine::skel {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool parseInt(std::string_view s, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "A, B" -> two integers.
bool parsePair(std::string_view s, int& a, int& b) {
    auto comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    return parseInt(s.substr(0, comma), a) && parseInt(s.substr(comma + 1), b);
}

struct Parser {
    const std::string& name;
    Console* console;
    int lineNo = 0;
    std::string error;

    bool fail(std::string what) {
        error = "line " + std::to_string(lineNo) + ": " + std::move(what);
        return false;
    }
};

struct PendingRegion {
    AtlasRegion r;
    bool hasXy = false, hasSize = false, hasOrig = false;
    int line = 0;
};

} // namespace

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &regions_[it->second];
}

std::optional<Atlas> Atlas::load(const std::string& file, Console* console) {
    std::string error;
    std::optional<std::string> text = data::readFile(file, error);
    if (!text) {
        if (console) console->print("Atlas \"" + file + "\" could not be read: missing file");
        return std::nullopt;
    }
    return parse(*text, file, console);
}

std::optional<Atlas> Atlas::parse(std::string_view text, const std::string& name, Console* console) {
    Atlas atlas;
    Parser ps{name, console, 0, {}};
    enum class State { ExpectPage, PageHeader, Regions } state = State::ExpectPage;
    bool pageHasSize = false;
    std::optional<PendingRegion> region;

    auto finishRegion = [&]() -> bool {
        if (!region) return true;
        PendingRegion& pr = *region;
        int saved = ps.lineNo;
        ps.lineNo = pr.line;
        AtlasRegion& r = pr.r;
        if (!pr.hasXy) return ps.fail("region \"" + r.name + "\" has no xy");
        if (!pr.hasSize) return ps.fail("region \"" + r.name + "\" has no size");
        if (r.width <= 0 || r.height <= 0) return ps.fail("region \"" + r.name + "\" has an empty size");
        if (!pr.hasOrig) {
            r.origWidth = r.width;
            r.origHeight = r.height;
        }
        const AtlasPage& page = atlas.pages_[r.page];
        long long packedW = r.rotate ? r.height : r.width, packedH = r.rotate ? r.width : r.height;
        if (r.x < 0 || r.y < 0 || r.x + packedW > page.width || r.y + packedH > page.height)
            return ps.fail("region \"" + r.name + "\" lies outside its page");
        if (r.offsetX < 0 || r.offsetY < 0 || (long long)r.offsetX + r.width > r.origWidth ||
            (long long)r.offsetY + r.height > r.origHeight)
            return ps.fail("region \"" + r.name + "\" does not fit its orig size");
        if (atlas.byName_.count(r.name)) return ps.fail("region \"" + r.name + "\" is defined twice");
        atlas.byName_.emplace(r.name, atlas.regions_.size());
        atlas.regions_.push_back(std::move(r));
        region.reset();
        ps.lineNo = saved;
        return true;
    };
    auto finishPageHeader = [&]() -> bool {
        if (!pageHasSize) return ps.fail("page \"" + atlas.pages_.back().file + "\" has no size");
        return true;
    };

    auto run = [&]() -> bool {
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(pos, end - pos);
            pos = end + 1;
            ++ps.lineNo;
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            std::string_view line = trim(raw);
            bool indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');

            if (line.empty()) {
                if (state == State::PageHeader && !finishPageHeader()) return false;
                if (!finishRegion()) return false;
                state = State::ExpectPage;
                continue;
            }
            auto colon = line.find(':');
            std::string_view key = colon == std::string_view::npos ? std::string_view{} : trim(line.substr(0, colon));
            std::string_view value = colon == std::string_view::npos ? std::string_view{} : trim(line.substr(colon + 1));

            if (state == State::ExpectPage) {
                if (indented || colon != std::string_view::npos) return ps.fail("expected a page file name");
                // Pages are pictures beside the atlas: a name that leaves the folder is refused.
                if (line.find('/') != std::string_view::npos || line.find('\\') != std::string_view::npos ||
                    line.find("..") != std::string_view::npos)
                    return ps.fail("page \"" + std::string(line) + "\" is not a file of the atlas's folder");
                atlas.pages_.push_back(AtlasPage{std::string(line)});
                pageHasSize = false;
                state = State::PageHeader;
                continue;
            }
            if (state == State::PageHeader && !indented && colon != std::string_view::npos) {
                if (key == "size") {
                    AtlasPage& page = atlas.pages_.back();
                    if (!parsePair(value, page.width, page.height) || page.width <= 0 || page.height <= 0)
                        return ps.fail("bad page size \"" + std::string(value) + "\"");
                    pageHasSize = true;
                }
                continue;  // other page settings are not needed
            }
            if (!indented) {
                if (colon != std::string_view::npos) return ps.fail("unexpected \"" + std::string(line) + "\"");
                if (state == State::PageHeader && !finishPageHeader()) return false;
                if (!finishRegion()) return false;
                state = State::Regions;
                region = PendingRegion{};
                region->r.name = std::string(line);
                region->r.page = static_cast<int>(atlas.pages_.size()) - 1;
                region->line = ps.lineNo;
                continue;
            }
            if (!region) return ps.fail("a region setting comes before any region name");
            if (colon == std::string_view::npos) return ps.fail("expected \"key: value\"");
            AtlasRegion& r = region->r;
            if (key == "xy") {
                if (!parsePair(value, r.x, r.y)) return ps.fail("bad xy \"" + std::string(value) + "\"");
                region->hasXy = true;
            } else if (key == "size") {
                if (!parsePair(value, r.width, r.height)) return ps.fail("bad size \"" + std::string(value) + "\"");
                region->hasSize = true;
            } else if (key == "orig") {
                if (!parsePair(value, r.origWidth, r.origHeight)) return ps.fail("bad orig \"" + std::string(value) + "\"");
                region->hasOrig = true;
            } else if (key == "offset") {
                if (!parsePair(value, r.offsetX, r.offsetY)) return ps.fail("bad offset \"" + std::string(value) + "\"");
            } else if (key == "rotate") {
                if (value == "true") r.rotate = true;
                else if (value == "false") r.rotate = false;
                else return ps.fail("bad rotate \"" + std::string(value) + "\"");
            }
        }
        if (state == State::PageHeader && !finishPageHeader()) return false;
        if (!finishRegion()) return false;
        if (atlas.pages_.empty()) return ps.fail("no page");
        return true;
    };

    if (!run()) {
        if (console) console->print("Atlas \"" + name + "\" is malformed: " + ps.error);
        return std::nullopt;
    }
    return atlas;
}

} // namespace engine::skel
