#include "game/Classes/Games/Education/Education.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/globals.h"

namespace game::Games::Education {

int targetOf(Mode mode) {
    switch (mode) {
    case Mode::image: return 21;
    case Mode::sound: return 13;
    case Mode::tf: return 27;
    }
    return 21;
}

int starsFor(int rightAnswers, int target) {
    if (target <= 0) return 0;
    const double share = static_cast<double>(rightAnswers) / target;
    if (share >= 1) return 3;
    if (share >= 0.65) return 2;
    if (share >= 0.35) return 1;
    return 0;
}

int modeIndexFrom(const nlohmann::json& stored) {
    if (!stored.is_number()) return 1;
    const double v = stored.get<double>();
    if (v == 1 || v == 2 || v == 3) return static_cast<int>(v);
    return 1;
}

Mode modeOf(int modeIndex) {
    if (modeIndex == 2) return Mode::sound;
    if (modeIndex == 3) return Mode::tf;
    return Mode::image;
}

int nextModeIndex(int modeIndex) { return modeIndex >= 3 || modeIndex < 1 ? 1 : modeIndex + 1; }
int previousModeIndex(int modeIndex) { return modeIndex <= 1 || modeIndex > 3 ? 3 : modeIndex - 1; }

BoardSize boardSize(int sizeIndex) {
    static constexpr BoardSize sizes[kBoardSizes] = {{1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}};
    if (sizeIndex < 1) sizeIndex = 1;
    if (sizeIndex > kBoardSizes) sizeIndex = kBoardSizes;
    return sizes[sizeIndex - 1];
}

int sizeIndexAfterQuestion(int questionCounterAfter, int sizeIndex) {
    if (questionCounterAfter % 3 == 0 && sizeIndex < kBoardSizes) return sizeIndex + 1;
    return sizeIndex;
}

const std::vector<std::string>& quizThemes() {
    static const std::vector<std::string> themes = {"Grassland", "Jungle", "Farm", "Watter"};
    return themes;
}

std::vector<AnimalRecord> questionPool(std::vector<AnimalRecord> animals, Mode mode, engine::Random& random) {
    if (mode == Mode::sound) {
        static const std::vector<std::string> silent = {"Goldfish", "Urchin", "Reindeer"};
        std::vector<AnimalRecord> kept;
        for (auto& a : animals) {
            auto it = sounds.find(a.name);
            if (it != sounds.end() && it->second >= 1 && !in_table(a.name, silent)) kept.push_back(std::move(a));
        }
        return kept;
    }
    if (mode == Mode::tf) shuffle(animals, random);
    return animals;
}

long long elapsedSeconds(double nowMs, double startMs) {
    return static_cast<long long>(std::floor((nowMs - startMs) / 1000 + 0.5));
}

double clockShareLeft(long long elapsed) { return 1 - static_cast<double>(elapsed) / kGameSeconds; }

} // namespace game::Games::Education
