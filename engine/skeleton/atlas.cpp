/*
 * Reads a texture atlas description into pages and named regions. The reader goes through the text
 * line by line with a small state machine, collects a region's settings until something ends it,
 * and checks it only then, because settings may come in any order. The first error stops the
 * reading and carries its line number. An Atlas is filled only after the whole text was accepted,
 * so callers never get a partial one.
 */
#include "engine/skeleton/atlas.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine::skel {

namespace {

constexpr auto npos = std::string_view::npos;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be a number in int range: "12px", "+5" and an empty value are refused, "-3"
// is accepted.
bool parseInt(std::string_view s, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "A, B" -> two integers.
bool parsePair(std::string_view s, int& a, int& b) {
    // Split at the first comma only, so "1,2,3" fails on its second half. A failure may leave the
    // first number written, which does no harm as reading ends there.
    auto comma = s.find(',');
    if (comma == npos) return false;
    return parseInt(s.substr(0, comma), a) && parseInt(s.substr(comma + 1), b);
}

// A region still being read. The flags tell a setting that was not given from one given as 0, and
// line is that of the name, so a late error points at the region's start.
struct PendingRegion {
    AtlasRegion r;
    bool hasXy = false, hasSize = false, hasOrig = false;
    int line = 0;
};

// The region settings that are a pair of numbers, and which of them must be given.
struct PairSetting {
    std::string_view key;
    int AtlasRegion::*first;
    int AtlasRegion::*second;
    // Null when nobody needs to know whether the setting was there. A missing "orig" is no error;
    // its flag decides whether the packed size stands in for it.
    bool PendingRegion::*given;
};
constexpr PairSetting kPairSettings[] = {
    {"xy", &AtlasRegion::x, &AtlasRegion::y, &PendingRegion::hasXy},
    {"size", &AtlasRegion::width, &AtlasRegion::height, &PendingRegion::hasSize},
    {"orig", &AtlasRegion::origWidth, &AtlasRegion::origHeight, &PendingRegion::hasOrig},
    {"offset", &AtlasRegion::offsetX, &AtlasRegion::offsetY, nullptr},
};

// Reads an atlas line by line: a page's file name, its unindented settings, then its regions,
// each a name with indented settings; a blank line ends the page.
class AtlasReader {
public:
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    std::map<std::string, std::size_t, std::less<>> byName;
    std::string error;

    bool read(std::string_view text) {
        // `<=` lets the piece after the last newline count as a line, so a file without a final
        // newline is read in full. An empty text is one blank line and ends in "no page".
        for (std::size_t pos = 0; pos <= text.size();) {
            std::size_t end = std::min(text.find('\n', pos), text.size());
            if (!readLine(text.substr(pos, end - pos))) return false;
            pos = end + 1;
        }
        // The last region usually has no blank line after it and would be lost without this call.
        if (!closeOpen()) return false;
        if (pages.empty()) return fail("no page");
        return true;
    }

private:
    enum class State { ExpectPage, PageHeader, Regions };
    State state_ = State::ExpectPage;
    int lineNo_ = 0;
    bool pageHasSize_ = false;
    std::optional<PendingRegion> region_;

    bool fail(std::string what) { return failAt(lineNo_, std::move(what)); }
    bool failAt(int line, std::string what) {
        error = "line " + std::to_string(line) + ": " + std::move(what);
        return false;
    }

    bool readLine(std::string_view raw) {
        ++lineNo_;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = trim(raw);
        // Tested on the raw line, since trimming has removed the indentation that separates region
        // settings from names.
        bool indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');
        if (line.empty()) {
            if (!closeOpen()) return false;
            // Whatever follows a blank line must be a page name, even if it looks like another
            // region.
            state_ = State::ExpectPage;
            return true;
        }
        auto colon = line.find(':');
        if (state_ == State::ExpectPage) {
            if (indented || colon != npos) return fail("expected a page file name");
            return beginPage(line);
        }
        if (!indented) {
            // The first name without a colon ends the page header, so page settings are accepted
            // only before it.
            if (colon == npos) return beginRegion(line);
            if (state_ == State::PageHeader) return pageSetting(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
            return fail("unexpected \"" + std::string(line) + "\"");
        }
        // Reached by an indented line directly under the page header.
        if (!region_) return fail("a region setting comes before any region name");
        if (colon == npos) return fail("expected \"key: value\"");
        return regionSetting(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }

    bool beginPage(std::string_view file) {
        // Pages are pictures beside the atlas: a name that leaves the folder is refused.
        if (file.find('/') != npos || file.find('\\') != npos || file.find("..") != npos)
            return fail("page \"" + std::string(file) + "\" is not a file of the atlas's folder");
        pages.push_back(AtlasPage{std::string(file)});
        pageHasSize_ = false;
        state_ = State::PageHeader;
        return true;
    }

    bool pageSetting(std::string_view key, std::string_view value) {
        if (key != "size") return true;  // other page settings are not needed
        AtlasPage& page = pages.back();
        // The size must be positive, as the regions are checked against it later.
        if (!parsePair(value, page.width, page.height) || page.width <= 0 || page.height <= 0)
            return fail("bad page size \"" + std::string(value) + "\"");
        pageHasSize_ = true;
        return true;
    }

    bool beginRegion(std::string_view name) {
        // Must come before the state changes: closeOpen looks for a missing page size only while
        // the state is still PageHeader.
        if (!closeOpen()) return false;
        state_ = State::Regions;
        region_ = PendingRegion{};
        region_->r.name = std::string(name);
        // Pages are referred to by index, because pointers into the vector would break when it
        // grows.
        region_->r.page = static_cast<int>(pages.size()) - 1;
        region_->line = lineNo_;
        return true;
    }

    bool regionSetting(std::string_view key, std::string_view value) {
        AtlasRegion& r = region_->r;
        for (const PairSetting& s : kPairSettings) {
            if (key != s.key) continue;
            // Member pointers let one loop fill whichever pair the key names. A setting given
            // twice keeps the later value.
            if (!parsePair(value, r.*s.first, r.*s.second))
                return fail("bad " + std::string(key) + " \"" + std::string(value) + "\"");
            if (s.given) (*region_).*s.given = true;
            return true;
        }
        if (key == "rotate") {
            if (value != "true" && value != "false") return fail("bad rotate \"" + std::string(value) + "\"");
            r.rotate = value == "true";
        }
        // Unknown region settings are skipped without an error.
        return true;
    }

    // Ends the page header and the region still open, checking each.
    bool closeOpen() {
        // Called at a blank line, at the next region name and at the end of the text, so a page
        // without regions is checked too.
        if (state_ == State::PageHeader && !pageHasSize_)
            return fail("page \"" + pages.back().file + "\" has no size");
        if (!region_) return true;
        PendingRegion pr = std::move(*region_);
        // Cleared before the check, so the same region cannot be added twice.
        region_.reset();
        return addRegion(pr);
    }

    bool addRegion(PendingRegion& pr) {
        AtlasRegion& r = pr.r;
        auto bad = [&](const char* what) { return failAt(pr.line, "region \"" + r.name + "\" " + what); };
        if (!pr.hasXy) return bad("has no xy");
        if (!pr.hasSize) return bad("has no size");
        if (r.width <= 0 || r.height <= 0) return bad("has an empty size");
        // Without "orig" the region counts as untrimmed, and any offset other than 0 then fails
        // the fit test below.
        if (!pr.hasOrig) {
            r.origWidth = r.width;
            r.origHeight = r.height;
        }
        const AtlasPage& page = pages[r.page];
        // A rotated region swaps its sides on the page: 40 x 20 takes 20 across and 40 down, so at
        // x 100 it ends at 120 and fits a page 128 wide. long long keeps the sums from overflowing
        // on huge values.
        long long packedW = r.rotate ? r.height : r.width, packedH = r.rotate ? r.width : r.height;
        if (r.x < 0 || r.y < 0 || r.x + packedW > page.width || r.y + packedH > page.height)
            return bad("lies outside its page");
        if (r.offsetX < 0 || r.offsetY < 0 || (long long)r.offsetX + r.width > r.origWidth ||
            (long long)r.offsetY + r.height > r.origHeight)
            return bad("does not fit its orig size");
        // Names must be unique over all pages, not just within one.
        if (byName.count(r.name)) return bad("is defined twice");
        // The index is taken before the push, so it is the place the region is about to get; the
        // name must be copied before r is moved away.
        byName.emplace(r.name, regions.size());
        regions.push_back(std::move(r));
        return true;
    }
};

} // namespace

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    auto it = byName_.find(name);
    // The pointer leads into this atlas's own list and lasts only as long as that list. The map
    // holds indices, which stay right when the atlas is moved.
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

// name serves only the error message; no file is opened here, so text from elsewhere can be parsed
// as well.
std::optional<Atlas> Atlas::parse(std::string_view text, const std::string& name, Console* console) {
    AtlasReader reader;
    if (!reader.read(text)) {
        if (console) console->print("Atlas \"" + name + "\" is malformed: " + reader.error);
        return std::nullopt;
    }
    Atlas atlas;
    atlas.pages_ = std::move(reader.pages);
    atlas.regions_ = std::move(reader.regions);
    atlas.byName_ = std::move(reader.byName);
    return atlas;
}

} // namespace engine::skel
