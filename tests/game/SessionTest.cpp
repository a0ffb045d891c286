/*
 * Races scene 2 on autoplay through RunToEnd(400), then takes the finish from the session's own
 * report, dumping it on a mismatch.
 */
#include <gtest/gtest.h>

#include "scenes/GameSession.h"

namespace qv {
namespace {

TEST(GameSession, AutoplayRaceRunsToTheFinishScreen) {
    GameSession session({.autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(session.Load(2));
    ASSERT_TRUE(session.RunToEnd(400));
    const nlohmann::json report = session.Report();
    EXPECT_TRUE(report["finished"].get<bool>()) << report.dump();
}

}  // namespace
}  // namespace qv
