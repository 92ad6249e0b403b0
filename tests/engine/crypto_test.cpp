/*
 * Checks the crypto helpers against published test vectors, by round trips and with input they
 * must refuse. Hex literals go through FromHex into byte constants that the AES tests share and
 * only read, so those tests can run in any order. Results are compared as bytes or turned back
 * into hex text with ToHex. A refused input shows as a result that tests false, not as an
 * exception.
 */
#include "engine/util/crypto.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::crypto;

// Takes two digits at a time, so "603d" becomes the bytes 0x60 and 0x3d. An odd last digit is
// dropped, and std::stoi throws if a pair does not start like a hex number.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Written as i + 1 < size because size - 1 would wrap around to a huge number for an empty
    // view.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
const Bytes kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
// Kept as lower-case text because it is compared with the output of ToHex. It covers the 64 data
// bytes only, as the NIST vector has no padding block.
const std::string kNistCipherHex =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(Aes256Cbc, MatchesTheNistVectorAndAddsAFullPaddingBlock) {
    auto cipher = Aes256CbcEncrypt(kNistKey, kNistIv, kNistPlain);
    ASSERT_TRUE(cipher);
    // This has to be an ASSERT: the next line takes begin() + 64, which would run past the end of
    // a shorter buffer.
    ASSERT_EQ(cipher->size(), 80u);  // 64 bytes of data + one block of PKCS#7 padding
    // In CBC a block depends only on what came before it, so the added padding block leaves the
    // first 64 bytes equal to the vector.
    EXPECT_EQ(ToHex(Bytes(cipher->begin(), cipher->begin() + 64)), kNistCipherHex);
    EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, *cipher), kNistPlain);
}

TEST(Aes256Cbc, RoundTripsEveryLengthAroundABlock) {
    // The lengths cover empty input, one byte of padding (15 and 31), a full block of padding (0
    // and 16) and one byte past a block (17 and 33).
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 33u}) {
        const Bytes plain(n, 0x5a);
        auto cipher = Aes256CbcEncrypt(kNistKey, kNistIv, plain);
        ASSERT_TRUE(cipher);
        // Padding always adds at least one byte: n = 15 gives (0 + 1) * 16 = 16, while n = 16
        // gives (1 + 1) * 16 = 32.
        EXPECT_EQ(cipher->size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, *cipher), plain) << n;
    }
}

TEST(Aes256Cbc, RejectsBadKeysAndDamagedCiphertext) {
    // AES itself allows 16-byte keys, but AES-256 needs 32 bytes. The next line gives an IV of
    // half a block.
    EXPECT_FALSE(Aes256CbcEncrypt(Bytes(16), kNistIv, kNistPlain));
    EXPECT_FALSE(Aes256CbcEncrypt(kNistKey, Bytes(8), kNistPlain));
    auto cipher = *Aes256CbcEncrypt(kNistKey, kNistIv, ToBytes("secret"));
    // "secret" encrypts to one block of 16 bytes. Cutting one off leaves 15, which is not a whole
    // number of blocks.
    EXPECT_FALSE(Aes256CbcDecrypt(kNistKey, kNistIv, Bytes(cipher.begin(), cipher.end() - 1)));
    Bytes wrongKey = kNistKey;
    wrongKey[0] ^= 1;
    auto decoded = Aes256CbcDecrypt(wrongKey, kNistIv, cipher);
    // CBC has no integrity check, so a wrong key is noticed only if the padding comes out
    // malformed. Garbage can end in valid padding by chance, so either a failure or a different
    // text is accepted.
    EXPECT_TRUE(!decoded || *decoded != ToBytes("secret"));
}

struct PbkdfCase {
    // A C string ends at its first NUL, which is why the case with embedded NULs stands outside
    // the table and gives its lengths explicitly.
    const char* password;
    const char* salt;
    int iterations;
    // Counted in bytes, so hex has twice as many digits. A SHA-1 digest has 20 bytes, so the case
    // of 25 also needs part of a second PBKDF2 block.
    std::size_t length;
    const char* hex;
};

TEST(Pbkdf2HmacSha1, MatchesRfc6070) {
    const PbkdfCase cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(Pbkdf2HmacSha1(c.password, ToBytes(c.salt), c.iterations, c.length)), c.hex)
            << c.password << " " << c.iterations;
    // RFC 6070 also has a password and salt with embedded NULs.
    EXPECT_EQ(ToHex(
                  Pbkdf2HmacSha1(std::string_view("pass\0word", 9), ToBytes(std::string_view("sa\0lt", 5)), 4096, 16)),
              "56fa6aa75548099dcc37d7f03425e0c3");
}

TEST(Md5Hex, MatchesRfc1321) {
    // The last input has 80 characters, more than MD5's 64-byte block, so it also tests carrying
    // state from one block to the next.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Md5Hex(in), out) << in;
}

TEST(Base64, MatchesRfc4648BothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(ToBytes(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), ToBytes(plain)) << encoded;
    }
    // A zero byte and bytes above 0x7f would expose code that treats the data as a C string or as
    // signed characters.
    const Bytes binary = {0x00, 0xff, 0xfe, 0x10, 0x80};
    EXPECT_EQ(Base64Decode(Base64Encode(binary)), binary);
}

TEST(Base64, RejectsMalformedText) {
    // In order: a length that is no multiple of four, a character outside the alphabet, a space, a
    // single digit that holds only 6 bits, data after padding, and padding at the start.
    for (const char* bad : {"Zg=", "Zm9v!", "Zm 9v", "Z===", "Zg==Zm9v", "=Zm9"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(RandomBytes, GivesTheAskedLengthAndDiffers) {
    EXPECT_TRUE(RandomBytes(0).empty());
    const auto a = RandomBytes(32);
    const auto b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}

}  // namespace
