/*
 * Binds the DES key and vector from the build settings to the shared encipher and decipher
 * routines.
 */
#include "persistence/DES.h"

#include "persistence/CipherSettings.h"

namespace Cryptography {

static_assert(sizeof(settings::kDesKey) - 1 == 8, "the DES key is 8 characters");
// RunCbc itself would take any vector of 8 or more characters; this check holds the setting to 16.
static_assert(sizeof(settings::kDesIv) - 1 == 16, "the DES vector is 16 characters");

std::string_view DES::Key() {
    return settings::kDesKey;
}
std::string_view DES::IV() {
    return settings::kDesIv;
}

std::optional<std::string> DES::DESEncrypt(std::string_view plainStr) {
    return detail::Encipher(detail::BlockCipher::Des, Key(), IV(), plainStr);
}

std::optional<std::string> DES::DESDecrypt(std::string_view encryptStr) {
    return detail::Decipher(detail::BlockCipher::Des, Key(), IV(), encryptStr);
}

}  // namespace Cryptography
