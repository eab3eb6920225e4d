// golden_compare ACTUAL.png GOLDEN.png [TOLERANCE] [MAX_BAD_PERMILLE]
// Passes when the pictures have one size and at most MAX_BAD_PERMILLE per mille of the pixels
// differ by more than TOLERANCE in any channel. On a mismatch the actual picture is written
// beside the golden as <golden>.actual.png. A missing golden is a failure too (the actual
// picture is left beside it to review and commit).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

SDL_Surface* loadRgba(const char* path) {
    SDL_Surface* s = IMG_Load(path);
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

std::string besideGolden(const std::string& golden) {
    std::filesystem::path p(golden);
    return (p.parent_path() / (p.stem().string() + ".actual.png")).string();
}

int keepActual(const char* actual, const std::string& golden) {
    std::error_code ec;
    const std::string out = besideGolden(golden);
    std::filesystem::copy_file(actual, out, std::filesystem::copy_options::overwrite_existing, ec);
    std::fprintf(stderr, "golden: the actual picture is at %s\n", ec ? actual : out.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: golden_compare ACTUAL.png GOLDEN.png [TOLERANCE] [MAX_BAD_PERMILLE]\n");
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 8;
    const double maxBad = argc > 4 ? std::atof(argv[4]) : 2.0;
    SDL_Surface* a = loadRgba(argv[1]);
    if (!a) {
        std::fprintf(stderr, "golden: cannot read the actual picture %s\n", argv[1]);
        return 1;
    }
    SDL_Surface* g = loadRgba(argv[2]);
    if (!g) {
        std::fprintf(stderr, "golden: no golden picture %s\n", argv[2]);
        SDL_FreeSurface(a);
        return keepActual(argv[1], argv[2]);
    }
    int status = 0;
    if (a->w != g->w || a->h != g->h) {
        std::fprintf(stderr, "golden: size %dx%d, expected %dx%d\n", a->w, a->h, g->w, g->h);
        status = 1;
    } else {
        long bad = 0;
        int worst = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rg = static_cast<const Uint8*>(g->pixels) + y * g->pitch;
            for (int x = 0; x < a->w; ++x) {
                int d = 0;
                for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(ra[x * 4 + c] - rg[x * 4 + c]));
                worst = std::max(worst, d);
                if (d > tolerance) ++bad;
            }
        }
        const double permille = 1000.0 * bad / (double(a->w) * a->h);
        std::printf("golden: %ld pixels (%.2f per mille) differ by more than %d; worst %d\n", bad, permille,
                    tolerance, worst);
        if (permille > maxBad) status = 1;
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(g);
    if (status != 0) return keepActual(argv[1], argv[2]);
    std::error_code ec;
    std::filesystem::remove(besideGolden(argv[2]), ec);
    return 0;
}
