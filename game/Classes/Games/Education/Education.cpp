/*
 * Runs a round of the quiz, from the stored mode to the stars reported in "onGameEnd". build()
 * starts the clock and asks the first question; a right answer goes through changeQuestion(),
 * which clears the old question and calls makeQuestion() again, until tick() finds the time used
 * up. What lasts the whole round hangs on scope_, while the answer listeners hang on
 * questionScope_, which ends with each question. Once onTimeUp() has set timeUp_, no further
 * answer counts.
 */
#include "game/Classes/Games/Education/Education.h"

#include <cmath>

#include "engine/anim/scoped.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/prefs/preferences.h"
#include "game/Assets/Images/Games/Education/Education.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Games/Education/Board.h"
#include "game/Classes/Games/Education/ImageQuestion.h"
#include "game/Classes/Games/Education/ProgressIndicator.h"
#include "game/Classes/Games/Education/Timer.h"
#include "game/Classes/Games/Education/TrueFalse.h"
#include "game/Classes/Util/Collision.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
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

// The stored value may be absent or of another type; whatever is not exactly 1, 2 or 3 counts as
// 1. It is compared before the cast, so 2.5 gives 1 and is not cut down to 2.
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

// Both directions wrap round and also bring a stray index back into range: after 3 comes 1, before
// 1 comes 3, and 7 leads to 1 or 3.
int nextModeIndex(int modeIndex) { return modeIndex >= 3 || modeIndex < 1 ? 1 : modeIndex + 1; }
int previousModeIndex(int modeIndex) { return modeIndex <= 1 || modeIndex > 3 ? 3 : modeIndex - 1; }

BoardSize boardSize(int sizeIndex) {
    static constexpr BoardSize sizes[kBoardSizes] = {{1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}};
    // Indices count from 1 and are held at the ends: 0 gives 1 x 3, a number too large gives the
    // last size.
    if (sizeIndex < 1) sizeIndex = 1;
    if (sizeIndex > kBoardSizes) sizeIndex = kBoardSizes;
    return sizes[sizeIndex - 1];
}

// The counter already includes the question just laid out, so questions 1 to 3 share a size and
// the fourth gets the next one.
int sizeIndexAfterQuestion(int questionCounterAfter, int sizeIndex) {
    if (questionCounterAfter % 3 == 0 && sizeIndex < kBoardSizes) return sizeIndex + 1;
    return sizeIndex;
}

const std::vector<std::string>& quizThemes() {
    static const std::vector<std::string> themes = {"Grassland", "Jungle", "Farm", "Watter"};
    return themes;
}

// Takes its own copy of the list, so records can be moved out of it. Sound mode keeps only animals
// with at least one sound that are not in the silent list. True/false mode shuffles once here,
// because its questions then walk the list by position; image mode needs no shuffle, as
// cardQuestion() does one each time.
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
    // Rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives 2.
    return static_cast<long long>(std::floor((nowMs - startMs) / 1000 + 0.5));
}

double clockShareLeft(long long elapsed) { return 1 - static_cast<double>(elapsed) / kGameSeconds; }

engine::ImageSheetPtr quizSheet(Context& ctx) {
    namespace Sheet = Assets::Images::Games::Education::Education;
    return engine::ImageSheet::load(ctx.display.textures(), std::string(Sheet::kPicture), Sheet::getSheet());
}

std::unique_ptr<Education> Education::construct(Context& ctx) {
    std::unique_ptr<Education> e(new Education(ctx));
    e->build();
    return e;
}

Education::Education(Context& ctx) : ctx_(ctx) {}
Education::~Education() = default;

void Education::build() {
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    modeIndex_ = modeIndexFrom(ctx_.preference.get(kModeKey));
    mode_ = modeOf(modeIndex_);
    target_ = targetOf(mode_);
    // Set before tick() runs, since the elapsed time is measured from here.
    start_ = ctx_.clock.now();

    ctx_.sound_controls.prepare_effect({
        {"wrong-answer", "Assets/Images/Games/Education/Sounds/no.mp3"},
        {"correct-answer", "Assets/Images/Games/Education/Sounds/button.mp3"},
        {"puzzle-come", "Assets/Images/Games/Education/Sounds/puzzle-come.mp3"},
        {"puzzle-go", "Assets/Images/Games/Education/Sounds/puzzle-go.mp3"},
    });

    group_ = ctx_.display.newGroup(nullptr);
    group_->setName("Education");
    auto bg = ctx_.display.newImageRect(group_.get(), "Assets/Images/bg.png", W, H);
    bg->setAnchor(0, 0);
    bg->setPosition(0, 0);

    bar_ = ProgressIndicator::construct(ctx_);
    group_->insert(bar_->group());
    bar_->setIcon("bar-position");
    bar_->setPC(0);
    // The same shares at which starsFor() grants one, two and three stars; a change to one has to
    // be made in the other.
    for (double share : {0.35, 0.65, 1.0}) bar_->setAdditionalMarker("progress-star", share);
    bar_->group()->setScale(0.75, 0.75);
    bar_->group()->setPosition((W - bar_->group()->width() * 0.75) * 0.5, 40);

    timer_ = Timer::construct(ctx_);
    group_->insert(timer_->group());
    timer_->group()->setPosition(W - timer_->group()->width() * 0.5 - 5, timer_->group()->height() * 0.5 + 5);

    tick();

    animals_ = questionPool(getAnimals(quizThemes(), ctx_.assetsDir(), ctx_.console), mode_, ctx_.random);
    makeQuestion();
}

