#include <array>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTexture.h"

namespace qv::test {
namespace {

// Quads in drawing order: '-' a plain quad, 'A' or 'B' a quad with that texture, '|' a clip
// rectangle from here on. `runs` names each draw's texture, '.' for none.
struct RunCase {
    const char* name;
    const char* quads;
    const char* runs;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class UiDrawListRuns : public ::testing::TestWithParam<RunCase> {};

}  // namespace

// Plain quads read no texture, so they share a draw with the textured quads around them; only
// another texture or another clip starts a new draw, and the picture is the same.
TEST_P(UiDrawListRuns, PlainQuadsJoinTheDrawAroundThem) {
    const RunCase& c = GetParam();
    const auto a = UiTexture::Create(1, 1, UiTextureFormat::R8), b = UiTexture::Create(1, 1, UiTextureFormat::Rgba8);
    UiDrawList list;
    std::string kinds;
    for (const char* q = c.quads; *q; ++q) {
        if (*q == '|') {
            list.SetClip(UiRect{0, 0, 10, 10});
            continue;
        }
        const UiTexture* texture = *q == 'A' ? a.get() : *q == 'B' ? b.get() : nullptr;
        std::array<UiVertex, 4> corners{};
        for (UiVertex& v : corners) v.shape.z = *q == 'A' ? 1.0f : 0.0f;
        list.AddQuad(texture, corners);
        kinds += *q;
    }
    std::string runs;
    for (const UiDrawCommand& cmd : list.commands()) runs += cmd.texture == a.get() ? 'A' : cmd.texture == b.get() ? 'B' : '.';
    EXPECT_EQ(runs, c.runs);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float expected = kinds[i] == '-' ? kUntextured : kinds[i] == 'A' ? 1.0f : 0.0f;
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(list.vertices()[i * 4 + k].shape.z, expected) << "quad " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UiDrawListRuns,
                         ::testing::Values(RunCase{"onlyPlain", "---", "."},
                                           RunCase{"panelsAndText", "-A-A", "A"},
                                           RunCase{"plainBeforeTakesTheTexture", "--B", "B"},
                                           RunCase{"anotherTextureStartsADraw", "A-B-", "AB"},
                                           RunCase{"backToTheFirstTexture", "ABA", "ABA"},
                                           RunCase{"aClipStartsADraw", "-A|-A", "AA"}),
                         [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

}  // namespace qv::test
