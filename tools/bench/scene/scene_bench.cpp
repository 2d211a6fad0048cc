// korvane_scene_bench: plays one fixed, seeded scene and prints what it measured, a "key value" line each, for
// scripts/bench to gather. The standard scene is the heavy six-wheeler, a bunk of logs on its back and the heavy
// trailer in tow, driven round the plains: over the ford, up the forest track through some trees, and back over the
// bog. Each measurement runs in a process of its own, so that the peak of memory is its own.
//
//     korvane_scene_bench sim [game seconds]         the game with nothing drawn, and the part of it inside the solver
//     korvane_scene_bench frames <width> <height> [game seconds]   drawn on the lowest preset, with the hitches
//     korvane_scene_bench load                       the largest map from the main menu to its first frame
//     korvane_scene_bench map <metres>               a frame of a generated square map, seen from its middle
//     korvane_scene_bench late [game minutes]        a frame late in a long drive, over one in its first minute
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

#include <sys/resource.h>

#include "app/game.h"
#include "app/register_types.h"
#include "engine/ecs/query.h"
#include "engine/ecs/world.h"
#include "engine/input/feed.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/content.h"
#include "engine/scene/loop.h"
#include "engine/scene/scenes.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/core/game_logic.h"
#include "route_driver.h"
#include "terrain/plants/plant_components.h"
#include "terrain/world/terrain_world.h"
#include "terrain_support/test_level.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Bench {
namespace {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t seed = 16;
constexpr double frameSeconds = 1.0 / 30.0;  ///< Of game time, for every frame: two physics steps.
constexpr Int2 lowScreen{960, 540};
constexpr std::string_view standardLevel = "level_plains";
constexpr std::string_view largestLevel = "level_river";
constexpr float drivingSpeed = 5.0f;  ///< Metres a second that the driver keeps to where it can.

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(std::string_view key, double value) {
    std::printf("%.*s %.4g\n", static_cast<int>(key.size()), key.data(), value);
    std::fflush(stdout);
}

void Note(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

double PeakRssMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// The real game as the window would run it, off screen, on a fixed calendar and seed, with a data folder of its own.
void OpenGame(Int2 screen) {
    Content::AddFolder(KORVANE_BUILD_DIR "/data");
    const std::filesystem::path data = KORVANE_BUILD_DIR "/bench-data/scene";
    std::filesystem::remove_all(data);
    Time::FixCalendar(std::chrono::sys_days(std::chrono::May / 1 / 2024));
    Random() = RandomStream(seed);
    Platform::Open({.dataFolder = data});
    Graphics::OpenOffscreen(screen);
    Graphics::SetDrawing(false);
    InputFeed::OfferKeyboardAsPad(true);
    RegisterAllTypes();
}

/// The lowest preset, drawn at the whole of the screen: the preset itself draws no more than 540 lines.
void UseLowestPreset() {
    auto& quality = Vek::Services::ServicesManager::Instance()->Quality();
    quality.ApplyQualityLevel(quality.SupportedQualityLevels().front());
    Screen::SetResolution(Screen::Size());
}

/// Runs frames of game time until `seconds` have passed; with `frames`, the wall time of each.
void Play(double seconds, const std::function<void()>& beforeEach = {}, std::vector<double>* frames = nullptr) {
    for (double elapsed = 0.0; elapsed < seconds; elapsed += frameSeconds) {
        if (beforeEach) {
            beforeEach();
        }
        const Clock::time_point start = Clock::now();
        Loop::RunFrame(frameSeconds);
        if (frames) {
            Graphics::Finish();
            frames->push_back(SecondsSince(start));
        }
    }
}

double Mean(std::span<const double> values) {
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Quantile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(index));
    return values[index];
}

/// The standard scene: the rig stands at the depot's end of the east road, its engine running and its brake off.
class StandardScene {
public:
    explicit StandardScene(Int2 screen) {
        OpenGame(screen);
        StartGame(std::string(standardLevel));
        Loop::RunFrame(frameSeconds);
        UseLowestPreset();

        static constexpr std::pair<const char*, bool> roads[] = {
            {"east", false}, {"east_mill", true}, {"forest", true}, {"mud", true}};
        std::vector<Vec2> loop = JoinRoads(standardLevel, roads);
        const Vec2 start = loop.front();
        const Vec2 heading = loop[3] - start;
        // The trees beside the forest track and the east mill's road, from the ford on to the north mill.
        const auto forest =
            static_cast<size_t>(std::ranges::find_if(loop, [](Vec2 point) { return point.x > 166.0f; }) - loop.begin());
        const auto mill = static_cast<size_t>(
            std::ranges::find_if(loop, [](Vec2 point) { return point.x < 140.0f && point.y > 150.0f; }) - loop.begin());
        const int trees = SwerveThroughTrees(loop, forest, mill, 2.5f, 8.0f, 24.0f);

        auto& trucks = *TrucksManager::Instance();
        const float height = GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated(start) + 0.3f;
        truck = trucks.Instantiate("kraz255", XAY(start, height),
                                   FromEuler({0.0f, glm::degrees(std::atan2(heading.x, heading.y)), 0.0f}));
        if (truck == nullptr) {
            throw Error("the six-wheeler could not be placed at the depot");
        }
        trucks.SetActiveTruck(truck);
        Physics::Trucks::TruckAddon* bunk = truck->AddonsManager().ActivateAddonByName("zil_carriage");
        if (bunk == nullptr || truck->AddonsManager().ActivateAddonByName("trailer_heavy") == nullptr) {
            throw Error("the six-wheeler takes no bunk or no heavy trailer");
        }
        bunk->InstallPlacedLogs(Physics::Trucks::TruckAddonData::LogsType::SHORT);
        Play(1.0);
        truck->EnableEngine(true, true);
        Play(0.5);
        TruckControl& control = *TruckControl::Instance();
        if (control.IsHanbrakeEnabled()) {
            control.OnHandbrakePressed();
        }
        control.SetAllWheelDrive(true);
        control.SetDiffLock(true);
        Note(fmt::format("the route: {} points, {} trees on it; the device: {}", loop.size(), trees,
                         Graphics::GpuName()));
        driver.emplace(*truck, std::move(loop), drivingSpeed);
        startedAt = driver->Progress();
    }

