/*
 * Ties the keys of a recipe to the members of a voice and its parts, and refuses values that the
 * synthesis cannot work with. Each Describe lists the fields of one type, and most also register a
 * check through AfterRead. Synthesis relies on these checks and does not repeat them.
 */
#include "bake/sound/voice.h"

#include "bake/core/checks.h"

namespace Bake {

void Tone::Describe(Type<Tone>& type) {
    type.Field("frequency", &Tone::frequency).Field("wave", &Tone::wave).Field("harmonics", &Tone::harmonics);
    type.Field("vibrato", &Tone::vibrato);
}

void Pulses::Describe(Type<Pulses>& type) {
    type.Field("rate", &Pulses::rate).Field("pattern", &Pulses::pattern).Field("decay", &Pulses::decay);
    type.Field("jitter", &Pulses::jitter).Field("unevenness", &Pulses::unevenness).Field("seed", &Pulses::seed);
    type.AfterRead(&Pulses::Check);
}

void Pulses::Check() {
    // The pattern's size is a divisor, both for the pulse number and for the periods in a loop.
    Require(!pattern.empty(), "the pattern is empty");
    // Ages are divided by the decay, so it must stay above 0.
    RequireRange("decay", decay, 0.0001f, 10.0f);
    // At 1 a pulse can stray up to the time when the next is due, so pulses keep their order.
    RequireRange("jitter", jitter, 0.0f, 1.0f);
}

void Filter::Describe(Type<Filter>& type) {
    type.Field("lowPass", &Filter::lowPass).Field("highPass", &Filter::highPass).Field("bandPass", &Filter::bandPass);
    type.Field("peak", &Filter::peak).Field("q", &Filter::q).Field("boost", &Filter::boost).AfterRead(&Filter::Check);
}

void Filter::Check() {
    Require(CountGiven(lowPass, highPass, bandPass, peak) == 1,
            R"(give one of "lowPass", "highPass", "bandPass" and "peak")");
    RequireRange("q", q, 0.1f, 200.0f);
}

void Sprinkle::Describe(Type<Sprinkle>& type) {
    type.Field("count", &Sprinkle::count).Field("over", &Sprinkle::over).Field("pitch", &Sprinkle::pitch);
    type.Field("gain", &Sprinkle::gain);
}

void Voice::Describe(Type<Voice>& type) {
    using T = Voice;
    type.Field("tone", &T::tone).Field("noise", &T::noise).Field("pulses", &T::pulses).Field("layers", &T::layers);
    type.Field("times", &T::times).Field("flutter", &T::flutter).Field("modes", &T::modes).Field("drive", &T::drive);
    type.Field("filters", &T::filters).Field("envelope", &T::envelope).Field("decay", &T::decay);
    type.Field("reverb", &T::reverb).Field("gain", &T::gain).Field("pitch", &T::pitch).Field("seed", &T::seed);
    type.Field("start", &T::start).Field("seconds", &T::seconds).Field("sprinkle", &T::sprinkle);
    type.Field("notes", &T::notes).AfterRead(&T::Check);
}

void Voice::Check() {
    // RenderSource tries the first three in turn and then dereferences `layers` without a test.
    // With two given, one would be ignored.
    Require(CountGiven(tone, noise, pulses, layers) == 1, R"(give one of "tone", "noise", "pulses" and "layers")");
    // Without a length, each playing would run to the end of its parent, and so last longer the
    // earlier it starts.
    Require(seconds || (!sprinkle && notes.empty()), "a voice that is played many times needs \"seconds\"");
    Require(std::ranges::all_of(modes, [](const Vec3& mode) { return mode.y > 0.0f; }), "a mode needs time to ring");
    // An absent value is replaced by one that lies in the range, so only a given one can fail.
    RequireRange("seconds", seconds.value_or(1.0f), 0.001f, 300.0f);
    RequireRange("start", start, 0.0f, 300.0f);
    RequireRange("decay", decay.value_or(1.0f), 0.0001f, 300.0f);
}

}  // namespace Bake
