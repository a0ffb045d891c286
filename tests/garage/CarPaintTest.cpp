/*
 * Checks how a paint text is turned into a colour, how colours are written back as text, and how a
 * finish number changes a material. The colour tests share a fixture that collects log messages,
 * which lets the table test check both the result and whether a refused text was logged. The
 * finish test needs no fixture and works on a new Material for each case.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "garage/CarColorSelection.h"
#include "garage/PaintFinish.h"

namespace qv::test {
namespace {

const glm::vec4 carDefault{0.3f, 0.6f, 0.9f, 1};
// Eight entries, so "pre,7" is the last index that reads and "pre,8" the first that does not.
const std::vector<glm::vec4> presets = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1},
                                        {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};

// Sends log messages to a list for the length of one test. The sink captures this, so TearDown has
// to replace it before the fixture is destroyed.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The message arrives as a view, so it is copied into a string that can be read after the
        // logging call has returned.
        Log::SetSink([this](LogLevel, std::string_view message) { logged.emplace_back(message); });
    }
    void TearDown() override { Log::SetSink({}); }
    std::vector<std::string> logged;
};

using CarColorSelectionTest = QuietLog;

TEST_F(CarColorSelectionTest, TextsReadByTheRulesInOrder) {
    struct Case {
        const char* text;
        std::optional<glm::vec4> color;  // nothing: the paint stays as it was
    };
    // In "cus,5,1,0,pre" both words occur, so it is read as a preset and its second piece, 5,
    // picks presets[5]. In "cus,0.5,0.25,1,0.1" the fourth number is ignored and alpha stays 1.
    const Case cases[] = {
        {"default", carDefault},
        {"pre,0", presets[0]},
        {"pre,3", presets[3]},
        {"pre,7,extra", presets[7]},
        {"cus,1,0,0", glm::vec4(1, 0, 0, 1)},
        {"cus,0.2,0.4,0.6", glm::vec4(0.2f, 0.4f, 0.6f, 1)},
        {"cus,0.5,0.25,1,0.1", glm::vec4(0.5f, 0.25f, 1, 1)},
        {"pre,2,cus", presets[2]},          // both: read as a preset
        {"cus,5,1,0,pre", presets[5]},      // "pre" anywhere wins, second piece is the index
        {"xpre,1", presets[1]},
        {"Default", std::nullopt},
        {"", std::nullopt},
        {"red", std::nullopt},
        {"pre,", std::nullopt},             // cannot be read: left as it was, and logged
        {"pre,x", std::nullopt},
        {"pre,8", std::nullopt},            // no such preset
        {"pre,-1", std::nullopt},
        {"cus,1,0", std::nullopt},
        {"cus,1,zero,0", std::nullopt},
    };
    for (const Case& c : cases) {
        logged.clear();
        const std::optional<glm::vec4> got = CarColorSelection::Read(c.text, carDefault, presets);
        // A text with neither word is passed over silently, while one that has a word but gives no
        // colour must log exactly one message. So "red" expects 0 messages and "pre,8" expects 1.
        const bool formed = std::string_view(c.text).find("pre") != std::string_view::npos ||
                            std::string_view(c.text).find("cus") != std::string_view::npos;
        EXPECT_EQ(logged.size(), formed && !got ? 1u : 0u) << '"' << c.text << '"';
        // Has to be an ASSERT, since the loop below dereferences both optionals.
        ASSERT_EQ(got.has_value(), c.color.has_value()) << '"' << c.text << '"';
        if (got) {
            for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ((*got)[k], (*c.color)[k]) << '"' << c.text << "\" channel " << k;
        }
    }
}

TEST_F(CarColorSelectionTest, WrittenTextsUsePlainDecimalsAndReadBack) {
    EXPECT_EQ(CarColorSelection::Preset(3), "pre,3");
    EXPECT_EQ(CarColorSelection::Custom(1, 0.5f, 0.25f), "cus,1,0.5,0.25");
    // 0.2f is not exactly 0.2, so printing it with too many digits would give something like
    // 0.200000003. The text must hold the short form.
    const std::string text = CarColorSelection::Custom(0.2f, 0.4f, 0.6f);
    EXPECT_EQ(text, "cus,0.2,0.4,0.6");
    const std::optional<glm::vec4> back = CarColorSelection::Read(text, carDefault, presets);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->g, 0.4f);
}

TEST_F(CarColorSelectionTest, TinyAndEndValuesAreWrittenWithoutExponentsAndOldExponentTextsStillRead) {
    // General float formatting would turn 0.00001f into "1e-05", and the written text must avoid
    // that. Reading has to accept both forms, as the next check shows.
    EXPECT_EQ(CarColorSelection::Custom(0.0001f, 0.5f, 0.00001f), "cus,0.0001,0.5,0.00001");
    EXPECT_EQ(CarColorSelection::Custom(0, 1, 0), "cus,0,1,0");
    const std::optional<glm::vec4> old = CarColorSelection::Read("cus,1e-04,0.5,1e-05", carDefault, presets);
    ASSERT_TRUE(old);
    EXPECT_FLOAT_EQ(old->r, 0.0001f);
    EXPECT_FLOAT_EQ(old->b, 0.00001f);
    EXPECT_FLOAT_EQ(old->a, 1);
}

TEST(PaintFinishTest, FinishesSetMetallicAndSmoothnessAndOthersLeaveThem) {
    struct Case {
        int finish;
        float metallic;
        float smoothness;
    };
    // Finishes 3 and -1 expect the 0.5 and 0.3 set beforehand, which shows that an unknown number
    // leaves both values alone.
    const Case cases[] = {{0, 0, 1}, {1, 0, 0}, {2, 0.9f, 0.8f}, {3, 0.5f, 0.3f}, {-1, 0.5f, 0.3f}};
    for (const Case& c : cases) {
        Material paint;
        paint.SetFloat("_Metallic", 0.5f);
        paint.SetFloat("_Smoothness", 0.3f);
        PaintFinish::Apply(paint, c.finish);
        EXPECT_FLOAT_EQ(paint.GetFloat("_Metallic"), c.metallic) << "finish " << c.finish;
        EXPECT_FLOAT_EQ(paint.GetFloat("_Smoothness"), c.smoothness) << "finish " << c.finish;
    }
}

}  // namespace
}  // namespace qv::test