    ~StandardScene() {
        Note(fmt::format(
            "driven: {:.0f} m, {} times backed off, {} times put further along, {} plants moved or felled, {:.0f} % of "
            "the fuel left",
            2.0 * static_cast<double>(driver->Progress() - startedAt), driver->Retries(), driver->Recoveries(),
            Query<const GameTerrain::PlantComponent, const GameTerrain::PlantSaveComponent>(*EntityWorld::Default())
                .Count(),
            truck->Fuel().Percentage() * 100.0f));
    }
    StandardScene(const StandardScene&) = delete;
    StandardScene& operator=(const StandardScene&) = delete;

    void Drive(double seconds, std::vector<double>* frames = nullptr) {
        Play(
            seconds, [this] { driver->Steer(static_cast<float>(frameSeconds)); }, frames);
    }

private:
    Run run;
    Physics::Trucks::Truck* truck = nullptr;
    std::optional<RouteDriver> driver;
    long long startedAt = 0;
};

void MeasureSimulation(double seconds) {
    StandardScene scene(lowScreen);
    Graphics::SetDrawing(false);
    scene.Drive(5.0);  // Under way.
    Engine::Physics::Profile profile;
    Engine::Physics::SetProfile(&profile);
    const Clock::time_point start = Clock::now();
    scene.Drive(seconds);
    const double wall = SecondsSince(start);
    Engine::Physics::SetProfile(nullptr);
    Print("sim_realtime_factor", seconds / wall);
    Print("sim_over_physics", profile.librarySeconds > 0.0 ? wall / profile.librarySeconds : 0.0);
    Note(fmt::format("physics steps: {:.1f} s of {:.1f} s, {:.1f} s of it in the solver", profile.stepSeconds, wall,
                     profile.librarySeconds));
}

/// The first minute, the frames around the first automatic save, and the rate of the first minute's frames.
void MeasureFrames(Int2 screen, double seconds) {
    StandardScene scene(screen);
    Graphics::SetDrawing(true);
    std::vector<double> frames;
    scene.Drive(seconds, &frames);
    const double fps = static_cast<double>(frames.size()) / std::accumulate(frames.begin(), frames.end(), 0.0);
    Print(fmt::format("fps_low_{}p", screen.y), fps);
    // Then undrawn to just before the save, and drawn across it.
    const double save = Game::GameLogic::autoSaveTime;
    Graphics::SetDrawing(false);
    scene.Drive(std::max(save - seconds - 5.0, 0.0));
    Graphics::SetDrawing(true);
    scene.Drive(10.0, &frames);
    const double median = Quantile(frames, 0.5);
    Print("frame_p99_over_median", Quantile(frames, 0.99) / median);
    Note(fmt::format("{} frames at {}x{}: median {:.1f} ms, 99th {:.1f} ms, worst {:.1f} ms; {} draws, {} triangles",
                     frames.size(), screen.x, screen.y, median * 1e3, Quantile(frames, 0.99) * 1e3,
                     *std::ranges::max_element(frames) * 1e3, Graphics::LastFrame().drawCalls,
                     Graphics::LastFrame().triangles));
}

void MeasureLoad() {
    const Run run;
    OpenGame(lowScreen);
    StartGame(std::string(LoadingManager::mainMenuSceneName));
    Graphics::SetDrawing(true);
    for (int frame = 0; frame < 120 || Scenes::Active().Name() != LoadingManager::mainMenuSceneName; ++frame) {
        if (frame > 3000) {
            throw Error("the main menu did not come");
        }
        Loop::RunFrame(frameSeconds);
    }
    UseLowestPreset();
    Graphics::Finish();
    // From the press of the button on, each frame covers the time that it took, as in the window.
    const Clock::time_point start = Clock::now();
    LoadingManager::Instance()->LoadScene(std::string(largestLevel));
    Clock::time_point last = start;
    while (Scenes::Active().Name() != largestLevel) {
        if (SecondsSince(start) > 600.0) {
            throw Error("the map did not load in ten minutes");
        }
        const Clock::time_point now = Clock::now();
        Loop::RunFrame(std::clamp(std::chrono::duration<double>(now - last).count(), 1e-3, 0.1));
        last = now;
    }
    Loop::RunFrame(frameSeconds);
    Graphics::Finish();
    Print("level_load_seconds", SecondsSince(start));
    Play(10.0, {}, nullptr);  // A look round, drawn, before the peak is read.
    Graphics::Finish();
    Print("peak_rss_mib", PeakRssMib());
}

/// A flat generated map of that size, with the six-wheeler parked in its middle in the main camera's view.
void MeasureMap(int metres) {
    constexpr int blockMetres = 16;
    const Run run;
    OpenGame(lowScreen);
    const auto half = static_cast<float>(metres) / 2.0f;
    const GameTerrain::TerrainBlocks blocks = GameTerrain::PlainBlocks(Int2(metres / blockMetres));
    GameTerrain::WriteTestLevel(blocks, {-half, -half},
                                {"managers/settings", "cameras/main_camera", "trucks/managers"});
    StartGame(GameTerrain::testLevelName);
    Loop::RunFrame(frameSeconds);
    UseLowestPreset();
    TrucksManager::Instance()->SetActiveTruck(TrucksManager::Instance()->Instantiate("kraz255", {0, 0.3f, 0}, {}));
    Play(3.0);
    Graphics::SetDrawing(true);
    Play(2.0);
    std::vector<double> frames;
    Play(20.0, {}, &frames);
    Print("frame_ms", Mean(frames) * 1e3);
    Note(fmt::format("a {} m map: {} draws, {} triangles", metres, Graphics::LastFrame().drawCalls,
                     Graphics::LastFrame().triangles));
}

void MeasureLate(double minutes) {
    constexpr double window = 60.0;
    StandardScene scene(lowScreen);
    std::vector<double> early;
    std::vector<double> late;
    Graphics::SetDrawing(true);
    scene.Drive(window, &early);
    Graphics::SetDrawing(false);
    scene.Drive(minutes * 60.0 - window);
    Graphics::SetDrawing(true);
    scene.Drive(window, &late);
    Print("late_over_early", Mean(late) / Mean(early));
    Note(fmt::format("a frame: {:.1f} ms in the first minute, {:.1f} ms after {} minutes", Mean(early) * 1e3,
                     Mean(late) * 1e3, minutes));
}

double NumberAt(std::span<char*> arguments, size_t index, double fallback) {
    return index < arguments.size() ? std::stod(arguments[index]) : fallback;
}

int Measure(std::span<char*> arguments) {
    const std::string_view what = arguments.empty() ? "" : arguments[0];
    if (what == "sim") {
        MeasureSimulation(NumberAt(arguments, 1, 240.0));
    } else if (what == "frames" && arguments.size() >= 3) {
        const Int2 screen(static_cast<int>(NumberAt(arguments, 1, 0)), static_cast<int>(NumberAt(arguments, 2, 0)));
        MeasureFrames(screen, NumberAt(arguments, 3, 60.0));
    } else if (what == "load") {
        MeasureLoad();
    } else if (what == "map" && arguments.size() >= 2) {
        MeasureMap(static_cast<int>(NumberAt(arguments, 1, 0)));
    } else if (what == "late") {
        MeasureLate(NumberAt(arguments, 1, 30.0));
    } else {
        std::fprintf(stderr,
                     "usage: korvane_scene_bench sim [seconds] | frames <width> <height> [seconds] | load | "
                     "map <metres> | late [minutes]\n");
        return 2;
    }
    return 0;
}

}  // namespace
}  // namespace Korvane::Bench

int main(int count, char** arguments) {
    try {
        return Korvane::Bench::Measure({arguments + 1, static_cast<size_t>(count - 1)});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvane_scene_bench: %s\n", error.what());
        return 1;
    }
}
