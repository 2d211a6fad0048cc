/*
 * Keeps a pile's type, found state and bundle slots in step with what lies in its sphere. Setting
 * a type either lays out new bundles or just stores it; trigger entries then give arriving bundles
 * a slot, and exits free it. When none are left, found on an exit or by `CheckScavengedLogs`, the
 * type falls back to none, and only then does `SetLogsType` lay out bundles again. Separately, a
 * truck entering the trigger or a watchpoint uncovers the map and announces what was found.
 */
#include "levels/locators/attached_log_scavenge.h"

#include "engine/physics/primitive_colliders.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "framework/tools/invoke_tools.h"
#include "levels/locators/manual_logs_manager.h"
#include "levels/ports.h"
#include "terrain/environment/audio_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Vek::Services::Localize;

// Only the links, clips and presets are registered. The type, count and explored state are not
// among them; they come in through `Init` and the setters.
void AttachedLogScavenge::Describe(Engine::Type<AttachedLogScavenge>& type) {
    type.Field("spawner", &AttachedLogScavenge::spawner)
        .Field("overlay", &AttachedLogScavenge::overlay)
        .Field("spawnClip", &AttachedLogScavenge::spawnClip)
        .Field("spawnFailedClip", &AttachedLogScavenge::spawnFailedClip)
        .Field("presets", &AttachedLogScavenge::presets);
}

// The subtraction relies on SHORT, MEDIUM and LONG being 0, 1 and 2, so LONG gives 4 - 2 = 2. The
// result also bounds the indexes into `presets`, which holds four.
int AttachedLogScavenge::GetLogsCount(LogsType logsType) {
    switch (logsType) {
        case LogsType::SHORT:
        case LogsType::MEDIUM:
        case LogsType::LONG:
            return 4 - static_cast<int>(logsType);
        default:
            return 0;
    }
}

std::string_view AttachedLogScavenge::GetLogsStringId(LogsType logsType) {
    switch (logsType) {
        case LogsType::LONG:
            return "assets_load_logs_long";
        case LogsType::MEDIUM:
            return "assets_load_logs_medium";
        default:
            return "assets_load_logs_short";
    }
}

// `IsEmpty` has to read the old type, so the new one is stored only after the loop. Without a
// manager, spawner or template nothing is laid out, yet the type is still stored.
void AttachedLogScavenge::SetLogsType(LogsType value) {
    const auto& manager = ManualLogsManager::Instance();
    if (GetLogsCount(value) > 0 && IsEmpty() && manager && spawner) {
        if (const ManualLogs* source = manager->LogTemplate(value)) {
            for (int index = 0; index < GetLogsCount(value); ++index) {
                Instantiate(*source, {.parent = &manager->Owner(),
                                      .position = spawner->Position() + presets[static_cast<std::size_t>(index)],
                                      .rotation = spawner->Rotation()});
            }
        }
    }
    logsType = value;
    isFresh = true;
}

void AttachedLogScavenge::SetIsExplored(bool value) {
    isExplored = value;
    if (overlay) {
        overlay->SetActive(!value);
    }
}

void AttachedLogScavenge::Init(LogsType type, bool explored, bool spawn) {
    if (spawn) {
        SetLogsType(type);
    } else {
        RestoreLogsType(type);
    }
    // `TryExplore` must follow `SetIsExplored`, which would overwrite its result: a pile passed in
    // as unexplored still ends up explored when the map over it is already clear.
    SetIsExplored(explored);
    TryExplore();
}

void AttachedLogScavenge::TryExplore() {
    if (!isExplored && Ports::IsMapUncloaked(XZ(Owner().Position()))) {
        SetIsExplored(true);
    }
}

// The logs are announced only if the pile counts as explored after the uncovering; otherwise the
// empty message and the failure clip go out, whatever the type.
template <class Announce>
void AttachedLogScavenge::Explore(Announce announce) {
    const LogsType found = logsType;
    Ports::UncloakMap(XZ(Owner().Position()), exploreRadius);
    TryExplore();
    const bool withLogs = found != LogsType::NONE && isExplored;
    const std::string message =
        withLogs ? Engine::Format(Localize("game_scavenge_explored_logs"), Localize(GetLogsStringId(found)))
                 : Localize("game_scavenge_explored_empty");
    announce(message, withLogs ? spawnClip : spawnFailedClip);
}

