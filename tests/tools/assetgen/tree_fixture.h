/*
 * Locates the two generated trees under PW_BINARY_DIR, turns a tree's tab-separated manifest.tsv
 * into rows, and reads a whole file as bytes. A manifest that cannot be opened gives no rows
 * rather than an error, so callers have to check for an empty result.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The generated tree of this build folder and its manifest rows.
namespace tree {

namespace fs = std::filesystem;

inline fs::path assets() { return fs::path(PW_BINARY_DIR) / "assets"; }
inline fs::path photos() { return fs::path(PW_BINARY_DIR) / "photo-store"; }

struct Row {
    std::string path, kind, info;
    int width = 0, height = 0;
};

inline std::vector<Row> manifest(const fs::path& root) {
    std::vector<Row> rows;
    std::ifstream in(root / "manifest.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        while (f.size() < 5) f.emplace_back();
        // Columns run path, kind, width, height, info, while Row takes info third. A missing size
        // cell is padded empty, and atoi makes it 0.
        rows.push_back({f[0], f[1], f[4], std::atoi(f[2].c_str()), std::atoi(f[3].c_str())});
    }
    return rows;
}

inline std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace tree
