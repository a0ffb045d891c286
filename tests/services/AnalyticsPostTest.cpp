/*
 * Runs the whole game against a loopback receiver and compares the form posts that arrive with the
 * fields expected for each event. A test makes a session, changes the clock or the config if it
 * needs to, and only then launches, because loading scene 0 already logs an event. Events() then
 * steps frames until the posts are in, and Find() picks them out by event name. The sessions of
 * one test share the fixture's save folder, so a second launch meets the record the first one
 * left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../state/TempDir.h"
#include "AnalyticsTestSupport.h"
#include "LoopbackReceiver.h"
#include "engine/core/Log.h"
#include "engine/platform/ClockTicks.h"
#include "engine/platform/PlayerPrefs.h"
#include "scenes/GameSession.h"
#include "services/AnalyticsSaveManager.h"
#include "services/CustomAnalytics.h"
#include "state/AnalyticsSaveState.h"
#include "state/GameConfig.h"

namespace qv::test {
namespace {

// Launches of the whole game, headless, posting to a receiver on 127.0.0.1 that the test owns.
class AnalyticsPosts : public ::testing::Test {
protected:
    // Quiet is a setting of the whole process, so the destructor has to undo it for the tests that
    // follow.
    AnalyticsPosts() { Log::SetQuiet(true); }
    ~AnalyticsPosts() override { Log::SetQuiet(false); }

    // Each session of a test gets the same receiver and the same user folder. The check is an
    // EXPECT because an ASSERT can't be used in a function that returns a value.
    std::unique_ptr<GameSession> Session() {
        GameSessionOptions options;
        options.analyticsHost = receiver.url();
        options.userDir = dir.path().string();
        auto session = std::make_unique<GameSession>(options);
        EXPECT_TRUE(session->ok()) << session->error();
        return session;
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
    void Launch(GameSession& session) {
        ASSERT_TRUE(session.Load(0));
        session.Frames(2);
    }
    // The posts to the event path so far, in the order they arrived.
    std::vector<FormFields> Received() const {
        std::vector<FormFields> events;
        // The bodies are read before the paths on purpose. The receiver appends both under one
        // lock, so a post landing between these two calls can only make paths the longer list, and
        // paths[i] exists for each i below bodies.size().
        const auto bodies = receiver.bodies();
        const auto paths = receiver.paths();
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (paths[i] == CustomAnalytics::eventPath) events.push_back(DecodeForm(bodies[i]));
        }
        return events;
    }
    // Posts arrive in the order their transfers end, not the order they were logged: this steps
    // frames until the receiver holds a post of every name, or a few seconds passed.
    std::vector<FormFields> Events(GameSession& session, const std::vector<std::string>& names) {
        // 2000 rounds of 2 ms give the receiver's thread at least four seconds of real time. When
        // they run out, the posts so far are returned without an error, so callers must still
        // check for the names they need.
        for (int i = 0; i < 2000 && !HasAll(Received(), names); ++i) {
            session.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Received();
    }
    // The event name is taken from the last field, which is where Expected() puts it too. The
    // result points into the vector passed in and is null when nothing matches, so keep that
    // vector alive while using it.
    static const FormFields* Find(const std::vector<FormFields>& events, const std::string& name) {
        for (const FormFields& f : events) {
            if (!f.empty() && f.back().second == name) return &f;
        }
        return nullptr;
    }
    static bool HasAll(const std::vector<FormFields>& events, const std::vector<std::string>& names) {
        return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return Find(events, n); });
    }
    static FormFields Expected(const std::string& id, const std::string& event) {
        // Order counts, since the comparison is between vectors of pairs. The player's id is
        // expected twice, as the id and as the username.
        return {{"_tablename", "Quorvane"}, {"_tablename2", "QuorvanePlayers"}, {"_playerid", id}, {"_username", id},
                {"_event", event}};
    }
    // Reads the running game's state through the static instance, so it needs a launched session.
    // Copy out what must outlast that session, as the first test does with playerId.
    static const analytics::SaveState& Record() { return *analytics::SaveManager::instance->state; }

    LoopbackReceiver receiver;
    TempDir dir;
};

TEST_F(AnalyticsPosts, ANewPlayerThenTheSamePlayerThirtyHoursLater) {
    std::string playerId;
    {
        // The inner block ends the first session before the second is made; only the save folder
        // and the copied id carry over.
        auto session = Session();
        Launch(*session);
        const auto events = Events(*session, {"Android_New_User"});
        playerId = Record().playerId;
        ASSERT_EQ(playerId.size(), 12u);
        EXPECT_EQ(playerId.find_first_not_of(CustomAnalytics::playerIdAlphabet), std::string::npos) << playerId;
        const FormFields* newUser = Find(events, "Android_New_User");
        ASSERT_TRUE(newUser);
        EXPECT_EQ(*newUser, Expected(playerId, "Android_New_User"));
        EXPECT_FALSE(Find(events, "Android_Old_User"));
        EXPECT_FALSE(Record().newUser);
        EXPECT_EQ(Record().appOpen, 1);
    }
    auto session = Session();
    // Moved after the session is made and before the scene loads, so the launch itself happens 30
    // hours on. That is past one day (24 hours) but short of seven (168 hours), hence D1 set and
    // D7 and D30 not.
    ClockTicks::MoveBy(30 * ClockTicks::perHour);
    Launch(*session);
    const auto events = Events(*session, {"Android_Old_User"});
    ASSERT_TRUE(Find(events, "Android_Old_User"));
    EXPECT_EQ(*Find(events, "Android_Old_User"), Expected(playerId, "Android_Old_User"));
    EXPECT_EQ(Record().playerId, playerId);
    EXPECT_TRUE(Record().D1);
    EXPECT_FALSE(Record().D7);
    EXPECT_FALSE(Record().D30);
    EXPECT_EQ(Record().appOpen, 2);
}

TEST_F(AnalyticsPosts, EveryEventOfTheGameArrivesWithItsFiveFields) {
    static const char* const names[] = {
        "Android New User", "Android Old User", "T2", "T5", "T10", "T30", "Home Screen", "Free Ad Screen", "Free Car Ad",
        "Show Car", "Split Screen", "Seasons Screen", "Season Levs Screen", "Car Hunt Screen", "Race Level",
        "Race Car Hunt", "Race Finish", "Race Level First", "Race Level Second", "Race Level Third", "Race Level Lost",
        "Coins Multiplier Ad", "Tutorial Skip", "Tutorial Complete", "Garage Screen", "Customize Car Screen",
        "Paint Car Screen", "Modify Car Screen", "Settings Screen", "Change Quality", "Quality L", "Quality M",
        "Quality H", "Quality HD", "Quality UHD", "Follow Instagram", "Follow Youtube", "Share"};
    auto session = Session();
    Launch(*session);
    std::vector<std::string> wires;
    // Spread over frames, as the game logs them. A session's frames run faster than the receiver
    // answers on a busy machine, so each event waits until the in-flight bound is not met.
    HttpPoster& poster = CustomAnalytics::instance->poster();
    for (const char* name : names) {
        // Waits while one more post would reach the bound: with a bound of 32, it steps frames as
        // long as 31 or more are open. A post over the bound could be dropped, and its name would
        // then never arrive.
        for (int i = 0; i < 2000 && poster.inFlight() + 1 >= poster.options().maxInFlight; ++i) {
            session->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        CustomAnalytics::instance->LogEvent(name);
        // Events are logged with spaces but arrive with underscores, so the wire form is what gets
        // searched for below.
        wires.push_back(CustomAnalytics::WireName(name));
        session->Frames(1);
    }
    const auto events = Events(*session, wires);
    const std::string id = Record().playerId;
    for (const std::string& wire : wires) {
        const FormFields* got = Find(events, wire);
        ASSERT_TRUE(got) << wire;
        EXPECT_EQ(*got, Expected(id, wire));
    }
    EXPECT_EQ(CustomAnalytics::WireName("Race Level Lost"), "Race_Level_Lost");
}

TEST_F(AnalyticsPosts, TurnedOffSendsNothingAndStillKeepsTheRecord) {
    auto session = Session();
    // A changed copy of the current config is applied before the launch, so that the launch's own
    // event is held back as well as the one logged by hand.
    GameConfig off = *GameConfig::current();
    off.analyticsEnabled = "false";
    GameConfig::Apply(off);
    Launch(*session);
    CustomAnalytics::instance->LogEvent("Home Screen");
    session->Frames(30);
    // The receiver works in real time while frames run faster, so a stray post gets 100 ms to
    // arrive before the check. The check reads bodies() directly, so a post to any path would fail
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    session->Frames(5);
    EXPECT_TRUE(receiver.bodies().empty());
    EXPECT_TRUE(PlayerPrefs::HasKey(analytics::SaveState::storeKey));
    EXPECT_EQ(Record().appOpen, 1);
}

}  // namespace
}  // namespace qv::test
