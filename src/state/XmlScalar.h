#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Text forms of single values in record documents, as the serialiser that wrote the first
// stored records gives them, so that documents compare byte for byte.
class XmlScalar {
public:
    // Shortest of 7 significant digits that reads back, else 9; "-0", "INF", "-INF", "NaN".
    static void AppendFloat(std::string& out, float value);
    static void AppendInt(std::string& out, int64_t value);
    // Element content: &, < and > as entities; control characters but tab and line feed as
    // numeric references.
    static void AppendEscaped(std::string& out, std::string_view text);

    // Readers accept surrounding white space and every form the writers above produce,
    // plus the usual variants (lower-case exponents, a leading plus, "Infinity", "1" and "0").
    static bool ParseFloat(std::string_view text, float& value);
    static bool ParseInt32(std::string_view text, int32_t& value);
    static bool ParseInt64(std::string_view text, int64_t& value);
    static bool ParseBool(std::string_view text, bool& value);
};

}  // namespace qv