void AttachedLogScavenge::ExploreFromWatchpoint() {
    if (isExplored) {
        return;
    }
    Explore([](const std::string& message, const std::shared_ptr<AudioClip>& clip) {
        Ports::ShowQueuedInfo(message, clip);
    });
}

// With a stored count of 2 and no filled slot, the mismatch sets the count to 0 and empties the
// pile. With 0 and 0, the first check after a type is set leaves it alone and the next one empties
// it.
void AttachedLogScavenge::CheckScavengedLogs() {
    const bool isFirstCheck = std::exchange(isFresh, false);
    const auto occupied = static_cast<int>(
        std::ranges::count_if(scavengedLogs, [](const Ref<ManualLogs>& slot) { return static_cast<bool>(slot); }));
    if (occupied != logsCount) {
        logsCount = occupied;
        if (occupied == 0) {
            BecomeEmpty();
        }
    } else if (occupied == 0 && !IsEmpty() && !isFirstCheck) {
        // A type whose bundles never came in, such as one restored after they were carried off: the pile is empty,
        // or it would never be refilled.
        BecomeEmpty();
    }
}

void AttachedLogScavenge::OnFirstFrame() {
    Vek::Tools::InvokeTools::Invoke(
        *this, [this] { TryExplore(); }, smallestFloat);
    // Squared once here, so that the exit test can compare squared distances: a radius of 3 gives
    // 9.
    if (const auto* sphere = Owner().Get<SphereCollider>()) {
        sphereColliderRadiusSqr = sphere->Radius() * sphere->Radius();
    }
}

Physics::Trucks::ManualLogs* AttachedLogScavenge::PileBundle(const Collider& collider) const {
    const RigidBody* body = collider.AttachedBody();
    if (!body || collider.IsTrigger()) {
        return nullptr;
    }
    ManualLogs* bundle = body->Owner().Get<ManualLogs>();
    return bundle && bundle->GetLogsType() == logsType ? bundle : nullptr;
}

void AttachedLogScavenge::OnTriggerEnter(Collider&, Collider& other) {
    const RigidBody* body = other.AttachedBody();
    if (!body) {
        return;
    }
    if (ManualLogs* bundle = PileBundle(other)) {
        const int slots = SlotCount();
        const auto begin = scavengedLogs.begin();
        // A bundle with several colliders can enter once for each, so one that already has a slot
        // must not raise the count again.
        if (std::find(begin, begin + slots, Ref<ManualLogs>(bundle)) != begin + slots) {
            return;
        }
        logsCount = std::clamp(logsCount + 1, 0, GetLogsCount(logsType));
        // Slots fill from the highest usable index down: a long pile takes 1, then 0. With no slot
        // free the bundle goes unrecorded, and the clamp above holds the count at the pile's
        // maximum.
        for (int index = slots - 1; index >= 0; --index) {
            if (!scavengedLogs[static_cast<std::size_t>(index)]) {
                scavengedLogs[static_cast<std::size_t>(index)] = bundle;
                break;
            }
        }
        return;
    }
    if (!isExplored && body->Owner().GetInParents<Physics::Trucks::Truck>()) {
        Explore([this](const std::string& message, const std::shared_ptr<AudioClip>& clip) {
            const Vec3 at = spawner ? spawner->Position() : Owner().Position();
            Ports::ShowQueuedMessageAt(message, at);
            if (const auto& audio = Audio::AudioManager::Instance()) {
                audio->PlayGameSound(clip);
            }
        });
    }
}

void AttachedLogScavenge::OnTriggerExit(Collider&, Collider& other) {
    const RigidBody* body = other.AttachedBody();
    // A body that is kinematic as it leaves is ignored and keeps its slot.
    ManualLogs* bundle = body && !body->IsKinematic() ? PileBundle(other) : nullptr;
    if (!bundle) {
        return;
    }
    const Vec3 offset = bundle->Owner().Position() - Owner().Position();
    if (glm::dot(offset, offset) <= sphereColliderRadiusSqr) {
        return;  // Along the trigger's edge, still within the sphere.
    }
    const int slots = SlotCount();
    const auto begin = scavengedLogs.begin();
    if (const auto slot = std::find(begin, begin + slots, Ref<ManualLogs>(bundle)); slot != begin + slots) {
        *slot = nullptr;
        logsCount = std::clamp(logsCount - 1, 0, GetLogsCount(logsType));
        if (logsCount == 0) {
            BecomeEmpty();
        }
    } else if (logsCount == 0) {
        BecomeEmpty();
    }
}

}  // namespace Korvane::Level::Locator
