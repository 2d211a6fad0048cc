// The loose log bundles by the proving ground's yard, and a load of them as a bunk carries it.
#include "trucks/logs/logs.h"

#include "engine/render/scene/camera.h"
#include "play/player/player.h"
#include "trucks/logs/manual_logs.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

class LooseLogs : public Testing::Player {
protected:
    static std::vector<ManualLogs*> Bundles() { return Scenes::FindComponents<ManualLogs>(); }

    static void ShootFrom(const Vec3& eye, const Vec3& lookAt, std::string_view name) {
        Object& camera = Object::Create("Eye");
        camera.SetPosition(eye);
        camera.LookAt(lookAt);
        auto& lens = camera.Add<Camera>();
        lens.fieldOfView = 50.0f;
        lens.order = 1;
        Screenshot(name);
        camera.Destroy();
    }
};

TEST_F(LooseLogs, TheBundlesByTheYardSettleOnTheGroundAndAreNotOnAnyTruck) {
    Launch("game_proving");
    RunSeconds(4.0);
    const std::vector<ManualLogs*> bundles = Bundles();
    std::map<LogsType, int> kinds;
    for (ManualLogs* bundle : bundles) {
        ++kinds[bundle->GetLogsType()];
        EXPECT_TRUE(bundle->IsScattered()) << bundle->Owner().Path() << " has not touched the ground";
        EXPECT_LT(glm::length(bundle->Body()->Velocity()), 0.05f) << bundle->Owner().Path();
        EXPECT_GT(bundle->Owner().Up().y, 0.95f) << bundle->Owner().Path() << " rolled over";
        // No truck on the proving ground has a log bunk yet.
        EXPECT_EQ(bundle->GetLoadStatusInfo().status, ManualLogs::Status::AREA_TYPE_INCOMPATIBLE);
        EXPECT_EQ(bundle->ManualLogsButton(), nullptr);
    }
    EXPECT_EQ(kinds, (std::map<LogsType, int>{{LogsType::SHORT, 4}, {LogsType::MEDIUM, 3}, {LogsType::LONG, 2}}));
    const Vec3 middle = bundles.front()->Owner().Position();
    ShootFrom(middle + Vec3(-5.0f, 3.5f, -9.0f), middle + Vec3(4.0f, 0.0f, 0.0f), "logs-by-the-yard");
}

TEST_F(LooseLogs, ALoadOfEachKindShowsItsBundles) {
    Launch("game_proving");
    RunFrames();
    const Vec3 middle = Bundles().front()->Owner().Position() + Vec3(0.0f, 0.0f, 8.0f);
    Object& stand = Object::Create("Stand");
    float x = 0.0f;
    for (const char* kind : {"short_load", "medium_load", "long_load"}) {
        Object& load = Instantiate(LoadTemplate(fmt::format("trucks/logs/{}", kind)),
                                   {.parent = &stand, .position = middle + Vec3(x, 0.6f, 0.0f)});
        load.Require<Logs>().Activate();
        x += 3.0f;
    }
    RunFrames(2);
    ShootFrom(middle + Vec3(-2.0f, 5.0f, -12.0f), middle + Vec3(4.0f, 0.5f, 0.0f), "logs-loads");
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
