#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& bytes);
std::string ToHex(const Bytes& bytes);

// AES-256 in CBC mode with PKCS#7 padding. The key is 32 bytes, the IV 16.
// Encrypt returns nullopt only for a key or IV of the wrong size; Decrypt
// also for a ciphertext that does not decrypt to valid padding.
std::optional<Bytes> Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
std::optional<Bytes> Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, std::size_t length);

std::string Md5Hex(std::string_view data);

std::string Base64Encode(const Bytes& data);
// Rejects anything that is not canonical padded Base64 (whitespace included).
std::optional<Bytes> Base64Decode(std::string_view text);

// Bytes from the operating system's cryptographic generator.
Bytes RandomBytes(std::size_t count);

}  // namespace engine::crypto
