#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Two-key Triple-DES in ECB mode with PKCS #7 padding, keyed by the MD5 digest of a
// passphrase (first half keys one and three, second half key two), as stored records are.
// The key schedules are made once per passphrase and reused.
class SaveCipher {
public:
    explicit SaveCipher(std::string_view passphrase);
    ~SaveCipher();
    SaveCipher(const SaveCipher&) = delete;
    SaveCipher& operator=(const SaveCipher&) = delete;

    const std::string& passphrase() const { return passphrase_; }

    std::optional<std::string> Encipher(std::string_view plain);
    // Nothing when the length is not whole blocks or the padding is wrong (another key).
    std::optional<std::string> Decipher(std::string_view enciphered);

private:
    struct Keys;  // the two DES key schedules
    void Run(std::string& text, int direction);

    std::string passphrase_;
    std::unique_ptr<Keys> keys_;
};

}  // namespace qv
