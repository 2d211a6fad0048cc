// A voice is a source, or a mix of voices, and what is then done to it. Curves run over seconds from its start.
//
// A voice is brought to a standard loudness before its envelope and gain, so gains say how loud layers are beside
// each other, whatever their filters took away.
#pragma once

#include "engine/serial/codecs.h"

namespace Bake {

using namespace Engine;

struct Tone {
    enum class Wave { Sine, Triangle, Square, Saw };

    static void Describe(Type<Tone>& type);

    Curve frequency{{{0.0f, 440.0f}}};
    Wave wave = Wave::Sine;
    std::vector<float> harmonics;  ///< Their strengths from the first on, in place of `wave`.
    Vec2 vibrato;                  ///< Hertz, and depth as a share of the frequency.
};

enum class NoiseColor { White, Pink, Brown };

/// Thumps that die away: an engine's firing or, through "times", the chopping of a noise.
struct Pulses {
    static void Describe(Type<Pulses>& type);
    void Check();

    Curve rate{{{0.0f, 30.0f}}};       ///< In a second.
    std::vector<float> pattern{1.0f};  ///< Strengths in turn, one for each cylinder.
    float decay = 0.005f;              ///< Seconds to fall to 1/e.
    float jitter = 0.0f;               ///< How far one may stray, as a share of the gap.
    float unevenness = 0.0f;           ///< How much of its strength one may lose.
    int seed = 0;                      ///< Trains with the same numbers and seed keep in step.
};

struct Filter {
    static void Describe(Type<Filter>& type);
    void Check();

    // Exactly one of these, in hertz.
    std::optional<Curve> lowPass;
    std::optional<Curve> highPass;
    std::optional<Curve> bandPass;
    std::optional<Curve> peak;

    float q = 0.707f;
    float boost = 2.0f;  ///< A peak's gain.
};

/// Plays a voice many times, each with its own noise. The last three are ranges to pick from.
struct Sprinkle {
    static void Describe(Type<Sprinkle>& type);

    int count = 1;
    std::optional<Vec2> over;  ///< Seconds; without it, all the time that there is.
    Vec2 pitch{1.0f};
    Vec2 gain{1.0f};
};

struct Voice {
    static void Describe(Type<Voice>& type);
    void Check();

    // Exactly one source.
    std::optional<Tone> tone;
    std::optional<NoiseColor> noise;
    std::optional<Pulses> pulses;
    std::optional<std::vector<Voice>> layers;

    // Then, in this order:
    std::optional<Pulses> times;  ///< Multiplies it.
    std::optional<Vec2> flutter;  ///< A random wavering of its level: hertz, and depth in 0..1.
    std::vector<Vec3> modes;      ///< It strikes a body that rings with these: hertz, seconds to 1/e, strength.
    float drive = 0.0f;           ///< Soft distortion; 1 is warm and 4 is harsh.
    std::vector<Filter> filters;
    std::optional<Curve> envelope;
    std::optional<float> decay;  ///< Seconds to fall to 1/e.
    float reverb = 0.0f;         ///< The share of an open-air echo.
    float gain = 1.0f;

    float pitch = 1.0f;  ///< Scales all frequencies and rates in it.
    int seed = 0;
    float start = 0.0f;            ///< Seconds into its parent.
    std::optional<float> seconds;  ///< Without it, the rest of its parent.
    std::optional<Sprinkle> sprinkle;
    std::vector<Vec2> notes;  ///< Plays it at each: seconds, and semitones up.
};

}  // namespace Bake
