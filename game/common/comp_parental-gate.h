#pragma once
// The multiplication gate: "<a> x <b> =" answered by one of four products. Reports "onComplete"
// for the right pick and "onCancel" when the backdrop, the close button or the back key closes
// it; the owner then calls clear() and removes the group.
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;

namespace comp_parental_gate {

class Gate {
public:
    // Builds the gate into parent and pushes its back handler.
    static std::shared_ptr<Gate> construct(Context& ctx, engine::Group& parent);

    const engine::GroupPtr& group() const { return group_; }
    // Removes the gate's parts and pops its back handler unless the back key closed it.
    void clear();

    // The question on show and the products in button order.
    int a() const { return a_; }
    int b() const { return b_; }
    const std::vector<int>& products() const { return products_; }
    bool busy() const { return busy_; }
    // The parts, for the owner's tests.
    const engine::GroupPtr& answerRow() const { return row_; }
    const std::shared_ptr<engine::Picture>& closeButton() const { return close_; }
    const std::shared_ptr<engine::Rect>& backdrop() const { return backdrop_; }
    const std::shared_ptr<engine::Text>& question() const { return question_; }
    std::shared_ptr<engine::Group> button(int i) const;

private:
    explicit Gate(Context& ctx);
    void newQuestion();
    void pick(int i);
    void cancelAfter(double ms);

    Context& ctx_;
    engine::Display& display_;
    engine::GroupPtr group_, panelGroup_, row_;
    std::shared_ptr<engine::Rect> backdrop_;
    std::shared_ptr<engine::Picture> panel_, close_;
    std::shared_ptr<engine::Text> question_;
    struct Button {
        engine::GroupPtr group;
        std::shared_ptr<engine::Text> label;
        std::shared_ptr<engine::Picture> error;
        int value = 0;
    };
    std::vector<Button> buttons_;
    int a_ = 0, b_ = 0;
    std::vector<int> products_;
    bool busy_ = false;          // a wrong pick's mark is on show: picks wait
    bool closedByBack_ = false;  // the back stack has dropped the gate's handler already
    bool cleared_ = false;       // cleared once, however often asked
    engine::Subscription answers_;  // the four buttons: done with the right pick
    // The close button, the backdrop, the waits and the back handler.
    engine::Scope scope_;
};

// Four different products of pairs from 4 to 9, the first a x b, shuffled: what the gate asks.
struct Question {
    int a = 0, b = 0;
    std::vector<int> products;
};
Question makeQuestion(engine::Random& random);

} // namespace comp_parental_gate
} // namespace game
