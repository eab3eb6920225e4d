/*
 * Tests the XML, plist and JSON readers and the file access they rest on. The fixture writes small
 * files into a temporary folder and gives the readers a Console. Good files must come back in
 * order and leave the console silent, while bad ones must give an empty result and one message
 * that names the file. Further tests call readFile and regularFileSize directly with pipes, device
 * links and files over the size cap, and check the record of requested paths.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/data/json.h"
#include "engine/data/plist.h"
#include "engine/data/read_file.h"
#include "engine/data/xml.h"
#include "tests/engine/data/not_files.h"

namespace fs = std::filesystem;

namespace {

class Readers : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side from sharing a folder.
        dir = fs::temp_directory_path() / ("pw-data-" + std::to_string(getpid()));
        fs::create_directories(dir);
        console.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the bytes unchanged and returns the full path. The stream is a temporary, so the file
    // is closed before a reader opens it. Folders in the name must already exist.
    std::string write(const std::string& name, const std::string& content) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    fs::path dir;
    engine::Console console;
};

TEST_F(Readers, XmlKeepsAttributeAndChildOrderAndText) {
    std::string path = write("Farm.xml",
                             "<?xml version=\"1.0\"?>\n<animals z=\"1\" a=\"2\">\n"
                             "  <animal name=\"Cow\" sounds=\"2\"><![CDATA[moo <3]]></animal>\n"
                             "  <!-- a comment -->\n"
                             "  <animal name=\"Pig\">oink &amp; grunt</animal>\n"
                             "  <animal name=\"Hen\"/>\n</animals>\n");
    engine::XmlElement root = engine::xml::load(path, console);
    ASSERT_EQ(root.name, "animals");
    ASSERT_EQ(root.attributes.size(), 2u);
    // The attribute z comes before a in the file, so a reader that sorted them would fail here.
    EXPECT_EQ(root.attributes[0].first, "z");
    EXPECT_EQ(root.attributes[1].first, "a");
    // Three animals and a comment stand in the root, so comments are not counted as children.
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(*root.children[0].attribute("name"), "Cow");
    EXPECT_EQ(*root.children[0].attribute("sounds"), "2");
    EXPECT_EQ(root.children[0].text, "moo <3");
    EXPECT_EQ(root.children[1].text, "oink & grunt");
    EXPECT_EQ(*root.children[2].attribute("name"), "Hen");
    // A missing attribute is a null pointer, so code that is not sure of an attribute must test it
    // before reading through it.
    EXPECT_EQ(root.children[2].attribute("sounds"), nullptr);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(Readers, PlistPairsInFileOrderWithRepeatsKept) {
    std::string path = write("data.plist",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
                             "<plist version=\"1.0\"><dict>\n"
                             "  <key>2</key><string>B</string>\n"
                             "  <key>1</key><string>A</string>\n"
                             "  <key>count</key><integer>3</integer>\n"
                             "  <key>Arabic</key><string>العربية</string>\n"
                             "  <key>2</key><string>b</string>\n"
                             "  <key>empty</key><string/>\n"
                             "</dict></plist>\n");
    engine::PlistPairs pairs = engine::plist::load(path, console);
    // Pairs stay in file order and the repeated key 2 appears twice, which a map could not hold.
    // The integer value is left out together with its key, while the empty string element is kept.
    const engine::PlistPairs expected = {{"2", "B"}, {"1", "A"}, {"Arabic", "العربية"}, {"2", "b"}, {"empty", ""}};
    EXPECT_EQ(pairs, expected);
    EXPECT_TRUE(console.lines().empty());

    // The second argument is a name for messages; the content comes from the first, so no such
    // file is needed.
    EXPECT_TRUE(engine::plist::parse("<plist><dict/></plist>", "empty.plist", console).empty());
    EXPECT_TRUE(console.lines().empty()) << "an empty dict is not a fault";
}

TEST_F(Readers, JsonDecodes) {
    std::string path = write("facts.json", R"({"Cow": [{"type": "text", "value": "moo"}], "n": 3})");
    nlohmann::json j = engine::json::load(path, console);
    EXPECT_EQ(j["Cow"][0]["value"], "moo");
    EXPECT_EQ(j["n"], 3);
    EXPECT_TRUE(console.lines().empty());
}

enum class Reader { Xml, Plist, Json };

struct BadCase {
    Reader reader;
    const char* what;
    std::string content;
    bool missing = false;  // no file at all
};

TEST_F(Readers, MissingOrMalformedGivesMessageNamingFileAndEmptyResult) {
    // JSON that opens 2000 arrays and closes none, which must end in an ordinary error however
    // deep the nesting goes.
    const std::string deep(2000, '[');
    std::string deepXml;
    // These 1000 levels are all closed again, so the text is well formed and its depth alone is
    // the reason to refuse it.
    for (int i = 0; i < 1000; ++i) deepXml += "<a>";
    for (int i = 0; i < 1000; ++i) deepXml += "</a>";
    // The binary row gives its length because the content begins with a zero byte, which would
    // otherwise end the string before it started.
    const BadCase cases[] = {
        {Reader::Xml, "missing", "", true},
        {Reader::Xml, "empty file", ""},
        {Reader::Xml, "unclosed element", "<root><a></root>"},
        {Reader::Xml, "text only", "just words"},
        {Reader::Xml, "bad attribute", "<root a=1/>"},
        {Reader::Xml, "nested too deep", deepXml},
        {Reader::Xml, "binary", std::string("\x00\xff\xfe<", 4)},
        {Reader::Plist, "missing", "", true},
        {Reader::Plist, "malformed", "<plist><dict><key>a</key><string>b</dict></plist>"},
        {Reader::Plist, "no dict", "<plist><array/></plist>"},
        {Reader::Plist, "not xml", "{\"a\": \"b\"}"},
        {Reader::Json, "missing", "", true},
        {Reader::Json, "empty file", ""},
        {Reader::Json, "truncated", "{\"a\": [1, 2"},
        {Reader::Json, "trailing comma", "{\"a\": 1,}"},
        {Reader::Json, "bad utf-8", "\"\xc3\x28\""},
        {Reader::Json, "unbalanced deep", deep},
        {Reader::Json, "garbage after", "{} x"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const char* kind = c.reader == Reader::Xml ? "xml" : c.reader == Reader::Plist ? "plist" : "json";
        SCOPED_TRACE(std::string(kind) + ": " + c.what);
        // The running number gives each case a file of its own, so a "missing" case cannot find
        // one left by an earlier row.
        std::string path = (dir / ("case" + std::to_string(n++) + "." + kind)).string();
        if (!c.missing) write(fs::path(path).filename().string(), c.content);
        console.clear();
        bool empty = false;
        switch (c.reader) {
        case Reader::Xml: empty = engine::xml::load(path, console).empty(); break;
        case Reader::Plist: empty = engine::plist::load(path, console).empty(); break;
        // A failed JSON load is a null value, so it is tested with is_null, where the other two
        // readers return something empty.
        case Reader::Json: empty = engine::json::load(path, console).is_null(); break;
        }
        EXPECT_TRUE(empty);
        // Exactly one line is wanted, neither silence nor a string of follow-up errors. ASSERT
        // keeps the lines below from reading an entry that is not there.
        ASSERT_EQ(console.lines().size(), 1u);
        EXPECT_NE(console.lines()[0].find(path), std::string::npos) << console.lines()[0];
        if (c.missing) EXPECT_NE(console.lines()[0].find("not found"), std::string::npos) << console.lines()[0];
    }
}

} // namespace

TEST_F(Readers, FilesThatAreNotFilesAreRefusedWithoutHangingOrFillingMemory) {
    using engine::data::FileKind;
    for (FileKind kind : {FileKind::Data, FileKind::Picture, FileKind::Sound}) {
        const std::uint64_t cap = engine::data::maxBytes(kind);
        SCOPED_TRACE(cap);
        // The folder is named after the cap, so the kinds must have different caps. With two
        // alike, making the link a second time would throw.
        const fs::path folder = dir / std::to_string(cap);
        // One byte over the cap is the smallest size that must be refused.
        NotFiles files(folder, ".xml", cap + 1);
        const struct {
            fs::path path;
            const char* why;
        } cases[] = {
            {files.pipe, "is not a regular file"},
            {files.zero, "is not a regular file"},
            {files.huge, "more than the"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.filename().string());
            std::optional<std::string> got;
            std::string error;
            // Opening a pipe without a writer, or reading /dev/zero to its end, would not come
            // back. A reader must therefore look at the type of file before it reads, and
            // comesBack turns a hang into a failed check.
            ASSERT_TRUE(comesBack(files.pipe, [&] { got = engine::data::readFile(c.path.string(), error, kind); }));
            EXPECT_FALSE(got);
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
        // Up to the cap is a file like any other.
        fs::resize_file(files.huge, cap);
        std::string error;
        // The file has been cut back by one byte to exactly the cap and must now be read whole. A
        // refusal would give size 0 and print the reason.
        EXPECT_EQ(engine::data::readFile(files.huge.string(), error, kind).value_or("").size(), cap) << error;
    }
    // A file's size is found as readFile finds the file, reading nothing.
    NotFiles sized(dir / "sized", ".jpg", 12345);
    std::optional<std::uint64_t> pipe, zero, huge, none;
    std::string why;
    // All four calls share one error string. The missing file is asked for last, so the string
    // checked below is the message from that call.
    ASSERT_TRUE(comesBack(sized.pipe, [&] {
        pipe = engine::data::regularFileSize(sized.pipe.string(), why);
        zero = engine::data::regularFileSize(sized.zero.string(), why);
        huge = engine::data::regularFileSize(sized.huge.string(), why);
        none = engine::data::regularFileSize((dir / "sized" / "none.jpg").string(), why);
    }));
    EXPECT_FALSE(pipe);
    EXPECT_FALSE(zero);
    // The size is the true one from the file's entry, although the file is sparse and holds no
    // written data.
    EXPECT_EQ(huge, 12345u);
    EXPECT_FALSE(none);
    EXPECT_EQ(why, "file not found");
    // The readers say which file and why.
    NotFiles files(dir / "readers", ".xml", 1);
    ASSERT_TRUE(comesBack(files.pipe, [&] { EXPECT_TRUE(engine::xml::load(files.pipe.string(), console).empty()); }));
    // The full message has three parts: the path, what the reader was trying to do, and the reason
    // given by the file access below it.
    EXPECT_TRUE(console.contains(files.pipe.string() + ": cannot read XML: is not a regular file"));
}

TEST_F(Readers, RecordKeepsEveryPathAskedForUnderTheRootOnce) {
    const std::string root = (dir / "tree").string();
    fs::create_directories(dir / "tree" / "Assets");
    write("tree/Assets/a.xml", "<a/>");
    write("outside.xml", "<b/>");
    std::string why;
    engine::data::readFile(root + "/Assets/a.xml", why);  // before the record starts: not kept
    // The trailing slash is not part of how root is spelt elsewhere, and paths must be matched and
    // shortened the same with or without it.
    engine::data::recordRequests(root + "/");
    engine::data::readFile(root + "/Assets/a.xml", why);
    engine::data::readFile(root + "/./Assets/../Assets/a.xml", why);  // the same file, spelt apart
    engine::data::readFile(root + "/Assets/gone.mp3", why, engine::data::FileKind::Sound);  // asked, missing
    engine::data::regularFileSize(root + "/Assets/photo.jpg", why);
    engine::data::readFile((dir / "outside.xml").string(), why);
    engine::data::readFile(root + "-other/Assets/a.xml", why);  // a sibling folder whose name begins alike
    // Paths are kept relative to the root. The two spellings of a.xml give one entry, and a failed
    // read or a mere size query counts as a request too. The file outside and the one in
    // "tree-other" are left out, so matching the beginning of the text is not enough.
    EXPECT_EQ(engine::data::recordedRequests(),
              (std::vector<std::string>{"Assets/a.xml", "Assets/gone.mp3", "Assets/photo.jpg"}));
    // The record lives in engine::data and not in the fixture, so it has to be stopped here or
    // later tests would add to it. Stopping also empties it, so the list must be read first.
    engine::data::stopRecording();
    engine::data::readFile(root + "/Assets/a.xml", why);
    EXPECT_TRUE(engine::data::recordedRequests().empty());
}
