#include "engine/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

void Image::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
}

bool loadImageFile(const std::string& file, Image& out, std::string* error) {
    out = Image{};
    SDL_Surface* s = IMG_Load(file.c_str());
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
    std::string base = underRoot(root_, path);
    return isFile(base) ? base : std::string{};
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
    if (!file.empty() && loadImageFile(file, img, &err)) {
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
