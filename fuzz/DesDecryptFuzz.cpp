// Any text handed to DESDecrypt: a text of none, or an error for the caller
// when it is not Base64, never a crash; what deciphers comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/DES.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        if (auto plain = Cryptography::DES::DESDecrypt(text)) {
            auto again = Cryptography::DES::DESEncrypt(*plain);
            if (!again || Cryptography::DES::DESDecrypt(*again) != plain) std::abort();
        }
    } catch (const Cryptography::FormatException&) {
    }
    return 0;
}
