#pragma once
// The quiz: a 90-second game of questions about the animals of every theme, in one of three
// modes that take turns from game to game. Its rules are plain functions, so they are tested
// without a screen.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/context.h"

namespace engine { class Random; }

namespace game::Games::Education {

// The modes by their stored index ("edu_modeIndex").
enum class Mode { image = 1, sound = 2, tf = 3 };

inline constexpr const char* kModeKey = "edu_modeIndex";
inline constexpr double kGameSeconds = 90;
inline constexpr double kTickMs = 1000;
inline constexpr const char* kClockTag = "clockTimer";
// Less than this many units between the centres of card and slot places the card.
inline constexpr double kSnapDistance = 20;

// Right answers that earn three stars: 21 silhouettes, 13 sounds, 27 true/false.
int targetOf(Mode mode);
// 0 stars below 0.35 of the target, 1 from 0.35, 2 from 0.65, 3 from the whole target.
int starsFor(int rightAnswers, int target);
// The stored mode index; nothing stored, a value outside 1 to 3 or not a whole number gives 1.
int modeIndexFrom(const nlohmann::json& stored);
Mode modeOf(int modeIndex);
// 1, 2, 3, then 1 again; and the other way round for a replay.
int nextModeIndex(int modeIndex);
int previousModeIndex(int modeIndex);

struct BoardSize {
    int rows;
    int columns;
    int cards() const { return rows * columns; }
};
// The board sizes in the order the questions grow through them (index from 1; past the end the
// last).
BoardSize boardSize(int sizeIndex);
inline constexpr int kBoardSizes = 6;
// The size index after a card question: it moves on by one whenever the question counter, once
// counted up, is a multiple of 3.
int sizeIndexAfterQuestion(int questionCounterAfter, int sizeIndex);

// The four themes' animals for one game in a mode: in the sound mode only those with a cry and
// not "Goldfish", "Urchin" or "Reindeer"; in the true/false mode shuffled once.
std::vector<AnimalRecord> questionPool(std::vector<AnimalRecord> animals, Mode mode, engine::Random& random);
// The themes whose animals the quiz asks about, in this order.
const std::vector<std::string>& quizThemes();

// Whole seconds since the start, to the nearest, and what the clock shows for them (share left).
long long elapsedSeconds(double nowMs, double startMs);
double clockShareLeft(long long elapsed);

} // namespace game::Games::Education
