/*
 * Checks how engine::parseScript turns script text into commands. Each test passes in a string and
 * looks at the two results, the error and the command list. Good input leaves the error empty and
 * gives a command for each line that holds one, with its kind, numbers, text, target or
 * parameters, and its line number. A single bad line gives an error that starts with that line's
 * number, and no commands. Most cases sit in tables, and the script line is printed with a failure
 * to show which row broke.
 */
#include <gtest/gtest.h>

#include "engine/app/script.h"

using engine::ScriptCommand;
using K = ScriptCommand::Kind;

TEST(ScriptParse, GoodLines) {
    struct Case {
        const char* line;
        K kind;
        std::vector<double> numbers;
        std::string text;
    };
    // The spacing in these rows matters. Spaces around "down 1.5 -2" are dropped and so is the
    // comment after "up 5 6", but expect-log keeps the two spaces inside its text, because that
    // text is taken whole and not split into words.
    const Case cases[] = {
        {"tap 10 20", K::Tap, {10, 20}, ""},
        {"tap-on gate-answer", K::TapOn, {}, "gate-answer"},
        {"  down 1.5 -2  ", K::Down, {1.5, -2}, ""},
        {"move 3 4", K::Move, {3, 4}, ""},
        {"up 5 6 # lifted", K::Up, {5, 6}, ""},
        {"drag 0 0 100 50 250", K::Drag, {0, 0, 100, 50, 250}, ""},
        {"wait 0", K::Wait, {0}, ""},
        {"wait 1500", K::Wait, {1500}, ""},
        {"frames 3", K::Frames, {3}, ""},
        {"key back", K::Key, {}, "back"},
        {"screenshot out/a.png", K::Screenshot, {}, "out/a.png"},
        {"tree t.json", K::Tree, {}, "t.json"},
        {"overlay common.scene-privacy", K::Overlay, {}, "common.scene-privacy"},
        {"expect-scene scene-theme-menu", K::ExpectScene, {}, "scene-theme-menu"},
        {"expect-log scene scene-main-menu  slideUp", K::ExpectLog, {}, "scene scene-main-menu  slideUp"},
        {"wait-log download http://127.0.0.1 ok", K::WaitLog, {}, "download http://127.0.0.1 ok"},
        {"quit", K::Quit, {}, ""},
    };
    for (const auto& c : cases) {
        auto parsed = engine::parseScript(c.line);
        // ASSERT stops the test here and on the size check, since commands[0] below would read
        // past the end of an empty list.
        ASSERT_EQ(parsed.error, "") << c.line;
        ASSERT_EQ(parsed.commands.size(), 1u) << c.line;
        const auto& cmd = parsed.commands[0];
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.numbers, c.numbers) << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
        EXPECT_EQ(cmd.line, 1) << c.line;
    }
}

TEST(ScriptParse, GotoKeepsParametersInOrder) {
    auto parsed = engine::parseScript("goto Scenes.Games.scene-memory level=3 theme=Watter empty=");
    ASSERT_EQ(parsed.error, "");
    const auto& cmd = parsed.commands.at(0);
    EXPECT_EQ(cmd.kind, K::Goto);
    EXPECT_EQ(cmd.text, "Scenes.Games.scene-memory");
    using P = std::pair<std::string, std::string>;
    // Comparing against a vector of pairs checks the order as well as the values. A key with
    // nothing after the equals sign is kept with an empty value, while a missing key, as in "=3",
    // is an error in the table of bad lines.
    EXPECT_EQ(cmd.params, (std::vector<P>{{"level", "3"}, {"theme", "Watter"}, {"empty", ""}}));
}

