#pragma once
// The quiz: a 90-second game of questions about the animals of every theme, in one of three
// modes that take turns from game to game: silhouette ("image": drag the card of the animal
// whose white outline is shown onto the slot), sound ("sound": the same for an animal's cry) and
// true/false ("tf": does the name said match the picture?). Every right answer moves the
// progress bar towards the mode's target; when the time is up the share reached gives 0 to 3
// stars, reported once as "onGameEnd" (payload GameEnd) on group(). The game stores the next
// game's mode under "edu_modeIndex" as it ends; a game left early stores nothing.
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/sheet/image_sheet.h"
#include "game/globals.h"

namespace engine { class Random; }

namespace game {
struct Context;
}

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

// The quiz sheet, loaded through the texture cache.
engine::ImageSheetPtr quizSheet(Context& ctx);

class Board;
class BoardNode;
class ImageQuestion;
class TrueFalse;
class Timer;
class ProgressIndicator;

struct GameEnd {
    int score = 0;  // 0 to 3 stars
};

class Education {
public:
    // Builds the game, starts its clock and shows the first question.
    static std::unique_ptr<Education> construct(Context& ctx);
    ~Education();

    const engine::GroupPtr& group() const { return group_; }
    // Holds the clock's tick; resume moves the start on by the time paused.
    void pause();
    void resume();
    // Prints "Education.clean".
    void clean();

    Mode mode() const { return mode_; }
    int modeIndex() const { return modeIndex_; }
    int target() const { return target_; }
    int rightAnswers() const { return right_; }
    bool timeUp() const { return timeUp_; }
    const std::vector<AnimalRecord>& animals() const { return animals_; }
    // The question on screen, whichever kind exists (null otherwise).
    Board* board() const { return board_.get(); }
    ImageQuestion* question() const { return question_.get(); }
    TrueFalse* trueFalse() const { return tf_.get(); }
    Timer* clock() const { return timer_.get(); }
    ProgressIndicator* bar() const { return bar_.get(); }

private:
    explicit Education(Context& ctx);
    void build();
    void tick();
    void makeQuestion();
    void cardQuestion();
    void trueFalseQuestion();
    void onCardMoved(BoardNode& card);
    void counted();
    void changeQuestion();
    void onTimeUp();
    void end();

    Context& ctx_;
    engine::Scope scope_;           // the game's tweens, waits and listeners
    engine::Scope questionScope_;   // what listens to the question on screen
    engine::GroupPtr group_;
    int modeIndex_ = 1;
    Mode mode_ = Mode::image;
    int target_ = 21;
    int right_ = 0;
    double start_ = 0, pausedAt_ = 0;
    int questionCounter_ = 1, sizeIndex_ = 1;
    std::vector<AnimalRecord> animals_;
    std::size_t tfPosition_ = 1;
    std::optional<AnimalRecord> asked_;
    bool timeUp_ = false;
    std::unique_ptr<Board> board_;
    std::unique_ptr<ImageQuestion> question_;
    std::unique_ptr<TrueFalse> tf_;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<ProgressIndicator> bar_;
};

} // namespace game::Games::Education
