// Everything that the game reads from outside, damaged at random: it must end in a `DataError`, and never in a
// crash, another exception or an allocation that the damage chose.
#include "engine/core/sample_records.h"
#include "engine/math/random.h"
#include "engine/serial/compression.h"
#include "engine/serial/image.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;
using namespace Samples;

Bytes BytesOf(std::string_view text) {
    return {AsBytes(text).begin(), AsBytes(text).end()};
}

/// A few random changes of the kinds that a torn write, a bad disk or a meddling player make.
Bytes Damage(ByteView sample, RandomStream& random) {
    Bytes bytes(sample.begin(), sample.end());
    for (int change = random.Range(1, 5); change > 0 && !bytes.empty(); --change) {
        const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(bytes.size())));
        const size_t stretch = std::min<size_t>(random.Range(1, 24), bytes.size() - at);
        switch (random.Range(0, 5)) {
            case 0:
                bytes[at] ^= static_cast<std::uint8_t>(1 << random.Range(0, 8));
                break;
            case 1:
                bytes[at] = std::array<std::uint8_t, 4>{0x00, 0xff, 0x7f, 0x80}[random.Range(0, 4)];
                break;
            case 2:
                bytes.resize(at);
                break;
            case 3: {
                const Bytes repeated(bytes.begin() + at, bytes.begin() + at + stretch);
                bytes.insert(bytes.begin() + at, repeated.begin(), repeated.end());
                break;
            }
            default:
                bytes.erase(bytes.begin() + at, bytes.begin() + at + stretch);
        }
    }
    return bytes;
}

struct Decoder {
    const char* name;
    Bytes sample;
    std::function<void(ByteView)> decode;
};

class DamagedData : public Testing::EngineTest {
protected:
    DamagedData() {
        RegisterType<Lamp>();
        Content::AddFile("part.json", std::string(lampPart));
    }

    /// How many of `count` damaged copies of the sample were refused; a failure for anything but a `DataError`.
    static int Refusals(const Decoder& decoder, int count) {
        RandomStream random(7);
        int refused = 0;
        decoder.decode(decoder.sample);  // The sample itself is sound.
        for (int copy = 0; copy < count; ++copy) {
            const Bytes damaged = Damage(decoder.sample, random);
            try {
                decoder.decode(damaged);
            } catch (const DataError&) {
                ++refused;
            } catch (const std::exception& error) {
                ADD_FAILURE() << decoder.name << " copy " << copy << ": " << typeid(error).name() << ": "
                              << error.what();
            }
        }
        return refused;
    }

    static Image Picture() {
        Image image(9, 6);
        RandomStream random(3);
        std::ranges::generate(image.pixels, [&] { return std::bit_cast<Color32>(random.Next()); });
        return image;
    }

    int templates = 0;
};

TEST_F(DamagedData, EveryReaderRefusesDamageWithADataError) {
    const Decoder decoders[] = {
        {"saved JSON", BytesOf(manifest),
         [](ByteView bytes) {
             Manifest read;
             ReadSaved(AsText(bytes), read);
         }},
        {"content JSON", BytesOf(manifest),
         [](ByteView bytes) {
             ContentManifest read;
             ReadContent(Json::ParseContent(AsText(bytes), "manifest.json"), read);
         }},
        {"template", BytesOf(lampTemplate),
         [&](ByteView bytes) {
             const std::string path = fmt::format("lamps/{}", templates++);
             Content::AddFile(path + ".json", std::string(AsText(bytes)));
             Instantiate(LoadTemplate(path)).Require<Lamp>().onSwitch.Raise(0.5f);
         }},
        {"GZip", GZip(AsBytes(manifest)), [](ByteView bytes) { GUnzip(bytes, 4096); }},
        {"Base64", BytesOf(ToBase64(AsBytes(manifest))), [](ByteView bytes) { FromBase64(AsText(bytes)); }},
        {"PNG", EncodePng(Picture()), [](ByteView bytes) { DecodePng(bytes, 64); }},
    };
    for (const Decoder& decoder : decoders) {
        SCOPED_TRACE(decoder.name);
        // Most damage is caught; some, such as a changed digit, makes other data that is just as sound.
        EXPECT_GT(Refusals(decoder, 400), 200);
    }
    RunFrames();
}

/// The checksum of a PNG chunk, worked out bit by bit.
std::uint32_t ChunkChecksum(ByteView bytes) {
    std::uint32_t crc = 0xffffffff;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

TEST(PngHeader, AClaimOfAHugeImageIsRefusedBeforeItsPixelsAreMade) {
    Bytes png = EncodePng(Image(1, 1));
    const auto header = [&] { return std::span(png).subspan(12, 17); };
    const auto storedChecksum = [&] { return std::uint32_t{png[29]} << 24 | png[30] << 16 | png[31] << 8 | png[32]; };
    ASSERT_EQ(ChunkChecksum(header()), storedChecksum());

    constexpr size_t width = 16;  // After the signature, the chunk's length and its type.
    for (size_t index = 0; index < 4; ++index) {
        png[width + index] = std::array<std::uint8_t, 4>{0x00, 0x01, 0x86, 0xa0}[index];  // 100,000 pixels wide.
    }
    const std::uint32_t checksum = ChunkChecksum(header());
    for (size_t index = 0; index < 4; ++index) {
        png[29 + index] = static_cast<std::uint8_t>(checksum >> (24 - 8 * index));
    }
    EXPECT_THAT(Testing::MessageThrownBy([&] { DecodePng(png); }), testing::HasSubstr("IHDR"));
}

}  // namespace
