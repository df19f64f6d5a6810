#pragma once
// The one-pass CBC cipher with PKCS#7 padding and Base64 coding behind
// Cryptography::AES and Cryptography::DES.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Cryptography {

// A text handed to a decipher operation that is not standard Base64.
class FormatException : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

namespace detail {

enum class BlockCipher { Des, Aes256 };

// UTF-8 of plain → CBC with PKCS#7 → Base64; none when the cipher fails or the
// text is not well-formed UTF-8 (it could not come back as the same text).
std::optional<std::string> Encipher(BlockCipher cipher, std::string_view key, std::string_view iv,
                                    std::string_view plain);

// Base64 → CBC decipher → padding checked and removed → UTF-8 text. Throws
// FormatException when encoded is not Base64; none for every cipher failure.
std::optional<std::string> Decipher(BlockCipher cipher, std::string_view key, std::string_view iv,
                                    std::string_view encoded);

// Standard alphabet, "=" padding, no line breaks; throws FormatException otherwise.
std::vector<uint8_t> DecodeBase64(std::string_view encoded);
std::string EncodeBase64(std::span<const uint8_t> bytes);

bool IsValidUtf8(std::string_view text);

}  // namespace detail
}  // namespace Cryptography
