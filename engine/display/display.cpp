/*
 * Builds display objects and hands them their textures or text rasterizer. Each maker sets up the
 * object first and passes it to place, which inserts it into the parent if there is one. The
 * returned pointer keeps its concrete type, and for an object without a parent it is what keeps it
 * alive.
 */
#include "engine/display/display.h"

namespace engine {

// A null rasterizer is replaced by the fallback, so text_ is set from the start.
Display::Display(TextureCache& textures, std::shared_ptr<TextRasterizer> text, Console* console)
    : textures_(textures), text_(text ? std::move(text) : std::make_shared<FallbackTextRasterizer>()), console_(console) {}

GroupPtr Display::newGroup(Group* parent) { return place(parent, std::make_shared<Group>()); }

std::shared_ptr<Picture> Display::newImage(Group* parent, const std::string& path, double x, double y) {
    auto p = std::make_shared<Picture>(textures_.get(path));
    // Set before insertion, so the object enters the tree already in position.
    p->setPosition(x, y);
    return place(parent, p);
}

std::shared_ptr<Picture> Display::newImageRect(Group* parent, const std::string& path, double w, double h) {
    return place(parent, std::make_shared<Picture>(textures_.get(path), w, h));
}

// x and y are the object's position, the point its anchor sits on, not necessarily a corner.
std::shared_ptr<Rect> Display::newRect(Group* parent, double x, double y, double w, double h) {
    auto r = std::make_shared<Rect>(w, h);
    r->setPosition(x, y);
    return place(parent, r);
}

std::shared_ptr<RoundedRect> Display::newRoundedRect(Group* parent, double x, double y, double w, double h, double radius) {
    auto r = std::make_shared<RoundedRect>(w, h, radius);
    r->setPosition(x, y);
    return place(parent, r);
}

std::shared_ptr<Circle> Display::newCircle(Group* parent, double x, double y, double radius) {
    auto c = std::make_shared<Circle>(radius);
    c->setPosition(x, y);
    return place(parent, c);
}

// No position is set here; the line gets both ends and nothing more.
std::shared_ptr<Line> Display::newLine(Group* parent, Vec2 from, Vec2 to) {
    return place(parent, std::make_shared<Line>(from, to));
}

std::shared_ptr<Polygon> Display::newPolygon(Group* parent, double x, double y, std::vector<Vec2> vertices) {
    auto p = std::make_shared<Polygon>(std::move(vertices));
    p->setPosition(x, y);
    return place(parent, p);
}

std::shared_ptr<Text> Display::newText(Group* parent, const std::string& text, double x, double y, TextStyle style) {
    auto t = std::make_shared<Text>(text_, text, std::move(style));
    t->setPosition(x, y);
    return place(parent, t);
}

// Takes no position; the caller moves the container afterwards.
std::shared_ptr<Container> Display::newContainer(Group* parent, double w, double h) {
    return place(parent, std::make_shared<Container>(w, h));
}

std::shared_ptr<Snapshot> Display::newSnapshot(Group* parent, double w, double h) {
    return place(parent, std::make_shared<Snapshot>(w, h));
}

std::shared_ptr<Mesh> Display::newMesh(Group* parent) { return place(parent, std::make_shared<Mesh>()); }

// Here x and y are the top-left corner, because ScrollView sets its own anchor to 0,0.
std::shared_ptr<ScrollView> Display::newScrollView(Group* parent, double x, double y, double w, double h) {
    auto s = std::make_shared<ScrollView>(w, h);
    s->setPosition(x, y);
    return place(parent, s);
}

} // namespace engine
