/*
 * Pins down the two text ciphers, which turn UTF-8 text into Base64 and back under fixed keys and
 * vectors. Round trips, output lengths and known openssl outputs fix the format, so that stored
 * texts stay readable. Failures come in two kinds: an empty optional for text that cannot be
 * enciphered or deciphered, and an exception for input that is not Base64. The detail functions
 * are called directly only where a test needs a vector of its own.
 */
#include <gtest/gtest.h>
#include <mbedtls/des.h>

#include <string>

#include "persistence/AES.h"
#include "persistence/DES.h"

using Cryptography::AES;
using Cryptography::DES;
using Cryptography::FormatException;
namespace detail = Cryptography::detail;

namespace {

// Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where it is
// unsigned they fail the second. An empty text passes, so sizes are checked separately.
bool PrintableAscii(std::string_view s) {
    for (char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Seven and eight bytes lie on either side of a DES block boundary. The last text contains a zero
// byte, so its length of 21 is given explicitly; without it the string would end at that byte.
const std::string kTexts[] = {"",
                              "True",
                              "False",
                              "1234567",
                              "12345678",
                              "角色已解锁 ✓",
                              std::string(1000, 'x'),
                              std::string("emoji 🎮 nul\0inside", 21)};

}  // namespace

TEST(CryptographyTest, SettingsHaveTheirFormsAndDesKeyIsNotWeak) {
    EXPECT_EQ(AES::Key().size(), 32u);
    EXPECT_EQ(AES::IV().size(), 16u);
    EXPECT_EQ(DES::Key().size(), 8u);
    EXPECT_EQ(DES::IV().size(), 16u);
    for (auto s : {AES::Key(), AES::IV(), DES::Key(), DES::IV()})
        EXPECT_TRUE(PrintableAscii(s)) << s;
    // The function reads eight bytes from the pointer, the size expected above, and returns 0 for
    // a key that is not on the list of weak DES keys.
    EXPECT_EQ(mbedtls_des_key_check_weak(reinterpret_cast<const unsigned char*>(DES::Key().data())),
              0);
}

TEST(CryptographyTest, RoundTripsEveryTextAndIsDeterministic) {
    for (const std::string& t : kTexts) {
        auto des = DES::DESEncrypt(t);
        auto aes = AES::AESEncrypt(t);
        // Stops before an empty optional is dereferenced below.
        ASSERT_TRUE(des && aes) << t;
        EXPECT_EQ(DES::DESDecrypt(*des), t);
        EXPECT_EQ(AES::AESDecrypt(*aes), t);
        EXPECT_EQ(DES::DESEncrypt(t), des) << "fixed key and vector";
        EXPECT_EQ(AES::AESEncrypt(t), aes);
    }
}

// Padding adds at least one byte and fills the last block, of 8 bytes for DES and 16 for AES;
// Base64 then gives 4 characters for every 3 bytes begun. Sixteen plain bytes become 24 under DES,
// so 32 characters, and 32 under AES, so 44.
TEST(CryptographyTest, CipherTextLengthsFollowThePaddedBlocks) {
    struct Case {
        std::string plain;
        size_t des, aes;
    } cases[] = {{"", 12, 24},
                 {"1234567", 12, 24},
                 {"12345678", 24, 24},
                 {"123456789012345", 24, 24},
                 {"1234567890123456", 32, 44},
                 {"角色", 12, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(DES::DESEncrypt(c.plain)->size(), c.des) << c.plain;
        EXPECT_EQ(AES::AESEncrypt(c.plain)->size(), c.aes) << c.plain;
    }
}

// Outputs of `openssl enc -des-cbc` / `-aes-256-cbc -base64 -A` with -K and -iv set
// to the hex of the default settings (first 8 bytes of the DES vector).
TEST(CryptographyTest, MatchesOpensslForTheDefaultSettings) {
    // The expected outputs hold only for these four settings, so a build with others skips the
    // test.
    if (DES::Key() != "T-mff370" || DES::IV() != "CLwbH0Mi80m.Yjh-" ||
        AES::Key() != "!ippEAYADDehTzXJY:DbmG^mHrGG2?.s" || AES::IV() != "JZGdgq!^wo~xI-rs")
        GTEST_SKIP() << "built with other cipher settings";
    struct Case {
        const char *plain, *des, *aes;
    } cases[] = {
        {"", "IOQCJTP5QtY=", "c6lsyUkV6nhC+DWOGJxKKA=="},
        {"True", "2I5Mm8+L2G0=", "k5ILYZ572BjhWrqOOLAQIw=="},
        {"False", "He7txGN6tPo=", "P98NRDO2i6FUqb74KkD9vg=="},
        {"1234567", "+7QnZ3zvEYY=", "F91gLpuXQK64V5lbxQKQEw=="},
        {"12345678", "ZiOoaLDE+Q/IUtriO/MRQA==", "UhjUxUxVO3ZGOPKfoD96xg=="},
        {"角色已解锁 ✓", "c+9PhoTKGFIaFN9O2BjjlmqB+J79ux8l",
         "lnmtvFwsH0P8I8cIYt7kZqcY96h/ulfk3p425OAN+iE="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DES::DESEncrypt(c.plain), c.des);
        EXPECT_EQ(AES::AESEncrypt(c.plain), c.aes);
        EXPECT_EQ(DES::DESDecrypt(c.des), c.plain);
        EXPECT_EQ(AES::AESDecrypt(c.aes), c.plain);
    }
}

TEST(CryptographyTest, OnlyTheFirstEightVectorBytesMatterForDes) {
    // Keeps the vector at 16 characters but replaces the last eight, so a result that depended on
    // them would differ in one of the two directions below.
    const std::string iv = std::string(DES::IV().substr(0, 8)) + "~other~~";
    for (const std::string& t : kTexts) {
        auto enc = DES::DESEncrypt(t);
        EXPECT_EQ(detail::Decipher(detail::BlockCipher::Des, DES::Key(), iv, *enc), t);
        EXPECT_EQ(detail::Encipher(detail::BlockCipher::Des, DES::Key(), iv, t), enc);
    }
}

TEST(CryptographyTest, TextsMadeWithOtherKeysGiveNone) {
    // openssl with DES key "Other-K1" and AES key "AnotherKeyOf32PrintableCharsXYZ!", same
    // vectors, of "True", "False" and "Shop"; none of their paddings checks out under ours.
    for (const char* des : {"bV4zHvTG3zc=", "LuPF+PIq8zo=", "TN42sFcvlSE="})
        EXPECT_EQ(DES::DESDecrypt(des), std::nullopt) << des;
    for (const char* aes :
         {"IC0vWx41zKLRas9hCz8vtw==", "Oj2Q7dHP+Y4q9yuH5RIBeQ==", "frXgLQNBOtW1FXVokfHNDw=="}) {
        EXPECT_EQ(AES::AESDecrypt(aes), std::nullopt) << aes;
        // The second argument is true by default and reports failure as an empty optional; false
        // gives an empty text, which looks the same as a deciphered empty text.
        EXPECT_EQ(AES::AESDecrypt(aes, true), std::nullopt);
        EXPECT_EQ(AES::AESDecrypt(aes, false), "");
    }
    // Valid Base64 of a length that is no whole block, or of nothing at all.
    for (const char* bad : {"", "QUJD", "QUJDREVGRw=="}) {
        // The inputs stand for 0, 3 and 7 bytes, none of them a positive multiple of 8 or 16.
        EXPECT_EQ(DES::DESDecrypt(bad), std::nullopt) << bad;
        EXPECT_EQ(AES::AESDecrypt(bad), std::nullopt) << bad;
    }
}

TEST(CryptographyTest, TextThatIsNotBase64IsAnErrorForTheCaller) {
    // Covers lengths that are not a multiple of four, white space inside the text, padding in the
    // middle or alone, and characters outside the standard alphabet, such as "-".
    for (const char* bad : {"abc", "2I5Mm8+L2G0", "2I5M m8+L2G0=", "2I5Mm8+L\n2G0=", "2I5M=8+L2G0=",
                            "====", "2I5Mm8-L2G0=", "角色角色"}) {
        EXPECT_THROW(DES::DESDecrypt(bad), FormatException) << bad;
        // Passing false does not soften this error into an empty text; the caller still has to
        // catch it.
        EXPECT_THROW(AES::AESDecrypt(bad, false), FormatException) << bad;
    }
}

TEST(CryptographyTest, PlainTextThatIsNotUtf8CannotBeEnciphered) {
    // In order: a byte that UTF-8 does not use, a lead byte without its continuation, an overlong
    // form of "/", and an encoded surrogate.
    for (const char* bad : {"\xff", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80"}) {
        EXPECT_EQ(DES::DESEncrypt(bad), std::nullopt);
        EXPECT_EQ(AES::AESEncrypt(bad), std::nullopt);
        EXPECT_EQ(AES::AESEncrypt(bad, false), "");
    }
}
