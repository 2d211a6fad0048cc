/*
 * Runs a barrier and its sign from two separate looks at the trucks. The detection zone fills
 * `inside`, from which `OnFrame` finds the driven truck and moves the barrier, while a routine
 * checks the active truck once per interval, wherever it is, and sets the sign. Both write the
 * sign through `ChangeState`. The barrier zone's handlers use the same `inside` list, so a vehicle
 * is pushed back only while the detection zone also holds it.
 */
#include "levels/locators/blockpost.h"

#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"
#include "levels/locators/manual_logs_manager.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level {

using namespace Engine;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;
using Vek::Services::Localize;

namespace {

/// The extra width of a sign's background beyond its text, in the sign's units.
constexpr float backgroundMargin = 5.0f;

// Without a manager the answer is false, and then only the trailer's own add-on decides whether it
// carries logs.
bool HasLoadCollision(const Object& loadable) {
    const auto& manager = ManualLogsManager::Instance();
    return manager && manager->HasLoadCollision(loadable);
}

}  // namespace

// The scene's zones are wired to the handlers by these name strings, so their spelling has to
// match the wiring exactly.
void Blockpost::Describe(Type<Blockpost>& type) {
    type.Field("barrierAnimator", &Blockpost::barrierAnimator)
        .Field("barrierTrigger", &Blockpost::barrierTrigger)
        .Field("openAudioClip", &Blockpost::openAudioClip)
        .Field("closeAudioClip", &Blockpost::closeAudioClip)
        .Field("captionText", &Blockpost::captionText)
        .Field("descriptionText", &Blockpost::descriptionText)
        .Field("blockSprite", &Blockpost::blockSprite)
        .Field("canvasGroup", &Blockpost::canvasGroup)
        .Field("captionBackground", &Blockpost::captionBackground)
        .Field("descriptionBackground", &Blockpost::descriptionBackground)
        .Method("OnDetectionTriggerEnter", &Blockpost::OnDetectionTriggerEnter)
        .Method("OnDetectionTriggerExit", &Blockpost::OnDetectionTriggerExit)
        .Method("OnBarrierTrigerEnter", &Blockpost::OnBarrierTrigerEnter)
        .Method("OnBarrierTrigerStay", &Blockpost::OnBarrierTrigerStay)
        .Method("OnBarrierTrigerExit", &Blockpost::OnBarrierTrigerExit);
}

void Blockpost::OnWake() {
    audioSource = Owner().Get<AudioSource>();
    ChangeState(true);
}

void Blockpost::OnEnable() {
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.Add(this, &Blockpost::OnActiveTruckChangedHandler);
    }
    textRoutine = Restart(textRoutine, UpdateTextStateRoutine());
}

void Blockpost::OnDisable() {
    StopAllRoutines();
    if (const auto& manager = TrucksManager::Instance()) {
        manager->OnActiveTruckChanged.RemoveOwnedBy(this);
    }
}

void Blockpost::OnActiveTruckChangedHandler() {
    currentTruck = Physics::Trucks::FindActiveTruck();
}

// The sign is rewritten only when the wanted state differs from `textState`, so an unchanged load
// costs no new layout. While there is no current truck, the sign keeps what it last showed.
Routine Blockpost::UpdateTextStateRoutine() {
    while (true) {
        if (currentTruck) {
            const bool has = Physics::Trucks::TruckTools::IsTruckHasPlacedLog(*currentTruck);
            if (const State wanted = has ? State::Closed : State::Opened; textState != wanted) {
                textState = wanted;
                ChangeState(!has);
            }
        }
        co_await GameSeconds(signInterval);
    }
}

