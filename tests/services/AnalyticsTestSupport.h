/*
 * Turns a form-encoded request body back into name and value pairs, keeping order and duplicates,
 * so a test can compare a whole post at once.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qv::test {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// The fields of a form-encoded body, in their order.
inline FormFields DecodeForm(const std::string& body) {
    auto unescape = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            // Needs two digits after the sign: "%2F" becomes "/", while a cut-off "%2" stays as it
            // is.
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    };
    FormFields fields;
    size_t from = 0;
    while (from < body.size()) {
        size_t end = body.find('&', from);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(from, end - from);
        const size_t eq = pair.find('=');
        // A field without "=" gets an empty value.
        fields.emplace_back(unescape(pair.substr(0, eq)), eq == std::string::npos ? "" : unescape(pair.substr(eq + 1)));
        from = end + 1;
    }
    return fields;
}

}  // namespace qv::test
