/*
 * Reads a complete JSON text into an nlohmann value and reports any syntax fault as a discarded
 * value. Parse makes a Reader, whose Document calls Value; that picks a method by the first byte,
 * and Object and Array call Value again for what they hold. They all share the cursor at_, which
 * only moves forward and must be compared with end_ before a byte is read, because the text need
 * not end in a zero. A false result is passed straight up, and whatever was built by then is
 * thrown away.
 */
#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace qv {

namespace {

using nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a code point into 6-bit groups, the lead byte telling how many follow. For 0x20AC the top
// bits 2 give E2, the middle bits 2 give 82 and the low bits 0x2C give AC. The caller must not
// pass half of a surrogate pair, which would be encoded like any other value.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A recursive reader over the bytes; any fault makes the whole text "not JSON".
class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Document(json& out) {
        // A UTF-8 byte-order mark may open the text; a first byte that starts one must finish it.
        if (Left() >= 1 && static_cast<unsigned char>(*at_) == 0xEF) {
            if (Left() < 3 || static_cast<unsigned char>(at_[1]) != 0xBB || static_cast<unsigned char>(at_[2]) != 0xBF) {
                return false;
            }
            at_ += 3;
        }
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but white space after the value is a fault, so "1 2" is refused. An empty text
        // has already failed in Value.
        return at_ == end_;
    }

private:
    size_t Left() const { return static_cast<size_t>(end_ - at_); }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool Word(std::string_view word) {
        // Only the letters themselves are matched. In "truex" the word is accepted and the x is
        // left for the caller, which finds no comma, closing bracket or end of text there and
        // refuses it.
        if (Left() < word.size() || std::string_view(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool Value(json& out, size_t depth) {
        if (at_ == end_) return false;
        switch (*at_) {
        // Depth counts the open containers: the outermost one gets 1, and a value inside is read
        // with its container's depth. The limit in Object and Array keeps hostile or broken
        // nesting from using up the stack, since each level is a further recursion.
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            std::string text;
            if (!String(text)) return false;
            out = std::move(text);
            return true;
        }
        // The value is set before the word is checked, which does no harm because a false result
        // discards the whole document.
        case 't': out = true; return Word("true");
        case 'f': out = false; return Word("false");
        case 'n': out = nullptr; return Word("null");
        default: return Number(out);
        }
    }

    bool Object(json& out, size_t depth) {
        if (depth > JsonText::maxDepth) return false;
        ++at_;  // the brace
        out = json::object();
        // Members are put straight into the underlying map, which exists because out was just made
        // an object. The slot reference stays good during the nested Value call, as that call
        // writes only inside the slot.
        json::object_t& members = *out.get_ptr<json::object_t*>();
        SkipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        std::string key;
        while (true) {
            // A key is required after the opening brace and after each comma, so {"a":1,} fails
            // here on its closing brace.
            if (at_ == end_ || *at_ != '"') return false;
            // String appends to what it is given, so the previous key has to be cleared first.
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            SkipSpace();
            // Keys mostly come in order, so the end is the likely place; a repeated key's last
            // value wins.
            json& slot = members.try_emplace(members.end(), key)->second;
            if (!Value(slot, depth)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            SkipSpace();
        }
    }

    bool Array(json& out, size_t depth) {
        if (depth > JsonText::maxDepth) return false;
        ++at_;  // the bracket
        out = json::array();
        json::array_t& items = *out.get_ptr<json::array_t*>();
        SkipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        while (true) {
            // The element is made first and filled in place, which saves moving nested values. The
            // reference from back() holds because this array does not grow until the nested call
            // returns. After a trailing comma, as in [1,], the new element meets the bracket and
            // Number refuses it.
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            SkipSpace();
        }
    }

    // A quoted string, at its opening quote. Raw bytes must be well-formed UTF-8 and no control
    // character; escapes give their characters, a surrogate pair one character.
    bool String(std::string& out) {
        ++at_;  // the quote
        while (true) {
            // Plain ASCII is copied in runs rather than byte by byte. The run is appended before
            // the byte that ended it is handled, so the output keeps the order of the text: a\nb
            // adds "a", then the newline, then "b".
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, at_);
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (!Utf8(out)) {
                return false;
            }
        }
    }

    // One multi-byte UTF-8 character, checked byte by byte against the well-formed ranges.
    bool Utf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(*at_);
        size_t more = 0;
        // The narrowed ranges shut out what the lead byte alone would let through: E0 and F0 could
        // start overlong forms, ED could encode surrogates, and F4 could pass 0x10FFFF. Leads C0
        // and C1 are always overlong, so they match no case, and neither does a stray continuation
        // byte.
        unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead == 0xE0) more = 2, low = 0xA0;
        else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) more = 2;
        else if (lead == 0xED) more = 2, high = 0x9F;
        else if (lead == 0xF0) more = 3, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) more = 3;
        else if (lead == 0xF4) more = 3, high = 0x8F;
        else return false;
        if (Left() < more + 1) return false;
        for (size_t i = 1; i <= more; ++i) {
            const auto c = static_cast<unsigned char>(at_[i]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
        }
        out.append(at_, more + 1);
        at_ += more + 1;
        return true;
    }

    // Reads exactly four hex digits, most significant first: 00e9 builds up 0, 0, 14 and then 14 *
    // 16 + 9 = 233. The cursor moves only when all four are good.
    bool Hex4(uint32_t& code) {
        if (Left() < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(at_[i]);
            if (digit < 0) return false;
            code = code * 16 + static_cast<uint32_t>(digit);
        }
        at_ += 4;
        return true;
    }

    bool Escape(std::string& out) {
        ++at_;  // the backslash
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        uint32_t code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a second half alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t second = 0;
            if (Left() < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!Hex4(second) || second < 0xDC00 || second > 0xDFFF) return false;
            // Each half carries 10 bits, counted from 0x10000. For D83D and DE00 that is 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
    bool Number(json& out) {
        // The grammar is checked by hand first, and start to at_ then marks the exact text to
        // convert. This matters because from_chars also takes forms that JSON forbids, such as
        // leading zeros.
        const char* start = at_;
        bool whole = true;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_ || !IsDigit(*at_)) return false;
        // A leading zero ends the integer part, so 01 is read as 0 and the 1 left over makes the
        // caller fail.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        // Only a number without a fraction or exponent becomes an integer, so 100 is one but 1e2
        // is a double. Negative numbers are stored signed and the others unsigned, which lets
        // 18446744073709551615 stay exact; one more than that falls through to the double below.
        if (whole) {
            if (*start == '-') {
                int64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) {
                    out = value;
                    return true;
                }
            } else {
                uint64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) {
                    out = value;
                    return true;
                }
            }
            // Too large for 64 bits: a floating number, as nlohmann's parser makes it.
        }
        double value = 0;
        const std::from_chars_result read = std::from_chars(start, at_, value);
        if (read.ec == std::errc::result_out_of_range) {
            // Past the range of a double: the C library rounds a tiny value to zero or the
            // nearest denormal, and a huge one to infinity, which is refused.
            const std::string copy(start, at_);
            value = std::strtod(copy.c_str(), nullptr);
        } else if (read.ec != std::errc() || read.ptr != at_) {
            return false;
        }
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

json JsonText::Parse(std::string_view text) {
    json document;
    Reader reader(text);
    // Callers must check for the discarded value, which differs from the null that the valid text
    // "null" gives.
    if (!reader.Document(document)) return json(json::value_t::discarded);
    return document;
}

}  // namespace qv