void Blockpost::ChangeState(bool isOpened) {
    if (captionText) {
        captionText->SetText(Localize(isOpened ? "game_blockpost_opened" : "game_blockpost_closed"));
    }
    if (descriptionText) {
        descriptionText->SetText(Localize(isOpened ? "game_blockpost_opened_help" : "game_blockpost_closed_help"));
    }
    if (blockSprite) {
        blockSprite->SetActive(!isOpened);
    }
    // The texts measure themselves in the layout pass, so the backgrounds follow a frame later.
    Vek::Tools::InvokeTools::Invoke(
        *this, [this] { FitBackgrounds(); }, smallestFloat);
}

// The width follows the measured text, so a text 80 wide gets a background of 85. The height comes
// from the text's own rectangle, or stays the background's when the text has none.
void Blockpost::FitBackgrounds() {
    const auto fit = [](const Ref<Ui::Rectangle>& background, const Ref<Ui::Text>& text) {
        if (background && text) {
            const Ui::Rectangle* own = text->Owner().Get<Ui::Rectangle>();
            const float height = own ? own->Size().y : background->Size().y;
            background->SetSizeDelta({text->TextBounds().size.x + backgroundMargin, height});
        }
    };
    fit(captionBackground, captionText);
    fit(descriptionBackground, descriptionText);
}

// Only the driven truck moves the barrier: with logs it shuts, without it opens.
void Blockpost::OnFrame() {
    Prune();
    // Starting from the present state means that the barrier stays as it was when no driven truck
    // is in the zone, for example after it has passed through.
    State wanted = state;
    for (Truck* truck : Trucks()) {
        if (truck->Active()) {
            if (Physics::Trucks::TruckTools::IsTruckHasPlacedLog(*truck)) {
                wanted = State::Closed;
                break;
            }
            wanted = State::BarrierOpened;
        }
    }
    // The animation and the sound are tied to a change of state; without this return the clip
    // would start again every frame.
    if (wanted == state) {
        return;
    }
    state = wanted;
    const bool isOpen = state != State::Closed;
    if (barrierAnimator) {
        barrierAnimator->SetBool("Open", isOpen);
    }
    if (audioSource) {
        audioSource->PlayOneShot(isOpen ? openAudioClip : closeAudioClip);
    }
    ChangeState(isOpen);
}

// The truck is looked up first, so a body below a truck in the hierarchy is recorded under that
// truck, even if it also has a trailer above it. Bodies that belong to neither are not recorded.
void Blockpost::OnDetectionTriggerEnter(Collider& other) {
    const RigidBody* body = other.AttachedBody();
    if (!body) {
        return;
    }
    Inside entry{Ref<Collider>(&other), nullptr, nullptr};
    if (Truck* truck = body->Owner().GetInParents<Truck>()) {
        entry.truck = truck;
    } else if (TruckTrailer* trailer = body->Owner().GetInParents<TruckTrailer>()) {
        entry.trailer = trailer;
    } else {
        return;
    }
    if (std::ranges::none_of(inside, [&](const Inside& each) { return each.collider.Get() == &other; })) {
        inside.push_back(std::move(entry));
    }
}

void Blockpost::OnDetectionTriggerExit(Collider& other) {
    std::erase_if(inside, [&](const Inside& each) { return each.collider.Get() == &other; });
}

void Blockpost::Prune() {
    std::erase_if(inside, [](const Inside& each) {
        return !each.collider || !each.collider->Owner().IsActiveInTree() || (!each.truck && !each.trailer);
    });
}

// A truck with three colliders in the zone is listed once. The tests of `Prune` are repeated
// because the barrier handlers call this at times when no prune has just run.
std::vector<Physics::Trucks::Truck*> Blockpost::Trucks() const {
    std::vector<Truck*> found;
    for (const Inside& each : inside) {
        if (each.truck && each.collider && each.collider->Owner().IsActiveInTree() &&
            std::ranges::find(found, each.truck.Get()) == found.end()) {
            found.push_back(each.truck.Get());
        }
    }
    return found;
}

