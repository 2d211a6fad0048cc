/*
 * Plays a known tone through audio sources and measures what comes out of a loopback mix, so that
 * no sound device is needed. The fixture opens the loopback and poses a camera as the listener;
 * each test starts sources, runs frames so that changes reach the mixer, and then compares
 * loudness, pitch, voices in use or playback time. The last two tests cover running with no output
 * open and loading a WAV file.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/register.h"
#include "engine/render/scene/camera.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;

/// One second of 440 Hz at a tenth of full scale, the same in each channel.
std::shared_ptr<AudioClip> Tone(int channels = 1) {
    std::vector<std::int16_t> samples(22050 * channels);
    for (size_t index = 0; index < samples.size(); ++index) {
        // Samples are interleaved: with two channels, indices 0 and 1 both belong to frame 0 and
        // get the same value.
        const size_t frame = index / channels;
        samples[index] = static_cast<std::int16_t>(3277.0 * std::sin(2.0 * M_PI * 440.0 * frame / 22050.0));
    }
    return std::make_shared<AudioClip>(std::move(samples), channels, 22050);
}

struct Sound : Testing::EngineTest {
    struct Heard {
        Vec2 level;  ///< Root mean square, left and right.
        float hertz = 0.0f;
    };

    Sound() {
        RegisterAudioTypes();
        Audio::OpenLoopback();
        camera->Owner().SetPose({5, 0, 5}, FromEuler({0, 90, 0}));
    }

    // `fields` is the inside of the component's JSON object, without its braces. The clip is
    // whatever `tone` holds at the call, so a test that wants another one must replace `tone`
    // first.
    AudioSource& Playing(const std::string& fields, const Vec3& position = {}) {
        auto& source =
            Spawn(fmt::format(R"({{"AudioSource": {{{}}}}})", fields), {.position = position}).Require<AudioSource>();
        source.SetClip(tone);
        source.Play();
        return source;
    }

    Heard Listen() {
        RunFrames();
        Audio::MixLoopback(0.05);  // Changes of gain are faded in.
        const std::vector<Vec2> samples = Audio::MixLoopback(0.25);
        Heard heard;
        for (size_t index = 1; index < samples.size(); ++index) {
            heard.level += samples[index] * samples[index] / static_cast<float>(samples.size());
            // Each upward zero crossing on the right channel is one cycle, and a quarter of a
            // second is heard, so each counts for 4 Hz: 110 crossings read as 440. That step of 4
            // is why the tests allow an error of 5. A silent right channel reads as 0.
            heard.hertz += samples[index - 1].y < 0.0f && samples[index].y >= 0.0f ? 4.0f : 0.0f;
        }
        heard.level = glm::sqrt(heard.level);
        return heard;
    }

    Ref<Camera> camera = Object::Create("Camera").Add<Camera>();
    std::shared_ptr<AudioClip> tone = Tone();
};

TEST_F(Sound, PansAndFadesAsTheCameraHearsIt) {
    for (const int channels : {1, 2}) {
        tone = Tone(channels);
        // The camera looks along x, so its right is towards smaller z.
        AudioSource& source = Playing(R"("loop": true, "positional": true, "minDistance": 4)", {5, 0, 1});
        const Heard right = Listen();
        EXPECT_GT(right.level.y, 3.0f * right.level.x) << channels << " channels";
        // The source moves from 4 units on the camera's right to 8 on its left. That is twice
        // `minDistance`, so the left level should be half of what the right one was.
        source.Owner().SetPosition({5, 0, 13});
        EXPECT_NEAR(Listen().level.x, right.level.y / 2.0f, right.level.y * 0.02f) << channels << " channels";
        source.Stop();
    }

    // A flat sound keeps its two channels apart: here the right one is silent.
    std::vector<std::int16_t> samples = Tone(2)->Samples();
    for (size_t index = 1; index < samples.size(); index += 2) {
        samples[index] = 0;
    }
    tone = std::make_shared<AudioClip>(std::move(samples), 2, 22050);
    Playing(R"("loop": true)");
    const Heard flat = Listen();
    EXPECT_GT(flat.level.x, 0.02f);
    EXPECT_LT(flat.level.y, flat.level.x * 0.01f);
}

TEST_F(Sound, FollowsPitchVolumeAndItsMixerGroup) {
    Content::AddFile("mixer.json", R"({"parameters": {"Volume": 0}})");
    AudioSource& source = Playing(R"("loop": true, "output": {"mixer": "mixer", "parameter": "Volume"})");
    const Heard plain = Listen();
    EXPECT_NEAR(plain.hertz, 440.0f, 5.0f);
    EXPECT_NEAR(plain.level.x, plain.level.y, 1e-4f);

    source.SetPitch(1.5f);
    source.SetVolume(2.0f);
    const Heard raised = Listen();
    EXPECT_NEAR(raised.hertz, 660.0f, 5.0f);
    EXPECT_NEAR(raised.level.x / plain.level.x, 2.0f, 0.04f);

    const auto mixer = Assets::Load<AudioMixer>("mixer");
    mixer->SetFloat("Volume", -20.0f);
    // The parameter is in decibels: -20 is a factor of 0.1, and the source's volume of 2 makes
    // that 0.2 of the plain level.
    EXPECT_NEAR(Listen().level.x / plain.level.x, 0.2f, 0.004f);
    mixer->SetFloat("Volume", -80.0f);
    EXPECT_LT(Listen().level.x, 1e-5f);
}

TEST_F(Sound, SilentAndDistantSourcesTakeNoVoiceButKeepTheirPlace) {
    for (int pair = 0; pair < 100; ++pair) {
        Playing(R"("loop": true, "volume": 0)");
        Playing(R"("loop": true, "positional": true)", {500, 0, 0});
    }
    // This clip plays once and lasts a second. It must reach the half-second mark while no voice
    // plays it, take a voice when it is turned up, and then end on time.
    AudioSource& late = Playing(R"("volume": 0)");
    RunFrames(31);
    EXPECT_EQ(Audio::VoicesInUse(), 0);
    EXPECT_NEAR(late.PlaybackTime(), 0.5f, 1e-3f);

    late.SetVolume(1.0f);
    EXPECT_GT(Listen().level.x, 0.02f);
    EXPECT_EQ(Audio::VoicesInUse(), 1);
    RunFrames(31);
    EXPECT_FALSE(late.IsPlaying());
}

TEST_F(Sound, OneShotsOverlapUpToTheVoicesAndEndWithTheirSource) {
    AudioSource& source = Playing("");
    // With the source's own clip, 101 sounds are asked for at once, and 48 is the limit.
    for (int shot = 0; shot < 100; ++shot) {
        source.PlayOneShot(tone, 0.1f);
    }
    RunFrames();
    EXPECT_EQ(Audio::VoicesInUse(), 48);
    source.Owner().SetActive(false);
    source.Play();
    EXPECT_LT(Listen().level.x, 1e-5f);
    EXPECT_EQ(Audio::VoicesInUse(), 0);
}

TEST_F(Sound, WithoutADeviceItRunsSilently) {
    // The fixture's constructor opened the loopback. After the restart only the types are
    // registered again, so no output is open.
    RestartEngine();
    RegisterAudioTypes();
    AudioSource& source = Playing("");
    RunSeconds(0.9);
    EXPECT_TRUE(source.IsPlaying());
    RunSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sound, AWavFileLoadsWholeOrIsReportedByName) {
    using namespace std::string_literals;
    // The `s` suffix keeps the zero bytes, at the first of which a plain literal would end. The
    // header describes one channel of 16 bits at 44,100 Hz, followed by two samples.
    const std::string file =
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xac\0\0\x88\x58\1\0\2\0\x10\0data\4\0\0\0\1\0\xff\xff"s;
    for (size_t length = 0; length < file.size(); ++length) {
        Content::AddFile("horn.wav", file.substr(0, length));
        EXPECT_THAT(Testing::MessageThrownBy([] { Assets::Load<AudioClip>("horn"); }), testing::HasSubstr("\"horn\""));
    }
    Content::AddFile("horn.wav", file);
    EXPECT_THAT(Assets::Load<AudioClip>("horn")->Samples(), testing::ElementsAre(1, -1));
}

}  // namespace
