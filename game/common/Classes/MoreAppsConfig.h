#pragma once
// The maker's other apps on the iOS more-apps page, in page order: each row's icon picture
// "common/Images/V2/icons/<name>.png" and its numeric store identifier.
#include <string>
#include <vector>

namespace game::MoreAppsConfig {

struct Row {
    std::string name;  // a plain file-name stem
    std::string id;    // digits only
};

const std::vector<Row>& rows();

// Whether a row can be used as it is: a name that stays inside the icons folder and an id of
// digits.
bool usable(const Row& row);

} // namespace game::MoreAppsConfig
