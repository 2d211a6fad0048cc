/*
 * Runs the parts of a level's surroundings in small scenes: the day clock with its sky and
 * headlights, ambient sound and music, startled birds, particles and lamp flares. Fixtures spawn
 * objects from JSON and then step frames, because much of the behaviour begins only on the first
 * frame after spawning. The clock and music tests also read and write the per-run TruckSide, which
 * stands in for the truck and level state. Expected numbers follow from the settings in the JSON,
 * so changing a setting means working them out again.
 */
#include "engine/render/scene/environment.h"

#include <numbers>

#include "engine/physics/rigid_body.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scenes.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/environment/birds_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/environment/flare.h"
#include "terrain/environment/music_manager.h"
#include "terrain/environment/particles_emitter_manager.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using DayTime::DayTimeManager;
using DayTime::NightOf;
using Ports::LevelClock;

// The clock

struct NightCase {
    float hour;
    bool isNight;
    float nightFactor;
};

TEST(NightOf, DarkensFromSevenInTheEveningAndLightensUntilSevenInTheMorning) {
    // The factor climbs from 19 h to 22 h and falls from 5 h to 7 h along a smooth curve, 3t² -
    // 2t³. At 19.75 h t is 0.25, giving 0.1875 - 0.03125 = 0.15625. The flag has its own limits:
    // 19 h exactly is still day, and 5 h exactly is still night.
    const NightCase cases[] = {
        {12.0f, false, 0.0f}, {19.0f, false, 0.0f}, {20.5f, true, 0.5f}, {22.0f, true, 1.0f},      {3.0f, true, 1.0f},
        {5.0f, true, 1.0f},   {6.0f, false, 0.5f},  {7.0f, false, 0.0f}, {19.75f, true, 0.15625f},  // Herp01(0.25)
    };
    for (const NightCase& each : cases) {
        EXPECT_EQ(NightOf(each.hour).isNight, each.isNight) << each.hour << " h";
        EXPECT_NEAR(NightOf(each.hour).nightFactor, each.nightFactor, 1e-6f) << each.hour << " h";
    }
    EXPECT_FALSE(NightOf(5.01f).isNight) << "the night ends at five while it is still dark";
    EXPECT_LT(NightOf(5.01f).nightFactor, 1.0f);
    EXPECT_GT(NightOf(5.01f).nightFactor, 0.99f);
}

// The light and the scene environment are spawned by a member initializer, so they exist before a
// test body creates its clock.
class Clock : public TerrainTest {
protected:
    // Each look has a fog density of its own, so the density read from the scene tells which looks
    // were blended and how far. The text has no outer braces because it is pasted among the other
    // fields of a DayTimeManager.
    static constexpr const char* looks = R"(
        "dayVariants": [{"fogColor": [1, 0, 0], "fogDensity": 0.01, "skyColor": [0, 0, 1]}],
        "paramsDayToNight": {"fogColor": [0, 1, 0], "fogDensity": 0.02, "skyColor": [0, 0, 0.5]},
        "paramsNight": {"fogColor": [0, 0, 1], "fogDensity": 0.03, "skyColor": [0, 0, 0.1]},
        "paramsNightToDay": {"fogColor": [1, 1, 0], "fogDensity": 0.04, "skyColor": [0, 0, 0.7]})";

    DayTimeManager& StartClock(float hour, std::string_view preset = "Noon") {
        DayTimeManager& clock =
            Spawn(fmt::format(R"({{"DayTimeManager": {{"startDayTime": "{}", {}}}}})", preset, looks))
                .Require<DayTimeManager>();
        // The first frames let the clock take its preset start time. Setting the hour before them
        // would risk its being replaced; the frames after it carry the new hour into the scene.
        RunFrames();
        clock.SetDayTime(hour);
        RunFrames();
        return clock;
    }

    static Engine::Environment& Scene() { return Engine::Environment::Current(); }
    static TruckSide& Side() { return Engine::PerRun<TruckSide>(); }

    Engine::Object& sun = Spawn(R"({"Light": {"type": "Directional"}, "SceneEnvironment": {"sky": "materials/sky"}})");
};

