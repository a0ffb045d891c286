/*
 * Lays out short texts with a real font and checks line breaks, alignment, overflow, fitted sizes
 * and UTF-8 decoding. The layout tests pass settings to TextLayout::Build and judge the result by
 * its glyph positions, size and flags, with Lines turning glyphs back into strings. Expectations
 * are bounds and relations rather than exact widths, apart from texts that must come back
 * unchanged. The decoding test needs no font and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace qv::test {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the bodies use *font without checking
    // it.
    void SetUp() override {
        font = Font::Default(false);
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    }

    // The text of each line, rebuilt from the placed glyphs (a new line where the baseline drops).
    static std::vector<std::u32string> Lines(const TextLayoutResult& r) {
        std::vector<std::u32string> lines;
        // Far from any real baseline, so the first glyph opens a line and lines.back() has
        // something to return.
        float baseline = -1e9f;
        for (const PlacedGlyph& g : r.glyphs) {
            // The exact comparison needs all glyphs of a line to share one pen.y. An empty line
            // places no glyph and so would not appear here.
            if (g.pen.y != baseline) lines.emplace_back();
            baseline = g.pen.y;
            lines.back().push_back(g.codepoint);
        }
        return lines;
    }

    Font* font = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBoxAndBreaksWordsTooLongForALine) {
    TextLayoutSettings s{32, {420, 400}, TextAnchor::UpperLeft, true, 1};
    const TextLayoutResult r = TextLayout::Build(*font, U"COMPLETE 20 LEVELS OF PREVIOUS SEASON TO UNLOCK", s);
    const auto lines = Lines(r);
    // An ASSERT, because lines[0] is read below.
    ASSERT_GE(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_NE(line.front(), U' ');
    EXPECT_LE(r.size.x, 420.5f) << "the widest line";
    // Only the first 11 characters are compared, so the line may hold more words if they fit.
    EXPECT_EQ(lines[0].substr(0, 11), U"COMPLETE 20");
    EXPECT_FALSE(r.overflows);

    s.box.x = 100;
    // With no space to break at, the word must be split between letters. Joining the pieces again
    // shows that no letter is lost or repeated.
    const auto broken = Lines(TextLayout::Build(*font, U"WWWWWWWWWW", s));
    EXPECT_GT(broken.size(), 1u);
    std::u32string joined;
    for (const auto& l : broken) joined += l;
    EXPECT_EQ(joined, U"WWWWWWWWWW");
}

TEST_F(TextLayoutTest, NewlinesAndNoWrapKeepLinesAsWritten) {
    TextLayoutSettings s{24, {50, 400}, TextAnchor::UpperLeft, false, 1};
    const TextLayoutResult r = TextLayout::Build(*font, U"FIRST LINE\nSECOND", s);
    // The newline leaves no glyph behind, while the space inside a line does.
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"FIRST LINE", U"SECOND"}));
    EXPECT_TRUE(r.overflows) << "wider than the box";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    const glm::vec2 box(600, 300);
    struct Row {
        TextAnchor anchor;
        float horizontal;  // 0 left, 0.5 centre, 1 right
        float vertical;    // 0 top, 0.5 middle, 1 bottom
    };
    // Each fraction is the share of the free space that lies before the block: a text 200 wide in
    // the 600 box starts at 0, 200 or 400.
    const Row table[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1}};
    const FontMetrics m = font->Metrics(40);
    for (const Row& row : table) {
        const TextLayoutResult r = TextLayout::Build(*font, U"FINISH", {40, box, row.anchor, true, 1});
        const float left = r.glyphs.front().pen.x;
        EXPECT_NEAR(left, (box.x - r.size.x) * row.horizontal, 1.0f);
        // pen.y is the baseline and grows downwards, so taking off the ascender gives the top of
        // the line.
        const float top = r.glyphs.front().pen.y - m.ascender;
        EXPECT_NEAR(top, (box.y - r.size.y) * row.vertical, 1.0f);
    }
}

// A centred line centres its letters, not their cells: a title of big letters with a wide blank
// side on one end ("C", "1") and hardly any on the other ("T", "E") sat off the middle, by more
// the larger it was drawn.
TEST_F(TextLayoutTest, ACentredLineCentresItsInk) {
    const glm::vec2 box(1200, 300);
    for (const char32_t* text : {U"CAR HUNT", U"CAREER", U"1", U"LEVEL 1", U"1st PLACE ", U"GARAGE"}) {
        for (const int px : {40, 160}) {
            const TextLayoutResult r = TextLayout::Build(*font, text, {px, box, TextAnchor::MiddleCenter, true, 1});
            // Both start at the opposite edge, so the first glyph with ink sets them.
            float left = box.x, right = 0;
            for (const PlacedGlyph& g : r.glyphs) {
                const Glyph& glyph = font->GetGlyph(g.codepoint, px);
                // A negative page means no ink, and counting such a glyph would shift the measured
                // middle.
                if (glyph.page < 0) continue;
                left = std::min(left, g.pen.x + glyph.bearing.x);
                right = std::max(right, g.pen.x + glyph.bearing.x + glyph.size.x);
            }
            const std::string name(text, text + std::char_traits<char32_t>::length(text));
            EXPECT_NEAR((left + right) / 2, box.x / 2, 1.0f) << name << " at " << px << " px";
        }
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    const std::u32string text = U"100% LEVELS COMPLETED";
    TextLayoutSettings s{0, {300, 80}, TextAnchor::MiddleCenter, true, 1};
    const int best = TextLayout::BestFit(*font, text, s, 8, 120);
    s.pixelSize = best;
    EXPECT_FALSE(TextLayout::Build(*font, text, s).overflows);
    // One size up has to fail, by overflowing or by splitting a word. This works only while the
    // box, and not the limit of 120, ends the search.
    s.pixelSize = best + 1;
    const TextLayoutResult larger = TextLayout::Build(*font, text, s);
    EXPECT_TRUE(larger.overflows || larger.breaksWord);
    EXPECT_EQ(TextLayout::BestFit(*font, text, {0, {10, 10}, TextAnchor::MiddleCenter, true, 1}, 8, 120), 8)
        << "nothing fits: the smallest";
}

// A word in a narrow, tall box: a larger size would fit only by splitting it over two lines.
TEST_F(TextLayoutTest, BestFitKeepsWordsWhole) {
    TextLayoutSettings s{0, {160, 120}, TextAnchor::MiddleCenter, true, 1};
    s.pixelSize = TextLayout::BestFit(*font, U"SUBSCRIBE", s, 8, 60);
    const TextLayoutResult r = TextLayout::Build(*font, U"SUBSCRIBE", s);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_FALSE(r.breaksWord || r.overflows);
    // Words are still broken where no size keeps them whole.
    s.box = {30, 200};
    // At 30 wide the word cannot stay whole even at size 8, so the search settles for sizes that
    // split it. Overflow is then the only thing that rules a size out, hence the check one size
    // up.
    s.pixelSize = TextLayout::BestFit(*font, U"SUBSCRIBE", s, 8, 60);
    const TextLayoutResult split = TextLayout::Build(*font, U"SUBSCRIBE", s);
    EXPECT_TRUE(split.breaksWord && !split.overflows);
    s.pixelSize += 1;
    EXPECT_TRUE(TextLayout::Build(*font, U"SUBSCRIBE", s).overflows) << "the largest that fits";
}

// Bad input gives one U+FFFD per byte, and decoding goes on at the next byte: the cut-off E2 82
// becomes two. In these literals a \x escape swallows every hex digit after it, so the letter that
// follows must not be one of a to f.
TEST(Utf8, DecodesAndReplacesBadBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("Ab\xE2\x82\xAC"), U"Ab\u20AC");
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFFok"), U"\uFFFDok");
    EXPECT_EQ(TextLayout::DecodeUtf8("x\xE2\x82"), U"x\uFFFD\uFFFD");
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3\xA9t\xC3\xA9"), U"\u00E9t\u00E9");
}

}  // namespace
}  // namespace qv::test
