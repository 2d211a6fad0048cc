/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. Load checks the header, then has
 * FindChunk walk the chunks for the format and the data. The constructor checks the result once
 * more, so a clip built from samples in memory obeys the same limits.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

namespace Engine {
namespace {

template <class Number>
Number NumberAt(std::string_view bytes, size_t offset) {
    if (bytes.size() < offset + sizeof(Number)) {
        throw DataError("the WAV file ends too soon");
    }
    Number number;
    std::memcpy(&number, bytes.data() + offset, sizeof(number));
    return number;
}

std::string_view FindChunk(std::string_view file, std::string_view id) {
    // The first chunk follows the 12 bytes of the RIFF header. An absent chunk ends the walk with
    // an error, as NumberAt throws at the end of the file.
    for (size_t offset = 12;;) {
        const size_t size = NumberAt<std::uint32_t>(file, offset + 4);
        // NumberAt has proved that offset + 8 lies within the file, so the subtraction can't wrap.
        if (size > file.size() - offset - 8) {
            throw DataError("the WAV file ends too soon");
        }
        if (file.substr(offset, 4) == id) {
            return file.substr(offset + 8, size);
        }
        // Chunks are padded to an even length: one of 5 bytes at 12 is followed by the next at 12
        // + 8 + 5 + 1 = 26.
        offset += 8 + size + size % 2;
    }
}

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate)
    : samples(std::move(samples)), channels(channels), sampleRate(sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate < 1000 || sampleRate > 384000 || this->samples.empty() ||
        this->samples.size() % channels != 0) {
        throw DataError("a sound needs samples, one or two channels and a usual rate");
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const std::string file = Content::ReadText(path.ends_with(".wav") ? path : path + ".wav");
    if (file.size() < 12 || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") {
        throw DataError("not a WAV file");
    }
    const std::string_view format = FindChunk(file, "fmt ");
    if (NumberAt<std::uint16_t>(format, 0) != 1 || NumberAt<std::uint16_t>(format, 14) != 16) {
        throw DataError("the WAV file is not 16-bit PCM");
    }
    const std::string_view data = FindChunk(file, "data");
    std::vector<std::int16_t> samples(data.size() / 2);
    std::copy_n(data.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return std::make_shared<AudioClip>(std::move(samples), NumberAt<std::uint16_t>(format, 2),
                                       NumberAt<std::int32_t>(format, 4));
}

}  // namespace Engine