TEST_F(Clock, TwentyFourHoursPassInTwoThousandSevenHundredSecondsAndWrapAtMidnight) {
    DayTimeManager& clock = StartClock(10.0f);
    const float start = clock.DayTime();
    // A day of 2700 s makes an hour 112.5 s long.
    RunSeconds(112.5);
    EXPECT_NEAR(clock.DayTime() - start, 1.0f, 3e-3f);

    clock.SetDayTime(23.99f);
    // Two seconds are about 0.018 h, so 23.99 h runs over midnight to about 0.008 h.
    RunSeconds(2.0);
    EXPECT_GT(clock.DayTime(), 0.0f);
    EXPECT_LT(clock.DayTime(), 0.01f);

    clock.SetIsDayTimeFreeze(true);
    const float frozen = clock.DayTime();
    // A value that no look has. Just after midnight the night look applies in full, so 0.03 shows
    // that the frozen clock wrote the scene again.
    Scene().fogDensity = 0.5f;
    RunFrames(10);
    EXPECT_EQ(clock.DayTime(), frozen);
    EXPECT_FLOAT_EQ(Scene().fogDensity, 0.03f) << "a frozen clock still applies the sky";
}

TEST_F(Clock, BlendsTheLooksOfDayDuskNightAndDawnIntoTheSceneAndACopyOfTheSky) {
    const std::shared_ptr<Engine::Material> shared = Scene().sky;
    const Engine::Color sharedSky = shared->GetColor("_SkyColor");
    DayTimeManager& clock = StartClock(12.0f);
    // The clock must blend into its own copy of the sky material. Writing to the shared one would
    // carry this level's colours to other users of it, so the next check compares the shared
    // colour with its earlier value.
    EXPECT_NE(Scene().sky, shared);
    EXPECT_EQ(shared->GetColor("_SkyColor"), sharedSky);
    EXPECT_EQ(clock.CurrentBlend().blend, 1.0f) << "at noon the dawn has wholly given way to the day";

    struct Expected {
        float hour;
        float fogDensity;
    };
    // 19.75 h: day to dusk by 2 x 0.15625; 20.5 h: dusk to night from its start; 6 h: night to dawn by 1;
    // 6.5 h: dawn to day by 1 - 2 x 0.15625.
    for (const Expected& each : {Expected{12.0f, 0.01f}, Expected{19.75f, 0.013125f}, Expected{20.5f, 0.02f},
                                 Expected{23.0f, 0.03f}, Expected{6.0f, 0.04f}, Expected{6.5f, 0.019375f}}) {
        // At 19.75 h the fog is 0.01 + 0.3125 * 0.01 = 0.013125; at 6.5 h it is 0.04 - 0.6875 *
        // 0.03 = 0.019375. The frames move the clock on a little after the hour is set, so the
        // comparison has to allow a small difference.
        clock.SetDayTime(each.hour);
        RunFrames();
        EXPECT_NEAR(Scene().fogDensity, each.fogDensity, 2e-4f) << each.hour << " h";
    }
    clock.SetDayTime(23.0f);
    RunFrames();
    EXPECT_EQ(Scene().fogColor, (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(Scene().sky->GetColor("_FogColor"), (Engine::Color{0, 0, 1, 1}));
    EXPECT_NEAR(Scene().sky->GetColor("_SkyColor").b, 0.1f, 1e-6f);
    EXPECT_THAT(sun.Forward(), IsNear(Engine::Vec3(0, -1, 0), 1e-5f)) << "the looks' default sun shines down";
}

TEST_F(Clock, ASinglePlayerLevelGoesOnFromItsSavedPlayTime) {
    // 1350 s is half of the 2700 s day, so twelve hours are added to the default start at noon.
    Side().levelClock = {.mode = LevelClock::Mode::SinglePlayer, .playTime = 1350.0f};
    DayTimeManager& clock = Spawn(fmt::format(R"({{"DayTimeManager": {{{}}}}})", looks)).Require<DayTimeManager>();
    RunFrames();
    EXPECT_LT(clock.DayTime(), 0.01f) << "noon and half a day is midnight";
}

TEST_F(Clock, AChallengeKeepsTheTimeThatItRestoredAndOtherLevelsStartAtTheirHour) {
    // With hasDayTime set, the clock trusts its own dayTime of 3 and leaves the start preset
    // aside.
    Side().levelClock = {.mode = LevelClock::Mode::Challenge, .hasDayTime = true};
    DayTimeManager& restored =
        Spawn(fmt::format(R"({{"DayTimeManager": {{"dayTime": 3, {}}}}})", looks)).Require<DayTimeManager>();
    RunFrames();
    EXPECT_NEAR(restored.DayTime(), 3.0f, 0.01f);
    // The first clock is removed, and frames are run, before the second one is spawned, so that a
    // single clock is at work in the second half.
    restored.Owner().Destroy();
    RunFrames();

    // The same saved dayTime of 3 is ignored in this mode, and the Evening preset gives 20 h.
    Side().levelClock = {.mode = LevelClock::Mode::Tutorial};
    DayTimeManager& tutorial =
        Spawn(fmt::format(R"({{"DayTimeManager": {{"dayTime": 3, "startDayTime": "Evening", {}}}}})", looks))
            .Require<DayTimeManager>();
    RunFrames();
    EXPECT_NEAR(tutorial.DayTime(), 20.0f, 0.01f);
}

TEST_F(Clock, HeadlightsComeOnAfterHalfPastSevenAndGoOffAfterHalfPastSixWithoutATruckToo) {
    DayTimeManager& clock = StartClock(21.0f);
    RunSeconds(3.0);  // No truck: each pass is skipped, and the routine goes on.
    EXPECT_EQ(Side().headLightSwitches, 0);

    Engine::Object& truck = Spawn(R"({"RigidBody": {}})");
    Side().activeTruck = truck;
    // The headlights are looked at about once a second, so 1.1 s is enough for at least one pass.
    // It moves the clock by only 0.01 h, which keeps each chosen hour on its side of the limit.
    RunSeconds(1.1);
    EXPECT_TRUE(Side().isHeadLightEnabled) << "on within a second of game time";

    clock.SetDayTime(12.0f);
    RunSeconds(1.1);
    EXPECT_FALSE(Side().isHeadLightEnabled);

    // Evening has a gap between the two limits: lights come on past 19.5 h and go off below 19 h,
    // and in between they stay as they are. The flag is set by hand here to give the clock a state
    // to leave alone.
    clock.SetDayTime(19.2f);
    Side().isHeadLightEnabled = true;
    RunSeconds(2.1);
    EXPECT_TRUE(Side().isHeadLightEnabled) << "between seven and half past, nothing changes";
    clock.SetDayTime(19.0f);  // The end of the day: they go off.
    RunSeconds(1.1);
    EXPECT_TRUE(Side().isHeadLightEnabled) << "19 h itself is not below 19 h";

    // The morning limit is 6.5 h, so the hours on either side of it, 6.4 and 6.6, must give
    // opposite results.
    clock.SetDayTime(6.4f);
    Side().isHeadLightEnabled = false;
    RunSeconds(1.1);
    EXPECT_TRUE(Side().isHeadLightEnabled);
    clock.SetDayTime(6.6f);
    RunSeconds(1.1);
    EXPECT_FALSE(Side().isHeadLightEnabled);
}

TEST_F(Clock, ADayLookBlendsIntoTheNextOverAnHour) {
    // Three looks share one density and only the fourth differs, so a fog of 0.05 can come from
    // nothing but look 3.
    DayTimeManager& clock = Spawn(R"({"DayTimeManager": {
        "dayVariants": [{"fogDensity": 0.01}, {"fogDensity": 0.01}, {"fogDensity": 0.01}, {"fogDensity": 0.05}]}})")
                                .Require<DayTimeManager>();
    RunFrames();
    clock.SetDayTime(8.0f);
    // Choosing the next look does not yet make it the current one: DayVariant is still 0 here. The
    // limit of 2700 s is one whole day of the clock.
    ASSERT_TRUE(RunUntil([&] { return clock.DayNextVariant() == 3; }, 2700.0)) << "each look is chosen in time";
    EXPECT_EQ(clock.DayVariant(), 0);
    const float start = clock.DayTime();
    // One hour of blending takes 112.5 s, well within the 200 s allowed.
    ASSERT_TRUE(RunUntil([&] { return clock.DayVariant() == 3; }, 200.0));
    EXPECT_NEAR(clock.DayTime() - start, 1.0f, 0.01f);
    EXPECT_NEAR(Scene().fogDensity, 0.05f, 1e-4f);
}

