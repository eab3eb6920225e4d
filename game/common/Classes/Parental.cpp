#include "game/common/Classes/Parental.h"

#include "engine/core/random.h"

namespace game::Parental {

std::string Question::text() const { return std::to_string(a) + "+" + std::to_string(b) + "="; }

Question newQuestion(engine::Random& random) {
    Question q;
    q.a = static_cast<int>(random.range(3, 5));
    q.b = static_cast<int>(random.range(2, 4));
    return q;
}

} // namespace game::Parental
