/*
 * Packs and unpacks GZip data with zlib, and turns bytes into Base64 text and back. Both GZip
 * directions set up their input with StreamOver and leave the release of zlib's state to a
 * unique_ptr, so it is freed when they throw as well. The Base64 functions work on groups of three
 * bytes and four digits.
 */
#include "engine/serial/compression.h"

#include <algorithm>
#include <array>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

// Adding 16 makes zlib use a gzip header and trailer in place of its own.
constexpr int gzipWindowBits = MAX_WBITS + 16;
constexpr std::string_view base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

z_stream StreamOver(ByteView input) {
    // The size is checked before it is narrowed to zlib's uInt below.
    if (input.size() > Files::maxFileSize) {
        throw DataError("too much data for GZip");
    }
    z_stream stream{};
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

}  // namespace

Bytes GZip(ByteView bytes) {
    z_stream stream = StreamOver(bytes);
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> closer(&stream, deflateEnd);
    // deflateBound gives the largest size the result can have, so one call with Z_FINISH is
    // enough. It needs the initialised stream, whose settings affect the bound.
    Bytes compressed(deflateBound(&stream, bytes.size()));
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        throw Error("GZip compression failed");
    }
    compressed.resize(stream.total_out);
    return compressed;
}

Bytes GUnzip(ByteView compressed, size_t maxSize) {
    z_stream stream = StreamOver(compressed);
    inflateInit2(&stream, gzipWindowBits);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> closer(&stream, inflateEnd);
    Bytes bytes;
    std::array<std::uint8_t, 1 << 16> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that is cut short makes inflate report that it cannot go on, usually without a
        // message, hence the other text.
        if (status != Z_OK && status != Z_STREAM_END) {
            throw DataError("damaged GZip data: {}", stream.msg ? stream.msg : "it ends too soon");
        }
        // Checked before the chunk is appended, so the result stays within the limit and at most
        // one chunk is unpacked in vain.
        if (stream.total_out > maxSize) {
            throw DataError("the GZip data unpacks to more than {} bytes", maxSize);
        }
        bytes.insert(bytes.end(), chunk.data(), stream.next_out);
    }
    return bytes;
}

std::string ToBase64(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t start = 0; start < bytes.size(); start += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - start);
        std::uint32_t group = 0;
        // Missing bytes count as zero, and the digits that hold none of the input become '='. The
        // single byte 77 gives the digits 19 and 16, which is "TQ==".
        for (size_t index = 0; index < 3; ++index) {
            group = group << 8 | (index < count ? bytes[start + index] : 0);
        }
        for (size_t index = 0; index < 4; ++index) {
            text += index <= count ? base64Digits[group >> (18 - 6 * index) & 63] : '=';
        }
    }
    return text;
}

Bytes FromBase64(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    size_t digits = 0;
    size_t padding = 0;
    for (const char symbol : text) {
        if (const size_t value = base64Digits.find(symbol); value != std::string_view::npos && padding == 0) {
            bits = bits << 6 | value;
            // The first digit of four completes no byte; each later one does, with 4, 2 and then 0
            // bits left over. For "TQ==", 19 and 16 join to 1232, and 1232 >> 4 is 77 again.
            if (const size_t place = digits++ % 4; place > 0) {
                bytes.push_back(static_cast<std::uint8_t>(bits >> (6 - 2 * place)));
            }
        } else if (symbol == '=') {
            ++padding;
        } else if (std::string_view(" \t\r\n").find(symbol) == std::string_view::npos) {
            throw DataError("damaged Base64 text: it has a stray character");
        }
    }
    // Padding is required: "TQ" alone has two digits and is refused. A digit after '=' has already
    // failed as a stray character.
    if (padding > 2 || (digits + padding) % 4 != 0) {
        throw DataError("damaged Base64 text: it ends too soon");
    }
    return bytes;
}

}  // namespace Engine
