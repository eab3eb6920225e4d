#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Console;

// Pixels on the CPU side, RGBA8, rows top to bottom, not premultiplied.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w_, int h_) : w(w_ > 0 ? w_ : 0), h(h_ > 0 ? h_ : 0), rgba(std::size_t(w) * h * 4, 0) {}
    bool valid() const { return w > 0 && h > 0 && rgba.size() == std::size_t(w) * h * 4; }
    std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * w + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * w + x) * 4]; }
    void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
};

// RGBA pixels premultiplied in place (what the renderer uploads), rounded to nearest.
void premultiply(std::vector<std::uint8_t>& rgba);

// A picture shared by everything that draws it. The renderer attaches its own handle on first
// draw (backend) and the handle goes with the texture; `generation` changes when the image is
// replaced so the renderer uploads again.
// A texture from the cache may still be decoding on a worker thread: the first look at its
// pixels or sizes waits for it (or decodes it there and then if no worker has started).
class Texture {
public:
    Texture() = default;
    explicit Texture(Image img, std::string path = {}, double pixelRatio = 1.0)
        : image_(std::move(img)), path_(std::move(path)), pixelRatio_(pixelRatio) {}

    // The pixels; a file's picture whose pixels the renderer let go reads its file again.
    const Image& image() const {
        settle();
        if (released_) reload();
        return image_;
    }
    // Whether there is a picture to draw (not empty), without reading the pixels back.
    bool valid() const {
        settle();
        return released_ || image_.valid();
    }
    void setImage(Image img) {
        settle();
        image_ = std::move(img);
        released_ = false;
        file_.clear();
        premultiplied_.clear();
        ++generation_;
    }
    std::uint64_t generation() const { return generation_; }
    int pixelWidth() const { settle(); return image_.w; }
    int pixelHeight() const { settle(); return image_.h; }
    // Natural size in content units (a "-hd" file has twice the pixels of its base size).
    double width() const { settle(); return image_.w / pixelRatio_; }
    double height() const { settle(); return image_.h / pixelRatio_; }
    // The bytes of pixels held on the CPU side now.
    std::size_t heldBytes() const { return image_.rgba.size() + premultiplied_.size(); }
    // The renderer has the picture: a file's pixels go (read again if ever needed), made ones stay.
    void releasePixels() const;
    double pixelRatio() const { settle(); return pixelRatio_; }
    // The path asked for (without "-hd"), empty for made textures.
    const std::string& path() const { return path_; }
    // True when the file was missing or undecodable and this is the stand-in.
    bool placeholder() const { settle(); return placeholder_; }
    void setPlaceholder(bool p) { settle(); placeholder_ = p; }
    // The premultiplied pixels made with the decoding, once, for the renderer's upload (empty:
    // premultiply them yourself). A file decoded for a renderer keeps no other copy: its image()
    // reads the file again.
    std::vector<std::uint8_t> takePremultiplied() const { settle(); return std::move(premultiplied_); }

    // The back-end's handle, created lazily by the renderer; freed with the texture. A cache, not
    // part of the picture, so a renderer that only reads the texture may still fill it in.
    mutable std::shared_ptr<void> backend;
    std::uint64_t backendGeneration = 0;

private:
    friend class TextureCache;
    struct Decode;
    void settle() const {
        if (decode_) finishDecode();
    }
    void finishDecode() const;

    void reload() const;

    // Filled in from the decode by the first look (hence mutable). A released image keeps its
    // size and no pixels.
    mutable Image image_;
    mutable std::string file_;  // the file it was decoded from, empty for made pictures
    mutable bool released_ = false;
    mutable std::vector<std::uint8_t> premultiplied_;
    std::string path_;
    mutable double pixelRatio_ = 1.0;
    mutable bool placeholder_ = false;
    std::uint64_t generation_ = 1;
    mutable std::shared_ptr<Decode> decode_;
};

using TexturePtr = std::shared_ptr<Texture>;

// The most pixels a picture may have. Its header is read first and a bigger picture is refused
// before any decoding: a small file can claim a picture of gigabytes.
struct PictureLimits {
    int maxSide;
    std::int64_t maxPixels;
};
// Any picture: 8192 a side, what a phone can hold as one texture (and the photo board's rule).
inline constexpr PictureLimits kPictureLimits{8192, 8192LL * 8192};
// Pictures of the asset tree: the widest stand-in (3744) and its "-hd" double fit with room.
inline constexpr PictureLimits kAssetPictureLimits{16384, 32LL * 1024 * 1024};

// The width and height a PNG or JPEG header gives; false for anything else or a cut header.
bool pictureSize(std::string_view bytes, int& width, int& height);

// Decodes a picture file (PNG/JPG) with SDL2_image, read through the engine's file loader; false
// and an empty image on failure, with `error` naming the size of a picture over the limits.
bool loadImageFile(const std::string& file, Image& out, std::string* error = nullptr,
                   PictureLimits limits = kPictureLimits);
// The same, from a picture's bytes already read.
bool loadImageBytes(std::string_view bytes, Image& out, std::string* error = nullptr,
                    PictureLimits limits = kPictureLimits);

// Loads pictures by path relative to the asset root (an absolute path is taken as it is). At a content scale >= 1.5 it tries
// "<name>-hd.<ext>" first and falls back to the base file. A missing or undecodable file gives a
// clear console message and a visible placeholder, never a crash. Loaded textures are shared
// while anything holds them. Files are decoded on worker threads, several at once, from the
// moment they are asked for; a scene that asks for its pictures while it is built finds them
// decoded by its first drawn frame.
class TextureCache {
public:
    TextureCache(std::string assetRoot, Console* console, double contentScale = 1.0);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    TextureCache(TextureCache&&) noexcept;
    TextureCache& operator=(TextureCache&&) noexcept;

    TexturePtr get(const std::string& path);
    // Starts decoding pictures that will be needed soon and holds them until they are asked for
    // with get(); replaces the pictures of an earlier call that were never asked for.
    void prefetch(const std::vector<std::string>& paths);
    // Whether the file (or its "-hd" variant) exists under the asset root.
    bool exists(const std::string& path) const;
    void setContentScale(double s) { contentScale_ = s; }
    double contentScale() const { return contentScale_; }
    // Whether decoding also premultiplies, for a renderer that uploads the pictures.
    void setPremultiplyAhead(bool on) { premultiplyAhead_ = on; }
    const std::string& assetRoot() const { return root_; }
    // The file actually used for a path at the current scale, or empty when none exists.
    std::string resolve(const std::string& path) const;
    // Textures created but never released: every picture loaded since start that is still held.
    std::size_t liveCount() const;
    std::size_t liveBytes() const;
    // A picture that looks plainly wrong (magenta and black squares) for missing files.
    static Image placeholderImage(int w = 32, int h = 32);

private:
    class Workers;
    std::string root_;
    Console* console_;
    double contentScale_;
    bool premultiplyAhead_ = false;
    std::map<std::string, std::weak_ptr<Texture>> cache_;
    std::vector<TexturePtr> prefetched_;
    std::unique_ptr<Workers> workers_;
};

} // namespace engine