// Ambient sound and music

class Sound : public TerrainTest {
protected:
    static Engine::AudioSource& Source(const Engine::Object& manager, std::string_view name) {
        return manager.Find(name)->Require<Engine::AudioSource>();
    }

    // The manager names its sources by the names of its child objects. Plains has an empty clip
    // list on purpose, and the effects multiplier of 0.5 halves the volumes expected below.
    Engine::Object& manager = Spawn(R"({
        "AudioManager": {
            "soundDaySource": "Day", "soundNightSource": "Night", "soundPlainsSource": "Plains", "soundFrogsSource": "Frogs",
            "soundWaterFlowSource": "Flow", "soundWaterHits": ["Hit1", "Hit2", "Hit3", "Hit4"], "soundEffectsMult": 0.5
        },
        "children": [
            {"name": "Day", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/environment/forest_day_a"]}},
            {"name": "Night", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/environment/forest_night_a"]}},
            {"name": "Plains", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": []}},
            {"name": "Frogs", "AudioSource": {"clip": "sounds/environment/frogs", "loop": true}},
            {"name": "Flow", "AudioSource": {"clip": "sounds/environment/water_flow", "loop": true}},
            {"name": "Hit1", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/truck/water_hit_a"]}},
            {"name": "Hit2", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/truck/water_hit_a"]}},
            {"name": "Hit3", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/truck/water_hit_a"]}},
            {"name": "Hit4", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/truck/water_hit_a"]}}
        ]})");
    // Must stay declared after manager, since members are initialized in the order of their
    // declaration.
    Audio::AudioManager& audio = manager.Require<Audio::AudioManager>();
};

TEST_F(Sound, TheForestLoopFollowsTheTimeOfDayAndALoopThatIsNotChosenGoesOnAtItsShare) {
    audio.UpdateAmbient({.forest = 0.6f}, 0.8f, 0.0f);
    ASSERT_TRUE(Source(manager, "Night").IsPlaying());

    // With the night factor down to 0.2 the day loop is chosen, but the night loop is not cut off.
    // It fades to its share: 0.2 * 0.5 * 0.6 = 0.06 against 0.24 for the day loop.
    audio.UpdateAmbient({.forest = 0.6f}, 0.2f, 0.0f);
    EXPECT_TRUE(Source(manager, "Day").IsPlaying());
    EXPECT_TRUE(Source(manager, "Night").IsPlaying());
    // The first wander starts at the level of 1.
    EXPECT_FLOAT_EQ(Source(manager, "Day").Volume(), 0.8f * 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(Source(manager, "Night").Volume(), 0.2f * 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(audio.EnvSoundsVolumeMult(), 0.5f);

    // Less forest turns the choice to the plains, whose list is empty, so the call must pass
    // without starting a source.
    audio.UpdateAmbient({.forest = 0.2f}, 0.2f, 0.0f);
    EXPECT_FALSE(Source(manager, "Plains").IsPlaying()) << "a list without clips starts nothing";
}

TEST_F(Sound, FrogsCroakAtDuskAndDawnWhereTheWaterIsCalm) {
    struct Case {
        Audio::AmbientPlace place;
        float nightFactor;
        float weight;
    };
    // Two things lower the weight. It is full at a night factor of 0.5, half at 0.2 and gone at 1,
    // and water flowing at 0.3 halves it while 0.4 silences it. Without frogs in the place it is 0
    // at the best hour.
    const Case cases[] = {
        {{.hasFrogs = true}, 0.5f, 1.0f},
        {{.hasFrogs = true}, 0.2f, 0.5f},
        {{.hasFrogs = true}, 1.0f, 0.0f},
        {{.flow = 0.3f, .hasFrogs = true}, 0.5f, 0.5f},
        {{.flow = 0.4f, .hasFrogs = true}, 0.5f, 0.0f},
        {{}, 0.5f, 0.0f},
    };
    for (const Case& each : cases) {
        EXPECT_NEAR(Audio::AudioManager::FrogsWeight(each.place, each.nightFactor), each.weight, 1e-6f);
    }
    RunFrames();
    // The two loops trade places: flowing water plays and keeps the frogs quiet, then still water
    // stops the flow and lets them start.
    audio.UpdateAmbient({.flow = 0.5f, .hasFrogs = true}, 0.5f, 0.1f);
    EXPECT_FALSE(Source(manager, "Frogs").IsPlaying());
    EXPECT_TRUE(Source(manager, "Flow").IsPlaying());
    EXPECT_FLOAT_EQ(Source(manager, "Flow").Pitch(), 0.9f);
    audio.UpdateAmbient({.hasFrogs = true}, 0.5f, 0.1f);
    EXPECT_TRUE(Source(manager, "Frogs").IsPlaying());
    EXPECT_FALSE(Source(manager, "Flow").IsPlaying());
}

TEST_F(Sound, AWaterHitTakesAnIdleSourceAndIsDroppedWhenAllFourAreBusy) {
    RunFrames();
    // Sources are taken in order, Hit1 to Hit4. No frames run between the calls, so the earlier
    // ones are still busy when the next hit arrives.
    for (int hit = 1; hit <= 4; ++hit) {
        audio.PlayWaterHitSound(1.0f, {float(hit), 0, 0});
        EXPECT_TRUE(Source(manager, fmt::format("Hit{}", hit)).IsPlaying());
    }
    EXPECT_FLOAT_EQ(Source(manager, "Hit1").Volume(), 1.2f * 0.5f);
    // The fifth hit carries an x that no other has. Finding it on none of the sources shows that a
    // busy one was neither moved nor restarted for it.
    audio.PlayWaterHitSound(1.0f, {9, 0, 0});
    for (int hit = 1; hit <= 4; ++hit) {
        EXPECT_NE(manager.Find(fmt::format("Hit{}", hit))->Position().x, 9.0f);
    }
}

class Music : public TerrainTest {
protected:
    static constexpr const char* musicJson = R"({
        "MusicManager": {"introMusic": "Intro", "objectiveMusic": "Objective", "achievementsMusic": "Achievement",
                         "usaObjectiveMusic": "Usa"},
        "children": [
            {"name": "Intro", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/music/intro"]}},
            {"name": "Objective", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/music/objective_a"]}},
            {"name": "Achievement", "AudioSource": {}, "RandomClipAudioSource": {"audioClips": ["sounds/music/achievement"]}},
            {"name": "Usa", "AudioSource": {"clip": "sounds/music/usa_objective"}}
        ]})";

    // Asks the manager that is in charge, not the object a test spawned, because a second copy is
    // discarded and its children would tell nothing.
    static bool IsPlaying(std::string_view name) {
        return Audio::MusicManager::Instance()->Owner().Find(name)->Require<Engine::AudioSource>().IsPlaying();
    }
};

TEST_F(Music, TheIntroPlaysOnceARunAndTheLatePacksThemeSilencesTheJingle) {
    Spawn(musicJson);
    RunFrames();
    EXPECT_TRUE(IsPlaying("Intro"));
    // Silences the first playing, so that an intro heard after the level loads could only be a new
    // start.
    Audio::MusicManager::Instance()->StopAll();

    TruckSide& side = Engine::PerRun<TruckSide>();
    // The level state is put in place before the level is loaded, ahead of the objective events
    // that depend on it.
    side.hasLevelManager = true;
    side.dlcId = "dlc4";
    LoadLevel(PlainBlocks({2, 2}));
    Spawn(musicJson);  // A second copy in the level's scene goes away.
    RunFrames();
    EXPECT_FALSE(IsPlaying("Intro"));

    // Raised twice with different flags: the event alone starts nothing, and the theme waits for
    // areObjectivesCompleted.
    side.objectiveCompleted.Raise();
    EXPECT_FALSE(IsPlaying("Usa")) << "not before all main objectives are done";
    side.areObjectivesCompleted = true;
    side.objectiveCompleted.Raise();
    EXPECT_TRUE(IsPlaying("Usa"));
    // Asked for while the Usa theme is still playing, which is why the achievement sound must stay
    // silent.
    Audio::MusicManager::Instance()->PlayAchievement();
    EXPECT_FALSE(IsPlaying("Achievement"));
}

// Birds

class Birds : public TerrainTest {
protected:
    void SetUp() override {
        // The manager is a member, so it is already spawned when SetUp runs, and the frames that
        // follow start it together with the camera.
        Spawn(R"({"Camera": {"isMain": true}})", {.position = Engine::Vec3(0, 2, 0)});
        RunFrames();
    }

    /// A plant that a truck has woken: it has a body.
    Engine::Object& Plant(const Engine::Vec3& position, std::string_view name = "Spruce") {
        // Kinematic, so that physics does not pull the plant down from its given position.
        Engine::Object& plant =
            Spawn(fmt::format(R"({{"name": "{}", "layer": "TerrainPlant", "RigidBody": {{"isKinematic": true}},
                                                 "SphereCollider": {{"radius": 0.5}}}})",
                              name),
                  {.position = position});
        return plant;
    }

    // Gives the count from the event, or -1 if no event was raised. This keeps a refused repeat
    // (-1) apart from an action that found no usable plant (0).
    int Spawned(Engine::Vec2 action) {
        int spawned = -1;
        const Engine::Handler<int> note([&spawned](int count) { spawned = count; });
        birds.OnSpawned.Add(note);
        birds.SpawnBirds(action);
        // The handler writes to a local through a reference, so it has to be removed before the
        // function returns.
        birds.OnSpawned.Remove(note);
        return spawned;
    }

    // An entry in ignoreNames matches part of a name: "bush" also shuts out bush_a and bush_b.
    BirdsManager& birds =
        Spawn(R"({"BirdsManager": {"birdTemplate": "@environment/bird:Bird", "ignoreNames": ["bush"]}})")
            .Require<BirdsManager>();
};

TEST_F(Birds, AHornAmongWokenPlantsStartlesOneToFourAndNoneWhenRepeatedThere) {
    for (int index = 0; index < 6; ++index) {
        Plant({float(index) - 3.0f, 1.0f, 16.0f});
    }
    Plant({0.0f, 1.0f, 18.0f}, "bush_a");
    // The number is not fixed, so the test holds it to the range of 1 to 4 and then compares the
    // list of birds with it.
    const int first = Spawned({0, 0});
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 4);
    EXPECT_EQ(static_cast<int>(birds.Birds().size()), first);
    for (const auto& bird : birds.Birds()) {
        EXPECT_LT(glm::distance(bird->Owner().Position(), Engine::Vec3(0, 1, 16)), 4.0f);
    }
    // The point (5, 5) is about 7 m from the first action.
    EXPECT_EQ(Spawned({5, 5}), -1) << "within 16 m of the first: no birds and no event";
}

TEST_F(Birds, WithoutPlantsOrWithOnlyIgnoredOrSleepingOnesNoBirdFly) {
    Plant({0, 1, 16}, "bush_b");
    // Has the plant layer and a collider but no body, so it counts as asleep. The action still
    // raises its event, with a count of 0.
    Spawn(R"({"layer": "TerrainPlant", "SphereCollider": {"radius": 0.5}})", {.position = Engine::Vec3(1, 1, 16)});
    EXPECT_EQ(Spawned({0, 0}), 0);
    EXPECT_TRUE(birds.Birds().empty());
}

TEST_F(Birds, FourActionsAreRememberedAndTheFifthForgetsTheFirst) {
    // One plant yields exactly one bird, which makes the counts exact. The actions lie 40 m apart,
    // beyond the 16 m within which a repeat is refused, and their distance from the plant does not
    // hold the bird back.
    Plant({0, 1, 16});
    for (const float x : {0.0f, 40.0f, 80.0f, 120.0f}) {
        EXPECT_EQ(Spawned({x, 0}), 1);
    }
    // A refused action must not renew the remembered one. If it did, the action at 160 would push
    // out 40 instead of 0, and the last call would be refused as well.
    EXPECT_EQ(Spawned({0, 0}), -1);
    EXPECT_EQ(Spawned({160, 0}), 1);
    EXPECT_EQ(Spawned({0, 0}), 1) << "the fifth distinct action forgot the first";
}

TEST_F(Birds, TheNinthBirdIsTheOldestFlyingAgain) {
    for (int index = 0; index < 12; ++index) {
        Plant({float(index % 4) - 2.0f, 1.0f, 14.0f + float(index / 4) * 2.0f});
    }
    int total = Spawned({0, 0});
    const Engine::Ref<Bird> oldest = birds.Birds().front();
    // Goes on until more than eight birds have been asked for. Each action is 40 m further along,
    // so none is refused as a repeat.
    for (float x = 40.0f; total <= BirdsManager::maxBirdsCount; x += 40.0f) {
        total += Spawned({x, 0});
    }
    ASSERT_LE(total, 12);  // So each of the eight has flown at most twice, and the oldest just once more.
    EXPECT_EQ(static_cast<int>(birds.Birds().size()), BirdsManager::maxBirdsCount);
    EXPECT_EQ(static_cast<int>(birds.Owner().Children().size()), BirdsManager::maxBirdsCount) << "no ninth object";
    EXPECT_NE(birds.Birds().front(), oldest);
    // A reused bird moves from the front of the list to the back. With total = 9 the oldest is
    // last, at index 7; with total = 12 three others were reused after it, so it stands at index
    // 4.
    EXPECT_EQ(birds.Birds()[static_cast<size_t>(BirdsManager::maxBirdsCount - (total - 8))], oldest);
}

// Particles and flares

TEST_F(TerrainTest, EachParticleKindGetsItsOwnSystemOnTheFirstFrameAndNoneBefore) {
    Engine::Object& pool = Spawn(R"({"extends": "environment/particles"})");
    auto& particles = pool.Require<SFX::ParticlesEmitterManager>();
    using Types = SFX::ParticlesEmitterManager::ParticlesTypes;
    // The systems are made on the first frame, so callers that emit earlier must get a quiet
    // no-op.
    EXPECT_EQ(particles.Emitter(Types::Steam), nullptr);
    particles.Emit(Types::Steam, {}, 3);  // Nothing yet, and no fault.
    RunFrames();
    for (int kind = 0; kind < SFX::ParticlesEmitterManager::typeCount; ++kind) {
        const Engine::ParticleSystem* system = particles.Emitter(static_cast<Types>(kind));
        ASSERT_NE(system, nullptr) << kind;
        EXPECT_EQ(system->Owner().Name(), Engine::EnumName(static_cast<Types>(kind)));
        EXPECT_EQ(system->Owner().Parent(), &pool);
    }
    // Emits into one kind and counts in the same system, which shows that the kind picks the
    // emitter.
    particles.Emit(Types::PumpkinBreak, {.position = Engine::Vec3(1, 2, 3)}, 5);
    EXPECT_EQ(particles.Emitter(Types::PumpkinBreak)->ParticleCount(), 5);
}

TEST_F(TerrainTest, AFlareIsBrightestWhenItLooksTheWayOfTheCameraAndNegativeFromBehind) {
    const Flare& oneSided =
        Spawn(R"({"Flare": {"color": [1, 0.8, 0.5, 1], "baseColorMult": 2, "colorMultAtDay": 0.5}})").Require<Flare>();
    const Engine::Vec3 forward(0, 0, 1);
    const float pi = std::numbers::pi_v<float>;
    // The values fit a factor that is pi/2 head-on, 0 at a right angle and -pi/2 from behind.
    // Times the multiplier 2 this gives pi for red, 0.8 * pi = 2.5133 for green and pi/2 for blue;
    // alpha is scaled too.
    const Engine::Color ahead = oneSided.Brightness(forward, forward, true);
    EXPECT_NEAR(ahead.r, pi, 1e-5f);
    EXPECT_NEAR(ahead.g, 2.5133f, 1e-4f);
    EXPECT_NEAR(ahead.b, pi / 2.0f, 1e-5f);
    EXPECT_NEAR(ahead.a, pi, 1e-5f);
    EXPECT_NEAR(oneSided.Brightness(forward, -forward, true).r, -pi, 1e-4f) << "seen from behind";
    EXPECT_NEAR(oneSided.Brightness(forward, {1, 0, 0}, false).r, 0.0f, 1e-5f) << "at a right angle";
    // By day colorMultAtDay takes the place of baseColorMult and does not multiply it: 0.5 * pi/2,
    // not pi/2.
    EXPECT_NEAR(oneSided.Brightness(forward, forward, false).r, 0.5f * pi / 2.0f, 1e-5f) << "by day";

    const Flare& doubleSided = Spawn(R"({"Flare": {"color": [1, 1, 1, 1], "isDoubleSided": true}})").Require<Flare>();
    // A double-sided flare leaves the angle out, so front, back and side give the same colour.
    for (const Engine::Vec3& view : {forward, -forward, Engine::Vec3(1, 0, 0)}) {
        EXPECT_EQ(doubleSided.Brightness(forward, view, true).r, 1.0f);
    }
}

TEST_F(TerrainTest, AFlaresQuadTurnsWithTheCameraAndItsCopyOfTheMaterialTakesTheGlow) {
    Engine::Object& camera = Spawn(R"({"Camera": {"isMain": true}})");
    // Turned by 90 degrees the camera looks along +x, and the quad has to follow it while the lamp
    // itself keeps its direction.
    camera.SetEuler({0, 90, 0});
    Engine::Object& lamp = Spawn(R"({"extends": "environment/flare", "with": {"night": 2, "day": 1}})");
    RunFrames();
    const Flare& flare = lamp.Require<Flare>();
    EXPECT_THAT(lamp.Children().front()->Forward(), IsNear(Engine::Vec3(1, 0, 0), 1e-5f));
    // The glow is written into the material, so each flare needs its own; with the shared one,
    // lamps would overwrite each other's brightness.
    EXPECT_NE(flare.Material(), Engine::Material::Create("shaders/unlit.glsl"));
    // The flare faces back along -z, at a right angle to the camera: no glow.
    EXPECT_NEAR(flare.Material()->GetColor("_BaseColor").r, 0.0f, 1e-5f);
    EXPECT_THAT(lamp.LocalPosition(), IsNear(Engine::Vec3(0, 0, -0.25f), 1e-6f));
}

}  // namespace
}  // namespace Korvane::GameTerrain
