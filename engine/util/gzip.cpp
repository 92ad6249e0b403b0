/*
 * Compresses and expands gzip data held wholly in memory, using zlib. Compression sizes its output
 * up front and finishes in one call, throwing on failure; expansion works chunk by chunk, since
 * the final size is unknown, and answers nullopt on failure.
 */
#include "engine/util/gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace engine {

namespace {

// 15 window bits, plus 16 for the gzip wrapper instead of zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kChunk = 16384;

}  // namespace

std::string GzipCompress(std::string_view data) {
    // Zeroed allocator fields make zlib use its default ones.
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start the compressor");
    std::string out;
    // deflateBound gives the worst-case size for this stream's settings, so a single deflate with
    // Z_FINISH has room to end the stream. It must follow deflateInit2.
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Comes before the throw below, so the compressor's memory is released on failure too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: compression did not finish");
    return out;
}

std::optional<std::string> GzipDecompress(std::string_view data, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[kChunk];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = kChunk;
        result = inflate(&stream, Z_NO_FLUSH);
        // Empty input also leaves here, as inflate can make no progress and returns Z_BUF_ERROR.
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.append(buffer, kChunk - stream.avail_out);
        // Tested after each chunk, so the output passes the limit by at most 16384 bytes before it
        // is refused; exactly maxBytes is accepted.
        if (out.size() > maxBytes) {
            result = Z_DATA_ERROR;
            break;
        }
        // Input used up before the stream's end: truncated.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_DATA_ERROR;
            break;
        }
    }
    // Bytes left after the stream's end, such as a second gzip member, make the data invalid.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace engine
