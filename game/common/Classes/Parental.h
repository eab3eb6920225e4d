#pragma once
// The addition gate that stands before the parents' actions: "a+b=" answered on a keypad of the
// digits 1 to 9. It only reports: "onCorrect" for the right key, "onClose" for the close button;
// the owner removes it and acts.
#include <string>

namespace engine { class Random; }

namespace game::Parental {

// The keypad's digits.
inline constexpr int kFirstKey = 1, kLastKey = 9;

struct Question {
    int a = 0, b = 0;
    int sum() const { return a + b; }
    // "4+3=": no blanks.
    std::string text() const;
};

// a from 3 to 5 and b from 2 to 4, so the sum lies between 5 and 9.
Question newQuestion(engine::Random& random);

} // namespace game::Parental
