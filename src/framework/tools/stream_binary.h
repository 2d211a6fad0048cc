// The engine's binary reader and writer over ordinary streams, which they own.
#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/files.h"
#include "engine/serial/binary.h"

namespace Korvane::Tools {

class StreamBinaryReader final : public Engine::BinaryReader {
public:
    /// Throws `std::invalid_argument` unless `bufferSize` is positive.
    StreamBinaryReader(std::unique_ptr<std::istream> stream, int bufferSize);
    ~StreamBinaryReader() override;

    /// Throws `DataError` when the data ends early.
    void ReadBytes(void* data, int bytes) override;
    /// Closes the stream, as destruction does.
    void Dispose();

private:
    std::unique_ptr<std::istream> stream;
    std::vector<char> buffer;
};

class StreamBinaryWriter final : public Engine::BinaryWriter {
public:
    /// Throws `std::invalid_argument` unless `bufferSize` is positive.
    StreamBinaryWriter(std::unique_ptr<std::ostream> stream, int bufferSize);
    ~StreamBinaryWriter() override;

    void WriteBytes(const void* data, int bytes) override;
    /// Flushes and closes the stream. Destruction does too, but cannot report a failure.
    void Dispose();

private:
    std::unique_ptr<std::ostream> stream;
    std::vector<char> buffer;
};

inline namespace BinaryReaderExtensions {

std::uint8_t ReadByte(Engine::BinaryReader& reader);
std::int32_t ReadInt(Engine::BinaryReader& reader);
/// Reads `count` bytes into `elements`, from the index `offset` on.
void ReadBytes(Engine::BinaryReader& reader, std::span<std::uint8_t> elements, int count, int offset = 0);

}  // namespace BinaryReaderExtensions

inline namespace BinaryWriterExtensions {

void Write(Engine::BinaryWriter& writer, std::uint8_t value);
void Write(Engine::BinaryWriter& writer, std::int32_t value);
void Write(Engine::BinaryWriter& writer, Engine::ByteView bytes);

}  // namespace BinaryWriterExtensions

}  // namespace Korvane::Tools
