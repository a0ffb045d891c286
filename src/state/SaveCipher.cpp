#include "state/SaveCipher.h"

#include <cstring>

// The direct DES and MD5 routines, which OpenSSL 3 marks as old: they need none of the tables of
// algorithms that its general interface builds on first use, which were two milliseconds of
// every start, and the stored records' cipher and digest are fixed.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/des.h>
#include <openssl/md5.h>

namespace qv {

namespace {

constexpr size_t blockBytes = 8;

}  // namespace

struct SaveCipher::Keys {
    DES_key_schedule one{};
    DES_key_schedule two{};
};

SaveCipher::SaveCipher(std::string_view passphrase) : passphrase_(passphrase), keys_(std::make_unique<Keys>()) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5(reinterpret_cast<const unsigned char*>(passphrase.data()), passphrase.size(), digest);
    // Two-key Triple-DES: the first half of the digest keys the first and third passes, the
    // second half the middle one. Weak or parity-less keys are taken as they are.
    DES_cblock first, second;
    std::memcpy(first, digest, blockBytes);
    std::memcpy(second, digest + blockBytes, blockBytes);
    DES_set_key_unchecked(&first, &keys_->one);
    DES_set_key_unchecked(&second, &keys_->two);
    OPENSSL_cleanse(digest, sizeof digest);
    OPENSSL_cleanse(first, sizeof first);
    OPENSSL_cleanse(second, sizeof second);
}

SaveCipher::~SaveCipher() {
    OPENSSL_cleanse(keys_.get(), sizeof *keys_);
}

// PKCS #7: one to eight bytes, each holding their count, make the text whole blocks.
std::optional<std::string> SaveCipher::Encipher(std::string_view plain) {
    const size_t pad = blockBytes - plain.size() % blockBytes;
    std::string output(plain);
    output.append(pad, static_cast<char>(pad));
    Run(output, DES_ENCRYPT);
    return output;
}

std::optional<std::string> SaveCipher::Decipher(std::string_view enciphered) {
    if (enciphered.empty() || enciphered.size() % blockBytes != 0) return std::nullopt;
    std::string output(enciphered);
    Run(output, DES_DECRYPT);
    const auto pad = static_cast<unsigned char>(output.back());
    if (pad == 0 || pad > blockBytes) return std::nullopt;
    for (size_t i = output.size() - pad; i < output.size(); ++i) {
        if (static_cast<unsigned char>(output[i]) != pad) return std::nullopt;
    }
    output.resize(output.size() - pad);
    return output;
}

// ECB: every block on its own, in place.
void SaveCipher::Run(std::string& text, int direction) {
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    for (size_t at = 0; at < text.size(); at += blockBytes) {
        auto* block = reinterpret_cast<DES_cblock*>(bytes + at);
        DES_ecb3_encrypt(reinterpret_cast<const_DES_cblock*>(block), block, &keys_->one, &keys_->two, &keys_->one, direction);
    }
}

}  // namespace qv
