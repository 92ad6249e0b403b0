#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The gzip format (RFC 1952) over zlib, for HTTP bodies.
std::string GzipCompress(std::string_view data);
// nullopt for data that is not one whole gzip stream, or that would
// inflate beyond maxBytes.
std::optional<std::string> GzipDecompress(std::string_view data, std::size_t maxBytes = 64u << 20);

}  // namespace engine
