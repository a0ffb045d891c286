#include "state/SaveHelper.h"

#include <memory>

#include "state/Base64.h"
#include "state/SaveCipher.h"

namespace qv {

namespace {

// Deriving the key costs more than enciphering a record, so it is made again only when the
// passphrase changes.
SaveCipher& CipherForPassphrase() {
    static std::unique_ptr<SaveCipher> cipher;
    if (!cipher || cipher->passphrase() != SaveHelper::hash) cipher = std::make_unique<SaveCipher>(SaveHelper::hash);
    return *cipher;
}

// The last text enciphered or deciphered, under which passphrase, and its plain bytes. A record
// is stored and at once read back (and often read twice), and Triple-DES is slow enough to
// show in a race: the same text under the same passphrase deciphers to the same bytes, so
// those are taken from here instead.
struct LastText {
    std::string passphrase;
    std::string enciphered;  // Base64, as stored
    std::string plain;
    bool Holds(std::string_view text) const { return passphrase == SaveHelper::hash && text == enciphered; }
    void Keep(std::string_view text, std::string_view bytes) {
        passphrase = SaveHelper::hash;
        enciphered.assign(text);
        plain.assign(bytes);
    }
};

LastText& Last() {
    static LastText last;
    return last;
}

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is not one.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned lead = byte(i);
    const auto continuation = [&](size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        return continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

// Replaces each byte that does not start a well-formed sequence by U+FFFD.
std::string ToValidUtf8(std::string text) {
    size_t i = 0;
    for (size_t length; i < text.size() && (length = SequenceLength(text, i)) > 0;) i += length;
    if (i == text.size()) return text;
    std::string valid(text, 0, i);
    while (i < text.size()) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) {
            valid += "\xEF\xBF\xBD";
            ++i;
        } else {
            valid.append(text, i, length);
            i += length;
        }
    }
    return valid;
}

}  // namespace

std::string SaveHelper::Encrypt(std::string_view input) {
    if (hash.empty()) return {};
    std::optional<std::string> enciphered = CipherForPassphrase().Encipher(input);
    if (!enciphered) return {};
    std::string text = Base64::Encode(*enciphered);
    Last().Keep(text, input);
    return text;
}

std::optional<std::string> SaveHelper::Decrypt(std::string_view input, std::string* error) {
    if (hash.empty()) {
        if (error) *error = "no passphrase is set";
        return std::nullopt;
    }
    if (Last().Holds(input)) return ToValidUtf8(Last().plain);
    const std::optional<std::string> bytes = Base64::Decode(input);
    if (!bytes) {
        if (error) *error = "not Base64 text";
        return std::nullopt;
    }
    std::optional<std::string> plain = CipherForPassphrase().Decipher(*bytes);
    if (!plain) {
        if (error) *error = "does not decipher under the passphrase (wrong length or padding)";
        return std::nullopt;
    }
    Last().Keep(input, *plain);
    return ToValidUtf8(std::move(*plain));
}

}  // namespace qv

