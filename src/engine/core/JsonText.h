#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

// Reads JSON text into a document. It takes what nlohmann's own parser takes and gives the same
// values of the same kinds (a whole number without a sign is unsigned, one too large for 64 bits a
// floating number, the last of a repeated key wins, a leading byte-order mark is skipped, a number past the range of a double is refused), but in
// one pass over the bytes: the game reads its tracks and cars at every start, and the general
// parser spent most of that start copying characters one by one and converting numbers with
// the C library.
class JsonText {
public:
    // Deeper than any authored file: a hostile one cannot run the reader out of stack.
    static constexpr size_t maxDepth = 512;

    // The document, or a discarded value (`is_discarded()`) when the text is not JSON.
    static nlohmann::json Parse(std::string_view text);
};

}  // namespace qv
