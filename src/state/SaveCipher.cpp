#include "state/SaveCipher.h"

#include <cstring>
#include <mutex>
#include <thread>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/SideThread.h"

namespace qv {

namespace {

constexpr int blockBytes = 8;
constexpr int md5Bytes = 16;
constexpr const char* kCipherName = "DES-EDE3-ECB";
constexpr const char* kDigestName = "MD5";

// The warm-up's thread, joined by the first cipher or at the latest as the process ends.
struct WarmUpThread {
    std::once_flag started;
    std::mutex joining;
    std::thread thread;
    void Join() {
        const std::lock_guard<std::mutex> lock(joining);
        if (thread.joinable()) thread.join();
    }
    ~WarmUpThread() { Join(); }
};

WarmUpThread& TheWarmUp() {
    static WarmUpThread warmUp;
    return warmUp;
}

}  // namespace

void SaveCipher::WarmUp() {
    // The first set-up of OpenSSL in the run (beyond the base, here the names the fetch would
    // add anyway) says whether it takes its tables down at exit. It does not: freeing them
    // was the larger part of a short run's exit, the process's end gives the memory back, and
    // nothing can then race the warm-up's thread or a loading library over them. Should an
    // earlier call have set OpenSSL up with its clean-up, that clean-up is registered before
    // the thread's keeper, which then joins the thread before the tables go.
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS | OPENSSL_INIT_NO_ATEXIT, nullptr);
    WarmUpThread& warmUp = TheWarmUp();
    std::call_once(warmUp.started, [&warmUp] {
        warmUp.thread = StartSideThread([] {
            EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, kCipherName, nullptr));
            EVP_MD_free(EVP_MD_fetch(nullptr, kDigestName, nullptr));
            ERR_clear_error();
        });
    });
}

SaveCipher::SaveCipher(std::string_view passphrase) : passphrase_(passphrase) {
    TheWarmUp().Join();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestBytes = 0;
    cipher_ = EVP_CIPHER_fetch(nullptr, kCipherName, nullptr);
    encipher_ = EVP_CIPHER_CTX_new();
    decipher_ = EVP_CIPHER_CTX_new();
    ready_ = cipher_ && encipher_ && decipher_ &&
             EVP_Digest(passphrase.data(), passphrase.size(), digest, &digestBytes, EVP_md5(), nullptr) == 1 &&
             digestBytes == md5Bytes;
    if (ready_) {
        // A 16-byte two-key key is the 24-byte three-key form with key three = key one.
        std::memcpy(key_, digest, md5Bytes);
        std::memcpy(key_ + md5Bytes, digest, blockBytes);
        ready_ = EVP_EncryptInit_ex2(encipher_, cipher_, key_, nullptr, nullptr) == 1 &&
                 EVP_DecryptInit_ex2(decipher_, cipher_, key_, nullptr, nullptr) == 1;
    }
    ERR_clear_error();
}

SaveCipher::~SaveCipher() {
    EVP_CIPHER_CTX_free(encipher_);
    EVP_CIPHER_CTX_free(decipher_);
    EVP_CIPHER_free(cipher_);
    OPENSSL_cleanse(key_, sizeof key_);
}

std::optional<std::string> SaveCipher::Encipher(std::string_view plain) { return Run(encipher_, plain, 1); }

std::optional<std::string> SaveCipher::Decipher(std::string_view enciphered) {
    if (enciphered.empty() || enciphered.size() % blockBytes != 0) return std::nullopt;
    return Run(decipher_, enciphered, 0);
}

std::optional<std::string> SaveCipher::Run(evp_cipher_ctx_st* context, std::string_view input, int encipher) {
    if (!ready_ || input.size() > static_cast<size_t>(INT32_MAX - blockBytes)) return std::nullopt;
    std::string output(input.size() + blockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int updated = 0;
    int finished = 0;
    // Re-initialising without a key keeps the key schedule and clears the last call's state.
    const bool ok = EVP_CipherInit_ex2(context, nullptr, nullptr, nullptr, encipher, nullptr) == 1 &&
                    EVP_CipherUpdate(context, out, &updated, reinterpret_cast<const unsigned char*>(input.data()),
                                     static_cast<int>(input.size())) == 1 &&
                    EVP_CipherFinal_ex(context, out + updated, &finished) == 1;
    if (!ok) {
        ERR_clear_error();
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(updated + finished));
    return output;
}

}  // namespace qv
