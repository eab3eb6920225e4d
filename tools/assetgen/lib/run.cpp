/*
 * Builds the groups of a table and skips those that are already up to date. Each group's recipe is
 * hashed and compared with the stamp kept from an earlier run; a group goes on the work list when
 * the stamp differs or one of its output files is absent. The list is worked through phase by
 * phase by a pool of threads, which share the counters, the new stamps and the console. Afterwards
 * the missing picture sizes are read back from the written files, and then the stamps and
 * manifests are saved.
 */
#include "tools/assetgen/lib/table.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace assetgen {

// Empty bytes count as a failure, so a generator that produced nothing leaves the file on disk as
// it was.
bool Context::write(const Group& g, const std::string& rel, std::string_view bytes) {
    if (bytes.empty()) {
        print("assetgen: nothing to write for " + rel);
        return false;
    }
    if (!writeFile(file(g, rel), bytes)) {
        print("assetgen: cannot write " + file(g, rel).string());
        return false;
    }
    return true;
}

// Workers call this at the same time, so the lock lets one line out before the next begins.
void Context::print(const std::string& line) {
    std::lock_guard<std::mutex> lock(consoleMutex);
    std::fprintf(stderr, "%s\n", line.c_str());
}

namespace {

const char* kStampFile = ".assetgen-stamps";

// A file that cannot be read gives an empty map, which makes every selected group count as stale.
// A line without exactly two tab-separated fields is dropped, and its group is simply made again.
std::map<std::string, std::string> readStamps(const fs::path& p) {
    std::map<std::string, std::string> s;
    std::string text;
    if (!readFile(p, text)) return s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto f = splitTabs(line);
        if (f.size() == 2) s[f[0]] = f[1];
    }
    return s;
}

// An equal text is not written again, so the file keeps its modification time.
void writeIfChanged(const fs::path& p, const std::string& text) {
    std::string old;
    if (readFile(p, old) && old == text) return;
    writeFile(p, text);
}

// Sorting by path makes the text independent of the order of groups in the table.
std::string manifestText(const std::vector<Group>& table, bool photoStore) {
    std::vector<const Output*> all;
    for (const Group& g : table)
        if (g.photoStore == photoStore)
            for (const Output& o : g.outputs) all.push_back(&o);
    std::sort(all.begin(), all.end(), [](const Output* a, const Output* b) { return a->path < b->path; });
    std::string t = "# path\tkind\twidth\theight\tinfo\n";
    for (const Output* o : all)
        t += o->path + "\t" + o->kind + "\t" + std::to_string(o->width) + "\t" + std::to_string(o->height) +
             "\t" + o->info + "\n";
    return t;
}

} // namespace

