/*
 * Stops the active truck at the edge of the level and shows a wall along each side that it comes
 * near. Waking reads the world's bounds once and creates four hidden walls; after that, each frame
 * first corrects the truck and then places the walls. Three margins cut into the same bounds: one
 * for the truck's limit, one for where the walls stand and one for where they begin to show.
 * Without an active truck a frame changes nothing.
 */
#include "terrain/world/world_borders.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/ports.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {

void WorldBorders::Describe(Engine::Type<WorldBorders>& type) {
    type.Field("boundsThreshold", &WorldBorders::boundsThreshold)
        .Field("rendererBoundsThreshold", &WorldBorders::rendererBoundsThreshold)
        .Field("rendererBoundsVisibleThreshold", &WorldBorders::rendererBoundsVisibleThreshold)
        .Field("borderRendererYOffset", &WorldBorders::borderRendererYOffset)
        .Field("borderRendererTemplate", &WorldBorders::borderRendererTemplate);
}

// The terrain world must exist with its bounds known by now, since they are not read again.
void WorldBorders::OnWake() {
    worldBounds = TerrainWorld::Instance()->WorldBounds();
    const Engine::Rect walls = Inset(rendererBoundsThreshold);
    const Vec2 centre = walls.Center();
    // In these rectangles y means the world's z. The rear wall, on the side of greatest z, has the
    // template's own heading, and the others are turned from it by quarter turns.
    leftBorderRenderer = CreateWall("Left", {walls.min.x, centre.y}, -90.0f);
    rightBorderRenderer = CreateWall("Right", {walls.Max().x, centre.y}, 90.0f);
    frontBorderRenderer = CreateWall("Front", {centre.x, walls.min.y}, 180.0f);
    rearBorderRenderer = CreateWall("Rear", {centre.x, walls.Max().y}, 0.0f);
}

WorldBorders::Wall WorldBorders::CreateWall(std::string name, Vec2 position, float yaw) const {
    Engine::MeshRenderer& wall =
        Engine::Instantiate(*borderRendererTemplate, {.parent = &Owner(),
                                                      .position = XAY(position, 0.0f),
                                                      .rotation = Engine::AngleAxis(yaw, Engine::Axis::up),
                                                      .active = false});
    wall.Owner().SetName(std::move(name));
    return wall;
}

void WorldBorders::OnFrame() {
    if (Engine::Object* truck = Ports::FindActiveTruck()) {
        // Goes first, so that the walls are placed by the corrected position.
        KeepInside(*truck);
        ShowWalls(truck->Position());
    }
}

void WorldBorders::KeepInside(Engine::Object& truck) const {
    const Engine::Rect allowed = Inset(boundsThreshold);
    const Vec3 position = truck.Position();
    const Vec3 inside(Engine::Clamp(position.x, allowed.min.x, allowed.Max().x), position.y,
                      Engine::Clamp(position.z, allowed.min.y, allowed.Max().y));
    // Clamping returns a coordinate within range unchanged, so an exact comparison is enough. A
    // truck inside the limits keeps its speed and its winch.
    if (XZ(inside) == XZ(position)) {
        return;
    }
    Ports::RemoveWinchOfActiveTruck();
    if (Engine::RigidBody* chassis = Ports::FindActiveTruckChassis()) {
        // Otherwise the truck would keep its outward speed and run into the limit again in the
        // next frames.
        chassis->SetVelocity({});
        chassis->SetAngularVelocity({});
    }
    truck.SetPosition(inside);
    // Passes the new position to the physics at once instead of at its next step.
    Engine::Physics::SyncTransforms();
}

void WorldBorders::ShowWalls(const Vec3& truck) const {
    constexpr int alongX = 0;
    constexpr int alongZ = 2;
    // A shown wall follows the truck in height and along its own length, while its distance to the
    // edge stays fixed. A hidden one is not moved.
    const auto show = [&](const Wall& wall, bool isNear, int slideAxis) {
        if (isNear) {
            Vec3 position = wall->Owner().Position();
            position.y = truck.y + borderRendererYOffset;
            position[slideAxis] = truck[slideAxis];
            wall->Owner().SetPosition(position);
        }
        wall->Owner().SetActive(isNear);
    };
    const Engine::Rect unwalled = Inset(rendererBoundsVisibleThreshold);
    // The four tests are independent, so two walls can show at a corner.
    show(leftBorderRenderer, truck.x < unwalled.min.x, alongZ);
    show(rightBorderRenderer, truck.x > unwalled.Max().x, alongZ);
    show(frontBorderRenderer, truck.z < unwalled.min.y, alongX);
    show(rearBorderRenderer, truck.z > unwalled.Max().y, alongX);
}

// The last two bounds are a size, not a corner, so the margin comes off twice. Bounds of (0, 0,
// 100, 80) with a margin of 5 give a minimum of (5, 5) and a size of (90, 70), and so a maximum of
// (95, 75).
Engine::Rect WorldBorders::Inset(float margin) const {
    return {Vec2(worldBounds.x, worldBounds.y) + margin, Vec2(worldBounds.z, worldBounds.w) - 2.0f * margin};
}

}  // namespace Korvane::GameTerrain
