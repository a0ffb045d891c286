#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameTestSupport.h"

namespace qv {
namespace {

// The game itself, run headless on a script in a folder of its own with a fresh player.
class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-play-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        std::filesystem::create_directory(dir / "player");
    }
    // A player who has left the tutorial by the back key, so the menu opens on home, where the
    // split-screen button starts a race through the loader.
    void ReturningPlayer() {
        ASSERT_EQ(Run("expect-scene Tutorial\nkey Escape\nuntil Menu/Screens/HomeGo\n"), 0) << err;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Writes the script and runs the game on it; the exit status, and what it printed, after.
    int Run(const std::string& script, const std::string& more = "") {
        std::ofstream(dir / "journey.play") << script;
        const std::string command = "cd " + dir.string() + " && " QV_GAME_BINARY " --headless --data-dir player" +
                                    " --play journey.play " + more + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        out = Read("out.txt");
        err = Read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::json ReadJson(const std::string& name) const { return nlohmann::json::parse(Read(name), nullptr, false); }

    std::filesystem::path dir;
    const int raceIndex = 26;
    const std::string raceName = "Split Screen";
    const std::string raceButton = "Menu/Screens/HomeGo/Buttons/SplitScreenButton";
    std::string out, err;
};

TEST_F(ScriptedRun, ClickingARaceLoadsItAndTheRunEndsWithTheScript) {
    ReturningPlayer();
    const std::string script = "# from home into a race, through the loader's two seconds\n"
                               "expect-scene 0\n"
                               "expect-text " + raceButton + " SPLIT SCREEN\n"
                               "click " + raceButton + "\n"
                               "wait 3\n"
                               "expect-scene " + std::to_string(raceIndex) + "\n"
                               "expect-scene " + raceName + "\n";
    ASSERT_EQ(Run(script, "--frames 100000 --report report.json"), 0) << err;
    EXPECT_NE(out.find("journey.play: every line held (6 lines, 182 frames)"), std::string::npos) << out;
    const nlohmann::json report = ReadJson("report.json");
    EXPECT_EQ(report["scene"], raceName);
    EXPECT_EQ(report["frames"], 183) << "the first frame, the click's two, three seconds of waiting; no more";
}

// The first line that does not hold ends the run with status 1, naming the line and what was
// there instead; the run's report and widget tree are still written.
TEST_F(ScriptedRun, AFailedLineExitsOneAndSaysWhatItFound) {
    ReturningPlayer();
    const std::string script = "click " + raceButton + "\nwait 3\nexpect-scene 0\nwait 5\n";
    ASSERT_EQ(Run(script, "--report report.json --ui-tree tree.json"), 1);
    const std::string told = "journey.play: line 3 did not hold: expect-scene 0\n  found: the scene is " +
                             std::to_string(raceIndex) + " \"" + raceName + "\"";
    EXPECT_NE(err.find(told), std::string::npos) << err;
    EXPECT_EQ(ReadJson("report.json")["frames"], 183) << "nothing ran after the failed line";
    EXPECT_TRUE(ReadJson("tree.json").contains("widgets"));
}

// Every bad line is told and the game never starts: no frame, no player's folder touched.
TEST_F(ScriptedRun, ABadScriptIsAUsageErrorFoundBeforeTheRun) {
    ASSERT_EQ(Run("click " + raceButton + "\nwait a while\nexpect-scene 0\nkey Hyper\n"), 2);
    EXPECT_NE(err.find("journey.play: line 2: SECONDS must be a number, not 'a'"), std::string::npos) << err;
    EXPECT_NE(err.find("journey.play: line 4: there is no key 'Hyper'"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "player"));
    EXPECT_EQ(Run("", "--play missing.play"), 2);
    EXPECT_NE(err.find("cannot read the script missing.play"), std::string::npos) << err;
}

// A script that runs past the run's frame limit fails at the line it was on.
TEST_F(ScriptedRun, TheRunsLimitCutsAScriptShort) {
    ASSERT_EQ(Run("frames 10\nexpect-scene 0\n", "--frames 5"), 1);
    EXPECT_NE(err.find("line 1 did not hold: frames 10\n  found: the run ended first: the run's limit"), std::string::npos) << err;
}

// --autoplay drives the car, but the script decides when the run ends: here a while after the
// finish screen, which it waits for itself.
TEST_F(ScriptedRun, AnAutoplayRunGoesOnUntilTheScriptEnds) {
    ReturningPlayer();
    const std::string script = "click " + raceButton + "\nuntil-finish 400\nframes 90\nexpect-scene " + raceName + "\n";
    ASSERT_EQ(Run(script, "--autoplay --seed 5 --report report.json"), 0) << err;
    const nlohmann::json report = ReadJson("report.json");
    EXPECT_EQ(report["finished"], true);
    EXPECT_GT(report["gameSeconds"].get<double>(), report["raceTime"].get<double>() + 1.5);
}

// The widget tree lists what the player sees, in picture coordinates: the title at the top,
// each race button shown and pressable with its label, inside the screen.
TEST_F(ScriptedRun, TheWidgetTreeDescribesTheScreen) {
    ReturningPlayer();
    ASSERT_EQ(Run("frames 1\n", "--size 1600x900 --ui-tree tree.json"), 0) << err;
    const nlohmann::json tree = ReadJson("tree.json");
    ASSERT_TRUE(tree.is_object()) << Read("tree.json");
    EXPECT_EQ(tree["screen"], (nlohmann::json{{"width", 1600}, {"height", 900}}));
    std::map<std::string, nlohmann::json> byPath;
    for (const nlohmann::json& w : tree["widgets"]) byPath[w["path"]] = w;
    ASSERT_TRUE(byPath.count("Menu/TopBar/CoinsText") && byPath.count(raceButton));
    EXPECT_LT(byPath["Menu/TopBar/CoinsText"]["rect"]["y"].get<double>(), 100);
    const nlohmann::json& button = byPath[raceButton];
    EXPECT_EQ(button["text"], "SPLIT SCREEN");
    EXPECT_EQ(button["shown"], true);
    EXPECT_EQ(button["interactable"], true);
    EXPECT_EQ(byPath[raceButton + "/Text"]["interactable"], false);
    const nlohmann::json& r = button["rect"];
    EXPECT_GT(r["width"].get<double>(), 0);
    EXPECT_GE(r["y"].get<double>(), 0);
    EXPECT_LE(r["x"].get<double>() + r["width"].get<double>(), 1600);
    EXPECT_LE(r["y"].get<double>() + r["height"].get<double>(), 900);
}

// A headless run draws for the pictures its script asks for, at the run's size.
TEST_F(ScriptedRun, AShotIsDrawnInAHeadlessRun) {
    ReturningPlayer();
    ASSERT_EQ(Run("shot menu.png\nclick " + raceButton + "\nwait 4\nshot race.png\n", "--size 640x360"), 0) << err;
    for (const char* name : {"menu.png", "race.png"}) {
        SCOPED_TRACE(name);
        const std::string png = Read(name);
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(be32(16), 640);
        EXPECT_EQ(be32(20), 360);
    }
}

// A drag on the race screen steers the player's car, with the mouse and with a finger.
TEST(ScriptedSession, ADragOnTheRaceScreenSteersTheCar) {
    const std::optional<SceneListing> race = gametest::FirstRace(false);
    ASSERT_TRUE(race);
    for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Phone}) {
        SCOPED_TRACE(Platform::Name(kind));
        GameSession session({.platform = kind});
        ASSERT_TRUE(session.ok()) << session.error();
        ASSERT_TRUE(session.Load(race->index));
        CarController* car = gametest::LaunchedPlayer(session);
        ASSERT_TRUE(car);
        const float before = car->container->localPosition.x;
        const PlayOutcome outcome = session.Play("drag 300 500 900 500 0.4\nframes 10");
        ASSERT_TRUE(outcome.held()) << outcome.message;
        EXPECT_GT(std::abs(car->container->localPosition.x - before), 1.0f);
    }
    EXPECT_EQ(Platform::kind(), Platform::builtFor) << "the session puts the platform back";
}

}  // namespace
}  // namespace qv
