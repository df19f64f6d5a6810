/*
 * Turns UTF-8 text into Base64 cipher text and back for the AES and DES classes. Encipher checks
 * the text, runs the cipher and codes the result; Decipher undoes these steps in reverse order and
 * checks the text last. Both directions share RunCbc, which differs only by the operation passed
 * in. Bad Base64 leaves as an exception, every other failure as none.
 */
#include "persistence/CipherCore.h"

#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>

namespace Cryptography::detail {
namespace {

// Frees the cipher however the call ends.
class CipherContext {
  public:
    // Runs before any step that can fail, since the destructor frees the context on every way out
    // of RunCbc.
    CipherContext() { mbedtls_cipher_init(&ctx_); }
    ~CipherContext() { mbedtls_cipher_free(&ctx_); }
    // A copy would free the same internal buffers twice.
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    mbedtls_cipher_context_t* get() { return &ctx_; }

  private:
    mbedtls_cipher_context_t ctx_;
};

const auto* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// One pass over the whole input; none on any failure of the cipher.
std::optional<std::vector<uint8_t>> RunCbc(BlockCipher cipher, std::string_view key,
                                           std::string_view iv, std::span<const uint8_t> input,
                                           mbedtls_operation_t op) {
    const bool des = cipher == BlockCipher::Des;
    const mbedtls_cipher_info_t* info =
        mbedtls_cipher_info_from_type(des ? MBEDTLS_CIPHER_DES_CBC : MBEDTLS_CIPHER_AES_256_CBC);
    if (!info) return std::nullopt;
    const size_t keyBytes = des ? 8 : 32;
    const size_t block = des ? 8 : 16;
    // DES uses only the first block of its vector text; the rest is ignored.
    if (key.size() != keyBytes || iv.size() < block) return std::nullopt;

    CipherContext ctx;
    // Setup comes first because it binds the context to the algorithm the later calls rely on. The
    // key length is given in bits: 32 * 8 = 256 for AES, 8 * 8 = 64 for DES.
    if (mbedtls_cipher_setup(ctx.get(), info) != 0 ||
        mbedtls_cipher_setkey(ctx.get(), Bytes(key), int(keyBytes * 8), op) != 0 ||
        mbedtls_cipher_set_padding_mode(ctx.get(), MBEDTLS_PADDING_PKCS7) != 0 ||
        mbedtls_cipher_set_iv(ctx.get(), Bytes(iv), block) != 0 ||
        mbedtls_cipher_reset(ctx.get()) != 0)
        return std::nullopt;

    // Padding adds between one byte and a whole block, so 16 bytes enciphered with AES fill 32.
    std::vector<uint8_t> out(input.size() + block);
    size_t written = 0, tail = 0;
    // Update can hold back the last block. Finish then writes it behind the bytes already out,
    // adding the padding when enciphering, or checking and removing it when deciphering.
    if (mbedtls_cipher_update(ctx.get(), input.data(), input.size(), out.data(), &written) != 0 ||
        mbedtls_cipher_finish(ctx.get(), out.data() + written, &tail) != 0)
        return std::nullopt;
    out.resize(written + tail);
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    // Every started group of 3 bytes becomes 4 characters, and mbedTLS also writes a closing zero:
    // 16 bytes need 18 / 3 * 4 + 1 = 25. The resize below drops that zero.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    size_t len = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &len,
                          bytes.data(), bytes.size());
    out.resize(len);
    return out;
}

std::vector<uint8_t> DecodeBase64(std::string_view encoded) {
    // mbedTLS tolerates line breaks and spaces; the stored texts never hold them,
    // so anything but the plain standard form is refused here first.
    if (encoded.size() % 4 != 0)
        throw FormatException("Base64 text has a length that is not a multiple of 4");
    // Only one or two trailing "=" are exempt from the alphabet check; one anywhere else is
    // refused.
    size_t pad = 0;
    if (!encoded.empty() && encoded.back() == '=') pad = encoded.ends_with("==") ? 2 : 1;
    for (size_t i = 0; i + pad < encoded.size(); ++i)
        if (!IsBase64Char(encoded[i]))
            throw FormatException("Base64 text holds a character outside its alphabet");

    // An upper bound, trimmed below: "QQ==" reserves 3 bytes and yields 1.
    std::vector<uint8_t> out(encoded.size() / 4 * 3);
    size_t len = 0;
    if (mbedtls_base64_decode(out.data(), out.size(), &len, Bytes(encoded), encoded.size()) != 0)
        throw FormatException("Base64 text is not valid");
    out.resize(len);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = Bytes(text);
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // The lead byte's high bits give the sequence length, its low bits the start of the code
        // point. A stray continuation byte such as 0x80 matches no case.
        if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        else
            return false;
        // Must precede the loop, which would otherwise read past a text cut off inside a
        // character.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len, so overlong forms fail: C0
        // 80 decodes to 0, below 0x80. E2 82 AC gives 0x20AC, above 0x800, and passes.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> Encipher(BlockCipher cipher, std::string_view key, std::string_view iv,
                                    std::string_view plain) {
    if (!IsValidUtf8(plain)) return std::nullopt;
    auto bytes = RunCbc(cipher, key, iv, {Bytes(plain), plain.size()}, MBEDTLS_ENCRYPT);
    if (!bytes) return std::nullopt;
    return EncodeBase64(*bytes);
}

std::optional<std::string> Decipher(BlockCipher cipher, std::string_view key, std::string_view iv,
                                    std::string_view encoded) {
    const std::vector<uint8_t> input = DecodeBase64(encoded);
    auto bytes = RunCbc(cipher, key, iv, input, MBEDTLS_DECRYPT);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // A text made with other settings whose padding happened to check out is
    // mostly not UTF-8: treat it as the failure it is.
    if (!IsValidUtf8(text)) return std::nullopt;
    return text;
}

}  // namespace Cryptography::detail