RunReport run(std::vector<Group>& table, Context& ctx, const RunOptions& opt) {
    RunReport rep;
    std::error_code ec;
    fs::create_directories(ctx.assets, ec);
    fs::create_directories(ctx.photos, ec);
    fs::create_directories(ctx.temp, ec);
    auto stamps = readStamps(ctx.assets / kStampFile);
    std::map<std::string, std::string> newStamps;
    std::mutex stampMutex;

    // Two groups writing one file would race; that is a fault of the table, not of the run.
    std::map<std::string, std::string> owner;
    for (const Group& g : table)
        for (const Output& o : g.outputs) {
            // The same relative path in the two stores means two different files, so the prefix
            // keeps their keys apart.
            std::string key = (g.photoStore ? "photo-store:" : "") + o.path;
            if (!owner.emplace(key, g.id).second) {
                ctx.print("assetgen: " + o.path + " is made by both " + owner[key] + " and " + g.id);
                ++rep.failed;
                return rep;
            }
        }

    std::vector<Group*> todo;
    for (Group& g : table) {
        // A search from position 0 can only match at the start, so this is a prefix test: "farm"
        // selects "farm-sky" but not "old-farm".
        if (!opt.only.empty() && g.id.rfind(opt.only, 0) != 0) continue;
        ++rep.groups;
        std::string h = hex64(hash64(g.recipe));
        bool present = true;
        // One absent output is enough to have the whole group made again, even when its stamp
        // matches.
        for (const Output& o : g.outputs) present = present && fs::exists(ctx.file(g, o.path), ec);
        auto it = stamps.find(g.id);
        if (present && it != stamps.end() && it->second == h) {
            ++rep.skipped;
            newStamps[g.id] = h;
            continue;
        }
        // No stamp is carried over for a group on this list. If making it fails, it has none in
        // the saved file and is tried again next time.
        todo.push_back(&g);
    }
    // Groups outside the chosen subset keep their stamps.
    for (auto& [id, h] : stamps)
        if (!opt.only.empty() && id.rfind(opt.only, 0) != 0) newStamps.emplace(id, h);

    std::atomic<int> made{0}, failed{0};
    int maxPhase = 0;
    for (Group* g : todo) maxPhase = std::max(maxPhase, g->phase);
    // All threads of a phase are joined before the next begins, so a group can read files made by
    // groups of a lower phase.
    for (int phase = 0; phase <= maxPhase; ++phase) {
        std::vector<Group*> work;
        for (Group* g : todo)
            if (g->phase == phase) work.push_back(g);
        std::atomic<std::size_t> next{0};
        auto worker = [&] {
            for (;;) {
                // The atomic counter gives each index to exactly one worker; a worker that draws
                // an index past the end is done.
                std::size_t i = next.fetch_add(1);
                if (i >= work.size()) return;
                Group& g = *work[i];
                bool ok = false;
                // An exception that left the thread function would end the program, so it is
                // caught here and the group counts as failed.
                try {
                    ok = g.make(ctx, g);
                } catch (const std::exception& e) {
                    ctx.print("assetgen: " + g.id + " failed: " + e.what());
                }
                if (ok) {
                    ++made;
                    std::lock_guard<std::mutex> lock(stampMutex);
                    newStamps[g.id] = hex64(hash64(g.recipe));
                    if (opt.verbose) ctx.print("assetgen: made " + g.id);
                } else {
                    ++failed;
                    ctx.print("assetgen: could not make " + g.id);
                }
            }
        };
        // There are never more threads than groups and always at least one: 8 jobs with 3 groups
        // give 3 threads, and 0 jobs give 1.
        int n = std::max(1, std::min<int>(opt.jobs, static_cast<int>(work.size())));
        std::vector<std::thread> pool;
        for (int t = 0; t < n; ++t) pool.emplace_back(worker);
        for (auto& t : pool) t.join();
    }
    rep.made = made;
    rep.failed = failed;

    // Pictures sized by their art get their size from the written file, so the manifest is whole.
    for (Group& g : table)
        for (Output& o : g.outputs)
            if (o.kind == "png" && o.width == 0) {
                std::string head;
                std::ifstream in(ctx.file(g, o.path), std::ios::binary);
                head.resize(24);
                // In a PNG the header chunk's name stands at byte 12, then width at 16 and height
                // at 20, highest byte first: 0, 0, 2, 128 reads as 640. A short or different file
                // leaves the size at 0.
                if (in.read(head.data(), 24) && head.compare(12, 4, "IHDR") == 0) {
                    auto be32 = [&](int at) {
                        std::uint32_t v = 0;
                        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
                        return static_cast<int>(v);
                    };
                    o.width = be32(16);
                    o.height = be32(20);
                }
            }

    std::string st;
    // The map is ordered by id, so unchanged stamps give the same text whatever order the threads
    // finished in.
    for (auto& [id, h] : newStamps) st += id + "\t" + h + "\n";
    writeIfChanged(ctx.assets / kStampFile, st);
    if (opt.only.empty()) {
        writeIfChanged(ctx.assets / "manifest.tsv", manifestText(table, false));
        writeIfChanged(ctx.photos / "manifest.tsv", manifestText(table, true));
    }
    return rep;
}

} // namespace assetgen
