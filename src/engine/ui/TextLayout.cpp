/*
 * Breaks text into lines, places each glyph's pen in a box and searches for the largest size that
 * fits. Build drives the work: BreakLines gives character ranges with widths, then alignment and
 * the font's advances and kerning turn them into positions. BestFit runs Build once per trial size
 * and keeps only the size, so the caller builds the final layout itself. Pen positions and line
 * widths must use the same advance and kerning rules, or alignment would drift.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace qv {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

float AlignFactor(TextAnchor a, bool horizontal) {
    // Depends on the enum's order, three columns by three rows: LowerCenter is 7, so 7 % 3 = 1
    // gives 0.5 across and 7 / 3 = 2 gives 1 down.
    const int i = static_cast<int>(a);
    const int step = horizontal ? i % 3 : i / 3;
    return step * 0.5f;
}

float AdvanceAt(Font& font, std::u32string_view text, size_t i, size_t lineStart, int px) {
    return font.Advance(text[i], px) + (i > lineStart ? font.Kerning(text[i - 1], text[i], px) : 0.0f);
}

// Where a line's first cell starts. A centred line centres its ink rather than its cells: the
// blank side of a letter (a wide one left of a "C", hardly any right of a "T") would otherwise
// push the letters off the middle, and by more the larger they are drawn.
float LineStart(Font& font, std::u32string_view text, size_t begin, size_t end, float width,
                const TextLayoutSettings& s) {
    const float align = AlignFactor(s.alignment, true);
    while (end > begin && text[end - 1] == U' ') --end;
    if (align != 0.5f || end == begin) return std::round((s.box.x - width) * align);
    const float left = font.Bearings(text[begin], s.pixelSize).left;
    const float right = font.Bearings(text[end - 1], s.pixelSize).right;
    // For a box of 100, a width of 40 and a left blank of 4, the ink is 36 wide: it should start
    // at 32, so the first cell starts at 28.
    return std::round((s.box.x - (width - left - right)) * align) - left;
}

}  // namespace

float TextLayout::Width(Font& font, std::u32string_view text, size_t begin, size_t end, int px) {
    while (end > begin && text[end - 1] == U' ') --end;  // trailing spaces take no room
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) w += font.Kerning(text[i - 1], text[i], px);
        w += font.Advance(text[i], px);
    }
    return w;
}

// Greedy breaking: characters are added until one passes the box's width, then the line ends at
// its last space, or right before that character if it has none.
std::vector<TextLayout::Line> TextLayout::BreakLines(Font& font, std::u32string_view text, const TextLayoutSettings& s,
                                                     bool* brokeWord) {
    std::vector<Line> lines;
    const int px = s.pixelSize;
    size_t lineStart = 0, lastSpace = std::u32string_view::npos;
    float pen = 0;
    // Closes the line at end and starts the next at next; the two differ by one when a space or
    // newline is swallowed.
    auto finish = [&](size_t end, size_t next) {
        lines.push_back({lineStart, end, Width(font, text, lineStart, end, px)});
        lineStart = next;
        lastSpace = std::u32string_view::npos;
        pen = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            finish(i, i + 1);
            continue;
        }
        float advance = AdvanceAt(font, text, i, lineStart, px);
        // Spaces may hang past the edge, since trailing ones have no width. Requiring i >
        // lineStart leaves at least one character on a line, so a box narrower than a letter still
        // makes progress.
        if (s.wrap && c != U' ' && i > lineStart && pen + advance > s.box.x) {
            if (lastSpace != std::u32string_view::npos) {
                finish(lastSpace, lastSpace + 1);
                // The letters between that space and i move to the new line, so the pen restarts
                // at their width.
                pen = Width(font, text, lineStart, i, px);
            } else {
                finish(i, i);
                *brokeWord = true;
            }
            // Measured again because i may now begin a line, where kerning with the character
            // before it no longer applies.
            advance = AdvanceAt(font, text, i, lineStart, px);
        }
        if (c == U' ') lastSpace = i;
        pen += advance;
    }
    // Runs even with nothing left, so empty text gives one empty line and a final newline adds
    // one.
    finish(text.size(), text.size());
    return lines;
}

TextLayoutResult TextLayout::Build(Font& font, std::u32string_view text, const TextLayoutSettings& s) {
    TextLayoutResult r;
    if (s.pixelSize <= 0) return r;
    const FontMetrics m = font.Metrics(s.pixelSize);
    const float lineStep = std::round(m.lineHeight * s.lineSpacing);
    const std::vector<Line> lines = BreakLines(font, text, s, &r.breaksWord);
    r.lineCount = static_cast<int>(lines.size());
    // With ascender 12, descender -4, a step of 20 and three lines, the block is 16 + 40 = 56
    // high.
    const float blockHeight = m.ascender - m.descender + lineStep * (r.lineCount - 1);
    const float top = std::round((s.box.y - blockHeight) * AlignFactor(s.alignment, false));
    float widest = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        widest = std::max(widest, line.width);
        float x = LineStart(font, text, line.begin, line.end, line.width, s);
        const float baseline = top + std::round(m.ascender) + lineStep * static_cast<float>(li);
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) x += font.Kerning(text[i - 1], text[i], s.pixelSize);
            r.glyphs.push_back({text[i], {x, baseline}});
            x += font.Advance(text[i], s.pixelSize);
        }
    }
    r.size = {widest, blockHeight};
    // Half a pixel of slack keeps rounding from counting as overflow.
    r.overflows = blockHeight > s.box.y + 0.5f || widest > s.box.x + 0.5f;
    return r;
}

int TextLayout::BestFit(Font& font, std::u32string_view text, TextLayoutSettings s, int minSize, int maxSize) {
    // Puts the limits in order and above zero, as Build returns an empty layout, which would seem
    // to fit, for a size of 0.
    minSize = std::max(minSize, 1);
    maxSize = std::max(maxSize, minSize);
    // A smaller size that keeps every word whole reads better than a larger one that splits one.
    const int whole = LargestFitting(font, text, s, minSize, maxSize, true);
    return whole > 0 ? whole : std::max(LargestFitting(font, text, s, minSize, maxSize, false), minSize);
}

// Binary search: a layout that fits at one size fits at every smaller one. 0 when none fits.
int TextLayout::LargestFitting(Font& font, std::u32string_view text, TextLayoutSettings s, int lo, int hi,
                               bool wholeWords) {
    int best = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        s.pixelSize = mid;
        const TextLayoutResult r = Build(font, text, s);
        if (!r.overflows && !(wholeWords && r.breaksWord)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

std::u32string TextLayout::DecodeUtf8(std::string_view in) {
    std::u32string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= in.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, C3 & 1F = 3, then 3 << 6 | 29
        // gives E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(in[i + k]);
            ok &= (cont >> 6) == 0x2;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? c : kReplacement);
        // A malformed sequence uses up only its first byte, so E2 41 42 decodes to U+FFFD, A, B
        // and the valid letters survive.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

}  // namespace qv
