/*
 * Turns a sound recipe into the bytes of a wav file. Synthesise renders the outermost voice, then
 * filters, levels and limits the result. Render takes a voice through its stages; if its source is
 * a set of layers, RenderSource hands each one to MixIn, which renders it once for each entry and
 * adds it to the mix, so the calls follow the tree of voices. Take is passed by value and carries
 * length, pitch and seed down that tree, so what a layer changes in it does not reach its parent.
 */
#include "bake/sound/sound.h"

#include "bake/core/checks.h"
#include "engine/math/random.h"

namespace Bake {
namespace {

// Declared early because MixIn calls Render, which comes back to MixIn through RenderSource.
Samples Render(const Voice& voice, Take take);

// Needs at least one sample, or size() - 1 would wrap round. The fall takes 30% of the sound but
// at most 0.03 s: 0.015 s for a sound of 0.05 s, 0.03 s for one of 1 s.
void FadeEnds(const Take& take, Samples& samples) {
    const float end = take.Time(samples.size() - 1);
    for (size_t index = 0; index < samples.size(); ++index) {
        const float time = take.Time(index);
        samples[index] *= SmoothStep(0.0f, 0.0005f, time) * SmoothStep(0.0f, std::min(end * 0.3f, 0.03f), end - time);
    }
}

struct Entry {
    float start = 0.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
};

// Notes and sprinkled entries add up; a voice with neither plays once, unchanged. A note's y of 12
// gives a pitch of 2, and -12 gives 0.5.
std::vector<Entry> EntriesOf(const Voice& voice, const Take& take) {
    std::vector<Entry> entries;
    for (const Vec2& note : voice.notes) {
        entries.push_back({note.x, std::exp2(note.y / 12.0f)});
    }
    if (voice.sprinkle) {
        RandomStream random(take.seed + voice.seed);
        const auto pick = [&](const Vec2& range) { return random.Range(range.x, range.y); };
        const Vec2 over = voice.sprinkle->over.value_or(Vec2(0.0f, take.Time(take.length)));
        for (int count = 0; count < voice.sprinkle->count; ++count) {
            // Braces evaluate from left to right, so the order of the fields fixes which random
            // number goes where. Reordering them changes the sound of existing recipes.
            entries.push_back({pick(over), pick(voice.sprinkle->pitch), pick(voice.sprinkle->gain)});
        }
    } else if (entries.empty()) {
        entries.emplace_back();
    }
    return entries;
}

/// Adds `voice` wherever it plays. In a loop, what runs past the end comes in at the beginning.
void MixIn(const Voice& voice, const Take& outer, Samples& mix) {
    Take take = outer;
    for (const Entry& entry : EntriesOf(voice, outer)) {
        const size_t first = outer.SamplesIn(voice.start + entry.start);
        // The min stops the unsigned subtraction from wrapping when the entry starts after the
        // end. The length is then 0 and the entry is skipped below.
        take.length = voice.seconds ? outer.SamplesIn(*voice.seconds) : outer.length - std::min(first, outer.length);
        // Only a layer that spans the whole loop can join up with its own beginning. Others are
        // faded at both ends and wrapped into the mix.
        take.loops = outer.loops && first == 0 && !voice.seconds;
        take.pitch = outer.pitch * entry.pitch;
        // Gives each playing its own seed, so repeated noises differ.
        ++take.seed;
        if (take.length == 0) {
            continue;
        }
        Samples samples = Render(voice, take);
        if (!take.loops) {
            FadeEnds(take, samples);
        }
        // In a loop of 1000 samples, sample 150 of an entry that starts at 900 lands on 50.
        // Outside a loop the entry is cut at the end of the mix.
        for (size_t index = 0; index < samples.size() && (outer.loops || first + index < mix.size()); ++index) {
            mix[(first + index) % mix.size()] += samples[index] * entry.gain;
        }
    }
}

Samples RenderSource(const Voice& voice, Take take) {
    if (voice.tone) {
        return Generate(*voice.tone, take);
    }
    if (voice.noise) {
        return Generate(*voice.noise, take);
    }
    if (voice.pulses) {
        Samples samples = Generate(*voice.pulses, take);
        Apply({.highPass = Curve{{{0.0f, 15.0f}}}}, take, samples);  // Pulses all push one way.
        return samples;
    }
    Samples mix(take.length);
    for (const Voice& layer : *voice.layers) {
        // MixIn counts up by 1 for each entry, so the wide step keeps neighbouring layers from
        // sharing seeds until one has over a thousand entries.
        take.seed += 1009;
        MixIn(layer, take, mix);
    }
    return mix;
}

Samples Render(const Voice& voice, Take take) {
    take.pitch *= voice.pitch;
    // Without the remainder the seed would grow 31-fold with each level of layers and soon
    // overflow an int.
    take.seed = (take.seed * 31 + voice.seed) % 1000003;
    Samples samples = RenderSource(voice, take);
    if (voice.times) {
        std::ranges::transform(samples, Generate(*voice.times, take), samples.begin(), std::multiplies());
    }
    if (voice.flutter) {
        Flutter(voice.flutter->x, voice.flutter->y, take, samples);
    }
    if (!voice.modes.empty()) {
        Ring(voice.modes, take, samples);
    }
    if (voice.drive > 0.0f) {
        // Levelling first makes the distortion depend on the drive and not on how loud the source
        // was. Drive 1 gives a level of 0.5, where tanh is nearly straight; drive 4 gives 2, where
        // it is almost flat.
        SetLoudness(voice.drive * 0.5f, take, samples);
        std::ranges::transform(samples, samples.begin(), [](float sample) { return std::tanh(sample); });
    }
    for (const Filter& filter : voice.filters) {
        Apply(filter, take, samples);
    }
    SetLoudness(voice.gain, take, samples);
    for (size_t index = 0; index < samples.size(); ++index) {
        samples[index] *= voice.envelope ? voice.envelope->Evaluate(take.Time(index)) : 1.0f;
        samples[index] *= voice.decay ? std::exp(-take.Time(index) / *voice.decay) : 1.0f;
    }
    // Comes after the envelope and decay, so they shape what goes into the echo and not the echo
    // itself.
    if (voice.reverb > 0.0f) {
        Reverberate(voice.reverb, take, samples);
    }
    return samples;
}

/// Leaves quiet samples alone and bends loud ones towards a ceiling that leaves room for resampling.
float Limit(float sample) {
    constexpr float knee = 0.5f;
    constexpr float ceiling = 0.89f;
    const float excess = std::abs(sample) - knee;
    // The slope is 1 at the knee, so there is no kink. A sample of 1.0 has an excess of 0.5 and
    // becomes 0.5 + 0.39 * tanh(1.28), about 0.83.
    return excess <= 0.0f ? sample : Sign(sample) * (knee + (ceiling - knee) * std::tanh(excess / (ceiling - knee)));
}

Bytes EncodeWav(const Samples& samples, int sampleRate) {
    Bytes wav;
    const auto text = [&](std::string_view letters) { wav.insert(wav.end(), letters.begin(), letters.end()); };
    // Writes the lowest byte first, as the format demands.
    const auto number = [&](size_t value, int size) {
        for (int byte = 0; byte < size; ++byte) {
            wav.push_back(static_cast<std::uint8_t>(value >> 8 * byte));
        }
    };
    constexpr size_t sampleSize = 2;
    text("RIFF");
    // Counts what follows these first 8 bytes: the other 36 of the header, and the samples.
    number(36 + samples.size() * sampleSize, 4);
    text("WAVEfmt ");
    number(16, 4);
    number(1, 2);  // Plain PCM,
    number(1, 2);  // in one channel.
    number(sampleRate, 4);
    number(sampleRate * sampleSize, 4);
    number(sampleSize, 2);
    number(sampleSize * 8, 2);
    text("data");
    number(samples.size() * sampleSize, 4);
    for (const float sample : samples) {
        // A negative value wraps to a huge size_t, whose two lowest bytes are the right two's
        // complement. Samples must lie within -1..1, which Limit sees to.
        number(std::lround(sample * 32767.0f), sampleSize);
    }
    return wav;
}

}  // namespace

void SoundRecipe::Describe(Type<SoundRecipe>& type) {
    type.Base<Voice>().Field("loop", &SoundRecipe::loop).Field("loudness", &SoundRecipe::loudness);
    type.Field("sampleRate", &SoundRecipe::sampleRate).AfterRead(&SoundRecipe::CheckSound);
}

void SoundRecipe::CheckSound() {
    Require(seconds.has_value(), "a sound needs \"seconds\"");
    // Synthesise calls Render directly, and only MixIn looks at these fields, so here they would
    // have no effect.
    Require(!sprinkle && notes.empty() && start == 0.0f, "only a voice among \"layers\" can be placed in time");
    RequireRange("sampleRate", sampleRate, 8000, 96000);
}

Samples Synthesise(const SoundRecipe& recipe) {
    Take take{.sampleRate = static_cast<float>(recipe.sampleRate), .loops = recipe.loop};
    take.length = take.SamplesIn(*recipe.seconds);
    Samples samples = Render(recipe, take);
    Apply({.highPass = Curve{{{0.0f, 22.0f}}}}, take, samples);
    // Turns decibels into a ratio: -16 becomes about 0.158. It comes after the high pass, so
    // rumble does not count towards the level, and before Limit, which catches the peaks it
    // raises.
    SetLoudness(std::pow(10.0f, recipe.loudness / 20.0f), take, samples);
    std::ranges::transform(samples, samples.begin(), Limit);
    if (!recipe.loop) {
        FadeEnds(take, samples);
    }
    return samples;
}

void BakeSound(Job& job) {
    const auto recipe = job.RecipeAs<SoundRecipe>();
    job.Write(job.Name() + ".wav", EncodeWav(Synthesise(recipe), recipe.sampleRate));
}

}  // namespace Bake
