/*
 * Converts single values to and from the text used in record documents, independently of the
 * process's locale. On the way out, a finite non-zero float is rounded to seven digits, read back
 * as a check, rounded again to nine if that failed, and then laid out in fixed or scientific
 * notation. On the way in, text is trimmed and must match as a whole; a reader that returns false
 * leaves the caller's value untouched. The writers append to the given string, so a document can
 * be built up in one buffer.
 */
#include "state/XmlScalar.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <locale.h>

namespace qv {

namespace {

constexpr int shortDigits = 7;      // a float's usual significant digits
constexpr int roundTripDigits = 9;  // always enough to read back the same float
constexpr int exactDigits = 120;    // enough to print any float's exact value

// A rounded magnitude: 0.d1 d2 ... dcount x 10^scale, no trailing zeros.
struct Decimal {
    // Holds the characters '0' to '9', not their numeric values.
    char digits[roundTripDigits + 1];
    int count;
    int scale;
};

// Rounds |value| (finite, not zero) to `precision` significant digits, halves away from zero.
Decimal RoundToDigits(float value, int precision) {
    // With the exact value printed, the rounding below sees the true tail.
    char exact[exactDigits + 40];
    // Scientific form with one digit before the point and 120 after it takes under 130 characters,
    // so it fits the buffer.
    const auto printed = std::to_chars(exact, exact + sizeof exact, std::fabs(static_cast<double>(value)),
                                       std::chars_format::scientific, exactDigits);
    const char* exponentMark = static_cast<const char*>(std::memchr(exact, 'e', printed.ptr - exact));
    Decimal d{};
    // The printed exponent counts from d.ddd but scale counts from 0.ddd, hence the 1: 1.5 prints
    // as 1.5...e+00 and becomes 0.15 x 10^1.
    d.scale = std::atoi(exponentMark + 1) + 1;
    // exact is "d.ddd...e+XX": digit i of the significand is exact[0] for i == 0, else exact[i + 1].
    auto digitAt = [&](int i) { return i == 0 ? exact[0] : exact[i + 1]; };
    for (int i = 0; i < precision; ++i) d.digits[i] = digitAt(i);
    d.count = precision;
    // As the digits are exact, the first one dropped decides the rounding alone. For 1999999.875
    // at seven digits it is 8: the six nines turn to zeros and the 1 becomes 2, giving 2000000,
    // which is then trimmed to a single 2 with scale 7.
    if (digitAt(precision) >= '5') {
        int i = precision - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // Nines throughout: 9999999 has become 0000000, so it turns into 1000000 with the
            // scale one higher.
            d.digits[0] = '1';
            ++d.scale;
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Builds text such as 0.15e1 and parses it with from_chars, which ignores the locale. The sign is
// left out on both sides of the comparison.
bool ReadsBackAs(const Decimal& d, float value) {
    char text[32] = "0.";
    std::memcpy(text + 2, d.digits, d.count);
    char* end = text + 2 + d.count;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, d.scale).ptr;
    double parsed = 0;
    std::from_chars(text, end, parsed);
    return static_cast<float>(parsed) == std::fabs(value);
}

// The general format: fixed notation for decimal exponents from -5 (exclusive) up to the
// precision (exclusive), otherwise d.dddE+XX.
void AppendGeneral(std::string& out, bool negative, const Decimal& d, int precision) {
    if (negative) out += '-';
    // Scale is the decimal exponent plus one. At precision 7, 0.0001 has scale -3 and stays fixed,
    // 0.00001 has -4 and becomes 1E-05, and 10000000 has 8 and becomes 1E+07.
    const bool scientific = d.scale > precision || d.scale < -3;
    int pointAt = scientific ? 1 : d.scale;
    int next = 0;
    if (pointAt > 0) {
        // Trimmed zeros are put back before the point: 100 is held as the digit 1 with scale 3.
        for (; pointAt > 0; --pointAt) out += next < d.count ? d.digits[next++] : '0';
    } else {
        out += '0';
    }
    if (next < d.count || pointAt < 0) {
        out += '.';
        for (; pointAt < 0; ++pointAt) out += '0';
        out.append(d.digits + next, d.count - next);
    }
    if (!scientific) return;
    const int exponent = d.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in E-05.
    if (magnitude < 10) out += '0';
    XmlScalar::AppendInt(out, magnitude);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    // Blank text gives an empty view, which the readers reject.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

size_t SkipDigits(std::string_view s, size_t i) {
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i;
}

// [sign] (digits [. digits] | . digits) [(e|E) [sign] digits]
bool IsDecimalNumber(std::string_view s) {
    // Screens text before strtof_l, which would otherwise accept hexadecimal floats and stop
    // quietly at trailing characters.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t intStart = i;
    i = SkipDigits(s, i);
    size_t digitCount = i - intStart;
    if (i < s.size() && s[i] == '.') {
        const size_t fractionStart = ++i;
        i = SkipDigits(s, i);
        digitCount += i - fractionStart;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "+" do not.
    if (digitCount == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t exponentStart = i;
        i = SkipDigits(s, i);
        if (i == exponentStart) return false;
    }
    return i == s.size();
}

// Created on first use and kept for the life of the process. It makes the decimal separator a
// point even where the user's locale has a comma.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

template <class Int>
bool ParseInteger(std::string_view text, Int& value) {
    text = Trim(text);
    // from_chars takes no leading plus, so it is dropped here, but not from "+-5", which would
    // then pass as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    Int parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // A number out of range sets the error, and text left over, as in "12a", leaves end short of
    // the end.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    value = parsed;
    return true;
}

}  // namespace

void XmlScalar::AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
    } else if (value == 0) {
        out += std::signbit(value) ? "-0" : "0";
    } else {
        // 0.1f passes with seven digits as "0.1". 16777216 rounds to 16777220, which reads back as
        // a different float, so nine digits are used and give "16777216".
        const Decimal shortForm = RoundToDigits(value, shortDigits);
        if (ReadsBackAs(shortForm, value)) {
            AppendGeneral(out, value < 0, shortForm, shortDigits);
        } else {
            AppendGeneral(out, value < 0, RoundToDigits(value, roundTripDigits), roundTripDigits);
        }
    }
}

void XmlScalar::AppendInt(std::string& out, int64_t value) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void XmlScalar::AppendEscaped(std::string& out, std::string_view text) {
    // Ordinary characters are copied in runs; plainFrom marks where the run not yet copied starts.
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and get escaped as
        // control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        // A literal carriage return would read back as a line feed, so it goes as a reference too.
        const bool special = c == '&' || c == '<' || c == '>' || (c < 0x20 && c != '\t' && c != '\n');
        if (!special) continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "&#x";
            // No leading zero: a carriage return becomes &#xD; and 0x1F becomes &#x1F;.
            if (c >= 0x10) out += hex[c >> 4];
            out += hex[c & 0xF];
            out += ';';
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

bool XmlScalar::ParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    if (text == "INF" || text == "Infinity" || text == "+Infinity") {
        value = INFINITY;
    } else if (text == "-INF" || text == "-Infinity") {
        value = -INFINITY;
    } else if (text == "NaN") {
        value = NAN;
    } else if (IsDecimalNumber(text)) {
        // The C library rounds correctly and takes overflow to infinity and underflow to zero.
        const std::string terminated(text);
        // The copy supplies the terminating null that strtof_l needs and a string_view does not
        // promise.
        value = strtof_l(terminated.c_str(), nullptr, CLocale());
    } else {
        return false;
    }
    return true;
}

bool XmlScalar::ParseInt32(std::string_view text, int32_t& value) { return ParseInteger(text, value); }

bool XmlScalar::ParseInt64(std::string_view text, int64_t& value) { return ParseInteger(text, value); }

bool XmlScalar::ParseBool(std::string_view text, bool& value) {
    // The match is case-sensitive, so "True" is rejected.
    text = Trim(text);
    if (text == "true" || text == "1") {
        value = true;
    } else if (text == "false" || text == "0") {
        value = false;
    } else {
        return false;
    }
    return true;
}

}  // namespace qv
