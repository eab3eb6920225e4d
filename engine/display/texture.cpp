#include "engine/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <optional>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine {

void Image::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
}

namespace {

std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

bool jpegSize(std::string_view b, int& width, int& height) {
    // Segments from the start marker on, each "FF marker length(2) ...", up to the frame header.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or data before any frame
        const std::size_t length = bigEndian(b, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > b.size()) return false;
            height = static_cast<int>(bigEndian(b, at + 5, 2));
            width = static_cast<int>(bigEndian(b, at + 7, 2));
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

} // namespace

bool pictureSize(std::string_view b, int& width, int& height) {
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view(kPng, 8) && b.substr(12, 4) == "IHDR") {
        const std::uint32_t w = bigEndian(b, 16, 4), h = bigEndian(b, 20, 4);
        if (w > 0x7fffffff || h > 0x7fffffff) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8)
        return jpegSize(b, width, height);
    return false;
}

bool loadImageFile(const std::string& file, Image& out, std::string* error, PictureLimits limits) {
    out = Image{};
    std::string why;
    const std::optional<std::string> bytes = data::readFile(file, why, data::FileKind::Picture);
    if (!bytes) {
        if (error) *error = why;
        return false;
    }
    return loadImageBytes(*bytes, out, error, limits);
}

bool loadImageBytes(std::string_view bytes, Image& out, std::string* error, PictureLimits limits) {
    out = Image{};
    int w = 0, h = 0;
    if (!pictureSize(bytes, w, h)) {
        if (error) *error = "not a PNG or JPEG picture";
        return false;
    }
    if (w > limits.maxSide || h > limits.maxSide || std::int64_t(w) * h > limits.maxPixels) {
        if (error)
            *error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than the " +
                     std::to_string(limits.maxSide) + " a side and " + std::to_string(limits.maxPixels) +
                     " pixels allowed; not decoded";
        return false;
    }
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) {
        if (error) *error = IMG_GetError();
        return false;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (c->w <= 0 || c->h <= 0) {
        SDL_FreeSurface(c);
        if (error) *error = "empty picture";
        return false;
    }
    Image img(c->w, c->h);
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(img.at(0, y), static_cast<const std::uint8_t*>(c->pixels) + std::size_t(y) * c->pitch,
                    std::size_t(c->w) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    out = std::move(img);
    return true;
}

TextureCache::TextureCache(std::string assetRoot, Console* console, double contentScale)
    : root_(std::move(assetRoot)), console_(console), contentScale_(contentScale) {}

namespace {
std::string hdName(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-hd";
    return path.substr(0, dot) + "-hd" + path.substr(dot);
}
bool isFile(const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
// Absolute paths (the photo cache in the temporary directory) stand on their own.
std::string underRoot(const std::string& root, const std::string& p) {
    return root.empty() || p[0] == '/' ? p : root + "/" + p;
}
} // namespace

std::string TextureCache::resolve(const std::string& path) const {
    if (path.empty()) return {};
    if (contentScale_ >= 1.5) {
        std::string hd = underRoot(root_, hdName(path));
        if (isFile(hd)) return hd;
    }
    // The base file is the one the game asked for: looked up as reads are, so a run's record of
    // requested files holds it, while the "-hd" guess above stays the engine's own.
    std::string base = underRoot(root_, path);
    std::string why;
    return data::regularFileSize(base, why) ? base : std::string{};
}

bool TextureCache::exists(const std::string& path) const { return !resolve(path).empty(); }

Image TextureCache::placeholderImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            bool on = ((x / 8) + (y / 8)) % 2 == 0;
            auto* p = img.at(x, y);
            p[0] = on ? 255 : 0;
            p[1] = 0;
            p[2] = on ? 255 : 0;
            p[3] = 255;
        }
    return img;
}

TexturePtr TextureCache::get(const std::string& path) {
    bool hdWanted = contentScale_ >= 1.5;
    std::string key = (hdWanted ? "hd:" : "sd:") + path;
    auto it = cache_.find(key);
    if (it != cache_.end())
        if (auto t = it->second.lock()) return t;
    std::string file = resolve(path);
    Image img;
    std::string err = "no such file";
    TexturePtr tex;
    if (!file.empty() && loadImageFile(file, img, &err, kAssetPictureLimits)) {
        bool hd = hdWanted && file != underRoot(root_, path);
        tex = std::make_shared<Texture>(std::move(img), path, hd ? 2.0 : 1.0);
    } else {
        if (console_) console_->print("Missing picture \"" + path + "\": " + err);
        tex = std::make_shared<Texture>(placeholderImage(), path, 1.0);
        tex->setPlaceholder(true);
    }
    cache_[key] = tex;
    return tex;
}

std::size_t TextureCache::liveCount() const {
    std::size_t n = 0;
    for (const auto& [k, w] : cache_)
        if (!w.expired()) ++n;
    return n;
}

std::size_t TextureCache::liveBytes() const {
    std::size_t n = 0;
    for (const auto& [k, w] : cache_)
        if (auto t = w.lock()) n += t->image().rgba.size();
    return n;
}

} // namespace engine