// Each wait lasts one tick and starts the next itself. The time is read from the clock and not
// counted in ticks, so late ticks do not add up to an error. The tag lets pause() and resume()
// reach the wait.
void Education::tick() {
    engine::TweenParams wait;
    wait.time = kTickMs;
    wait.tag = kClockTag;
    wait.onComplete = [this] {
        const long long e = elapsedSeconds(ctx_.clock.now(), start_);
        // The second equal to kGameSeconds still belongs to the game and shows an empty clock.
        // Returning without a new tick() ends the chain.
        if (e > static_cast<long long>(kGameSeconds)) {
            onTimeUp();
            ctx_.sound_controls.play_effect("aplause");
            return;
        }
        timer_->setTimeProgress(clockShareLeft(e));
        tick();
    };
    engine::tween(scope_, ctx_.tweens, group_->ref(), std::move(wait));
}

void Education::makeQuestion() {
    if (mode_ == Mode::tf) trueFalseQuestion();
    else cardQuestion();
    // Every question, of either kind, moves the true/false position on.
    if (++tfPosition_ > animals_.size()) tfPosition_ = 1;
}

void Education::cardQuestion() {
    const double W = ctx_.screen.W, H = ctx_.screen.H, gs = ctx_.screen.globalScale;
    // Decides both which animals get cards and their order, as the board deals from the front of
    // the list.
    shuffle(animals_, ctx_.random);
    const BoardSize size = boardSize(sizeIndex_);
    // Limited to the animals there are; the answer is drawn from these first records, so its card
    // is sure to be on the board.
    const std::size_t cards = std::min<std::size_t>(static_cast<std::size_t>(size.cards()), animals_.size());
    if (cards == 0) {
        ctx_.console.print("Education: no animals to ask about");
        return;
    }
    board_ = Board::construct(ctx_, size.rows, size.columns, animals_);
    group_->insert(board_->group());
    board_->group()->setPosition((W - board_->group()->width()) * 0.5, H - board_->group()->height() - 20);

    asked_ = animals_[static_cast<std::size_t>(ctx_.random.upTo(static_cast<long long>(cards))) - 1];
    question_ = ImageQuestion::construct(ctx_, *asked_, mode_ == Mode::sound);
    group_->insert(question_->group());
    question_->group()->setPosition((W - question_->group()->width() * gs) * 0.5 - 10, 110);
    // Lifts the board over the question, so that a dragged card passes in front of the slot.
    board_->group()->toFront();

    question_->show(0);
    board_->show(500);
    // Tied to the question, so changeQuestion() can cut it off while the board is still flying
    // out.
    board_->group()->listen(questionScope_, "onElementMoved", [this](const engine::Event& e) {
        if (const auto* moved = e.as<ElementMoved>(); moved && moved->element) onCardMoved(*moved->element);
    });

    ++questionCounter_;
    sizeIndex_ = sizeIndexAfterQuestion(questionCounter_, sizeIndex_);
}

// Runs on every move of a drag. The right card snaps in as soon as it is near enough, without
// being let go; a wrong one is simply ignored.
void Education::onCardMoved(BoardNode& card) {
    // Once the time is up nothing is placed: a card still held then flies home when let go.
    if (timeUp_ || !question_ || !asked_ || !card.takesTouches()) return;
    // Name and theme together identify an animal; the name alone could match a record from another
    // theme.
    if (card.name().name != asked_->name || card.name().theme != asked_->theme) return;
    const auto& slot = question_->getTarget();
    const auto d = Collision::distanceToCenter(card.group().get(), slot.get());
    if (!d || *d >= kSnapDistance) return;

    slot->setVisible(false);
    // Has to happen before the finger lifts, or the card would fly home out of the slot. It also
    // makes the check above turn away later moves, so the answer counts once.
    card.stopTouches();
    const engine::Bounds s = slot->contentBounds();
    if (auto* board = card.group()->parent()) {
        // A card's origin is its top-left corner, so it takes the slot's top-left corner,
        // converted to the board's coordinates.
        const engine::Vec2 p = board->contentToLocal({s.xMin, s.yMin});
        card.group()->setPosition(p.x, p.y);
    }
    const engine::Vec2 c = group_->contentToLocal({s.xMin + card.getWidth() * 0.5, s.yMin + card.getHeight() * 0.5});
    group_->insert(CartoonFX::emitCardsStars(ctx_, c.x, c.y));
    ctx_.sound_controls.play_effect("click");
    // The 200 ms leave the placed card in view before the question goes. The guard ties the
    // callback, which uses this object, to scope_.
    Overlay::overlayAndWait(ctx_, 200, scope_.guard([this] { changeQuestion(); }));
    counted();
}

