/*
 * A binary writer and reader are run against a memory stream, with data larger than their buffers,
 * reads that return less than requested, and a stream that cannot be written.
 */
#include "framework/tools/stream_binary.h"

#include <sstream>

#include "support/engine_test.h"

namespace {

using namespace Engine;
using namespace Korvane::Tools;

struct Trickle : std::stringbuf {
    using std::stringbuf::stringbuf;
    std::streamsize xsgetn(char* data, std::streamsize count) override {
        // A read yields at most 1000 bytes, so the reader has to keep asking until its request is
        // filled.
        return std::stringbuf::xsgetn(data, std::min<std::streamsize>(count, 1000));
    }
};

TEST(StreamBinary, CarriesManyBuffersThroughShortReadsAndFailsAtTheEnd) {
    Bytes payload(200'001);
    // The pattern repeats after 251 bytes, which does not divide the buffer size, so a lost or
    // doubled block would show.
    std::ranges::generate(payload, [next = 0]() mutable { return next++ % 251; });
    Trickle medium;
    StreamBinaryWriter writer(std::make_unique<std::ostream>(&medium), 65536);
    Write(writer, 0x04030201);
    Write(writer, std::uint8_t{9});
    Write(writer, payload);
    writer.Dispose();
    // The low byte comes first; \11 is octal for 9.
    EXPECT_EQ(medium.str().substr(0, 5), "\1\2\3\4\11");

    StreamBinaryReader reader(std::make_unique<std::istream>(&medium), 65536);
    EXPECT_EQ(ReadInt(reader), 0x04030201);
    EXPECT_EQ(ReadByte(reader), 9);
    Bytes read(payload.size() + 2);
    // Offset 3 is one too far for this array. The failed call must consume nothing, since the next
    // one still reads the whole payload.
    EXPECT_THROW(ReadBytes(reader, read, payload.size(), 3), std::out_of_range);
    ReadBytes(reader, read, payload.size(), 2);
    EXPECT_TRUE(std::ranges::equal(std::span(read).subspan(2), payload));
    EXPECT_THROW(ReadByte(reader), DataError);
}

TEST(StreamBinary, AFailedWriteIsReported) {
    // A stream without a buffer starts in a failed state. Writing no bytes passes, but a real
    // write throws.
    StreamBinaryWriter writer(std::make_unique<std::ostream>(nullptr), 16);
    Write(writer, Bytes());
    EXPECT_THROW(Write(writer, 1), Error);
}

}  // namespace
