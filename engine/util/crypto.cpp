/*
 * Wraps OpenSSL's EVP routines and random generator in functions over byte vectors. Both AES
 * directions run through RunCipher, which reports failure as nullopt, as Base64Decode does for
 * malformed text. Key derivation, the digest and the random bytes throw instead, so their callers
 * get a full result or an exception.
 */
#include "engine/util/crypto.h"

#include <cctype>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine::crypto {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Bytes> RunCipher(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& input) {
    // OpenSSL reads 32 and 16 bytes from the bare pointers without knowing the vector sizes, so
    // shorter ones would be read past their end.
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of plain text become 32,
    // within the 36 reserved.
    Bytes out(input.size() + 16);
    int written = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    total = written;
    // Encrypting writes the padded last block here; decrypting checks and strips the padding, and
    // fails if it is malformed. The output goes after what the update wrote.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) return std::nullopt;
    total += written;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

}  // namespace

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ToHex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        // High half first: 0xAF gives 'a', then 'f'.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::optional<Bytes> Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
    return RunCipher(true, key, iv, plain);
}

std::optional<Bytes> Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
    return RunCipher(false, key, iv, cipher);
}

Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length) {
    Bytes out(length);
    // The same password, salt, iteration count and length give the same bytes, so all four must be
    // kept to derive a key again.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

std::string Md5Hex(std::string_view data) {
    // Room for the largest digest; MD5 sets size to 16, which makes 32 hex characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 failed");
    return ToHex(Bytes(digest, digest + size));
}

std::string Base64Encode(const Bytes& data) {
    // Four characters for each started group of three bytes, so 4 bytes take 8. EVP_EncodeBlock
    // also writes a closing NUL, which falls on the string's own terminator and is not counted in
    // n.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                  static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Returning here also keeps text.back() below valid.
    if (text.empty()) return Bytes{};
    Bytes out(text.size() / 4 * 3);
    // EVP_DecodeBlock tolerates surrounding whitespace; a stored value must not.
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) return std::nullopt;
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes: "TQ==" yields n = 3, and taking off a
    // pad of 2 leaves the one real byte.
    std::size_t pad = 0;
    if (text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    // '=' is only allowed as trailing padding.
    if (text.substr(0, text.size() - pad).find('=') != std::string_view::npos) return std::nullopt;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system random generator failed");
    return out;
}

}  // namespace engine::crypto
