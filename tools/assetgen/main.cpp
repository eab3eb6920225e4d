// assetgen: writes the stand-in asset tree (pictures, sheets, sounds, speech, data, fonts).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "tools/assetgen/lib/contact.h"
#include "tools/assetgen/lib/table.h"

using namespace assetgen;

namespace {

// Returns the exit code 2, so callers can write return usage(); code 1 is kept for failures during
// the work.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out <tree> --photos <photo-store> --data <data dir> --twemoji <svg dir>\n"
                 "                [--jobs N] [--only <group prefix>] [--verbose]\n"
                 "       assetgen --contact-sheet <out.png> --out <tree> --data <data dir>\n");
    return 2;
}

int generate(int argc, char** argv);

} // namespace

// The work sits in generate so that its table, context and other locals are gone before the caches
// are dropped.
int main(int argc, char** argv) {
    int rc = generate(argc, argv);
    // Drop the font caches cairo and fontconfig keep, so leak checks see a clean exit.
    cairo_debug_reset_static_data();
    // Comes after the cairo reset, because cairo's caches can still hold fontconfig objects.
    FcFini();
    return rc;
}

namespace {
int generate(int argc, char** argv) {
    std::string out, photos, data, twemoji, contact;
    RunOptions opt;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    opt.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value it takes. An option at the end of the line gets an empty string,
        // so a trailing "--out" ends in the usage text.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out") out = value();
        else if (a == "--photos") photos = value();
        else if (a == "--data") data = value();
        else if (a == "--twemoji") twemoji = value();
        else if (a == "--contact-sheet") contact = value();
        else if (a == "--only") opt.only = value();
        else if (a == "--jobs") opt.jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--verbose") opt.verbose = true;
        else return usage();
    }
    // Only these two are needed by both modes; photos and twemoji are checked after the contact
    // sheet has returned.
    if (out.empty() || data.empty()) return usage();
    Catalog cat;
    std::string error;
    if (!loadCatalog(data, cat, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    if (!contact.empty()) {
        if (!writeContactSheet(cat, out, contact, error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("assetgen: contact sheet written to %s\n", contact.c_str());
        return 0;
    }
    if (photos.empty()) return usage();
    std::error_code ec;
    // One known file stands for the whole folder. The error_code forms report an unreadable path
    // as false instead of throwing.
    if (twemoji.empty() || !fs::is_directory(twemoji, ec) || !fs::exists(fs::path(twemoji) / "1f404.svg", ec)) {
        std::fprintf(stderr,
                     "assetgen: the Twemoji SVG folder \"%s\" is missing or incomplete; run scripts/install-deps.sh "
                     "(it fetches @twemoji/svg into the cache) or pass -DPW_TWEMOJI_DIR=<folder>\n",
                     twemoji.c_str());
        return 1;
    }
    Context ctx;
    ctx.assets = out;
    ctx.photos = photos;
    ctx.temp = fs::path(out) / ".assetgen-tmp";
    ctx.art.twemojiDir = twemoji;
    // Context keeps only a pointer, so cat must outlive the run.
    ctx.catalog = &cat;
    std::vector<Group> table = buildTable(cat, ctx.art);
    RunReport r = run(table, ctx, opt);
    // The result is ignored: leftover temporary files do not turn a good run into a failed one.
    fs::remove_all(ctx.temp, ec);
    std::printf("assetgen: %d groups, %d made, %d up to date, %d failed\n", r.groups, r.made, r.skipped, r.failed);
    // A single failed group is enough for exit code 1.
    return r.failed == 0 ? 0 : 1;
}

} // namespace
