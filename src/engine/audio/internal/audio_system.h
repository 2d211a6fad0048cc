// Moves all sounds on once a frame, and gives the output's voices to the loudest.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/internal/sound_output.h"

namespace Engine {

class AudioSystem : public Referent {
public:
    AudioSystem();

    /// Follows a source until it falls silent, and returns an id for the sound that it starts.
    std::uint64_t Track(AudioSource& source);

    std::unique_ptr<SoundOutput> output;

private:
    void Update();
    static void Advance(AudioSource& source, std::uint64_t firstNewId);
    void CollectAudible(const AudioSource& source, const Object* listener);

    std::vector<Ref<AudioSource>> sources;
    std::vector<AudibleSound> audible;
    std::uint64_t lastId = 0;
    std::uint64_t lastIdOfPreviousFrame = 0;
};

}  // namespace Engine
