#include "engine/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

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
    if (s->w <= 0 || s->h <= 0) {
        SDL_FreeSurface(s);
        if (error) *error = "empty picture";
        return false;
    }
    Image img(s->w, s->h);
    // Straight into the picture, without a second surface, unless a palette or a colour key
    // (transparency of a PNG without alpha) needs SDL's full conversion.
    bool converted = !SDL_ISPIXELFORMAT_INDEXED(s->format->format) && !SDL_HasColorKey(s) &&
                     SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                                       img.rgba.data(), s->w * 4) == 0;
    if (!converted) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (!c) {
            SDL_FreeSurface(s);
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_LockSurface(c);
        for (int y = 0; y < c->h; ++y)
            std::memcpy(img.at(0, y), static_cast<const std::uint8_t*>(c->pixels) + std::size_t(y) * c->pitch,
                        std::size_t(c->w) * 4);
        SDL_UnlockSurface(c);
        SDL_FreeSurface(c);
    }
    SDL_FreeSurface(s);
    out = std::move(img);
    return true;
}

void premultiply(std::vector<std::uint8_t>& rgba) {
    std::uint8_t* o = rgba.data();
    // x * a / 255 rounded to nearest, without a division: (t + (t >> 8)) >> 8 with t = x * a + 128.
    auto scale = [](unsigned x, unsigned a) {
        const unsigned t = x * a + 128;
        return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
    };
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = o[i + 3];
        o[i] = scale(o[i], a);
        o[i + 1] = scale(o[i + 1], a);
        o[i + 2] = scale(o[i + 2], a);
    }
}

// One file's decoding, done once by whichever comes first: a worker, or the game's thread when
// it needs the pixels before any worker has started on them.
struct Texture::Decode {
    std::string file;  // empty: no such file
    std::string path;  // as asked, for the message
    bool hd = false;
    bool premultiply = false;
    Console* console = nullptr;  // the game's thread only

    std::mutex m;
    std::condition_variable done;
    enum class State { Queued, Running, Done } state = State::Queued;
    bool ok = false;
    Image img;
    std::vector<std::uint8_t> premultiplied;
    std::string error = "no such file";

    bool claim() {
        std::lock_guard<std::mutex> lock(m);
        if (state != State::Queued) return false;
        state = State::Running;
        return true;
    }
    void run() {
        Image decoded;
        std::string err = "no such file";
        const bool good = !file.empty() && loadImageFile(file, decoded, &err, kAssetPictureLimits);
        std::vector<std::uint8_t> pm;
        if (good && premultiply) {
            // One buffer: the decoded pixels become the upload's.
            pm = std::move(decoded.rgba);
            engine::premultiply(pm);
            decoded.rgba.clear();
        }
        std::lock_guard<std::mutex> lock(m);
        ok = good;
        img = std::move(decoded);
        premultiplied = std::move(pm);
        error = std::move(err);
        state = State::Done;
        done.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(m);
        done.wait(lock, [&] { return state == State::Done; });
    }
};

void Texture::finishDecode() const {
    std::shared_ptr<Decode> d = std::move(decode_);
    decode_.reset();
    if (d->claim()) d->run();
    else d->wait();
    if (d->ok) {
        image_ = std::move(d->img);
        premultiplied_ = std::move(d->premultiplied);
        pixelRatio_ = d->hd ? 2.0 : 1.0;
        file_ = d->file;
        released_ = image_.rgba.empty();  // only the premultiplied copy: the file has the rest
        return;
    }
    if (d->console) d->console->print("Missing picture \"" + d->path + "\": " + d->error);
    image_ = TextureCache::placeholderImage();
    pixelRatio_ = 1.0;
    placeholder_ = true;
}

void Texture::releasePixels() const {
    settle();
    premultiplied_.clear();
    premultiplied_.shrink_to_fit();
    if (file_.empty() || released_ || !image_.valid()) return;
    const int w = image_.w, h = image_.h;
    image_ = Image{};
    image_.w = w;
    image_.h = h;
    released_ = true;
}

void Texture::reload() const {
    released_ = false;
    Image again;
    // The file was good a moment ago; should it have gone since, the picture stays as drawn.
    if (loadImageFile(file_, again, nullptr, kAssetPictureLimits) && again.w == image_.w && again.h == image_.h) image_ = std::move(again);
    else image_ = TextureCache::placeholderImage(image_.w, image_.h);
    file_.clear();  // kept from now on: whoever reads the pixels reads them again
}

// A few threads that decode the files asked for, in the order asked; a texture let go before
// its turn is skipped.
class TextureCache::Workers {
public:
    Workers() {
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 3u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void push(const std::shared_ptr<Texture::Decode>& d) {
        {
            std::lock_guard<std::mutex> lock(m_);
            queue_.push_back(d);
        }
        wake_.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::shared_ptr<Texture::Decode> d;
            {
                std::unique_lock<std::mutex> lock(m_);
                wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
                if (stop_) return;  // what is left is decoded where it is needed
                d = queue_.front().lock();
                queue_.pop_front();
            }
            if (d && d->claim()) d->run();
        }
    }

    std::mutex m_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Texture::Decode>> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

TextureCache::TextureCache(std::string assetRoot, Console* console, double contentScale)
    : root_(std::move(assetRoot)), console_(console), contentScale_(contentScale) {}

TextureCache::TextureCache(TextureCache&&) noexcept = default;
TextureCache& TextureCache::operator=(TextureCache&&) noexcept = default;

TextureCache::~TextureCache() {
    workers_.reset();
    // Pictures still held may be looked at after the console has gone: they say nothing then.
    for (const auto& [key, weak] : cache_)
        if (auto t = weak.lock())
            if (t->decode_) t->decode_->console = nullptr;
}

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
        if (auto t = it->second.lock()) {
            std::erase(prefetched_, t);  // asked for now: its holders keep it
            return t;
        }
    auto decode = std::make_shared<Texture::Decode>();
    decode->file = resolve(path);
    decode->path = path;
    decode->hd = hdWanted && !decode->file.empty() && decode->file != underRoot(root_, path);
    decode->premultiply = premultiplyAhead_;
    decode->console = console_;
    auto tex = std::make_shared<Texture>(Image{}, path, 1.0);
    tex->decode_ = decode;
    if (decode->file.empty()) {
        tex->settle();  // nothing to decode: the placeholder and its message now
    } else {
        if (!workers_) workers_ = std::make_unique<Workers>();
        workers_->push(decode);
    }
    cache_[key] = tex;
    return tex;
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    std::vector<TexturePtr> next;
    for (const auto& p : paths) next.push_back(get(p));
    prefetched_ = std::move(next);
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
        if (auto t = w.lock()) n += t->heldBytes();
    return n;
}

} // namespace engine
