#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Console;

// The values the game leaves to whoever ships it. Defaults live in Settings::defaults() only; every
// network address is empty by default, which means "make no request".
struct Settings {
    std::string imageStoreBase;
    std::string makerMailAddress;
    std::string makerPageAppLink;
    std::string makerPageWebLink;
    std::string makerPublisherName;
    std::string infoRateStoreID;
    std::string ratePopupStoreID;
    std::string appsListServiceAddress;
    std::string probeHost;

    static Settings defaults();
    // Sets one value by its key; false for an unknown key.
    bool set(const std::string& key, const std::string& value);
};

// Reads a settings file over the defaults: a JSON object of strings, or key=value lines with
// '#' comments. A missing or malformed file, or an unknown key, is reported and skipped.
Settings loadSettings(const std::string& path, Console& console);

struct Options {
    bool headless = false;
    bool nullRender = false;
    bool fullscreen = false;  // the window fills the desktop from the start (F11 toggles it)
    std::string script;
    std::string device = "ipad";
    std::string assetsDir;
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string settingsFile;
    std::string logFile;
    // Where to write, at the end of the run, every asset path the game asked for (off when empty).
    std::string recordFilesTo;
    // The frame in pixels (the window's first size, the headless picture); 0: the device's
    // shape fitted within 1024 x 768.
    int frameWidth = 0, frameHeight = 0;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the flags were good
};

// Flags as typed (args without the program name). Defaults that depend on the machine are
// filled in by resolveDefaults.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// --assets defaults to the "assets" folder beside the executable, --data to
// $XDG_DATA_HOME/pindlewick or ~/.local/share/pindlewick.
void resolveDefaults(Options& options, const std::string& exeDir, const char* xdgDataHome,
                     const char* home);

const char* usageText();

} // namespace engine
