// washspots: fits the washing game's stain and leaf spots to the animals' pictures. For each
// picture it prints the points, relative to the picture's centre, that lie deep enough inside the
// body for a stain or a leaf, spread as far apart as the body allows; the game's table is pasted
// from this output. With --check it reports the points of the game's table that fall off the body.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/display/texture.h"
#include "game/Classes/Games/Cleaning/PonySpots.h"

namespace {

struct Mask {
    int w = 0, h = 0;
    std::vector<float> depth;  // distance to the nearest see-through pixel (or the edge)
    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return depth[static_cast<std::size_t>(y) * w + x];
    }
};

// Two-pass chamfer distance from every opaque pixel to the outside.
Mask depthOf(const engine::Image& img) {
    Mask m;
    m.w = img.w;
    m.h = img.h;
    const float inf = 1e9f, d1 = 1, d2 = std::sqrt(2.0f);
    m.depth.assign(static_cast<std::size_t>(m.w) * m.h, inf);
    auto idx = [&](int x, int y) { return static_cast<std::size_t>(y) * m.w + x; };
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (img.rgba[idx(x, y) * 4 + 3] < 128) m.depth[idx(x, y)] = 0;
    auto get = [&](int x, int y) { return (x < 0 || y < 0 || x >= m.w || y >= m.h) ? 0.0f : m.depth[idx(x, y)]; };
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float& d = m.depth[idx(x, y)];
            d = std::min({d, get(x - 1, y) + d1, get(x, y - 1) + d1, get(x - 1, y - 1) + d2, get(x + 1, y - 1) + d2});
        }
    for (int y = m.h - 1; y >= 0; --y)
        for (int x = m.w - 1; x >= 0; --x) {
            float& d = m.depth[idx(x, y)];
            d = std::min({d, get(x + 1, y) + d1, get(x, y + 1) + d1, get(x + 1, y + 1) + d2, get(x - 1, y + 1) + d2});
        }
    return m;
}

struct P { int x, y; };

// n points at least `margin` inside the body, each as far as possible from those before it.
std::vector<P> spread(const Mask& m, float margin, int n) {
    std::vector<P> cand;
    for (int y = 0; y < m.h; y += 4)
        for (int x = 0; x < m.w; x += 4)
            if (m.at(x, y) >= margin) cand.push_back({x, y});
    std::vector<P> out;
    if (cand.empty()) return out;
    double cx = 0, cy = 0;
    for (const P& p : cand) cx += p.x, cy += p.y;
    cx /= cand.size();
    cy /= cand.size();
    std::vector<double> near(cand.size(), std::numeric_limits<double>::max());
    std::size_t pick = 0;
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < cand.size(); ++i) {
        double d = std::hypot(cand[i].x - cx, cand[i].y - cy);
        if (d < best) best = d, pick = i;
    }
    while (static_cast<int>(out.size()) < n) {
        const P last = cand[pick];
        out.push_back(last);
        double far = -1;
        for (std::size_t i = 0; i < cand.size(); ++i) {
            near[i] = std::min(near[i], std::hypot(double(cand[i].x - last.x), double(cand[i].y - last.y)));
            if (near[i] > far) far = near[i], pick = i;
        }
        if (far <= 0) break;
    }
    return out;
}

// Writes the picture with the stains as red and the leaves as green squares, to look at.
void draw(const engine::Image& img, const std::vector<P>& stains, const std::vector<P>& leafs, const std::string& file) {
    engine::Image out = img;
    auto mark = [&](const P& p, int r, Uint8 R, Uint8 G) {
        for (int y = p.y - r; y <= p.y + r; ++y)
            for (int x = p.x - r; x <= p.x + r; ++x) {
                if (x < 0 || y < 0 || x >= out.w || y >= out.h) continue;
                bool edge = x == p.x - r || x == p.x + r || y == p.y - r || y == p.y + r;
                if (!edge && r > 4) continue;
                std::size_t i = (static_cast<std::size_t>(y) * out.w + x) * 4;
                out.rgba[i] = R, out.rgba[i + 1] = G, out.rgba[i + 2] = 0, out.rgba[i + 3] = 255;
            }
    };
    for (const P& p : stains) mark(p, 3, 255, 0), mark(p, 20, 255, 0);
    for (const P& p : leafs) mark(p, 3, 0, 200), mark(p, 30, 0, 200);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), out.w, out.h, 32, out.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (s) {
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
}

void printList(const char* name, const std::vector<P>& pts, const Mask& m) {
    std::printf("     {");
    for (std::size_t i = 0; i < pts.size(); ++i)
        std::printf("%s{%d, %d}", i ? ", " : "", pts[i].x - m.w / 2, pts[i].y - m.h / 2);
    std::printf("}, // %s\n", name);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: washspots <asset tree> <theme>/<Animal> ... | washspots --check <asset tree>\n");
        return 2;
    }
    bool check = std::string(argv[1]) == "--check";
    std::string root = argv[check ? 2 : 1];
    auto load = [&](const std::string& theme, const std::string& animal, engine::Image& img) {
        std::string file = root + "/Assets/Images/" + theme + "/Puzzles/" + animal + "/" + animal + ".png";
        std::string err;
        if (!engine::loadImageFile(file, img, &err)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), err.c_str());
            return false;
        }
        return true;
    };
    if (check) {
        int off = 0;
        for (const auto& [animal, row] : game::Games::Cleaning::ponySpots()) {
            engine::Image img;
            bool found = false;
            for (const char* theme : {"Farm", "Grassland", "Jungle", "Watter"})
                if (engine::loadImageFile(root + "/Assets/Images/" + theme + "/Puzzles/" + animal + "/" + animal + ".png", img)) {
                    found = true;
                    break;
                }
            if (!found) {
                std::printf("%s has no picture\n", animal.c_str());
                return 1;
            }
            Mask m = depthOf(img);
            auto report = [&](const char* kind, const std::vector<game::Games::Cleaning::Spot>& pts) {
                for (const auto& p : pts)
                    if (m.at(static_cast<int>(p.x) + m.w / 2, static_cast<int>(p.y) + m.h / 2) < 1) {
                        std::printf("%s %s (%g, %g) is off the body\n", animal.c_str(), kind, p.x, p.y);
                        ++off;
                    }
            };
            report("stain", row.stains);
            report("leaf", row.leafs);
        }
        return off ? 1 : 0;
    }
    std::string drawDir;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--draw" && i + 1 < argc) {
            drawDir = argv[++i];
            continue;
        }
        auto slash = arg.find('/');
        std::string theme = arg.substr(0, slash), animal = arg.substr(slash + 1);
        engine::Image img;
        if (!load(theme, animal, img)) return 1;
        Mask m = depthOf(img);
        std::printf("    {\"%s\", {\n", animal.c_str());
        // One spread for both, dealt out in turn, so leaves and stains cover the body side by side.
        std::vector<P> all = spread(m, 28, 35), stains, leafs;
        for (std::size_t k = 0; k < all.size(); ++k) (k % 2 ? leafs : stains).push_back(all[k]);
        printList("stains", stains, m);
        printList("leafs", leafs, m);
        if (!drawDir.empty()) draw(img, stains, leafs, drawDir + "/" + animal + ".png");
        std::printf("    }},\n");
    }
    return 0;
}
