/*
 * Binds the AES-256 key and vector from the build settings to the shared encipher and decipher
 * routines, which hold all the actual work.
 */
#include "persistence/AES.h"

#include "persistence/CipherSettings.h"

namespace Cryptography {

// sizeof counts the literal's closing zero, hence the - 1. RunCbc refuses any other key length, so
// a wrong setting stops the build instead of failing every call.
static_assert(sizeof(settings::kAesKey) - 1 == 32, "the AES key is 32 characters");
static_assert(sizeof(settings::kAesIv) - 1 == 16, "the AES vector is 16 characters");

std::string_view AES::Key() {
    return settings::kAesKey;
}
std::string_view AES::IV() {
    return settings::kAesIv;
}

std::optional<std::string> AES::AESEncrypt(std::string_view plainStr) {
    return detail::Encipher(detail::BlockCipher::Aes256, Key(), IV(), plainStr);
}

std::optional<std::string> AES::AESEncrypt(std::string_view plainStr, bool returnNull) {
    auto result = AESEncrypt(plainStr);
    if (!result && !returnNull) return std::string();
    return result;
}

std::optional<std::string> AES::AESDecrypt(std::string_view encryptStr) {
    return detail::Decipher(detail::BlockCipher::Aes256, Key(), IV(), encryptStr);
}

std::optional<std::string> AES::AESDecrypt(std::string_view encryptStr, bool returnNull) {
    auto result = AESDecrypt(encryptStr);
    // A FormatException still passes through; only none is replaced.
    if (!result && !returnNull) return std::string();
    return result;
}

}  // namespace Cryptography
