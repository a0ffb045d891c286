#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct evp_cipher_st;
struct evp_cipher_ctx_st;

namespace qv {

// Two-key Triple-DES in ECB mode with PKCS #7 padding, keyed by the MD5 digest of a
// passphrase (first half keys one and three, second half key two), as stored records are.
// The key and the cipher contexts are made once per passphrase and reused.
class SaveCipher {
public:
    // Starts OpenSSL's own set-up for the cipher and the digest on a thread of its own: the
    // first of them asked for makes OpenSSL build its whole table of algorithms, two
    // milliseconds that the game's start then spends on something else. The first cipher
    // waits for it; calls after the first do nothing.
    static void WarmUp();

    explicit SaveCipher(std::string_view passphrase);
    ~SaveCipher();
    SaveCipher(const SaveCipher&) = delete;
    SaveCipher& operator=(const SaveCipher&) = delete;

    const std::string& passphrase() const { return passphrase_; }
    bool ready() const { return ready_; }

    std::optional<std::string> Encipher(std::string_view plain);
    // Nothing when the length is not whole blocks or the padding is wrong (another key).
    std::optional<std::string> Decipher(std::string_view enciphered);

private:
    std::optional<std::string> Run(evp_cipher_ctx_st* context, std::string_view input, int encipher);

    static constexpr int keyBytes = 24;
    std::string passphrase_;
    unsigned char key_[keyBytes] = {};
    evp_cipher_st* cipher_ = nullptr;
    evp_cipher_ctx_st* encipher_ = nullptr;
    evp_cipher_ctx_st* decipher_ = nullptr;
    bool ready_ = false;
};

}  // namespace qv