TEST(ScriptParse, BadLinesNameTheirLine) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Each reason need only be a part of the message, so some rows give just its beginning. The
    // limits are tested from both sides: 1e300 would not fit an integer, and 86400001 is one past
    // the largest wait.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 1", "tap takes 2 numbers"},
        {"tap 1 2 3", "tap takes 2 numbers"},
        {"tap x 2", "'x' is not a number"},
        {"tap 1 nan", "'nan' is not a number"},
        {"drag 0 0 1 1", "drag takes 5 numbers"},
        {"drag 0 0 1 1 -5", "drag needs a time"},
        {"wait", "wait takes 1 numbers"},
        {"wait -1", "wait needs a time"},
        {"frames 2.5", "frames needs a whole number"},
        // Beyond what a frame count holds.
        {"wait 1e300", "wait needs a time of 0 or more, up to 86400000 ms"},
        {"wait 86400001", "wait needs a time"},
        {"frames 1e300", "frames needs a whole number of 0 or more, up to 5184000"},
        {"drag 0 0 1 1 1e300", "drag needs a time"},
        {"key home", "key takes one key name"},
        {"key", "key takes one key name"},
        {"screenshot a.jpg", "screenshot takes one PATH.png"},
        {"screenshot", "screenshot takes one PATH.png"},
        {"tree a.txt", "tree takes one PATH.json"},
        {"goto", "goto needs a scene name"},
        {"goto s level", "'level' is not key=value"},
        {"goto s =3", "'=3' is not key=value"},
        {"expect-scene", "expect-scene takes one scene name"},
        {"expect-scene a b", "expect-scene takes one scene name"},
        {"expect-log", "expect-log needs the text"},
        {"wait-log  ", "wait-log needs the text"},
        {"quit now", "quit takes 0 numbers"},
        {"tap-on", "tap-on takes one object name"},
        {"tap-on a b", "tap-on takes one object name"},
        {"tap-on \"panel Farm", "a quote is left open"},
        {"drag-on a 150", "drag-on takes two object names and MS"},
        {"drag-on a b soon", "'soon' is not a number"},
        {"drag-on a b -5", "needs a time of 0 or more"},
        {"drag-along \"dot \"", "drag-along takes a name prefix and MS"},
        {"drag-along dot 1e12", "needs a time of 0 or more"},
        {"drag-into-view badge", "drag-into-view takes one object name and Y"},
    };
    for (const auto& c : cases) {
        std::string text = "# header\n\nwait 10\n";
        text += c.line;
        text += "\nquit\n";
        auto parsed = engine::parseScript(text);
        EXPECT_TRUE(parsed.commands.empty()) << c.line;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the line number.
        EXPECT_EQ(parsed.error.rfind("line 4: ", 0), 0u) << c.line << " -> " << parsed.error;
        EXPECT_NE(parsed.error.find(c.why), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

TEST(ScriptParse, ObjectNamesOfSeveralWordsGoInQuotes) {
    struct Case {
        const char* line;
        K kind;
        std::string text, target;
        std::vector<double> numbers;
    };
    // Quotes keep spaces and hashes inside a name: "dot " holds on to its last space, which a
    // prefix needs to tell "dot 1" from "dots". The target is filled by drag-on alone, as the
    // other commands here take one name.
    const Case cases[] = {
        {"tap-on \"panel Farm\"", K::TapOn, "panel Farm", "", {}},
        {"tap-on \"sheet.png#frame\" # a hash inside quotes is part of the name", K::TapOn, "sheet.png#frame", "", {}},
        {"drag-on \"dot 1\" \"dot 2\" 150", K::DragOn, "dot 1", "dot 2", {150}},
        {"drag-on a b 0", K::DragOn, "a", "b", {0}},
        {"drag-along \"dot \" 150", K::DragAlong, "dot ", "", {150}},
        {"drag-into-view \"shower badge\" 150", K::DragIntoView, "shower badge", "", {150}},
    };
    for (const auto& c : cases) {
        auto parsed = engine::parseScript(c.line);
        ASSERT_EQ(parsed.error, "") << c.line;
        const auto& cmd = parsed.commands.at(0);
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
        EXPECT_EQ(cmd.target, c.target) << c.line;
        EXPECT_EQ(cmd.numbers, c.numbers) << c.line;
    }
}

TEST(ScriptParse, CommentsAndBlankLinesKeepLineNumbers) {
    auto parsed = engine::parseScript("# a tour\n\n   \ntap 1 2 # first\n#wait 5\r\nframes 2\r\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].line, 4);
    EXPECT_EQ(parsed.commands[1].line, 6);
    EXPECT_EQ(parsed.commands[1].numbers, std::vector<double>{2});
}

TEST(ScriptParse, LinesOfOtherWhitespaceAreBlank) {
    // Form feeds and vertical tabs split words like spaces do, so a line of them holds no command.
    for (const char* blank : {"\v", "\f", " \f\t\v ", "\f# note"}) {
        auto parsed = engine::parseScript(std::string(blank) + "\ntap 1 2\n");
        // The character is printed as its code, because a form feed or vertical tab would not show
        // in the failure message.
        EXPECT_EQ(parsed.error, "") << int(blank[0]);
        ASSERT_EQ(parsed.commands.size(), 1u) << int(blank[0]);
        EXPECT_EQ(parsed.commands[0].line, 2);
    }
}