void Education::trueFalseQuestion() {
    tf_ = TrueFalse::construct(ctx_, animals_, tfPosition_);
    if (!tf_) {
        ctx_.console.print("Education: no animals to ask about");
        return;
    }
    tf_->group()->setPosition(ctx_.screen.W * 0.5, 120);
    tf_->group()->listen(questionScope_, "onAnswerCorrect", [this](const engine::Event&) {
        if (timeUp_) return;
        // One answer per question: the blocker is laid before the count.
        Overlay::overlayAndWait(ctx_, 10, scope_.guard([this] { changeQuestion(); }));
        counted();
    });
    tf_->show();
    group_->insert(tf_->group());
}

void Education::counted() {
    ++right_;
    // The cast keeps the fraction: 7 of 21 fills a third of the bar, where whole numbers would
    // give 0.
    bar_->setPC(static_cast<double>(right_) / target_);
}

// Ends the answer listeners at once, starts the hiding, and swaps the question 800 ms later. The
// overlay is requested before the hide calls, but its callback runs after them.
void Education::changeQuestion() {
    questionScope_.end();
    Overlay::overlayAndWait(ctx_, 800, scope_.guard([this] {
        for (engine::DisplayObject* g : {board_ ? board_->group().get() : nullptr,
                                         question_ ? question_->group().get() : nullptr,
                                         tf_ ? tf_->group().get() : nullptr})
            if (g) g->removeSelf();
        // A question creates only the parts of its own kind, so the old ones are cleared; the null
        // checks here and in onCardMoved() rely on that.
        board_.reset();
        question_.reset();
        tf_.reset();
        Overlay::overlayAndWait(ctx_, 5, scope_.guard([this] { makeQuestion(); }));
    }));
    if (question_) question_->hide();
    if (board_) board_->hide();
    if (tf_) tf_->hide();
}

void Education::onTimeUp() {
    // Set first, so a card or answer still in play during the closing effects no longer counts.
    timeUp_ = true;
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    // Shares of the screen's width and height: 0.15, 0.6 on a screen of 1000 x 500 is the point
    // 150, 300.
    std::vector<engine::Vec2> points = {{0.15, 0.15}, {0.3, 0.15}, {0.6, 0.15}, {0.85, 0.15}, {0.15, 0.6},
                                        {0.85, 0.6},  {0.15, 0.8}, {0.3, 0.8},  {0.6, 0.8},  {0.85, 0.8}};
    shuffle(points, ctx_.random);
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::TweenParams wait;
        wait.time = 1;
        // One burst every 200 ms, the tenth at about 2000 ms, well before end() at 4500.
        wait.delay = 200.0 * static_cast<double>(i + 1);
        // The point is copied into the callback, because the list is gone by the time it runs.
        wait.onComplete = [this, p = points[i], W, H] {
            group_->insert(CartoonFX::emitSmallCirclesFromPoint(ctx_, p.x * W, p.y * H));
        };
        engine::tween(scope_, ctx_.tweens, group_->ref(), std::move(wait));
    }
    Overlay::overlayAndWait(ctx_, 4500, scope_.guard([this] { end(); }));
}

void Education::end() {
    const int score = starsFor(right_, target_);
    // The next round takes the next mode: build() reads this value back.
    ctx_.preference.setNumber(kModeKey, nextModeIndex(modeIndex_));
    group_->dispatchEvent(engine::Event{"onGameEnd", GameEnd{score}});
    pause();
}

void Education::pause() {
    ctx_.tweens.pauseTag(kClockTag);
    pausedAt_ = ctx_.clock.now();
}

void Education::resume() {
    ctx_.tweens.resumeTag(kClockTag);
    // Moves the start on by the length of the pause, so it does not count as playing time. Started
    // at 0, paused at 10000 and resumed at 25000, the start becomes 15000, and at 26000 eleven
    // seconds have passed. It relies on pausedAt_ from the pause() before it.
    start_ += ctx_.clock.now() - pausedAt_;
}

void Education::clean() { ctx_.console.print("Education.clean"); }

} // namespace game::Games::Education
