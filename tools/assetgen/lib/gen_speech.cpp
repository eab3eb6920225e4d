/*
 * Adds the spoken clips and the matching string tables for each language in the catalog. Each
 * number, letter and animal name becomes its own MP3 group through addSpoken, which speaks the
 * text and falls back to a synthesized sound. The same letters, words and names are also written
 * as plist files, and letter keys there use the same one-based numbers as the clip file names. One
 * last plist maps each language's name to its native name.
 */
#include <algorithm>

#include "tools/assetgen/lib/gens.h"

namespace assetgen {

namespace {

// Each character is looked at once, so the ampersand of an inserted entity is never escaped again:
// "a<b" becomes "a&lt;b". Bytes of multi-byte UTF-8 letters pass through unchanged.
std::string xmlEscape(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

// Writes one flat dictionary with string values, keeping the order of the pairs. Keys and values
// are both escaped here, so callers pass raw text.
std::string plist(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : pairs)
        s += "  <key>" + xmlEscape(k) + "</key><string>" + xmlEscape(v) + "</string>\n";
    s += "</dict>\n</plist>\n";
    return s;
}

void addSpoken(std::vector<Group>& t, const std::string& path, const std::string& voice, const std::string& text) {
    Group g;
    g.id = path;
    // A new voice, a new text or a bumped speech version changes the recipe and nothing else does.
    g.recipe = std::string(kSpeechVersion) + "|" + voice + "|" + text;
    g.outputs.push_back({path, "mp3", 0, 0, "speech"});
    g.make = [voice, text](Context& ctx, const Group& g) {
        // The temporary file is named by a hash of the id, which contains no slashes and keeps
        // clips from sharing one file.
        Pcm p = speak(voice, text, ctx.temp / (hex64(hash64(g.id)) + ".wav"));
        if (peakOf(p) < 0.01) {
            // What espeak-ng cannot speak (a failure, or silence for some Thai letters) still gets
            // a sound, so the game has something to play.
            ctx.print("assetgen: using a synthesized voice for " + g.id);
            p = synthesize(g.id, SoundStyle::Voice);
        }
        // Spoken and synthesized clips are both encoded at the same peak, so their loudness stays
        // comparable.
        return ctx.write(g, g.outputs[0].path, encodeMp3AtPeak(p, kSpeechPeak));
    };
    t.push_back(std::move(g));
}

} // namespace

// Hard layouts hold at most 24 dots and at most one per letter; numbers reach past both.
int numbersSpoken(const Catalog& cat) { return std::max(24, cat.minLetters()); }

void addSpeech(std::vector<Group>& t, const Catalog& cat) {
    int numbers = numbersSpoken(cat);
    for (const Language& l : cat.languages) {
        const std::string S = "Assets/Sound/Speech/";
        // Number words are stored from index 0 but spoken from 1. Past the end of the list the
        // digits are spoken instead: with 20 words, number 21 is passed to the voice as "21".
        for (int k = 1; k <= numbers; ++k)
            addSpoken(t, S + "Numbers/" + l.name + "/" + std::to_string(k) + ".mp3", l.voice,
                      static_cast<std::size_t>(k) <= l.numberWords.size() ? l.numberWords[k - 1] : std::to_string(k));
        for (std::size_t k = 0; k < l.upper.size(); ++k)
            addSpoken(t, S + "Alphabets/" + l.name + "/" + std::to_string(k + 1) + ".mp3", l.voice, l.upper[k]);
        // The lookup throws if an animal has no name in this language, so the catalog must be
        // complete before this runs.
        for (const Animal& a : cat.animals)
            addSpoken(t, S + "Animals/" + l.name + "/" + lower(a.name) + ".mp3", l.voice, a.names.at(l.name));

        Group g;
        g.id = "strings/" + l.name;
        std::vector<std::pair<std::string, std::string>> up, low, words, animals;
        for (std::size_t k = 0; k < l.upper.size(); ++k) up.push_back({std::to_string(k + 1), l.upper[k]});
        for (std::size_t k = 0; k < l.lower.size(); ++k) low.push_back({std::to_string(k + 1), l.lower[k]});
        for (const auto& [k, v] : l.words) words.push_back({k, v});
        for (const Animal& a : cat.animals) {
            // Each animal is listed under its lower-case name, as in the clip's file name, and
            // under its catalog spelling, so either works as a key.
            animals.push_back({lower(a.name), a.names.at(l.name)});
            animals.push_back({a.name, a.names.at(l.name)});
        }
        // The order here must match the outputs pushed below, because the callback pairs text and
        // path by index.
        std::vector<std::string> texts = {plist(up), plist(low), plist(words), plist(animals)};
        g.recipe = "strings1";
        // The whole text of all four files is in the recipe, so any edited string remakes the
        // language's set.
        for (const std::string& s : texts) g.recipe += "|" + s;
        g.outputs.push_back({S + "Alphabets/" + l.name + "/data.plist", "plist", 0, 0, "letters"});
        g.outputs.push_back({S + "Alphabets/" + l.name + "/ldata.plist", "plist", 0, 0, "letters"});
        g.outputs.push_back({S + "Alphabets/" + l.name + "/diifdata.plist", "plist", 0, 0, "strings"});
        g.outputs.push_back({S + "Animals/" + l.name + "/data.plist", "plist", 0, 0, "strings"});
        g.make = [texts](Context& ctx, const Group& g) {
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (!ctx.write(g, g.outputs[i].path, texts[i])) return false;
            return true;
        };
        t.push_back(std::move(g));
    }
    std::vector<std::pair<std::string, std::string>> names;
    for (const Language& l : cat.languages) names.push_back({l.name, l.native});
    addText(t, "Assets/Data/languages.plist", "plist", "languages", plist(names));
}

} // namespace assetgen
