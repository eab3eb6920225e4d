#pragma once
// The settings window of the landing scene and the theme map: a button in the bottom-right
// corner that opens a modal window with three tabs (difficulty and dot labels, languages, and
// music, sound, dot shape and colour). Every choice takes effect and is saved at once.
#include <optional>
#include <string>

namespace game::comp_settings_menu {

// ---- the languages tab ----

// "name (value)", or the name alone when the two are the same.
std::string languageRowText(const std::string& name, const std::string& value);
// Languages whose letters have no lower case: the lower-case option is hidden for them.
bool hidesLowerCase(const std::string& language);
// The position indicator's top for a list scrolled `offset` (of a list `listHeight` tall) in a
// view whose top is `viewTop`; none (the indicator hidden) for an empty list.
std::optional<double> indicatorTop(double viewTop, double offset, double listHeight);

} // namespace game::comp_settings_menu
