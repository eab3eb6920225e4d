// tree_query FILE find NAME      every object named NAME: "x y cx cy shown" (its position, the
//                                centre of its content bounds, 1 when it and its parents are visible)
// tree_query FILE children NAME  the children of the first object named NAME: "cx cy shown name"
// Reads a display tree written by the script command `tree`, so scenario scripts can find where
// the real program put things before they tap them.
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct Centre {
    double x = 0, y = 0;
};

Centre centreOf(const nlohmann::json& o) {
    const auto& b = o.value("bounds", nlohmann::json::array());
    if (b.size() != 4) return {};
    return {(b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2};
}

void walk(const nlohmann::json& o, bool shown, const std::function<bool(const nlohmann::json&, bool)>& visit) {
    shown = shown && o.value("visible", true);
    if (visit(o, shown)) return;
    for (const auto& c : o.value("children", nlohmann::json::array())) walk(c, shown, visit);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tree_query FILE find|children NAME\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    if (tree.is_discarded()) {
        std::cerr << "tree_query: " << argv[1] << " is no tree\n";
        return 2;
    }
    const std::string mode = argv[2], name = argv[3];
    bool found = false;
    walk(tree, true, [&](const nlohmann::json& o, bool shown) {
        if (found && mode == "children") return true;
        if (o.value("name", "") != name) return false;
        found = true;
        if (mode == "find") {
            const Centre c = centreOf(o);
            std::cout << o.value("x", 0.0) << ' ' << o.value("y", 0.0) << ' ' << c.x << ' ' << c.y << ' ' << shown << '\n';
            return false;
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) {
            const Centre c = centreOf(child);
            std::cout << c.x << ' ' << c.y << ' ' << (shown && child.value("visible", true)) << ' '
                      << child.value("name", "") << '\n';
        }
        return true;
    });
    return found ? 0 : 1;
}
