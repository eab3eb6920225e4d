#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/containers.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/display/texture.h"

namespace engine {

class Console;

// Makes display objects with the services they need (textures, text). Every maker inserts the new
// object into `parent` when one is given (a removed parent leaves it detached) and returns it.
class Display {
public:
    Display(TextureCache& textures, std::shared_ptr<TextRasterizer> text, Console* console = nullptr);

    TextureCache& textures() { return textures_; }
    const std::shared_ptr<TextRasterizer>& textRasterizer() const { return text_; }

    GroupPtr newGroup(Group* parent = nullptr);
    // Natural size when w or h <= 0; x, y is the picture's centre at the default anchor.
    std::shared_ptr<Picture> newImage(Group* parent, const std::string& path, double x = 0, double y = 0);
    std::shared_ptr<Picture> newImageRect(Group* parent, const std::string& path, double w, double h);
    std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h);
    std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, double x, double y, double w, double h, double radius);
    std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double radius);
    std::shared_ptr<Line> newLine(Group* parent, Vec2 from, Vec2 to);
    std::shared_ptr<Polygon> newPolygon(Group* parent, double x, double y, std::vector<Vec2> vertices);
    std::shared_ptr<Text> newText(Group* parent, const std::string& text, double x, double y, TextStyle style);
    std::shared_ptr<Container> newContainer(Group* parent, double w, double h);
    std::shared_ptr<Snapshot> newSnapshot(Group* parent, double w, double h);
    std::shared_ptr<Mesh> newMesh(Group* parent);
    std::shared_ptr<ScrollView> newScrollView(Group* parent, double x, double y, double w, double h);
    // A mask texture by path (the same loading and placeholder rules as pictures).
    TexturePtr mask(const std::string& path) { return textures_.get(path); }

    // Puts obj into parent (if any) and returns it.
    template <class T>
    std::shared_ptr<T> place(Group* parent, std::shared_ptr<T> obj) {
        if (parent) parent->insert(obj);
        return obj;
    }

private:
    TextureCache& textures_;
    std::shared_ptr<TextRasterizer> text_;
    Console* console_;
};

} // namespace engine
