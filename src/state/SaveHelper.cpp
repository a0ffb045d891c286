#include "state/SaveHelper.h"

#include <array>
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

// The last few texts enciphered or deciphered, under which passphrase, their cipher bytes and
// their plain bytes. A record is stored and at once read back (and often read twice), and
// stored again unchanged (a first frame stores what it has just read), while the retention
// record is stored in between: Triple-DES in ECB mode is slow enough to show in a race, and the
// same text under the same passphrase deciphers to the same bytes and the same bytes encipher to
// the same text, so both ways are taken from here instead.
struct KnownText {
    std::string passphrase;
    std::string enciphered;  // Base64, as given or as made
    std::string cipher;      // its bytes: a deciphered text's own padding was checked, so the
                             // plain bytes encipher back to exactly these
    std::string plain;
};

class KnownTexts {
public:
    const KnownText* FindEnciphered(std::string_view text) const {
        return Find([&](const KnownText& k) { return k.enciphered == text; });
    }
    const KnownText* FindPlain(std::string_view bytes) const {
        return Find([&](const KnownText& k) { return k.plain == bytes; });
    }
    // Takes the place of the oldest.
    void Keep(std::string_view text, std::string_view cipherBytes, std::string_view bytes) {
        KnownText& k = texts_[next_];
        next_ = (next_ + 1) % texts_.size();
        k.passphrase = SaveHelper::hash;
        k.enciphered.assign(text);
        k.cipher.assign(cipherBytes);
        k.plain.assign(bytes);
    }

private:
    template <class Match>
    const KnownText* Find(Match match) const {
        for (const KnownText& k : texts_) {
            if (!k.passphrase.empty() && k.passphrase == SaveHelper::hash && match(k)) return &k;
        }
        return nullptr;
    }

    static constexpr size_t kept = 4;  // the player record, the retention record, and room
    std::array<KnownText, kept> texts_;
    size_t next_ = 0;
};

KnownTexts& Known() {
    static KnownTexts known;  // hidden state: the codec's memory of its last texts
    return known;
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
    // Made again from the bytes: a text read back may have been given with line breaks.
    if (const KnownText* known = Known().FindPlain(input)) return Base64::Encode(known->cipher);
    std::optional<std::string> enciphered = CipherForPassphrase().Encipher(input);
    if (!enciphered) return {};
    std::string text = Base64::Encode(*enciphered);
    Known().Keep(text, *enciphered, input);
    return text;
}

std::optional<std::string> SaveHelper::Decrypt(std::string_view input, std::string* error) {
    if (hash.empty()) {
        if (error) *error = "no passphrase is set";
        return std::nullopt;
    }
    if (const KnownText* known = Known().FindEnciphered(input)) return ToValidUtf8(known->plain);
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
    Known().Keep(input, *bytes, *plain);
    return ToValidUtf8(std::move(*plain));
}

}  // namespace qv