std::vector<Physics::Trucks::TruckTrailer*> Blockpost::Trailers() const {
    std::vector<TruckTrailer*> found;
    for (const Inside& each : inside) {
        if (each.trailer && each.collider && each.collider->Owner().IsActiveInTree() &&
            std::ranges::find(found, each.trailer.Get()) == found.end()) {
            found.push_back(each.trailer.Get());
        }
    }
    return found;
}

// The count takes in every collider, not only those of trucks. If two enter, the first exit leaves
// 1 and the sign stays hidden; the second brings 0 and shows it again.
void Blockpost::OnBarrierTrigerEnter(Collider& other) {
    CheckTrucks(other);
    CheckTrailers(other);
    ++collisions;
    if (collisions > 0 && state != State::Closed && canvasGroup) {
        canvasGroup->SetAlpha(0.0f);  // Out of the way of a truck that passes under it.
    }
}

// The checks repeat while contact lasts, so a vehicle that drives on into the barrier after the
// first push is sent back again.
void Blockpost::OnBarrierTrigerStay(Collider& other) {
    CheckTrucks(other);
    CheckTrailers(other);
}

void Blockpost::OnBarrierTrigerExit(Collider&) {
    --collisions;
    if (collisions <= 0 && canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
    }
}

// Applies to any truck in the detection zone, driven or not. The collider must belong to the
// truck, so one loaded truck standing nearby does not cause another to be pushed.
void Blockpost::CheckTrucks(const Collider& collider) {
    for (Truck* truck : Trucks()) {
        if (!collider.Owner().IsWithin(truck->Owner()) || !Physics::Trucks::TruckTools::IsTruckHasPlacedLog(*truck)) {
            continue;
        }
        // The winch is let go before the push, or its cable could go on pulling the truck against
        // it.
        if (collider.AttachedBody() && Truck::GetWinchTruck() == truck) {
            if (const auto& winch = WinchManager::Instance()) {
                winch->RemoveWinch();
            }
        }
        PushOut(truck->Chassis(), collider);
        return;
    }
}

// An attached trailer is passed over here. A free one counts as loaded either through its add-on
// or through the load collision test, and one that passes neither may go through.
void Blockpost::CheckTrailers(const Collider& collider) {
    for (TruckTrailer* trailer : Trailers()) {
        if (!collider.Owner().IsWithin(trailer->Owner()) || trailer->IsAttachedToTruck()) {
            continue;
        }
        if (!trailer->Addon().IsHasPlacedLog() && !HasLoadCollision(trailer->Owner())) {
            continue;
        }
        const auto& winch = WinchManager::Instance();
        if (collider.AttachedBody() && winch && winch->HasCurrentWinch() && winch->CheckTrailerConnected(trailer, "")) {
            winch->RemoveWinch();
        }
        // The trailer's own body is preferred; the collider's body stands in when the trailer
        // object has none. With neither, nothing is pushed.
        if (RigidBody* body = trailer->Owner().Get<RigidBody>()) {
            PushOut(*body, collider);
        } else if (RigidBody* attached = collider.AttachedBody()) {
            PushOut(*attached, collider);
        }
        return;
    }
}

// Height is dropped so that the push stays level. An offset of (3, 1, 4) becomes (3, 0, 4), with
// direction (0.6, 0, 0.8). A body moving at (-2, 0, 0) gives a dot product of -1.2, so it is
// approaching and its velocity is replaced by (3, 0, 4). A body at rest gives 0 and is left alone.
void Blockpost::PushOut(RigidBody& body, const Collider& collider) const {
    if (!barrierTrigger) {
        return;
    }
    Vec3 offset = collider.WorldBounds().center - barrierTrigger->WorldBounds().center;
    offset.y = 0.0f;
    const Vec3 direction = Normalized(offset);
    // A body that already moves away is left to go.
    if (glm::dot(body.Velocity(), direction) < 0.0f) {
        body.SetVelocity(direction * pushOutSpeed);
    }
}

}  // namespace Korvane::Level
