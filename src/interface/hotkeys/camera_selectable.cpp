/*
 * Gives one shared hotkey to the control nearest the screen's centre. A selectable starts with its
 * hotkey off and is in the manager's list while it is enabled. On each frame the manager looks for
 * the nearest one within reach, and moves the hotkey to it if it beats the current holder.
 */
#include "interface/hotkeys/camera_selectable.h"

#include "engine/render/screen.h"

namespace Korvane::Gui {

using namespace Engine;

namespace {

float SquaredPixelsFromCenter(const CameraSelectable& selectable) {
    const Vec2 offset = Vec2(selectable.Owner().Position()) - Vec2(Screen::Size()) * 0.5f;
    return glm::dot(offset, offset);
}

}  // namespace

void CameraSelectable::OnWake() {
    hotkey = Owner().Require<Hotkey>();
    SetSelect(false);
}

// Needs the manager to exist already, unlike `OnDisable`, which also copes with its absence.
void CameraSelectable::OnEnable() {
    CameraSelectableManager::Instance()->Observe(*this);
}

void CameraSelectable::OnDisable() {
    if (const auto& manager = CameraSelectableManager::Instance()) {
        manager->Unobserve(*this);
    }
}

void CameraSelectableManager::Describe(Type<CameraSelectableManager>& type) {
    type.Field("distanceToScreenCenter", &CameraSelectableManager::distanceToScreenCenter);
}

void CameraSelectableManager::Unobserve(CameraSelectable& selectable) {
    std::erase(observables, &selectable);
    if (selected == &selectable) {
        selected = nullptr;
    }
    selectable.SetSelect(false);
}

void CameraSelectableManager::OnFrame() {
    if (observables.empty()) {
        return;
    }
    CameraSelectable* candidate = FindCandidate();
    if (selected) {
        // A tie keeps the current one, so the hotkey does not flicker between two at equal
        // distance.
        if (candidate && SquaredPixelsFromCenter(*candidate) >= SquaredPixelsFromCenter(*selected)) {
            return;
        }
        selected->SetSelect(false);
    }
    selected = candidate;
    if (selected) {
        selected->SetSelect(true);
    }
}

void CameraSelectableManager::OnRelease() {
    observables.clear();
    selected = nullptr;
}

CameraSelectable* CameraSelectableManager::FindCandidate() const {
    // At 1920 by 1080 and a share of 0.1 the reach is 300 pixels, compared as 90000 squared to
    // spare the roots.
    const float radius = distanceToScreenCenter * static_cast<float>(Screen::Width() + Screen::Height());
    float leastSquared = radius * radius;
    CameraSelectable* nearest = nullptr;
    for (const Ref<CameraSelectable>& observable : observables) {
        // A reference that has gone null gets the current least, which the strict comparison turns
        // down.
        if (const float squared = observable ? SquaredPixelsFromCenter(*observable) : leastSquared;
            squared < leastSquared) {
            leastSquared = squared;
            nearest = observable.Get();
        }
    }
    return nearest;
}

}  // namespace Korvane::Gui
