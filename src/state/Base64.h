#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Standard Base64 ("+" and "/", "=" padding), written without line breaks.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Spaces, tabs and line breaks are skipped; anything else out of the alphabet, a length
    // that is not a multiple of four, or misplaced padding gives nothing.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace qv
