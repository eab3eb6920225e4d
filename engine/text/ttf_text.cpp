/*
 * Turns styled text into measured lines and white pictures through SDL_ttf. layout decodes UTF-8,
 * picks a pixel size and fonts, wraps the text and has itemize cut each line into runs of one font
 * and one script; measure, render and runFonts all start from it. Opened fonts sit in fonts_,
 * which owns them, and runs only borrow the pointers, so a Layout's runs are good until the next
 * layout call. Script and direction are settings on the shared font, so shapeFor must come before
 * each measuring or drawing of a run. When layout fails, measure and render hand over to plain_.
 */
#include "engine/text/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine {

namespace {

constexpr int kMaxPixelSize = 1000;
constexpr int kMaxImageSide = 4096;
// A threshold, not a hard cap: layout checks it once at its start, so one text may open more.
// Failed opens count too, as they are stored as null.
constexpr std::size_t kMaxOpenFonts = 64;

bool isFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// UTF-8 to code points; broken sequences become U+FFFD so nothing malformed reaches the shaper.
std::u32string decode(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; a stray continuation byte gives 0 and is rejected. E2 82
        // AC has length 3 and builds 2, then 0x82, then 0x20AC, the euro sign.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            else cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses overlong forms, values past the Unicode range and surrogates. C0 80 would give 0
        // from two bytes, so it fails the first test.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken byte is still
            // read. C0 80 therefore gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The script of a letter, as the shaper's four-letter tag; null for spaces, digits and punctuation,
// which go with the run around them.
const char* scriptOf(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
        (c >= 0x1E00 && c <= 0x1EFF))
        return "Latn";
    if (c >= 0x370 && c <= 0x3FF) return "Grek";
    if (c >= 0x1F00 && c <= 0x1FFF) return "Grek";
    if (c >= 0x400 && c <= 0x52F) return "Cyrl";
    if (c >= 0x530 && c <= 0x58F) return "Armn";
    if (c >= 0x590 && c <= 0x5FF) return "Hebr";
    // The Arabic-Indic digits U+0660 to U+0669 are left out, so like ASCII digits they join the
    // run around them.
    if ((c >= 0x600 && c <= 0x6FF && !(c >= 0x660 && c <= 0x669)) || (c >= 0x750 && c <= 0x77F) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return "Arab";
    if (c >= 0x900 && c <= 0x97F) return "Deva";
    if (c >= 0x980 && c <= 0x9FF) return "Beng";
    if (c >= 0xB80 && c <= 0xBFF) return "Taml";
    if (c >= 0xE00 && c <= 0xE7F) return "Thai";
    if (c >= 0x10A0 && c <= 0x10FF) return "Geor";
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F)) return "Hang";
    if (c >= 0x3040 && c <= 0x309F) return "Hira";
    if (c >= 0x30A0 && c <= 0x30FF) return "Kana";
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)) return "Hani";
    return nullptr;
}

bool rightToLeft(const char* script) {
    return script && (std::string_view(script) == "Arab" || std::string_view(script) == "Hebr");
}

// Marks that join the letter before them: a line never breaks in front of one.
bool isMark(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x591 && c <= 0x5C7) || (c >= 0x610 && c <= 0x61A) ||
           (c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x6D6 && c <= 0x6ED) || (c >= 0x900 && c <= 0x903) ||
           (c >= 0x93A && c <= 0x94F) || (c >= 0x951 && c <= 0x957) || (c >= 0x962 && c <= 0x963) ||
           (c >= 0x981 && c <= 0x983) || (c >= 0x9BC && c <= 0x9D7 && c != 0x9BD) || (c >= 0x9E2 && c <= 0x9E3) ||
           (c >= 0xBBE && c <= 0xBCD) || c == 0xE31 || (c >= 0xE34 && c <= 0xE3A) || (c >= 0xE47 && c <= 0xE4E) ||
           c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool hasBold(const std::string& name) {
    std::string lower;
    for (char ch : name) lower += char(std::tolower(static_cast<unsigned char>(ch)));
    return lower.find("bold") != std::string::npos;
}

