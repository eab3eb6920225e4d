/*
 * Holds the catalogue of apps and the check its rows must pass before they become a picture path
 * and a store id.
 */
#include "game/common/Classes/MoreAppsConfig.h"

#include <algorithm>
#include <cctype>

namespace game::MoreAppsConfig {

const std::vector<Row>& rows() {
    // Stand-in catalogue: six apps, two pages of three.
    static const std::vector<Row> list = {
        {"app1", "555010201"}, {"app2", "555010202"}, {"app3", "555010203"},
        {"app4", "555010204"}, {"app5", "555010205"}, {"app6", "555010206"},
    };
    return list;
}

bool usable(const Row& row) {
    // Takes unsigned char because std::isalnum is undefined for negative values.
    auto plain = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
    // all_of is true for an empty string, hence the separate empty checks.
    return !row.name.empty() && std::all_of(row.name.begin(), row.name.end(), plain) && !row.id.empty() &&
           std::all_of(row.id.begin(), row.id.end(), digit);
}

} // namespace game::MoreAppsConfig
