// Round after round from the main menu into each of the six maps and a challenge and back: what the device holds and
// what the process uses, back at the menu, stays where the first round left it.
#include <fstream>

#include <malloc.h>

#include "engine/render/graphics.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/front_end.h"

namespace Testing {
namespace {

constexpr const char* maps[] = {"level_plains", "level_river", "level_coast",
                                "level_hill",   "level_flood", "level_volcano"};
constexpr int rounds = 4;  ///< Seven level changes in each.

/// Resident memory in MiB, once what is free has gone back to the system.
double ResidentMib() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    throw Engine::Error("the process's memory cannot be read");
}

double HeapInUseMib() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

struct Reading {
    Engine::Graphics::LiveObjects objects;
    double resident = 0.0;
    double heap = 0.0;
};

class LevelChanges : public FrontEnd {
protected:
    /// Shows the level in a picture, so that all it draws reaches the device, and leaves it for the main menu.
    void LookAndLeave(std::string_view level) {
        WaitForScene(level);
        RunSeconds(2.0);
        Engine::Graphics::Screenshot();
        LeaveThroughThePauseMenu();
        WaitForMainMenu();
    }

    /// The load that a map's card makes; the cards themselves are played in the front end's own tests.
    void PlayMap(std::string_view map) {
        Korvane::LoadingManager::Instance()->LoadScene(std::string(map));
        LookAndLeave(map);
    }

    void PlayChallenge() {
        Tap("MissionsBtn");
        Tap("chlg_road");
        Tap("StartBtn");
        WaitForScene("chlg_road");
        RunSeconds(1.0);
        if (CanTap("ChallengeWelcomeMenu/Panel/CloseBtn")) {  // only at the first start
            Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        }
        LookAndLeave("chlg_road");
    }

    /// After a while at the menu, for what a level lets go of a frame or two late, and for saves under way.
    Reading Read() {
        RunSeconds(2.0);
        Engine::Graphics::Screenshot();  // The menu's own pictures, drawn as the level's were.
        return {Engine::Graphics::LiveGlObjects(), ResidentMib(), HeapInUseMib()};
    }
};

TEST_F(LevelChanges, LeaveTheObjectsOfTheDeviceAndTheMemoryFlat) {
    ReachMainMenuReadyToPlay();
    std::vector<Reading> readings;
    for (int round = 0; round < rounds; ++round) {
        for (const char* map : maps) {
            PlayMap(map);
        }
        PlayChallenge();
        readings.push_back(Read());
        const Reading& now = readings.back();
        std::fprintf(stderr,
                     "round %d: %d buffers, %d vertex arrays, %d textures, %d framebuffers, %d renderbuffers, "
                     "%d programs; %.1f MiB resident, %.1f MiB of heap in use\n",
                     round + 1, now.objects.buffers, now.objects.vertexArrays, now.objects.textures,
                     now.objects.framebuffers, now.objects.renderbuffers, now.objects.programs, now.resident, now.heap);
    }

    // The first round fills the caches: shader variants, the fonts' pages, the pools of sounds; the second is the first
    // to continue each map from its save. From then on a level that is left takes all of its own with it. Settled at
    // the menu, both figures come back to within a fraction of a MiB; the margins are for a save still on its way to
    // the disk on a busy machine. A leak of a level's ground, bodies or pictures, or of 6 MiB a round, goes beyond
    // them.
    for (size_t round = 1; round < readings.size(); ++round) {
        EXPECT_EQ(readings[round].objects, readings.front().objects) << "after round " << round + 1;
    }
    const Reading& settled = readings[1];
    for (size_t round = 2; round < readings.size(); ++round) {
        EXPECT_LT(readings[round].heap - settled.heap, 12.0) << "MiB of heap gained by round " << round + 1;
        EXPECT_LT(readings[round].resident - settled.resident, 32.0) << "MiB resident gained by round " << round + 1;
    }
}

}  // namespace
}  // namespace Testing
