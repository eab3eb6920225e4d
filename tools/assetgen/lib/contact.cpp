/*
 * Draws a grid with one cell for each animal that has a map theme. For each cell it decodes the
 * puzzle picture and parses its layout.xml, then works in picture pixels under a cairo transform
 * to draw the image, the joined dots and their numbers. The sheet is written only after the last
 * cell is drawn, so an unreadable puzzle ends the run with that animal's name in error and no new
 * sheet.
 */
#include "tools/assetgen/lib/contact.h"

#include <cmath>

#include "tools/assetgen/lib/image.h"
#include "tools/assetgen/lib/layout.h"

namespace assetgen {

bool writeContactSheet(const Catalog& cat, const fs::path& assets, const fs::path& out, std::string& error) {
    std::vector<const Animal*> list;
    for (const Animal& a : cat.animals)
        if (a.onMap()) list.push_back(&a);
    const int cell = 300, cols = 9;
    // Rounds up so that a part-filled last row still gets its space: 20 animals give (20 + 8) / 9
    // = 3 rows.
    int rows = static_cast<int>((list.size() + cols - 1) / cols);
    Image sheet(cols * cell, rows * cell);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_paint(cr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Animal& a = *list[i];
        double ox = static_cast<double>(i % cols) * cell, oy = static_cast<double>(i / cols) * cell;
        std::string dir = "Assets/Images/" + a.theme + "/Puzzles/" + a.name + "/";
        Image pic = decodePng(assets / (dir + a.name + ".png"));
        std::string xml, err;
        Layout l;
        if (!pic.valid() || !readFile(assets / (dir + "layout.xml"), xml) || !parseLayout(xml, l, err) ||
            l.dots.empty()) {
            error = "cannot read the puzzle of " + a.name;
            return false;
        }
        // Stage units around the picture, scaled into the cell.
        double left = l.x - 10, top = l.y - 10;
        // Fits the longer side into 260 of the cell's 300 pixels; a side of 470 gives about 0.55.
        double s = (cell - 40.0) / std::max(pic.width(), pic.height());
        cairo_save(cr);
        cairo_translate(cr, ox + 20, oy + 14);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, pic.surface(), 0, 0);
        cairo_paint(cr);
        // Dividing by s cancels the scale, so the line stays 3 sheet pixels wide, while the dot
        // radius of 22 shrinks with the picture.
        cairo_set_line_width(cr, 3 / s);
        cairo_set_source_rgba(cr, 0.1, 0.3, 0.9, 0.8);
        // Runs one step past the last dot, where the modulo yields the first dot again and closes
        // the loop.
        for (std::size_t k = 0; k <= l.dots.size(); ++k) {
            const Pt& p = l.dots[k % l.dots.size()];
            double px = p.x - left, py = p.y + 5 - top;
            if (k == 0) cairo_move_to(cr, px, py);
            else cairo_line_to(cr, px, py);
        }
        cairo_stroke(cr);
        for (std::size_t k = 0; k < l.dots.size(); ++k) {
            double px = l.dots[k].x - left, py = l.dots[k].y + 5 - top;
            cairo_arc(cr, px, py, 22, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, k == 0 ? 0.1 : 0.9, k == 0 ? 0.7 : 0.15, 0.15, 0.85);
            cairo_fill(cr);
            label(cr, std::to_string(k + 1), px, py, 30, 24, {1, 1, 1});
        }
        cairo_restore(cr);
        label(cr, a.name + " (" + std::to_string(l.dots.size()) + ", bg " + l.bg + ")", ox + cell / 2.0,
              oy + cell - 14, cell - 10, 20, {0.1, 0.1, 0.1}, false);
    }
    if (!writeFile(out, encodePng(sheet))) {
        error = "cannot write " + out.string();
        return false;
    }
    return true;
}

} // namespace assetgen
