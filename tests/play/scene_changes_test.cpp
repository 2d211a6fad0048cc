// Going from the menu into levels and back: what each scene change keeps, restores and silences, and a pad that is
// plugged in at the menu.
#include "engine/audio/audio_mixer.h"
#include "engine/input/feed.h"
#include "engine/ui/events/event_system.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/shell/settings/settings_manager.h"
#include "frontend/map/cloaking_data.h"
#include "frontend/map/map_manager.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/button.h"
#include "levels/core/game_logic.h"
#include "levels/core/level_manager.h"
#include "levels/core/levels_manager.h"
#include "play/player/player.h"
#include "trucks/control/trucks_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using Korvane::LoadingManager;
using Korvane::Gui::MapManager;

class SceneChanges : public Player {
protected:
    static float SoundVolume() { return Assets::Load<AudioMixer>("audio/mixer")->GetFloat("SoundVolume").value(); }
    static bool IsLoading() { return Scenes::Find("Loading") != nullptr; }

    /// Runs frames until `scene` is open and the loading screen has gone, noting whether the sound was muted in every
    /// frame of the load and open in every frame outside it.
    void ArriveIn(std::string_view scene) {
        WaitUntil("the load begins", [] { return IsLoading(); });
        // The loading screen is taken down in the frame after the one that unmutes the sound.
        int loudFrames = 0;
        WaitUntil(
            fmt::format("{} is open", scene),
            [&] {
                const bool isMuted = SoundVolume() <= -80.0f;
                if (IsLoading() && !isMuted && ++loudFrames > 1) {
                    soundFaults.push_back(fmt::format("loud during the load of {}", scene));
                }
                if (!IsLoading() && isMuted) {
                    soundFaults.push_back(fmt::format("muted after the load of {}", scene));
                }
                return !IsLoading() && Scenes::Active().Name() == scene;
            },
            30.0);
        RunSeconds(1.0);
        EXPECT_GT(SoundVolume(), -80.0f) << "in " << scene;
    }

    /// Through the pause menu, as a player leaves.
    void LeaveToMenu() {
        Tap("PauseBtn");
        Tap("MainMenuBtn");
        Tap("OkButton");
        ArriveIn("MainMenu");
        WaitUntil("the menu takes taps", [] { return CanTap("ProvingBtn"); });
    }

    /// A mark in the map's fog, which the level's own file keeps.
    static void HideOnMap(Vec2 place) { MapManager::Instance()->SetCloaking(place.x, place.y, 12.0f, 0); }
    static bool IsHiddenOnMap(Vec2 place) { return !MapManager::Instance()->IsUncloaked(place.x, place.y); }

    /// Every manager of a level scene and of the shell is there exactly once.
    template <class... Managers>
    static void ExpectOnce(std::string_view where) {
        (ExpectOneOf<Managers>(where), ...);
    }
    template <class T>
    static void ExpectOneOf(std::string_view where) {
        EXPECT_EQ(Scenes::FindComponents<T>(Search::WithInactive).size(), 1u)
            << ShortTypeName(typeid(T)) << " in " << where;
    }

    std::vector<std::string> soundFaults;
};

using Korvane::LoadingManager;
using Korvane::SettingsManager;
using Korvane::Game::GameLogic;
using Korvane::Gui::MenuManager;
using Korvane::Level::LevelManager;
using Korvane::Level::LevelsManager;
using Korvane::Physics::Trucks::TrucksManager;
using Vek::Services::ServicesManager;

TEST_F(SceneChanges, EachLevelRestoresItsOwnFileAndTheManagersExistOnce) {
    constexpr Vec2 provingMark{40.0f, 60.0f};
    constexpr Vec2 plainsMark{-60.0f, 160.0f};
    Launch("MainMenu");
    WaitUntil("the menu takes taps", [] { return CanTap("ProvingBtn"); });
    ExpectOnce<ServicesManager, LoadingManager, SettingsManager, MenuManager, LevelsManager>("the menu");

    Tap("ProvingBtn");
    ArriveIn("game_proving");
    ExpectOnce<ServicesManager, LoadingManager, SettingsManager, MenuManager, LevelManager, GameLogic, TrucksManager,
               MapManager>("the proving ground");
    EXPECT_TRUE(Scenes::FindComponents<LevelsManager>(Search::WithInactive).empty()) << "the table is the menu's";
    ASSERT_FALSE(IsHiddenOnMap(provingMark));
    HideOnMap(provingMark);
    LeaveToMenu();
    ExpectOnce<ServicesManager, LoadingManager, SettingsManager, MenuManager, LevelsManager>("the menu again");

    // The plains have no button of their own on this menu yet: the load that a level card makes.
    LoadingManager::Instance()->LoadScene("level_plains");
    ArriveIn("level_plains");
    ExpectOnce<ServicesManager, LoadingManager, SettingsManager, MenuManager, LevelManager, GameLogic, TrucksManager,
               MapManager>("the plains");
    EXPECT_FALSE(IsHiddenOnMap(provingMark)) << "the plains read the proving ground's file";
    HideOnMap(plainsMark);
    LeaveToMenu();

    Tap("ProvingBtn");
    ArriveIn("game_proving");
    EXPECT_TRUE(IsHiddenOnMap(provingMark)) << "the proving ground's own file was not restored";
    EXPECT_FALSE(IsHiddenOnMap(plainsMark)) << "the proving ground read the plains' file";
    EXPECT_EQ(soundFaults, std::vector<std::string>{});
}

TEST_F(SceneChanges, APadPluggedInAtTheMenuSelectsTheTopControlAndSubmitsOncePerPress) {
    isTouchOnly = true;
    Launch("MainMenu");
    WaitUntil("the menu takes taps", [] { return CanTap("ProvingBtn"); });
    const auto selected = [] {
        const Object* object = Ui::EventSystem::Current()->Selected();
        return object ? object->Name() : std::string();
    };
    const auto selectAndSubmit = [&](std::string_view then) {
        auto& top = Scenes::FindObject("ProvingBtn")->Require<Korvane::Gui::Button>();
        int clicks = 0;
        top.OnClick().Add([&] { ++clicks; });
        Ui::EventSystem::Current()->SetSelected(nullptr);
        HoldKey("pad left stick down", 0.2);
        EXPECT_EQ(selected(), "ProvingBtn");
        HoldKey("pad a", 1.0);
        EXPECT_EQ(clicks, 1) << "one press, one click";
        WaitForScene(then);
    };

    InputFeed::SetPads({"Gamepad: Test pad"});
    RunSeconds(5.0);
    selectAndSubmit("game_proving");
    LeaveToMenu();
    selectAndSubmit("game_proving");
}

}  // namespace
}  // namespace Testing
