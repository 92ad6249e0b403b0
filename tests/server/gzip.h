/*
 * Compresses a whole string with a single deflate call into a buffer sized beforehand, so there is
 * no output loop, and throws std::runtime_error unless zlib reports a finished stream.
 */
#pragma once

#include <stdexcept>
#include <string>

#include <zlib.h>

namespace server::testing {

// The gzip form of `text`, as the game's analytics uploader sends it.
inline std::string Gzip(const std::string& text) {
    z_stream z{};
    // 15 is the largest window; the added 16 selects a gzip wrapper.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(z.total_out);
    return out;
}

}  // namespace server::testing
