#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/assetgen/lib/art.h"
#include "tools/assetgen/lib/catalog.h"

namespace assetgen {

// One file of the tree: its path below the tree's root, its kind and its size in pixels
// (pictures) or 0. `info` carries what a checker needs (a sheet's module name, a duration).
struct Output {
    std::string path;
    std::string kind;  // png jpg mp3 wav xml plist json ttf atlas skeleton htm
    int width = 0, height = 0;
    std::string info;
};

struct Context;

// A set of files made together (an animal's picture and layouts, one spoken word...). The
// recipe names everything the bytes depend on; an unchanged recipe means nothing to redo.
struct Group {
    std::string id;
    int phase = 0;  // groups of a later phase may read files of earlier ones
    std::string recipe;
    std::vector<Output> outputs;
    std::function<bool(Context&, const Group&)> make;
    bool photoStore = false;  // files go to the photo-store folder instead of the tree
};

struct Context {
    fs::path assets;   // the tree's root (holds "Assets/", "common/", "fonts/")
    fs::path photos;   // the photo-store root
    fs::path temp;
    ArtSources art;
    const Catalog* catalog = nullptr;
    std::mutex consoleMutex;

    fs::path file(const Group& g, const std::string& rel) const { return (g.photoStore ? photos : assets) / rel; }
    bool write(const Group& g, const std::string& rel, std::string_view bytes);
    void print(const std::string& line);
};

// Every file of the tree, grouped: the one table that drives generation and the manifest.
std::vector<Group> buildTable(const Catalog& cat, const ArtSources& art);

struct RunOptions {
    int jobs = 8;
    std::string only;  // when set, only groups whose id starts with it
    bool verbose = false;
};

struct RunReport {
    int groups = 0, made = 0, skipped = 0, failed = 0;
};

// Makes every group whose recipe changed or whose files are missing, phase by phase, on a
// pool of threads; writes the stamps and the manifest.
RunReport run(std::vector<Group>& table, Context& ctx, const RunOptions& opt);

} // namespace assetgen
