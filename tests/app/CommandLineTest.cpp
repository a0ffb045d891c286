/*
 * Hands argument lists straight to ParseCommandLine and checks both ways it can end: a filled set
 * of options, or an empty result with the reason in `error`. One test reads back what a long valid
 * list set. The other walks a table of bad lists and looks for a piece of the reason, so the words
 * around that piece may change freely.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace qv::test {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // --seconds is left out because it cannot stand beside --frames: the table below expects that
    // pair to be refused.
    const auto cl = ParseCommandLine({"--headless", "--data-dir", "/tmp/p", "--scene", "Green Valley", "--autoplay",
                                      "--seed", "42", "--fixed-dt", "0.02", "--frames", "600", "--screenshot",
                                      "a.png", "--report", "r.json", "--size", "800x600", "--platform", "phone",
                                      "--play", "j.play", "--ui-tree", "t.json"},
                                     error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->dataDir, "/tmp/p");
    EXPECT_EQ(cl->scene, "Green Valley");
    EXPECT_TRUE(cl->autoplay);
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_DOUBLE_EQ(cl->fixedDt, 0.02);
    EXPECT_EQ(cl->frames, 600);
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_EQ(cl->report, "r.json");
    EXPECT_EQ(cl->width, 800);
    EXPECT_EQ(cl->height, 600);
    EXPECT_EQ(cl->platform, PlatformKind::Phone);
    EXPECT_EQ(cl->play, "j.play");
    EXPECT_EQ(cl->uiTree, "t.json");
    // An empty list is a valid one, so the result can be read at once.
    EXPECT_FALSE(ParseCommandLine({}, error)->platform) << "the machine's own unless asked";
}

TEST(CommandLine, RefusesMistakesWithAReason) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "unknown argument"},
        {{"--seed"}, "needs a value"},
        {{"--seed", "-3"}, "bad value"},
        {{"--frames", "ten"}, "bad value"},
        {{"--fixed-dt", "0"}, "bad value"},
        {{"--frames", "10", "--seconds", "2"}, "not both"},
        {{"--size", "12x12"}, "bad value"},
        {{"--size", "100000x100000"}, "bad value"},
        {{"--platform", "tablet"}, "bad value"},
        {{"--play"}, "needs a value"},
        // A run that could never end.
        {{"--seconds", "inf"}, "bad value"},
        {{"--seconds", "nan"}, "bad value"},
        {{"--seconds", "1e300"}, "bad value"},
        {{"--fixed-dt", "1e-300"}, "bad value"},
        {{"--fixed-dt", "-inf"}, "bad value"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qv::test
