/*
 * Moves raw bytes between memory and a stream in chunks no larger than a fixed buffer, with small
 * typed reads and writes on top. Both classes own their stream and give it up in Dispose, after
 * which moving even one byte throws. Values travel as they lie in memory, so both ends must agree
 * on their order, sizes and byte order.
 */
#include "framework/tools/stream_binary.h"

#include <istream>
#include <ostream>

#include "engine/core/error.h"

namespace Korvane::Tools {
namespace {

std::vector<char> MakeBuffer(int size) {
    // A size of 0 would make each chunk empty, and the writer's loop would never end. The
    // constructor has already taken the stream when this throws, so the stream is destroyed too.
    if (size <= 0) {
        throw std::invalid_argument("bufferSize");
    }
    return std::vector<char>(size);
}

template <class Stream>
Stream& Open(const std::unique_ptr<Stream>& stream) {
    if (!stream) {
        throw Engine::Error("the stream is closed");
    }
    return *stream;
}

void CheckWritten(const std::ostream& stream) {
    if (!stream) {
        throw Engine::Error("cannot write to the stream");
    }
}

}  // namespace

StreamBinaryReader::StreamBinaryReader(std::unique_ptr<std::istream> stream, int bufferSize)
    : stream(std::move(stream)), buffer(MakeBuffer(bufferSize)) {}

StreamBinaryReader::~StreamBinaryReader() = default;

void StreamBinaryReader::ReadBytes(void* data, int bytes) {
    auto* target = static_cast<char*>(data);
    for (std::streamsize remaining = bytes; remaining > 0;) {
        // Below the formatted layer a short read is not a failure, and the stream's own errors are not swallowed.
        const std::streamsize wanted = std::min(remaining, std::ssize(buffer));
        const std::streamsize delivered = Open(stream).rdbuf()->sgetn(buffer.data(), wanted);
        // A short delivery is fine, only an empty one ends the read. With a buffer of 4, 10 bytes
        // wanted and 6 there, the chunks are 4, 2 and 0, and the error reports 4; the first 6 are
        // in the target by then.
        if (delivered <= 0) {
            throw Engine::DataError("the data ends {} bytes early", remaining);
        }
        target = std::copy_n(buffer.data(), delivered, target);
        remaining -= delivered;
    }
}

void StreamBinaryReader::Dispose() {
    stream.reset();
}

StreamBinaryWriter::StreamBinaryWriter(std::unique_ptr<std::ostream> stream, int bufferSize)
    : stream(std::move(stream)), buffer(MakeBuffer(bufferSize)) {}

StreamBinaryWriter::~StreamBinaryWriter() = default;

void StreamBinaryWriter::WriteBytes(const void* data, int bytes) {
    const auto* source = static_cast<const char*>(data);
    for (std::streamsize remaining = bytes; remaining > 0;) {
        const std::streamsize count = std::min(remaining, std::ssize(buffer));
        std::copy_n(source, count, buffer.data());
        CheckWritten(Open(stream).write(buffer.data(), count));
        source += count;
        remaining -= count;
    }
}

void StreamBinaryWriter::Dispose() {
    // Taking the stream out first leaves the writer closed even when the flush fails, and makes a
    // second call do nothing.
    if (const std::unique_ptr<std::ostream> closing = std::move(stream)) {
        CheckWritten(closing->flush());
    }
}

std::uint8_t BinaryReaderExtensions::ReadByte(Engine::BinaryReader& reader) {
    std::uint8_t value = 0;
    reader.ReadBytes(&value, sizeof(value));
    return value;
}

std::int32_t BinaryReaderExtensions::ReadInt(Engine::BinaryReader& reader) {
    std::int32_t value = 0;
    reader.ReadBytes(&value, sizeof(value));
    return value;
}

void BinaryReaderExtensions::ReadBytes(Engine::BinaryReader& reader, std::span<std::uint8_t> elements, int count,
                                       int offset) {
    // Subtracting avoids the overflow that offset + count could have. With 10 elements and offset
    // 8, a count of 3 exceeds the 2 left and throws.
    if (count < 0 || offset < 0 || count > std::ssize(elements) - offset) {
        throw std::out_of_range("the bytes do not fit into the array");
    }
    reader.ReadBytes(elements.data() + offset, count);
}

void BinaryWriterExtensions::Write(Engine::BinaryWriter& writer, std::uint8_t value) {
    writer.WriteBytes(&value, sizeof(value));
}

void BinaryWriterExtensions::Write(Engine::BinaryWriter& writer, std::int32_t value) {
    writer.WriteBytes(&value, sizeof(value));
}

void BinaryWriterExtensions::Write(Engine::BinaryWriter& writer, Engine::ByteView bytes) {
    // No length is written, so the reading side has to know the count.
    writer.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace Korvane::Tools
