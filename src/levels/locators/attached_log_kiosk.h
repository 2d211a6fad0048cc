// A log kiosk: a station whose menu orders loose log bundles of a chosen length. The kiosk lays them out on fixed
// spots below its spawner, clears away older bundles when the length changes or it is full, and refuses while
// anything but log bundles stands in its bay.
#pragma once

#include <map>

#include "engine/audio/audio_clip.h"
#include "levels/locators/truck_interaction.h"
#include "trucks/logs/manual_logs.h"

namespace Korvane::Level::Locator {

class AttachedLogKiosk final : public PopUpTruckInteraction {
public:
    using ManualLogs = Physics::Trucks::ManualLogs;
    using LogsType = Physics::Trucks::LogsType;

    static constexpr std::string_view LOG_KIOSK_MENU_NAME = "LogKioskMenu";
    /// The tag of the kiosk's building, whose heading the kiosk takes.
    static constexpr std::string_view LOG_KIOSK_TAG = "LogKiosk";
    /// How far the building may stand from the kiosk, in m.
    static constexpr float buildingReach = 10.0f;
    /// The spots for thin bundles, in the spawner's space, tried in this order. A kiosk whose bundles are wider spaces
    /// its own spots to suit them.
    static constexpr std::array<Engine::Vec3, 6> defaultPositionPresets = {
        Engine::Vec3(0, -1.05f, 0),     Engine::Vec3(0.3f, -0.77f, 0), Engine::Vec3(-0.33f, -0.77f, 0),
        Engine::Vec3(0.11f, -0.33f, 0), Engine::Vec3(0.5f, -0.4f, 0),  Engine::Vec3(-0.5f, -0.4f, 0)};

    static void Describe(Engine::Type<AttachedLogKiosk>& type);

    /// Bundles per order, and the most bundles of a length that the kiosk holds.
    static int LogsSpawnCount(LogsType logsType);
    static int LogsLimitCount(LogsType logsType);

    Locator::Type Type() const override { return Locator::Type::AttachedLogKiosk; }

    /// Orders bundles of that length (0 short, 1 medium, 2 long); any other is ignored. The kiosk charges nothing.
    void SpawnLog(LogsType logsType);

    /// The kiosk's bundles that still stand at it, as the last order found them.
    const std::vector<Engine::Ref<ManualLogs>>& Logs() const { return logs; }
    LogsType CurrentLogType() const { return currentLogType; }
    Engine::Object* Spawner() const { return spawner.Get(); }

    void OnFirstFrame() override;

private:
    std::string MenuName() const override { return std::string(LOG_KIOSK_MENU_NAME); }
    bool IsLeaveClearingAnyMenuName() const override { return false; }
    std::string_view OverlayColorProperty() const override { return "Color_777F51F6"; }
    std::string_view LabelTextId() const override { return "game_locator_log_kiosk"; }
    void Reached() override;
    void Leave() override;

    /// The bundles in the bay; none when something else blocks it, with the warning shown.
    std::optional<std::vector<Engine::Ref<ManualLogs>>> ScanZone(const Engine::Vec3& zoneHalfExtents);
    bool IsSpotFree(const Engine::Vec3& centre, const Engine::Vec3& halfExtents);
    void DestroyAll(const std::vector<Engine::Ref<ManualLogs>>& bundles);

    Engine::Ref<Engine::Object> spawner;
    Engine::LayerMask layerMask = ~Engine::LayerMask::Of(Engine::Layer{});  ///< Every layer but the first.
    std::shared_ptr<Engine::AudioClip> logsSpawnClip;
    std::vector<Engine::Vec3> positionPresets{defaultPositionPresets.begin(), defaultPositionPresets.end()};
    std::vector<Engine::Ref<ManualLogs>> logs;
    LogsType currentLogType = LogsType::SHORT;
};

}  // namespace Korvane::Level::Locator
