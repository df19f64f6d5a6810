#pragma once
// DES-CBC with PKCS#7 padding over UTF-8 texts, coded as Base64; the shop file
// keeps its per-item flags this way. Stateless: any thread may call.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/CipherCore.h"

namespace Cryptography {

class DES {
  public:
    // The build settings: 8 and 16 printable ASCII characters; only the first 8
    // bytes of the vector are used.
    static std::string_view Key();
    static std::string_view IV();

    // None when enciphering fails.
    static std::optional<std::string> DESEncrypt(std::string_view plainStr);
    // Throws FormatException when encryptStr is not Base64; none when deciphering
    // fails (for example a text made with other settings).
    static std::optional<std::string> DESDecrypt(std::string_view encryptStr);
};

}  // namespace Cryptography
