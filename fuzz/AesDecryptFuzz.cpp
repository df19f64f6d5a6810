// Any text handed to AESDecrypt, in both of its forms: none or the empty text,
// or an error for the caller when it is not Base64, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/AES.h"

using Cryptography::AES;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto plain = AES::AESDecrypt(text, true);
        const auto orEmpty = AES::AESDecrypt(text, false);
        if (!orEmpty || (plain ? *orEmpty != *plain : !orEmpty->empty())) std::abort();
        if (plain) {
            auto again = AES::AESEncrypt(*plain);
            if (!again || AES::AESDecrypt(*again) != plain) std::abort();
        }
    } catch (const Cryptography::FormatException&) {
    }
    return 0;
}
