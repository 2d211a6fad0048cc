#include "levels/core/level_rules.h"

#include "engine/math/random.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "levels/ports.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/winch/winch_socket.h"

namespace Korvane::Level {

using namespace Engine;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::TruckTrailer;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

namespace {

/// The play time up to which a level still counts as new: the restore marks a new game with just this much.
constexpr float newGameTime = 1e-4f;

}  // namespace

void TrailerCountLimit::Limit::Describe(Type<Limit>& type) {
    type.Field("name", &Limit::name).Field("maxSkipCount", &Limit::maxSkipCount);
    type.Field("chanceToSkip", &Limit::chanceToSkip);
}

void TrailerCountLimit::Describe(Type<TrailerCountLimit>& type) {
    type.Field("casualLimits", &TrailerCountLimit::casualLimits);
    type.Field("hardcoreLimits", &TrailerCountLimit::hardcoreLimits);
}

// The level manager subscribed first, so the saved trailers stand by the time this runs.
void TrailerCountLimit::OnFirstFrame() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().Add(this, &TrailerCountLimit::OnAfterLoad);
    }
}

void TrailerCountLimit::OnDestroy() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(this);
    }
}

void TrailerCountLimit::OnAfterLoad(ISaveKeys&) {
    LevelConfiguration* level = CurrentLevel();
    if (level && level->Status().Time() <= newGameTime) {
        ThinOut(level->IsHard());
    }
}

void TrailerCountLimit::ThinOut(bool isHard) const {
    const auto& manager = TrailersManager::Instance();
    if (!manager) {
        return;
    }
    // One count of removals for the whole pass: a later entry finds what the earlier ones took.
    int removed = 0;
    for (const Limit& limit : isHard ? hardcoreLimits : casualLimits) {
        const std::vector<Ref<TruckTrailer>> trailers(manager->Trailers().begin(), manager->Trailers().end());
        for (const Ref<TruckTrailer>& trailer : trailers) {
            if (!trailer || trailer->IsAttachedToTruck() || trailer->TowingTruck() ||
                trailer->Owner().Name() != limit.name || removed >= limit.maxSkipCount) {
                continue;
            }
            if (Random().Value() < limit.chanceToSkip) {
                manager->RemoveTrailer(*trailer);
                trailer->Owner().Destroy();
                ++removed;
            }
        }
    }
}

void TrailerWinchBlocker::OnFrame() {
    SetEnabled(false);  // Once.
    const auto& manager = TrailersManager::Instance();
    if (!manager) {
        return;
    }
    for (const Ref<TruckTrailer>& trailer : manager->Trailers()) {
        if (!trailer) {
            continue;
        }
        for (Physics::Trucks::WinchSocket* socket : trailer->Owner().GetAllInChildren<Physics::Trucks::WinchSocket>()) {
            socket->Owner().SetActive(false);
        }
    }
}

void Locator::NoChangeTruck::OnFirstFrame() {
    Ports::ForbidTruckChange();
}

}  // namespace Korvane::Level
