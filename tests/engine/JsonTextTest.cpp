/*
 * Holds JsonText::Parse to the behaviour of nlohmann's parser: the same text goes through both,
 * and either both refuse it or both build the same document. ReadsLikeNlohmann makes that
 * comparison, and SameDocument walks the two trees and names the path of the first difference. The
 * texts come from a hand-written table, from the JSON files under QV_DATA_DIR and from seeded
 * random documents that are then damaged. The nesting limit is tested apart, against fixed
 * expectations.
 */
#include "engine/core/JsonText.h"

#include <bit>
#include <cmath>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TextFile.h"

namespace qv {
namespace {

using nlohmann::json;

// The same kinds all the way down (nlohmann's == calls 1, 1u and 1.0 equal) and the same bits
// in every floating number (so -0.0 is not 0.0).
::testing::AssertionResult SameDocument(const json& a, const json& b, const std::string& at = "$") {
    // Must come first: the branches below test only a's kind and then use b as if it were the
    // same. It also tells signed, unsigned and floating numbers apart.
    if (a.type() != b.type()) {
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " against " << b.type_name();
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " members against " << b.size();
        // nlohmann keeps an object's members sorted by key, so walking both in step pairs equal
        // keys whatever order the text gave them. The size check above is what lets the loop watch
        // only a's end.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key()) return ::testing::AssertionFailure() << at << ": key " << i.key() << " against " << j.key();
            if (auto same = SameDocument(*i, *j, at + "." + i.key()); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " items against " << b.size();
        for (size_t i = 0; i < a.size(); ++i) {
            // The path grows on the way down, so a mismatch in {"a":{"b":[1,2]}} is reported at a
            // place like $.a.b[1].
            if (auto same = SameDocument(a[i], b[i], at + "[" + std::to_string(i) + "]"); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        if (std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>())) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    }
    // Strings, booleans, null and integers are left here, and since the kinds already match, == is
    // exact for them.
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
}

// Ours against nlohmann's own parser on one text: both refuse it, or both read the same document.
::testing::AssertionResult ReadsLikeNlohmann(const std::string& text) {
    const json ours = JsonText::Parse(text);
    // The false turns exceptions off, so a refusal comes back as a discarded value, the same
    // signal that is read from ours.
    const json theirs = json::parse(text, nullptr, false);
    if (ours.is_discarded() != theirs.is_discarded()) {
        return ::testing::AssertionFailure() << "'" << text << "': ours " << (ours.is_discarded() ? "refused" : "read")
                                             << " it, nlohmann's " << (theirs.is_discarded() ? "refused" : "read") << " it";
    }
    // The two flags are equal by now, so testing ours covers both.
    if (ours.is_discarded()) return ::testing::AssertionSuccess();
    return SameDocument(ours, theirs);
}

struct TextCase {
    const char* name;
    // A std::string rather than a C string, because a text may hold a zero byte, as NulByte does.
    std::string text;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw text, which may
// hold control characters or broken UTF-8.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class JsonTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonTextCases, ReadsOrRefusesAsNlohmannDoes) { EXPECT_TRUE(ReadsLikeNlohmann(GetParam().text)); }

// The last argument turns each name into part of the test's name, so names must be unique and made
// of letters, digits or underscores. NulByte passes its length, 7, because building from the
// literal alone would stop at the zero byte. 18446744073709551615 is the largest unsigned 64-bit
// value, and PastUnsigned is one more, where an integer no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextCases,
    ::testing::Values(
        TextCase{"Empty", ""}, TextCase{"OnlySpace", " \n\t\r "}, TextCase{"Literals", "[true,false,null]"},
        TextCase{"BadLiterals", "[tru]"}, TextCase{"CapitalLiteral", "True"}, TextCase{"Nested", R"({"a":{"b":[1,[2,[3]]]}})"},
        TextCase{"Spaces", " {\n \"a\" :\t[ 1 , 2 ]\r\n} "}, TextCase{"TrailingComma", "[1,2,]"},
        TextCase{"TrailingObjectComma", R"({"a":1,})"}, TextCase{"MissingColon", R"({"a" 1})"},
        TextCase{"NonStringKey", "{1:2}"}, TextCase{"Unclosed", R"({"a":[1,2)"}, TextCase{"TwoDocuments", "1 2"},
        TextCase{"TrailingText", "{} x"}, TextCase{"RepeatedKey", R"({"a":1,"b":2,"a":[3]})"},
        TextCase{"UnsortedKeys", R"({"z":1,"m":2,"a":3})"}, TextCase{"EmptyKey", R"({"":1})"},
        TextCase{"Unsigned", "[0,7,18446744073709551615]"}, TextCase{"Signed", "[-0,-7,-9223372036854775808]"},
        TextCase{"PastUnsigned", "18446744073709551616"}, TextCase{"PastSigned", "-9223372036854775809"},
        TextCase{"Floats", "[0.5,-0.0,1e3,1E-3,2.5e+2,-17.25,0.1,6.8929314613342285]"},
        TextCase{"Huge", "[1e400,-1e400]"}, TextCase{"Tiny", "[1e-400,4.9e-324,2.2250738585072011e-308]"},
        TextCase{"LeadingZero", "01"}, TextCase{"LeadingPlus", "+1"}, TextCase{"BareDot", ".5"},
        TextCase{"NoFraction", "1."}, TextCase{"NoExponent", "1e"}, TextCase{"SignOnly", "-"},
        TextCase{"ExponentSign", "1e+"}, TextCase{"Hex", "0x10"}, TextCase{"NotANumber", "NaN"},
        TextCase{"Infinity", "-Infinity"}, TextCase{"Escapes", R"(["\"\\\/\b\f\n\r\t"])"},
        TextCase{"BadEscape", R"(["\x"])"}, TextCase{"Unicode", R"(["\u0041\u00e9\u20AC\ud83d\ude00"])"},
        TextCase{"NulEscape", R"(["a\u0000b"])"}, TextCase{"LoneHighSurrogate", R"(["\ud83d"])"},
        TextCase{"LoneLowSurrogate", R"(["\ude00"])"}, TextCase{"HighThenLetter", R"(["\ud83dx"])"},
        TextCase{"HighThenHigh", R"(["\ud83d\ud83d"])"}, TextCase{"ShortUnicode", R"(["\u12"])"},
        TextCase{"RawUtf8", "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]"}, TextCase{"RawControl", "[\"a\nb\"]"},
        TextCase{"RawTab", "[\"a\tb\"]"}, TextCase{"BadLeadByte", "[\"\xff\"]"}, TextCase{"OverlongTwo", "[\"\xc0\xaf\"]"},
        TextCase{"OverlongThree", "[\"\xe0\x80\xaf\"]"}, TextCase{"Surrogate", "[\"\xed\xa0\x80\"]"},
        TextCase{"PastUnicode", "[\"\xf4\x90\x80\x80\"]"}, TextCase{"CutSequence", "[\"\xe2\x82\"]"},
        TextCase{"LoneContinuation", "[\"\x80\"]"}, TextCase{"ByteOrderMark", "\xef\xbb\xbf{\"a\":1}"},
        TextCase{"BrokenByteOrderMark", "\xef\xbb{}"}, TextCase{"UnclosedString", "[\"abc"},
        TextCase{"NulByte", std::string("[1,\0 2]", 7)}, TextCase{"Comment", "[1 /* one */]"},
        TextCase{"SingleQuotes", "['a']"}, TextCase{"TopLevelString", "\"abc\""}, TextCase{"TopLevelNumber", " 42 "}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Every data file the game ships reads the same with either parser.
TEST(JsonText, ReadsEveryDataFileAsNlohmannDoes) {
    // Counted so that an empty or wrong directory fails the test instead of passing without a
    // comparison.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QV_DATA_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        const std::optional<std::string> text = TextFile::Read(entry.path(), error);
        // An assertion that ends the test, since the text is dereferenced just below.
        ASSERT_TRUE(text) << error;
        const json ours = JsonText::Parse(*text);
        ASSERT_FALSE(ours.is_discarded()) << entry.path();
        // nlohmann's parser is called in its throwing form here, so a file that it refuses fails
        // the test as well.
        EXPECT_TRUE(SameDocument(ours, json::parse(*text))) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0u);
}

// Random documents, written out and then damaged a byte at a time: the two parsers agree on
// every text, read or refused.
TEST(JsonText, AgreesWithNlohmannOnRandomAndDamagedTexts) {
    std::mt19937_64 random(20261225);
    // n must not be zero, as it is the divisor.
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::function<json(int)> make = [&](int depth) -> json {
        // Past depth 3 only the five scalar kinds can be chosen, which ends the recursion: arrays
        // and objects nest at most four deep.
        switch (pick(depth > 3 ? 5 : 7)) {
        // The random shift spreads the sizes: a shift of 0 keeps all 64 bits, while a shift of 60
        // leaves a number from -8 to 7.
        case 0: return static_cast<int64_t>(random()) >> pick(64);
        case 1: return random() >> pick(64);
        // Any bit pattern may come up, including NaN and the infinities, which dump() writes as
        // null.
        case 2: return std::bit_cast<double>(random());
        // A whole number from -50000 to 49999 times a power of two from 2^-20 to 2^19, giving
        // floating numbers of everyday size beside the extreme ones above.
        case 3: return std::ldexp(static_cast<double>(random() % 100000) - 50000, static_cast<int>(pick(40)) - 20);
        case 4: {
            std::string s;
            // About half the characters are lower-case letters and the rest any byte below 0x80,
            // quotes and control characters included. Staying below 0x80 keeps the string valid
            // UTF-8, without which dump() would throw.
            for (size_t i = pick(8); i > 0; --i) s += static_cast<char>(pick(2) ? 'a' + pick(26) : pick(0x80));
            return s;
        }
        case 5: {
            json a = json::array();
            for (size_t i = pick(5); i > 0; --i) a.push_back(make(depth + 1));
            return a;
        }
        default: {
            json o = json::object();
            // There are only six possible keys, so a later member may overwrite an earlier one and
            // leave the object smaller than the number picked.
            for (size_t i = pick(5); i > 0; --i) o[std::string(1, static_cast<char>('a' + pick(6)))] = make(depth + 1);
            return o;
        }
        }
    };
    // Mostly characters with a meaning in JSON, plus the first letters of the literals and three
    // non-ASCII bytes that make broken UTF-8 when they land alone.
    const std::string alphabet = "{}[]\",:.-+eE0123456789 \\u\x80\xc3\xa9tfn";
    for (int round = 0; round < 400; ++round) {
        const json doc = make(0);
        // At the top level such a number would be written as plain null and test little; inside
        // arrays and objects it is let through.
        if (doc.is_number_float() && !std::isfinite(doc.get<double>())) continue;
        const std::string text = doc.dump(pick(2) ? -1 : 1);
        ASSERT_TRUE(ReadsLikeNlohmann(text));
        for (int damage = 0; damage < 10 && !text.empty(); ++damage) {
            // Each damaged text starts from the intact one, so the changes do not pile up and the
            // text stays close to valid JSON.
            std::string damaged = text;
            const size_t at = pick(damaged.size());
            switch (pick(3)) {
            case 0: damaged[at] = alphabet[pick(alphabet.size())]; break;
            case 1: damaged.erase(at, 1); break;
            default: damaged.insert(at, 1, alphabet[pick(alphabet.size())]); break;
            }
            ASSERT_TRUE(ReadsLikeNlohmann(damaged));
        }
    }
}

// A document nested past the limit is refused, not read until the stack runs out.
TEST(JsonText, RefusesNestingPastTheLimit) {
    const std::string deep(JsonText::maxDepth + 1, '[');
    const std::string fits = std::string(JsonText::maxDepth, '[') + std::string(JsonText::maxDepth, ']');
    // The brackets are balanced here, so depth is the only ground for refusal; the next check
    // shows that exactly maxDepth levels are still read.
    EXPECT_TRUE(JsonText::Parse(deep + std::string(JsonText::maxDepth + 1, ']')).is_discarded());
    EXPECT_FALSE(JsonText::Parse(fits).is_discarded());
    // Unclosed and so refused in any case; the point is that the parser returns at all.
    EXPECT_TRUE(JsonText::Parse(std::string(100000, '[')).is_discarded());
}

}  // namespace
}  // namespace qv
