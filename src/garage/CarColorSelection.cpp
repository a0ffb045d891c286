/*
 * Turns paint text into a colour and back. Read picks the form, cuts the text at its commas and
 * converts the pieces it needs strictly; a recognised form with bad numbers yields nothing and a
 * warning, so the caller can keep the current paint. Preset and Custom write forms that Read takes
 * back.
 */
#include "garage/CarColorSelection.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace qv {

namespace {

// Empty pieces are kept: "pre," gives "pre" and "", and an empty text gives one empty piece. The
// views point into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        pieces.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) return pieces;
        from = comma + 1;
    }
}

// The whole piece as a number, or nothing.
template <class T>
std::optional<T> Number(std::string_view piece) {
    T value{};
    const char* end = piece.data() + piece.size();
    // from_chars ignores the locale and stops at the first character it cannot use, so "3x" leaves
    // stop short of end and is refused.
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<glm::vec4> Unreadable(std::string_view text) {
    Log::WarningOnce("car paint \"" + std::string(text) + "\" cannot be read; the paint is left as it was");
    return std::nullopt;
}

std::optional<glm::vec4> ReadPreset(std::string_view text, const std::vector<glm::vec4>& presets) {
    const std::vector<std::string_view> pieces = Split(text);
    const std::optional<int> k = pieces.size() > 1 ? Number<int>(pieces[1]) : std::nullopt;
    if (!k || *k < 0 || *k >= static_cast<int>(presets.size())) return Unreadable(text);
    return presets[static_cast<size_t>(*k)];
}

std::optional<glm::vec4> ReadCustom(std::string_view text) {
    const std::vector<std::string_view> pieces = Split(text);
    if (pieces.size() < 4) return Unreadable(text);
    const std::optional<float> r = Number<float>(pieces[1]), g = Number<float>(pieces[2]), b = Number<float>(pieces[3]);
    // from_chars reads "inf" and "nan" as floats, hence the finite check.
    if (!r || !g || !b || !std::isfinite(*r) || !std::isfinite(*g) || !std::isfinite(*b)) return Unreadable(text);
    return glm::vec4(*r, *g, *b, 1);
}

// The shortest fixed-point text that reads back as the same float: 0.00001, never 1e-05, since
// the stored record promises plain decimals to every reader of it.
std::string Decimal(float value) {
    // Any finite float in fixed form fits in 64 characters. to_chars writes no terminator, so end
    // bounds the string.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::optional<glm::vec4> CarColorSelection::Read(std::string_view text, glm::vec4 defaultColor,
                                                  const std::vector<glm::vec4>& presetCarColors) {
    if (text == defaultText) return defaultColor;
    // A text holding both marks is read as a preset.
    if (text.find("pre") != std::string_view::npos) return ReadPreset(text, presetCarColors);
    if (text.find("cus") != std::string_view::npos) return ReadCustom(text);
    return std::nullopt;
}

std::string CarColorSelection::Preset(int index) { return "pre," + std::to_string(index); }

std::string CarColorSelection::Custom(float r, float g, float b) {
    return "cus," + Decimal(r) + "," + Decimal(g) + "," + Decimal(b);
}

}  // namespace qv
