/*
 * Lets a truck that reaches the kiosk order log bundles, which are set down around the spawner.
 * Reached hands the kiosk to the menu and Leave takes it back. An order goes through SpawnLog: it
 * scans the zone, clears old bundles if the type changes or the limit is met, then fills free
 * preset spots. The overlap queries share one buffer, so the hits of one must be used up before
 * the next runs.
 */
#include "levels/locators/attached_log_kiosk.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "framework/services/services_manager.h"
#include "levels/locators/manual_logs_manager.h"
#include "levels/ports.h"
#include "terrain/environment/audio_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Physics::Trucks::LoadCheckPoint;

namespace {

/// One buffer for the overlap queries of every kiosk, so that they allocate nothing.
std::array<Collider*, 40>& CachedColliders() {
    static std::array<Collider*, 40> cachedColliders{};
    return cachedColliders;
}

/// The bundle whose body the collider belongs to, when the body is tagged as a bundle's.
Physics::Trucks::ManualLogs* BundleOf(const Collider& collider) {
    const RigidBody* body = collider.AttachedBody();
    // A null result covers three cases: no body, another tag, or a tagged body without the bundle
    // component.
    if (!body || body->Owner().Tag() != LoadCheckPoint::tag) {
        return nullptr;
    }
    return body->Owner().Get<Physics::Trucks::ManualLogs>();
}

/// The half extents of the mesh of the first mesh collider below the template, in its own space.
Vec3 TemplateExtents(const Physics::Trucks::ManualLogs& source) {
    const auto* collider = source.Owner().GetInChildren<MeshCollider>(Search::WithInactive);
    if (!collider || !collider->SharedMesh()) {
        throw Error("the bundle template {} has no mesh collider below it", source.Owner().Name());
    }
    return collider->SharedMesh()->LocalBounds().extents;
}

bool IsKnownType(Physics::Trucks::LogsType logsType) {
    return logsType == Physics::Trucks::LogsType::SHORT || logsType == Physics::Trucks::LogsType::MEDIUM ||
           logsType == Physics::Trucks::LogsType::LONG;
}

}  // namespace

void AttachedLogKiosk::Describe(Engine::Type<AttachedLogKiosk>& type) {
    type.Base<PopUpTruckInteraction>()
        .Field("spawner", &AttachedLogKiosk::spawner)
        .Field("layerMask", &AttachedLogKiosk::layerMask)
        .Field("logsSpawnClip", &AttachedLogKiosk::logsSpawnClip)
        .Field("positionPresets", &AttachedLogKiosk::positionPresets);
}

int AttachedLogKiosk::LogsSpawnCount(LogsType logsType) {
    return logsType == LogsType::SHORT ? 2 : 1;
}

int AttachedLogKiosk::LogsLimitCount(LogsType logsType) {
    switch (logsType) {
        case LogsType::SHORT:
            return 4;
        case LogsType::MEDIUM:
            return 3;
        default:
            // Long bundles land here. Unknown types would too, but SpawnLog turns them away before
            // it asks.
            return 2;
    }
}

// The locator is placed by the level's template; the building beside it decides which way its bay faces.
void AttachedLogKiosk::OnFirstFrame() {
    PopUpTruckInteraction::OnFirstFrame();
    for (Collider* collider : Engine::Physics::OverlapSphere(Owner().Position(), buildingReach, CachedColliders())) {
        // There is no break, so if several tagged colliders are in reach, the last one found sets
        // the rotation.
        if (collider->Owner().Tag() == LOG_KIOSK_TAG) {
            Owner().SetRotation(collider->Owner().Rotation());
            if (spawner) {
                spawner->SetLocalEuler({0, 90, 0});
            }
        }
    }
    // Empties the shared buffer so that it keeps no pointers to colliders that may be destroyed
    // later.
    CachedColliders().fill(nullptr);
}

void AttachedLogKiosk::Reached() {
    PopUpTruckInteraction::Reached();
    Ports::SetLogKioskMenuKiosk(this);
}

void AttachedLogKiosk::Leave() {
    PopUpTruckInteraction::Leave();
    Ports::SetLogKioskMenuKiosk(nullptr);
}

