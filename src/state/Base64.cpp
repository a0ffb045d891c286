/*
 * Encodes through OpenSSL and decodes with a table that maps each byte to its 6-bit value or to a
 * marker. Decode gathers four values into 24 bits and emits up to three bytes, and gives nothing
 * at the first character that breaks the rules.
 */
#include "state/Base64.h"

#include <array>
#include <cstdint>

#include <openssl/evp.h>

namespace qv {

namespace {

// The markers lie above 63, so they cannot be mistaken for a 6-bit value.
constexpr uint8_t skip = 0xFE;
constexpr uint8_t invalid = 0xFF;
constexpr uint8_t padding = 0xFD;

constexpr std::array<uint8_t, 256> MakeSextets() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) entry = invalid;
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(alphabet[i])] = i;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<uint8_t>(c)] = skip;
    table['='] = padding;
    return table;
}

constexpr std::array<uint8_t, 256> sextets = MakeSextets();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Each started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock writes one line, plus a terminator that the string already has room for.
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int inGroup = 0;
    int padded = 0;
    for (const char c : text) {
        const uint8_t sextet = sextets[static_cast<uint8_t>(c)];
        if (sextet == skip) continue;
        if (sextet == invalid) return std::nullopt;
        if (sextet == padding) {
            // Padding may only fill the last one or two places of the last group.
            if (++padded > 2 || inGroup < 2) return std::nullopt;
        } else if (padded > 0) {
            return std::nullopt;
        }
        // Padding adds zero bits to keep the places aligned: "TQ==" is 19, 16, 0, 0, so group is
        // 0x4D0000 and only the byte 0x4D, "M", is emitted.
        group = (group << 6) | (sextet == padding ? 0 : sextet);
        if (++inGroup < 4) continue;
        bytes += static_cast<char>(group >> 16);
        if (padded < 2) bytes += static_cast<char>(group >> 8);
        if (padded < 1) bytes += static_cast<char>(group);
        group = 0;
        inGroup = 0;
        if (padded > 0) inGroup = -1;  // nothing may follow a padded group
    }
    // 0 is a whole last group or an empty text, -1 a padded end; 1 to 3 means the text stopped
    // inside a group.
    if (inGroup != 0 && inGroup != -1) return std::nullopt;
    return bytes;
}

}  // namespace qv
