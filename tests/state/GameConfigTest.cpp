/*
 * Checks how a game configuration is read from JSON, overridden by environment variables, checked
 * field by field and applied. LoadWith writes a document to a file in the test's own temporary
 * folder and loads it, with a map standing in for the process environment, so the machine's own
 * variables play no part. Tests that change a value start from the shipped document and alter one
 * thing. A refused load is judged by its error text, which has to name the field or file at fault.
 * Applying a configuration sets process-wide state that outlives the test.
 */
#include <fstream>
#include <map>
#include <ostream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "state/GameConfig.h"
#include "state/SaveHelper.h"

namespace qv::test {
namespace {

using Environment = std::map<std::string, std::string>;

// The returned function holds its own copy of the map, so it stays usable after a temporary map
// passed in is gone. A name that is absent gives nullopt, which is not the same as a variable set
// to empty text.
GameConfig::Environment Lookup(const Environment& values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

// Parses the file anew on each call, so a test may change its document without touching another's.
// A file that cannot be parsed throws, which fails the calling test.
nlohmann::json Shipped() {
    std::ifstream in(QV_CONFIG_FILE);
    return nlohmann::json::parse(in);
}

class GameConfigTest : public ::testing::Test {
protected:
    std::optional<GameConfig> LoadWith(const nlohmann::json& document, const Environment& env, std::string& error) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // Load opens the file. Opening truncates, so repeated calls in one test leave nothing of
        // the earlier document.
        std::ofstream(file_) << document.dump();
        return GameConfig::Load(file_, &error, Lookup(env));
    }

    TempDir dir_;
    // Must stay below dir_, because members are initialised in declaration order and this path is
    // built from it.
    std::filesystem::path file_ = dir_.path() / "config.json";
};

TEST_F(GameConfigTest, ShippedFileHasEveryValueAndAppliesThePassphrase) {
    std::string error;
    const auto config = GameConfig::Load(QV_CONFIG_FILE, &error, Lookup({}));
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->savePassphrase.size(), 125u);
    EXPECT_EQ(config->savePassphrase.find(' '), std::string::npos);
    EXPECT_EQ(config->primaryAndroidGameId.size(), 7u);
    // Apply writes statics that stay set after this test. Tests that encipher therefore set a
    // passphrase of their own instead of relying on what they find.
    GameConfig::Apply(*config);
    EXPECT_EQ(SaveHelper::hash, config->savePassphrase);
    ASSERT_TRUE(GameConfig::current());
    EXPECT_EQ(GameConfig::current()->feedbackMail, config->feedbackMail);
}

TEST_F(GameConfigTest, EnvironmentVariablesOverrideTheFile) {
    std::string error;
    // Has to be 125 characters long, since the override passes the same checks as the file's value
    // and 124 characters are refused.
    const std::string passphrase(125, 'Q');
    const auto config = LoadWith(Shipped(), {{"QV_SAVE_PASSPHRASE", passphrase},
                                             {"QV_ANALYTICS_HOST", "http://localhost:8080"},
                                             {"QV_ADVERTS_SECONDARY_INTERSTITIAL_IOS_ID", "unit-9"}},
                                 error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->savePassphrase, passphrase);
    EXPECT_EQ(config->analyticsHost, "http://localhost:8080");
    EXPECT_EQ(config->secondaryInterstitialIosId, "unit-9");
    // The name is the prefix QV_, then the dotted path in capitals, with an underscore for the dot
    // and one before each inner capital: feedbackMail becomes FEEDBACK_MAIL.
    EXPECT_EQ(GameConfig::EnvironmentName("links.feedbackMail"), "QV_LINKS_FEEDBACK_MAIL");
}

TEST_F(GameConfigTest, AMissingOrIllFormedValueIsNamedWithItsFile) {
    // Each row spoils one field of an otherwise good document. The third passphrase has the right
    // length, 62 + 1 + 62 = 125, so only its space can be the reason for refusal.
    const struct {
        const char* path;
        nlohmann::json value;  // null removes the field
    } cases[] = {
        {"/save/passphrase", nullptr},
        {"/save/passphrase", std::string(124, 'x')},
        {"/save/passphrase", std::string(62, 'x') + " " + std::string(62, 'x')},
        {"/adverts/primary/androidGameId", "12345"},
        {"/adverts/secondary/rewardIosId", 42},
        {"/analytics/host", "https://host/with/path"},
        {"/analytics/sdkHost", nullptr},
        {"/analytics/enabled", "yes"},
        {"/links/playStore", "not a link"},
        {"/links/feedbackMail", "nobody"},
        {"/menu/homeStyle", "classic"},
    };
    for (const auto& c : cases) {
        nlohmann::json document = Shipped();
        const nlohmann::json::json_pointer pointer(c.path);
        if (c.value.is_null()) {
            // Erasing needs the enclosing object: for /save/passphrase the parent is /save and the
            // key is passphrase. Assigning null would leave the field present.
            document[pointer.parent_pointer()].erase(pointer.back());
        } else {
            document[pointer] = c.value;
        }
        std::string error;
        EXPECT_FALSE(LoadWith(document, {}, error)) << c.path;
        // Turns the pointer into the form errors use: /analytics/host loses its first slash and
        // becomes analytics.host.
        std::string dotted = std::string(c.path).substr(1);
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        EXPECT_NE(error.find("field " + dotted), std::string::npos) << error;
        EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
        // The message must not repeat the refused text, which for the passphrase rows would put a
        // secret into it. Removed fields and the number 42 have no text to look for.
        if (c.value.is_string()) {
            EXPECT_EQ(error.find(c.value.get<std::string>()), std::string::npos) << error;
        }
    }
}

// The home's style may be left out (the full home) and turned to the plain one by the variable.
TEST_F(GameConfigTest, TheHomeStyleIsTheFullHomeUnlessChosen) {
    nlohmann::json document = Shipped();
    // Drops the whole menu object, so the default and the override are both tried without a parent
    // to hold the field.
    document.erase("menu");
    std::string error;
    const auto full = LoadWith(document, {}, error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->homeStyle, "career");
    EXPECT_FALSE(full->levelSequenceHome());
    const auto plain = LoadWith(document, {{"QV_MENU_HOME_STYLE", "levels"}}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->levelSequenceHome());
}

TEST_F(GameConfigTest, AnUnreadableFileIsNamed) {
    std::string error;
    EXPECT_FALSE(GameConfig::Load(dir_.path() / "absent.json", &error, Lookup({})));
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
    // Written directly because LoadWith can only produce well-formed JSON. The text stops where a
    // value is due.
    std::ofstream(file_) << "{ \"save\": ";
    EXPECT_FALSE(GameConfig::Load(file_, &error, Lookup({})));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

TEST_F(GameConfigTest, AnIllFormedValueFromTheEnvironmentNamesTheVariable) {
    std::string error;
    // A variable set to empty text still counts as an override: it is checked and refused, and the
    // file's good value is not used in its place.
    EXPECT_FALSE(LoadWith(Shipped(), {{"QV_LINKS_VIDEO_CHANNEL", ""}}, error));
    EXPECT_NE(error.find("links.videoChannel"), std::string::npos) << error;
    EXPECT_NE(error.find("QV_LINKS_VIDEO_CHANNEL"), std::string::npos) << error;
}

// The host, link and mail fields keep their forms: each row overrides one field by its variable.
struct AddressCase {
    const char* variable;
    const char* value;
    bool accepted;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AddressCase. A failing row then prints as variable=value.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.variable << "=" << c.value; }

class GameConfigAddress : public GameConfigTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(GameConfigAddress, IsTakenOnlyInItsForm) {
    std::string error;
    const bool loaded = LoadWith(Shipped(), {{GetParam().variable, GetParam().value}}, error).has_value();
    EXPECT_EQ(loaded, GetParam().accepted) << error;
}

// Rows sit close to the limits: port 65535 passes while six digits or none fail, and a link may
// end at the host but may not go straight on to a query. The rows are named by index because a
// test name cannot hold the punctuation of an address.
INSTANTIATE_TEST_SUITE_P(
    Forms, GameConfigAddress,
    ::testing::Values(AddressCase{"QV_ANALYTICS_HOST", "https://a-b.example.com", true},
                      AddressCase{"QV_ANALYTICS_HOST", "http://127.0.0.1:65535", true},
                      AddressCase{"QV_ANALYTICS_HOST", "http://host:123456", false},
                      AddressCase{"QV_ANALYTICS_HOST", "http://host:", false},
                      AddressCase{"QV_ANALYTICS_HOST", "http://", false},
                      AddressCase{"QV_ANALYTICS_HOST", "ftp://host", false},
                      AddressCase{"QV_ANALYTICS_HOST", "https://host/", false},
                      AddressCase{"QV_LINKS_PLAY_STORE", "https://host:8443/store?id=a.b&x=%20", true},
                      AddressCase{"QV_LINKS_PLAY_STORE", "https://host", true},
                      AddressCase{"QV_LINKS_PLAY_STORE", "https://host/a b", false},
                      AddressCase{"QV_LINKS_PLAY_STORE", "https://host?x", false},
                      AddressCase{"QV_LINKS_PLAY_STORE", "https://ho_st/x", false},
                      AddressCase{"QV_LINKS_FEEDBACK_MAIL", "first.last+tag@mail.example-1.org", true},
                      AddressCase{"QV_LINKS_FEEDBACK_MAIL", "name@localhost", false},
                      AddressCase{"QV_LINKS_FEEDBACK_MAIL", "@example.com", false},
                      AddressCase{"QV_LINKS_FEEDBACK_MAIL", "name@example..com", false},
                      AddressCase{"QV_LINKS_FEEDBACK_MAIL", "name@example.com.", false},
                      AddressCase{"QV_LINKS_FEEDBACK_MAIL", "a@b@example.com", false}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return "Row" + std::to_string(row.index); });

// The call runs in a child process, so its exit does not end the test run. The last argument is a
// pattern matched against what the child writes to standard error.
TEST(GameConfigStartUp, LoadOrExitStopsWithStatusTwo) {
    EXPECT_EXIT(GameConfig::LoadOrExit("/nonexistent/config.json"), ::testing::ExitedWithCode(2), "config.json");
}

}  // namespace
}  // namespace qv::test
