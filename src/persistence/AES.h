#pragma once
// AES-256-CBC with PKCS#7 padding over UTF-8 texts, coded as Base64. Stateless:
// every call builds its own cipher, so any thread may call.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/CipherCore.h"

namespace Cryptography {

class AES {
  public:
    // The build settings: 32 and 16 printable ASCII characters.
    static std::string_view Key();
    static std::string_view IV();

    // None when enciphering fails.
    static std::optional<std::string> AESEncrypt(std::string_view plainStr);
    // As above; none becomes the empty text unless returnNull.
    static std::optional<std::string> AESEncrypt(std::string_view plainStr, bool returnNull);
    // Throws FormatException when encryptStr is not Base64; none when deciphering
    // fails (for example a text made with other settings).
    static std::optional<std::string> AESDecrypt(std::string_view encryptStr);
    static std::optional<std::string> AESDecrypt(std::string_view encryptStr, bool returnNull);
};

}  // namespace Cryptography