// Laid-out text, private to this file: the display tree has a `Line` of its own.
struct Run {
    TTF_Font* font = nullptr;
    std::string utf8;
    const char* script = nullptr;
    int width = 0;
};

struct Line {
    std::vector<Run> runs;
    int width = 0, height = 0, ascent = 0;
    bool rtl = false;
};

} // namespace

// ranges[i] belongs to lines[i], as addLine appends to both. The ranges are code point positions
// in the decoded text, not bytes, so they can break the same text again at another scale. width is
// the widest line and height the sum of the lines.
struct TtfTextRasterizer::Layout {
    std::vector<Line> lines;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // code points of each line
    int width = 0, height = 0;
};

namespace {

// Fonts of one layout: the chosen one, then the fallbacks opened as they are needed.
struct FontSet {
    TTF_Font* primary = nullptr;
    std::vector<TTF_Font*> fallbacks;
    std::vector<bool> tried;
    std::function<TTF_Font*(std::size_t)> openFallback;

    // Prefers the chosen font, then the first fallback that has the glyph. A fallback is opened on
    // first need, and one that failed stays null and is not asked for again in this layout.
    TTF_Font* pick(char32_t cp) {
        if (TTF_GlyphIsProvided32(primary, cp)) return primary;
        for (std::size_t i = 0; i < fallbacks.size(); ++i) {
            if (!tried[i]) {
                tried[i] = true;
                fallbacks[i] = openFallback(i);
            }
            if (fallbacks[i] && TTF_GlyphIsProvided32(fallbacks[i], cp)) return fallbacks[i];
        }
        return primary;  // nothing has it: the font's own missing-glyph box
    }
};

void shapeFor(TTF_Font* f, const char* script) {
    TTF_SetFontScriptName(f, script ? script : "Zyyy");
    TTF_SetFontDirection(f, rightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

int runWidth(Run& r) {
    shapeFor(r.font, r.script);
    int w = 0, h = 0;
    if (!r.utf8.empty() && TTF_SizeUTF8(r.font, r.utf8.c_str(), &w, &h) != 0) w = 0;
    return w;
}

// Splits a line into runs of one font and one script, and measures them.
Line itemize(const std::u32string& cps, std::size_t from, std::size_t to, FontSet& fonts) {
    Line line;
    bool strongSeen = false;
    bool runStrong = false;
    for (std::size_t i = from; i < to; ++i) {
        char32_t cp = cps[i] == '\t' ? U' ' : cps[i];
        if (cp < 0x20) continue;
        const char* script = scriptOf(cp);
        Run* cur = line.runs.empty() ? nullptr : &line.runs.back();
        TTF_Font* font = nullptr;
        // Neutrals and marks stay with the current font if it has them, even where the chosen font
        // has them too; otherwise a comma after fallback text would start a new run.
        if ((!script || isMark(cp)) && cur && TTF_GlyphIsProvided32(cur->font, cp)) font = cur->font;
        else font = fonts.pick(cp);
        if (script && !strongSeen) {
            strongSeen = true;
            line.rtl = rightToLeft(script);
        }
        // A run ends on a change of font or at a second script. In "12 ab" from one font the
        // digits open a run with no script, and "a" joins it and makes it Latin; a Cyrillic letter
        // after "ab" differs in script, so it starts a new run.
        bool sameScript = !script || !runStrong || (cur && cur->script && std::string_view(cur->script) == script);
        if (!cur || font != cur->font || !sameScript) {
            line.runs.push_back(Run{font, {}, script, 0});
            cur = &line.runs.back();
            runStrong = script != nullptr;
        } else if (script && !runStrong) {
            cur->script = script;  // neutrals so far take the script of the first letter
            runStrong = true;
        }
        encode(cp, cur->utf8);
    }
    for (Run& r : line.runs) {
        r.width = runWidth(r);
        line.width += r.width;
        line.height = std::max(line.height, TTF_FontHeight(r.font));
        line.ascent = std::max(line.ascent, TTF_FontAscent(r.font));
    }
    // An empty line still takes the height of the chosen font, so blank lines keep their space.
    if (line.runs.empty()) {
        line.height = TTF_FontHeight(fonts.primary);
        line.ascent = TTF_FontAscent(fonts.primary);
    }
    // Runs were gathered in reading order but are drawn left to right, so in a right-to-left line
    // the last run must come first.
    if (line.rtl) std::reverse(line.runs.begin(), line.runs.end());
    return line;
}

} // namespace

TtfTextRasterizer::TtfTextRasterizer(std::string assetRoot, Console* console)
    : root_(std::move(assetRoot)), console_(console) {
    ready_ = TTF_Init() == 0;
    if (!ready_ && console_) console_->print(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
}

TtfTextRasterizer::~TtfTextRasterizer() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TtfTextRasterizer::Face TtfTextRasterizer::resolve(const FontFile& f) const {
    std::string tree = (root_.empty() ? std::string() : root_ + "/") + kFontFolder + "/" + f.file;
    // The tree's copy when it has one (large collections it leaves to the system), taken as reads
    // are, so a run's record of the files it asked for holds the tree's fonts.
    std::string why;
    if (isFile(tree) && data::regularFileSize(tree, why)) return {tree, f.faceIndex};
    if (isFile(f.system)) return {f.system, f.faceIndex};
    return {};
}

// Looks in the font table, then for a file of that name in the tree, then takes the default font.
// A table entry whose file is missing also ends at the default. The warning is printed once per
// name, as warned_ remembers it, and not for an empty name.
TtfTextRasterizer::Face TtfTextRasterizer::primaryFace(const std::string& name) {
    bool bold = hasBold(name);
    Face face;
    if (const FontName* n = findFontName(name)) {
        face = resolve(n->font);
    } else if (!name.empty()) {
        // A font file of the tree named directly.
        std::string base = root_.empty() ? std::string() : root_ + "/";
        for (const std::string& p : {base + kFontFolder + "/" + name, base + kFontFolder + "/" + name + ".ttf", base + name})
            if (name.find("..") == std::string::npos && isFile(p)) {
                face = {p, 0};
                break;
            }
    }
    if (face.path.empty()) {
        if (!name.empty() && warned_.insert(name).second && console_)
            console_->print("Font \"" + name + "\" not found: using the system font");
        face = resolve(defaultFont(bold));
    }
    return face;
}

std::string TtfTextRasterizer::fontPath(const std::string& name) const {
    if (const FontName* n = findFontName(name)) return resolve(n->font).path;
    return resolve(defaultFont(hasBold(name))).path;
}

// Gives the cached font for this path, face and pixel size, or opens it. A failure is cached as
// null too, so a bad file is not tried again until layout empties the cache.
TTF_Font* TtfTextRasterizer::open(const Face& face, int pixelSize) {
    if (face.path.empty()) return nullptr;
    auto key = std::make_tuple(face.path, face.index, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!f) {
        if (warned_.insert(face.path).second && console_)
            console_->print("Font file \"" + face.path + "\" could not be opened: " + TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        paths_[f] = face.path;
    }
    fonts_[key] = f;
    return f;
}

bool TtfTextRasterizer::layout(const std::string& text, const TextStyle& style, double scale, Layout& out,
                               const Layout* breaks) {
    if (!ready_) return false;
    // The cache is emptied before this layout takes a font, so its own runs cannot lose theirs.
    // Runs of an earlier Layout can, which is why render uses only the sizes and ranges of its
    // first one. paths_ goes too, since its keys are these pointers.
    if (fonts_.size() > kMaxOpenFonts) {
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
        paths_.clear();
    }
    double wanted = style.size * scale;
    // Rounded and kept within 1 to 1000: size 15 at scale 1.5 is 22.5 and opens at 23 pixels. A
    // size that is not finite gives 1.
    int px = std::isfinite(wanted) ? std::clamp(int(std::lround(wanted)), 1, kMaxPixelSize) : 1;
    bool bold = hasBold(style.font);
    FontSet fonts;
    fonts.primary = open(primaryFace(style.font), px);
    if (!fonts.primary) fonts.primary = open(resolve(defaultFont(bold)), px);
    if (!fonts.primary) return false;
    const auto& list = fallbackFonts(bold);
    fonts.fallbacks.assign(list.size(), nullptr);
    fonts.tried.assign(list.size(), false);
    fonts.openFallback = [&](std::size_t i) { return open(resolve(list[i]), px); };

    std::u32string cps = decode(text);
    double boxPx = style.boxWidth > 0 && std::isfinite(style.boxWidth) ? style.boxWidth * scale : 0;
    auto widthOf = [&](std::size_t a, std::size_t b) { return itemize(cps, a, b, fonts).width; };
    auto addLine = [&](std::size_t a, std::size_t b) {
        out.ranges.emplace_back(a, b);
        out.lines.push_back(itemize(cps, a, b, fonts));
    };

    // With breaks given, start lies past the end, so the wrapping loop below does not run and the
    // old ranges are laid out again as they are.
    std::size_t start = breaks ? cps.size() + 1 : 0;
    if (breaks)
        for (auto [a, b] : breaks->ranges) addLine(std::min(a, cps.size()), std::min(b, cps.size()));
    // The test is <= so that empty text gives one empty line and "a\n" gives two: the second
    // starts at 2, the size of the text.
    while (start <= cps.size()) {
        std::size_t end = cps.find(U'\n', start);
        if (end == std::u32string::npos) end = cps.size();
        if (boxPx <= 0) {
            addLine(start, end);
        } else {
            // Greedy word wrap; a word wider than the box breaks between characters.
            std::size_t i = start;
            while (i < end && cps[i] == U' ') ++i;
            std::size_t lineStart = i;
            std::size_t lineEnd = i;  // end of the last word that fits
            while (i < end) {
                std::size_t wordEnd = i;
                while (wordEnd < end && cps[wordEnd] != U' ') ++wordEnd;
                // The whole line so far is measured, not just the new word, since shaping can make
                // widths that do not simply add up. With a box of 100, "aa bb" at 90 fits and "aa
                // bb cc" at 140 does not, so the line ends after "bb".
                if (widthOf(lineStart, wordEnd) <= boxPx) {
                    lineEnd = wordEnd;
                } else if (lineEnd > lineStart) {
                    addLine(lineStart, lineEnd);
                    lineStart = lineEnd = i;
                    continue;  // the same word starts the next line
                } else {
                    // Alone and too wide: as many characters as fit, at least one cluster.
                    std::size_t cut = i + 1;
                    while (cut < wordEnd && isMark(cps[cut])) ++cut;
                    // Moves the cut on while the piece fits, never to a place in front of a mark.
                    // With a box of 50 and letters 20 wide, k = 2 measures 40 and is taken, k = 3
                    // measures 60 and stops, so two letters go on this line. The rest is then
                    // treated as a word of its own.
                    for (std::size_t k = cut; k < wordEnd; ++k) {
                        if (isMark(cps[k])) continue;
                        if (widthOf(lineStart, k) > boxPx) break;
                        cut = k;
                    }
                    addLine(lineStart, cut);
                    lineStart = lineEnd = i = cut;
                    continue;
                }
                i = wordEnd;
                while (i < end && cps[i] == U' ') ++i;
            }
            addLine(lineStart, lineEnd);
        }
        start = end + 1;
    }
    // Adds onto what out already holds, so the caller must pass a fresh Layout.
    for (const Line& l : out.lines) {
        out.width = std::max(out.width, l.width);
        out.height += l.height;
    }
    return true;
}

std::vector<std::string> TtfTextRasterizer::runFonts(const std::string& text, const TextStyle& style) {
    std::vector<std::string> out;
    Layout l;
    if (!layout(text, style, 1.0, l)) return out;
    for (const Line& line : l.lines)
        for (const Run& r : line.runs) out.push_back(paths_[r.font]);
    return out;
}

// A positive box side is reported as given, even if the text is larger; only a missing one comes
// from the layout. The layout is made at scale 1, whatever scale the text is later drawn at.
Vec2 TtfTextRasterizer::measure(const std::string& text, const TextStyle& style) {
    Layout l;
    if (!layout(text, style, 1.0, l)) return plain_.measure(text, style);
    double w = style.boxWidth > 0 ? style.boxWidth : l.width;
    double h = style.boxHeight > 0 ? style.boxHeight : l.height;
    return {w, h};
}

Image TtfTextRasterizer::render(const std::string& text, const TextStyle& style, double pixelScale) {
    if (!(pixelScale > 0) || !std::isfinite(pixelScale)) pixelScale = 1;
    // Lines break where the measured layout broke them, so the picture matches the measured size.
    Layout base, l;
    if (!layout(text, style, 1.0, base) || !layout(text, style, pixelScale, l, &base))
        return plain_.render(text, style, pixelScale);
    Vec2 size{style.boxWidth > 0 ? style.boxWidth : base.width, style.boxHeight > 0 ? style.boxHeight : base.height};
    int w = int(std::ceil(size.x * pixelScale)), h = int(std::ceil(size.y * pixelScale));
    // Font sizes and glyph widths are rounded, so at scale 2 a line may be more than twice as wide
    // as measured. Without a box the picture grows to hold it; with one, the excess is clipped
    // below.
    if (style.boxWidth <= 0) w = std::max(w, l.width);
    if (style.boxHeight <= 0) h = std::max(h, l.height);
    w = std::clamp(w, 1, kMaxImageSide);
    h = std::clamp(h, 1, kMaxImageSide);
    Image img(w, h);
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (Line& line : l.lines) {
        // With w at 100 and a line of 60, centring starts at 20 and right alignment at 40. A line
        // wider than the picture can start at a negative x; the dx test then trims it.
        int x = style.align == TextAlign::Left ? 0
                : style.align == TextAlign::Center ? (w - line.width) / 2
                                                   : w - line.width;
        for (Run& r : line.runs) {
            shapeFor(r.font, r.script);
            SDL_Surface* s = r.utf8.empty() ? nullptr : TTF_RenderUTF8_Blended(r.font, r.utf8.c_str(), white);
            SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (argb) {
                // Puts the runs on one baseline: in a line with ascent 20, a font with ascent 15
                // starts 5 pixels lower.
                int top = y + line.ascent - TTF_FontAscent(r.font);
                SDL_LockSurface(argb);
                for (int sy = 0; sy < argb->h; ++sy) {
                    int dy = top + sy;
                    if (dy < 0 || dy >= h) continue;
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + sy * argb->pitch);
                    for (int sx = 0; sx < argb->w; ++sx) {
                        int dx = x + sx;
                        if (dx < 0 || dx >= w) continue;
                        unsigned a = row[sx] >> 24;
                        if (!a) continue;
                        std::uint8_t* p = img.at(dx, dy);
                        p[0] = p[1] = p[2] = 255;
                        // Coverage is laid over what is already there, so overlapping glyphs do
                        // not erase each other: 128 over 128 gives 128 + 128 * 127 / 255 = 191.
                        p[3] = std::uint8_t(a + p[3] * (255 - a) / 255);
                    }
                }
                SDL_UnlockSurface(argb);
            }
            if (argb) SDL_FreeSurface(argb);
            if (s) SDL_FreeSurface(s);
            x += r.width;
        }
        y += line.height;
    }
    return img;
}

} // namespace engine
