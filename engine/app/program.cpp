#include "engine/app/program.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/app/options.h"
#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/data/read_file.h"
#include "engine/text/ttf_text.h"

namespace engine {

namespace {

std::string executableDir(const char* argv0) {
    if (char* base = SDL_GetBasePath()) {
        std::string dir(base);
        SDL_free(base);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(argv0 ? argv0 : ".", ec);
    return p.parent_path().string();
}

// One asset path a line, sorted; false (after saying so) when the file cannot be written.
bool writeRecordedFiles(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& p : data::recordedRequests()) out << p << '\n';
    data::stopRecording();
    out.close();
    if (out) return true;
    std::fprintf(stderr, "pindlewick: cannot write the record of files to %s\n", path.c_str());
    return false;
}

} // namespace

int runProgram(int argc, char** argv, const std::function<void(App&)>& boot) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (parsed.options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pindlewick: %s\n%s", parsed.error.c_str(), usageText());
        return kScriptError;
    }
    Options options = parsed.options;
    if (options.headless && options.script.empty()) {
        std::fprintf(stderr, "pindlewick: --headless needs --script FILE\n%s", usageText());
        return kScriptError;
    }
    resolveDefaults(options, executableDir(argc > 0 ? argv[0] : nullptr), std::getenv("XDG_DATA_HOME"),
                    std::getenv("HOME"));

    ParsedScript script;
    App::RenderMode mode = App::RenderMode::Window;
    if (options.headless) {
        // A folder or an unreadable file is no script, not an empty one that passes.
        std::string readError;
        std::optional<std::string> text = data::readFile(options.script, readError);
        if (!text) {
            std::fprintf(stderr, "pindlewick: cannot read the script %s\n", options.script.c_str());
            return kScriptError;
        }
        script = parseScript(*text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "pindlewick: %s: %s\n", options.script.c_str(), script.error.c_str());
            return kScriptError;
        }
        // Nothing looks at pixels: skip the renderer altogether.
        mode = options.nullRender || !scriptNeedsPixels(script) ? App::RenderMode::Null : App::RenderMode::Headless;
    }

    if (!options.recordFilesTo.empty()) data::recordRequests(options.assetsDir);
    int status = 0;
    if (auto app = startProgram(options, mode, boot)) {
        status = options.headless ? runScript(*app, script) : app->runWindow();
    } else {
        status = 3;
    }
    if (!options.recordFilesTo.empty() && !writeRecordedFiles(options.recordFilesTo) && status == 0) status = 3;
    SDL_Quit();
    return status;
}

std::unique_ptr<App> startProgram(const Options& options, App::RenderMode mode,
                                  const std::function<void(App&)>& boot) {
    // Pictures' pixels are large and short-lived (decoded, uploaded, let go): mapping every large
    // block, instead of the allocator's climbing threshold, gives them back as soon as they go.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // A fixed threshold leaves the heap's trim at 128 KB, and trimming and growing it again every
    // frame doubles a frame's cost: the small blocks' heap keeps what it has up to 32 MB.
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    auto app = std::make_unique<App>(options);
    if (!app->init(mode)) return nullptr;
    // Real fonts from the start, so measured sizes are the same with or without a renderer.
    app->setTextRasterizer(std::make_shared<TtfTextRasterizer>(options.assetsDir, &app->console()));
    boot(*app);
    return app;
}

} // namespace engine
