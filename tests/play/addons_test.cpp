// The add-ons of each truck on the proving ground, installed and photographed.
#include "engine/render/scene/camera.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// Fits sets of add-ons to parked trucks and photographs each one from a camera of its own. A truck
// is parked, fitted through its add-ons manager without the menu, left to settle, counted and
// shot, and then removed, since every truck is parked on the same spot.
class AddonsOnShow : public Testing::Player {
protected:
    AddonsOnShow() { Launch("game_proving"); }

    static Truck& Park(std::string_view model) {
        const Vec2 place{-46.0f, -61.0f};
        const float height = GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f;
        const Engine::Ref<Truck> truck =
            TrucksManager::Instance()->Instantiate(model, XAY(place, height), Engine::FromEuler({0.0f, 78.0f, 0.0f}));
        TrucksManager::Instance()->SetActiveTruck(truck);
        return *truck;
    }

    // Names are fitted in the given order, so an add-on must come after what it needs, as the fuel
    // pump does after the saddle tanks. A name that the truck does not have is passed over here
    // and shows up only in the caller's count.
    static void Fit(Truck& truck, std::initializer_list<std::string_view> names) {
        TruckAddonsManager& manager = truck.AddonsManager();
        for (const std::string_view name : names) {
            for (const Engine::Ref<TruckAddon>& addon : manager.AddonsList()) {
                if (addon->Name() == name) {
                    // Fitting one add-on can free or block others, so the statuses are worked out
                    // again before each is checked.
                    manager.ResolveAllAddonsConditionsAndStatus();
                    ASSERT_EQ(addon->GetAddonStatus(), AddonStatus::AVAILABLE) << name;
                    manager.SetAddonToSlot(*addon);
                }
            }
        }
    }

    /// From behind and to the right, where the bed and the side can both be seen.
    static void Shoot(const Truck& truck, const Vec3& eye, std::string_view name) {
        Engine::Object& camera = Engine::Object::Create("Eye");
        // The eye is given in the truck's own space, so the sign of x picks the side: the sets use
        // both 6.5 and -6.5 for the zil130.
        camera.SetPosition(truck.Owner().TransformPoint(eye));
        camera.LookAt(truck.Owner().TransformPoint({0.0f, 1.3f, -0.8f}));
        auto& lens = camera.Add<Engine::Camera>();
        lens.fieldOfView = 45.0f;
        lens.order = 1;
        Screenshot(name);
        // Without this the extra camera would still be there for the next shot.
        camera.Destroy();
    }
};

TEST_F(AddonsOnShow, EachTruckWithItsAddons) {
    struct Kit {
        const char* truck;
        std::initializer_list<std::string_view> addons;
        Vec3 eye;
        const char* shot;
    };
    const Kit kits[] = {
        {"zil130",
         {"fuel_tank", "repair_kit", "saddle_tanks", "fuel_pump", "fireproof_exhaust"},
         {6.5f, 4.0f, -8.0f},
         "addons_zil130_tanker"},
        {"zil130", {"garage_cargo", "spare_wheels"}, {-6.5f, 3.5f, -8.0f}, "addons_zil130_container"},
        {"kraz255",
         {"fuel_tank", "repair_kit", "fuel_pump", "fireproof_exhaust"},
         {7.0f, 4.5f, -9.0f},
         "addons_kraz255_tanker"},
        {"uaz469", {"roof_rack", "repair_kit", "fireproof_exhaust"}, {-4.5f, 3.2f, -6.5f}, "addons_uaz469"},
    };
    for (const Kit& kit : kits) {
        Truck& truck = Park(kit.truck);
        Fit(truck, kit.addons);
        RunSeconds(2.0);
        // The kraz255 carries one add-on besides its set, so its four names make five placed.
        EXPECT_EQ(truck.AddonsManager().PlacedAddons().size(),
                  kit.addons.size() + (std::string_view(kit.truck) == "kraz255" ? 1 : 0));
        Shoot(truck, kit.eye, kit.shot);
        // Clears the spot for the next truck, and the frames let the old one go.
        TrucksManager::Instance()->DestroyAllTrucks();
        RunFrames();
    }
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
