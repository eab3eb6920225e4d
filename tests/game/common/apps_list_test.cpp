// What the apps-list service sends is checked before it names a file, reaches the store window
// or is drawn: the record table, the text caps, the update id and the addresses.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/common/apps_list.h"

namespace {

namespace A = game::apps_list;

// Runs parseList once and keeps both its result and its console for the test to inspect. entries
// is empty as an optional when the answer is no list at all, and holds an empty vector when the
// list loaded but no record was kept. The fixed seed makes the random names repeat from run to
// run.
struct Parsed {
    std::optional<std::vector<A::Entry>> entries;
    engine::Console console;
    Parsed(const std::string& answer, bool apple = false) {
        console.setEcho(false);
        engine::Random random(3);
        entries = A::parseList(answer, apple, random, console);
    }
};

// Wraps the fields as a list of one object, so a case needs to spell out only the members it is
// about.
std::string record(const std::string& fields) { return "[{" + fields + "}]"; }

TEST(AppsList, ARecordIsNamedByItsIdOrARandomNumberAndKeepsOnlyWellFormedStoreIds) {
    struct Case {
        const char* fields;
        bool apple;
        const char* icon;  // "" : the record is left out; "#": a random number names it
    };
    // The first two rows carry both ids and show which one names the files: the package name
    // normally, the numeric id when apple is set. An empty or absent id is accepted and gets a
    // random number, while an id that is present but badly formed drops the record.
    const Case cases[] = {
        {R"("apkID":"com.a.b","appID":"123","title":"T")", false, "icon_com.a.b.png"},
        {R"("apkID":"com.a.b","appID":"123")", true, "icon_123.png"},
        {R"("apkID":"","appID":"")", false, "#"},
        {R"("appID":"")", true, "#"},
        // a package name of the wrong form never reaches the store window
        {R"("apkID":"../x")", false, ""},
        {R"("apkID":"a/b")", false, ""},
        {R"("apkID":"x&y=1")", false, ""},
        {R"("apkID":"com.a.b","appID":"12a")", false, ""},
        {R"("appID":"1234567890123")", true, ""},
        // fields of the wrong kind
        {R"("apkID":5)", false, ""},
        {R"("apkID":"com.a.b","title":["x"])", false, ""},
        {R"("apkID":"com.a.b","icon":{"url":"x"})", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        Parsed p(record(c.fields), c.apple);
        // A refused record costs only itself. The list still counts as loaded, so entries must
        // hold a value even when it ends up with no elements.
        ASSERT_TRUE(p.entries);
        if (std::string(c.icon).empty()) {
            EXPECT_TRUE(p.entries->empty());
            EXPECT_TRUE(p.console.contains("Apps list: an app is left out"));
            continue;
        }
        ASSERT_EQ(p.entries->size(), 1u);
        const A::AppRecord& r = p.entries->front().record;
        if (std::string(c.icon) == "#") {
            // "icon_" takes 5 characters and ".png" takes 4, so cutting 9 from the length leaves
            // the number: "icon_123.png" has 12 characters, and the 3 from position 5 are "123".
            // The screenshot must carry the same number, or the two files would not belong
            // together.
            const std::string n = r.icon.substr(5, r.icon.size() - 9);
            EXPECT_TRUE(A::isStoreId(n)) << r.icon;
            EXPECT_LE(std::stoll(n), 10000000);
            EXPECT_EQ(r.screenshot, "screenshot_" + n + ".png");
        } else {
            EXPECT_EQ(r.icon, c.icon);
        }
        EXPECT_EQ(r.dir, 1);
    }
}

TEST(AppsList, FileIdsAreShortAsciiWordsOnly) {
    EXPECT_TRUE(A::isFileId("com.zorvik.apk_x-1"));
    // 65 letters are one past the longest id allowed. The last string is built with its length
    // given, so that the zero byte sits inside it instead of ending it after the "a".
    for (const std::string bad : {std::string(), std::string("a/b"), std::string("a b"), std::string("é"),
                                  std::string(65, 'a'), std::string("a\0b", 3)})
        EXPECT_FALSE(A::isFileId(bad)) << bad;
    EXPECT_TRUE(A::isFileId(std::string(64, 'a')));
}

// Bytes that form no valid character each become U+FFFD, which is EF BF BD in UTF-8; the three
// bytes of the surrogate therefore give three marks. A newline survives, while a tab and an escape
// character turn into spaces. The literals are split after some hex escapes because a following
// "a" or "b" would be read as another hex digit.
TEST(AppsList, TextIsValidUtf8WithinItsCap) {
    EXPECT_EQ(A::cleanText("Sea Songs", 80), "Sea Songs");
    EXPECT_EQ(A::cleanText("Fran\xc3\xa7" "ais", 5), "Fran\xc3\xa7");  // cut by characters, not bytes
    EXPECT_EQ(A::cleanText("a\xff" "b", 80), "a\xef\xbf\xbd" "b");        // a bad byte
    EXPECT_EQ(A::cleanText("a\xc3", 80), "a\xef\xbf\xbd");                 // cut off in a character
    EXPECT_EQ(A::cleanText("\xed\xa0\x80", 80), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");  // a surrogate
    EXPECT_EQ(A::cleanText("one\ntwo\tthree\x1b", 80), "one\ntwo three ");
    Parsed p(record(R"("apkID":"com.a.b","title":")" + std::string(300, 'x') + R"(","description":")" +
                    std::string(3000, 'y') + "\""));
    ASSERT_EQ(p.entries->size(), 1u);
    // The filler is plain ASCII, one byte per character, so size() can be compared with a cap that
    // counts characters.
    EXPECT_EQ(p.entries->front().record.title.size(), A::kMaxTitle);
    EXPECT_EQ(p.entries->front().record.description.size(), A::kMaxDescription);
}

TEST(AppsList, OnlyAJsonArrayLoadsAndOnlyTheFirstFiftyRecordsAreKept) {
    // Valid JSON of another kind fails just as broken JSON does: both give no value, which a
    // caller can tell apart from the empty array below.
    for (const char* answer : {"null", "{}", "\"list\"", "[{", "<html>Not Found</html>", ""}) {
        Parsed p(answer);
        EXPECT_FALSE(p.entries) << answer;
    }
    Parsed empty("[]");
    ASSERT_TRUE(empty.entries);
    EXPECT_TRUE(empty.entries->empty());
    std::string many = "[";
    // The ids run from n0 to n59. Records are kept from the front, so the last of the fifty is
    // n49.
    for (int i = 0; i < 60; ++i) many += std::string(i ? "," : "") + R"({"apkID":"com.a.n)" + std::to_string(i) + "\"}";
    Parsed p(many + "]");
    ASSERT_EQ(p.entries->size(), A::kMaxRecords);
    EXPECT_EQ(p.entries->back().record.apk, "com.a.n49");
    // Elements that are not objects are passed over without spoiling the record that follows them.
    Parsed mixed(R"([1, "x", {"apkID":"com.a.b","icon":"https://cdn.example.invalid/i.png"}])");
    ASSERT_EQ(mixed.entries->size(), 1u);
    EXPECT_EQ(mixed.entries->front().iconUrl, "https://cdn.example.invalid/i.png");
}

TEST(AppsList, TheUpdateIdIsOneShortLineOfPrintableText) {
    EXPECT_EQ(A::updateIdOf("42"), "42");
    // Blanks and line ends around the id are trimmed before it is checked. A newline in the middle
    // is not trimmed away and makes the answer invalid, as do 65 characters or a byte outside
    // ASCII.
    EXPECT_EQ(A::updateIdOf(" 2024-05-01.3\r\n"), "2024-05-01.3");
    for (const std::string bad : {std::string(), std::string(" \n"), std::string("a\nb"), std::string(65, '1'),
                                  std::string("\xc3\xa9")})
        EXPECT_FALSE(A::updateIdOf(bad)) << bad;
}

TEST(AppsList, AddressesNameTheAppByItsPlatformsKey) {
    // The base address may end in a slash or not; the path is joined with a single slash in both
    // cases. Both ids are passed in each call and the platform flag picks the one that is sent.
    EXPECT_EQ(A::listAddress("https://apps.example.invalid/", false, "com.a.b", "123"),
              "https://apps.example.invalid/api/apps-list/?apkID=com.a.b");
    EXPECT_EQ(A::updateIdAddress("https://apps.example.invalid", true, "com.a.b", "123"),
              "https://apps.example.invalid/api/apps-list/?appID=123&action=updateID");
}

} // namespace
