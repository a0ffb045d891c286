/*
 * Checks how play scripts are read, without running one. PlayScript::Parse gives either the whole
 * script or nothing, with its reasons in the caller's error list. Two tables of one-line scripts
 * cover the grammar: one compares the parsed fields, the other expects a single message that
 * begins with the line number. The remaining tests cover what one line cannot show, such as
 * numbering across comments, several errors at once and a file that cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "engine/app/PlayScript.h"

namespace qv::test {
namespace {

// Fields that a case does not name keep the defaults of PlayLine, and the test compares those as
// well, so a verb that fills in a field it has no use for fails its case.
struct GoodLine {
    const char* name;
    const char* source;
    PlayLine reads;  // number and source are filled in by the test
};

void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.name; }

class PlayScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(PlayScriptGoodLine, ReadsAsMeant) {
    const GoodLine& c = GetParam();
    std::vector<std::string> errors;
    const std::optional<PlayScript> script = PlayScript::Parse(c.source, errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors[0]);
    // Must stop the test when it fails, since the first line is read right after.
    ASSERT_EQ(script->lines.size(), 1u);
    const PlayLine& got = script->lines[0];
    const PlayLine& want = c.reads;
    EXPECT_EQ(got.number, 1);
    EXPECT_EQ(got.verb, want.verb);
    EXPECT_EQ(got.path, want.path);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.sceneIndex, want.sceneIndex);
    EXPECT_EQ(got.key, want.key);
    EXPECT_EQ(got.from, want.from);
    EXPECT_EQ(got.to, want.to);
    EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.frames, want.frames);
    EXPECT_DOUBLE_EQ(got.hours, want.hours);
}

using V = PlayVerb;
// Text after the path in expect-text runs to the end of the line with the blanks around it cut
// off; quotes keep them, so " 1,234 " stays padded. A scene name needs no quotes for its space. A
// scene given by number fills both the path, as "26", and the index. With no time given, until
// waits 10 s and until-finish 600 s.
INSTANTIATE_TEST_SUITE_P(Lines, PlayScriptGoodLine, ::testing::Values(
    GoodLine{"Wait", "wait 2.5", {.verb = V::Wait, .seconds = 2.5}},
    GoodLine{"WaitNothing", "wait 0", {.verb = V::Wait}},
    GoodLine{"Frames", "frames 120", {.verb = V::Frames, .frames = 120}},
    GoodLine{"Click", "click Menu/Race2", {.verb = V::Click, .path = "Menu/Race2"}},
    GoodLine{"ClickQuotedPath", R"(click "Menu/Volume/Fill Area")", {.verb = V::Click, .path = "Menu/Volume/Fill Area"}},
    GoodLine{"QuoteAndBackslashInside", R"(click "a\"b\\c")", {.verb = V::Click, .path = R"(a"b\c)"}},
    GoodLine{"Tap", "tap 640 360", {.verb = V::Tap, .from = {640, 360}}},
    GoodLine{"Drag", "drag 100 600 400 600.5 0.5",
             {.verb = V::Drag, .from = {100, 600}, .to = {400, 600.5f}, .seconds = 0.5}},
    GoodLine{"KeyAnyCase", "key escape", {.verb = V::Key, .key = KeyCode::Escape}},
    GoodLine{"KeyBackIsEscape", "key Back", {.verb = V::Key, .key = KeyCode::Escape}},
    GoodLine{"KeyDigit", "key 3", {.verb = V::Key, .key = KeyCode::Alpha3}},
    GoodLine{"Hold", "hold Space 1.5", {.verb = V::Hold, .key = KeyCode::Space, .seconds = 1.5}},
    GoodLine{"UntilWithDefault", "until Menu/Home", {.verb = V::Until, .path = "Menu/Home", .seconds = 10}},
    GoodLine{"UntilWithTimeout", "until Menu/Home 3", {.verb = V::Until, .path = "Menu/Home", .seconds = 3}},
    GoodLine{"UntilFinish", "until-finish", {.verb = V::UntilFinish, .seconds = 600}},
    GoodLine{"Expect", "expect Menu/Race2", {.verb = V::Expect, .path = "Menu/Race2"}},
    GoodLine{"ExpectTextRestOfLine", "expect-text Top/Level   LEVEL 5 ", {.verb = V::ExpectText, .path = "Top/Level", .text = "LEVEL 5"}},
    GoodLine{"ExpectTextQuoted", R"(expect-text Top/Coins " 1,234 ")", {.verb = V::ExpectText, .path = "Top/Coins", .text = " 1,234 "}},
    GoodLine{"ExpectTextEmpty", R"(expect-text Top/Coins "")", {.verb = V::ExpectText, .path = "Top/Coins"}},
    GoodLine{"ExpectSceneIndex", "expect-scene 26", {.verb = V::ExpectScene, .path = "26", .sceneIndex = 26}},
    GoodLine{"ExpectSceneName", "expect-scene Green Valley", {.verb = V::ExpectScene, .path = "Green Valley"}},
    GoodLine{"Shot", "shot out/home.png", {.verb = V::Shot, .path = "out/home.png"}},
    GoodLine{"ClockForward", "clock +24", {.verb = V::Clock, .hours = 24}},
    GoodLine{"ClockBack", "clock -1.5", {.verb = V::Clock, .hours = -1.5}},
    GoodLine{"BlanksAround", " \t frames 1 \r", {.verb = V::Frames, .frames = 1}}));

// `says` is a piece of the message, so the rest of the wording is free to change.
struct BadLine {
    const char* name;
    const char* source;
    const char* says;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class PlayScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptBadLine, IsRefusedWithAReason) {
    const BadLine& c = GetParam();
    std::vector<std::string> errors;
    EXPECT_FALSE(PlayScript::Parse(c.source, errors));
    // One bad line gives exactly one message, so parsing a line stops at its first mistake.
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 can match only at the very start, which makes this a starts-with
    // check.
    EXPECT_EQ(errors[0].rfind("line 1: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
}

// These cases mark the edges of the good ones above. Verbs must match in case although key names
// need not. Zero seconds are fine for wait but not as a timeout, which has to be more than 0.
// clock needs exactly one sign: +24 is read, while 24 and +-3 are refused. The limit of 100 years
// is about 876,600 hours, far below 1e12.
INSTANTIATE_TEST_SUITE_P(Lines, PlayScriptBadLine, ::testing::Values(
    BadLine{"UnknownVerb", "jump 3", "'jump' is not something"},
    BadLine{"VerbCaseMatters", "Wait 1", "'Wait' is not something"},
    BadLine{"WaitWithoutSeconds", "wait", "SECONDS is missing (wait SECONDS)"},
    BadLine{"WaitNotANumber", "wait soon", "must be a number, not 'soon'"},
    BadLine{"WaitForever", "wait inf", "must be a number"},
    BadLine{"WaitBackwards", "wait -1", "0 or more"},
    BadLine{"WaitTwice", "wait 1 2", "more than it takes"},
    BadLine{"FramesFraction", "frames 1.5", "whole number"},
    BadLine{"FramesNegative", "frames -2", "whole number"},
    BadLine{"ClickNothing", "click", "PATH is missing"},
    BadLine{"ClickEmptyPath", R"(click "")", "PATH is empty"},
    BadLine{"ClickTwoWidgets", "click Menu/A Menu/B", "more than it takes"},
    BadLine{"QuoteLeftOpen", R"(click "Menu/Fill Area)", "quote is left open"},
    BadLine{"TapOneNumber", "tap 10", "Y is missing"},
    BadLine{"TapOffTheLeft", "tap -5 10", "0 or more"},
    BadLine{"DragWithoutSeconds", "drag 1 2 3 4", "SECONDS is missing"},
    BadLine{"UnknownKey", "key Hyper", "there is no key 'Hyper'"},
    BadLine{"HoldWithoutSeconds", "hold Space", "SECONDS is missing"},
    BadLine{"UntilNoTime", "until Menu/Home 0", "TIMEOUT must be more than 0"},
    BadLine{"UntilFinishBadTime", "until-finish later", "must be a number"},
    BadLine{"ExpectTextWithoutText", "expect-text Top/Coins", "TEXT is missing"},
    BadLine{"ExpectSceneNothing", "expect-scene", "NAME or INDEX is missing"},
    BadLine{"ShotNowhere", "shot", "FILE is missing"},
    BadLine{"ClockWithoutSign", "clock 24", "signed number"},
    BadLine{"ClockPlusMinus", "clock +-3", "signed number"},
    BadLine{"ClockPastTheCalendar", "clock +1e12", "at most 100 years"}));

// Comments and blank lines are left out but counted, so messages name the line as the file has
// it, and every bad line is told at once.
TEST(PlayScript, KeepsLineNumbersAndTellsEveryBadLine) {
    // Seven lines, of which the first, second and fourth hold nothing to run. The third and fifth
    // are good, yet the two bad ones at the end are enough for no script to be returned.
    const char* text =
        "# a newcomer's first minute\n"
        "\n"
        "expect-scene 0\n"
        "   # an indented comment\n"
        "click Menu/Race2\n"
        "wait\n"
        "frames ten\n";
    std::vector<std::string> errors;
    EXPECT_FALSE(PlayScript::Parse(text, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("line 6: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("line 7: ", 0), 0u) << errors[1];

    // Emptied so that the good script starts without the two messages from above.
    errors.clear();
    const std::optional<PlayScript> good = PlayScript::Parse("# only\nexpect-scene 0\n\nclick Menu/Race2\nshot a.png", errors);
    ASSERT_TRUE(good);
    ASSERT_EQ(good->lines.size(), 3u);
    EXPECT_EQ(good->lines[0].number, 2);
    EXPECT_EQ(good->lines[1].number, 4);
    EXPECT_EQ(good->lines[1].source, "click Menu/Race2");
    // The shot line is what makes the difference: the script of a single frames line below takes
    // no pictures.
    EXPECT_TRUE(good->takesPictures());
    EXPECT_FALSE(PlayScript::Parse("frames 1", errors)->takesPictures());
}

TEST(PlayScript, AFileThatCannotBeReadIsAnError) {
    // A missing file and a folder. The folder exists, and some systems even open it without an
    // error, so it is refused only if the reading itself is checked too.
    for (const std::string& file : {std::string("/nonexistent/journey.play"), std::filesystem::temp_directory_path().string()}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(PlayScript::Load(file, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot read the script " + file), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace qv::test