std::optional<std::vector<Ref<Physics::Trucks::ManualLogs>>> AttachedLogKiosk::ScanZone(const Vec3& zoneHalfExtents) {
    std::vector<Ref<ManualLogs>> found;
    const std::span<Collider*> hits = Engine::Physics::OverlapBox(
        spawner->Position(), zoneHalfExtents, spawner->Rotation(), CachedColliders(), {.layers = layerMask});
    for (Collider* collider : hits) {
        // Colliders without a body, such as fixed scenery, do not block the zone. A body that is
        // not a bundle does, and it cancels the whole order.
        if (!collider->AttachedBody()) {
            continue;
        }
        ManualLogs* bundle = BundleOf(*collider);
        if (!bundle) {
            Ports::ShowWarningAt(Vek::Services::Localize("game_position_blocked"), spawner->Position());
            return std::nullopt;
        }
        // A bundle with several colliders is hit several times but must count once against the
        // limit.
        if (std::ranges::find(found, Ref<ManualLogs>(bundle)) == found.end()) {
            found.emplace_back(bundle);
        }
        // Takes up bundles that lie in the zone but are not in this kiosk's list yet, so they
        // count against its limit too.
        if (std::ranges::find(logs, Ref<ManualLogs>(bundle)) == logs.end()) {
            logs.emplace_back(bundle);
        }
    }
    return found;
}

bool AttachedLogKiosk::IsSpotFree(const Vec3& centre, const Vec3& halfExtents) {
    const std::span<Collider*> hits =
        Engine::Physics::OverlapBox(centre, halfExtents, spawner->Rotation(), CachedColliders(), {.layers = layerMask});
    // Looks for bundles alone; other bodies were already ruled out by ScanZone, within the zone it
    // covers.
    return std::ranges::none_of(hits, [](const Collider* collider) { return BundleOf(*collider) != nullptr; });
}

void AttachedLogKiosk::DestroyAll(const std::vector<Ref<ManualLogs>>& bundles) {
    for (const Ref<ManualLogs>& bundle : bundles) {
        std::erase(logs, bundle);
        if (bundle) {
            bundle->Owner().Destroy();  // At the end of the frame: it still holds its spot for this order.
        }
    }
}

void AttachedLogKiosk::SpawnLog(LogsType logsType) {
    const auto& manager = ManualLogsManager::Instance();
    const ManualLogs* source = manager ? manager->LogTemplate(logsType) : nullptr;
    // A source that is not null also proves that the manager exists, which the spawn below relies
    // on.
    if (!IsKnownType(logsType) || !source || !spawner) {
        return;
    }
    const Vec3 e = TemplateExtents(*source);
    // The mesh's x and z swap places because a bundle lies with its x along the spawner's z.
    // Dividing by 1.5 shrinks the box to two thirds, so a neighbour close beside the spot does not
    // block it. Extents of (3, 0.6, 0.75) give a spot of (0.5, 0.4, 2).
    const Vec3 spotHalfExtents(e.z / 1.5f, e.y / 1.5f, e.x / 1.5f);
    const Vec3 zoneHalfExtents(1.0f, 1.2f, e.x);

    std::optional<std::vector<Ref<ManualLogs>>> inZone = ScanZone(zoneHalfExtents);
    // A blocked zone ends the order before the current type changes or any bundle is destroyed.
    if (!inZone) {
        return;
    }
    const int count = LogsSpawnCount(logsType);
    const int limit = LogsLimitCount(logsType);
    // Bundles of different types are not mixed: a new type clears the zone first, which also takes
    // those bundles off the list.
    if (logsType != currentLogType) {
        currentLogType = logsType;
        DestroyAll(*inZone);
    }
    // Bundles that were carried off no longer count against the limit.
    std::erase_if(logs,
                  [&](const Ref<ManualLogs>& bundle) { return std::ranges::find(*inZone, bundle) == inZone->end(); });
    // Short logs come 2 at a time with a limit of 4. With 3 in the zone, min(2, 4 - 3) gives 1.
    // With 4 it gives 0, so the zone is cleared and a full order of 2 is wanted.
    int wanted = std::min(count, limit - static_cast<int>(logs.size()));
    if (wanted < 1) {
        DestroyAll(*inZone);
        wanted = count;
    }
    CachedColliders().fill(nullptr);
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->PlayGameSound(logsSpawnClip);
    }
    for (const Vec3& preset : positionPresets) {
        if (wanted <= 0) {
            break;
        }
        const Vec3 centre = spawner->TransformPoint(preset);
        // A taken spot is passed over without using up the count, so fewer bundles than wanted
        // appear when the presets run out.
        if (!IsSpotFree(centre, spotHalfExtents)) {
            continue;
        }
        ManualLogs& bundle =
            Instantiate(*source, {.parent = &manager->Owner(), .position = centre, .rotation = spawner->Rotation()});
        logs.emplace_back(&bundle);
        --wanted;
    }
    CachedColliders().fill(nullptr);
}

}  // namespace Korvane::Level::Locator
