/*
 * Keeps HUD widgets over points of the world, and moves the pause button between the HUD and an
 * overlay. The base class gathers its graphics on waking, takes an anchor and a camera through
 * InitializeWorldToScreen, and projects the anchor to the screen in each late frame; the message,
 * the dial and the arrow add their own lifetimes on top of that. Fades that end a widget share
 * FadeOutThenDestroy. The pause button's helpers are separate from the base and find the button
 * through the HUD.
 */
#include "interface/hud/world_marks.h"

#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TrucksManager;

namespace {

/// Fades the group out and then destroys the object of `owner`; without a group, at once.
Tween FadeOutThenDestroy(Component& owner, Ui::CanvasGroup* group, float seconds) {
    if (!group) {
        owner.Owner().Destroy();
        return {};
    }
    // The callback holds a reference instead of a bare pointer, because the owner can be destroyed
    // by other means before the fade ends.
    return Tweens::To(*group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 0.0f, seconds)
        .OnComplete([self = Ref<Component>(&owner)] {
            if (self) {
                self->Owner().Destroy();
            }
        });
}

}  // namespace

// The base

void WorldToScreenGraphic::Describe(Type<WorldToScreenGraphic>& type) {
    type.Field("worldOffsetPosition", &WorldToScreenGraphic::worldOffsetPosition);
}

// Inactive children are gathered too, so a part that is switched on later is still culled.
// Graphics added after waking are not in the list.
void WorldToScreenGraphic::OnWake() {
    graphics.clear();
    for (Ui::Graphic* graphic : Owner().GetAllInChildren<Ui::Graphic>(Search::WithInactive)) {
        graphics.emplace_back(graphic);
    }
}

void WorldToScreenGraphic::InitializeWorldToScreen(Object* anchor, Camera* camera) {
    worldTransform = anchor;
    worldCamera = camera;
    if (const auto& hud = GameHud::Instance(); hud && hud->WorldToScreenParent()) {
        Owner().SetParent(hud->WorldToScreenParent(), Keep::LocalPose);
    }
}

void WorldToScreenGraphic::OnLateFrame() {
    if (!worldTransform || !worldCamera) {
        return;
    }
    const Vec3 screen = worldCamera->WorldToScreenPoint(worldTransform->Position() + worldOffsetPosition);
    // The widget keeps its own z; the projected z only tells the side of the camera, so a z of -2
    // means behind and culls the graphics.
    Owner().SetPosition({screen.x, screen.y, Owner().Position().z});
    // The cull flags are written only when the point changes sides, so a point behind never shows mirrored.
    const bool behind = screen.z < 0.0f;
    if (behind != isCulled) {
        isCulled = behind;
        for (const Ref<Ui::Graphic>& graphic : graphics) {
            if (graphic) {
                graphic->SetCulled(behind);
            }
        }
    }
}

// The line over a truck

void ActiveMessage::Describe(Type<ActiveMessage>& type) {
    type.Base<WorldToScreenGraphic>().Field("text", &ActiveMessage::text);
}

void ActiveMessage::Initialize(const std::string& messageText, Physics::Trucks::Truck& owner, CheckAction condition,
                               Handler<> action) {
    if (text) {
        text->SetText(messageText);
    }
    // The action, the truck and the condition are stored before SetActive, because enabling the
    // object runs CheckConditions.
    endAction = std::move(action);
    truck = &owner;
    checkActiveMessageConditons = std::move(condition);
    const auto& trucks = TrucksManager::Instance();
    Owner().SetActive(trucks && trucks->ActiveTruck() == truck);
    // The flag keeps a second Initialize from adding the handler twice.
    if (trucks && !isSubscribed) {
        trucks->OnActiveTruckChanged.Add(this, &ActiveMessage::OnActiveTruckChanged);
        isSubscribed = true;
    }
}

void ActiveMessage::OnActiveTruckChanged() {
    const auto& trucks = TrucksManager::Instance();
    const bool isActive = trucks && truck && trucks->ActiveTruck() == truck;
    Owner().SetActive(isActive);
}

void ActiveMessage::CheckConditions() {
    // A message with no condition is kept, and one already marked for destruction does not run its
    // end action again.
    if (IsDoomed() || !checkActiveMessageConditons || checkActiveMessageConditons()) {
        return;
    }
    // Unsubscribing comes first, so an end action that changes the active truck does not call back
    // into a message that is ending.
    Unsubscribe();
    // The action is moved into a local, so it stays alive while it runs even if it does away with
    // the message.
    if (Handler<> action = std::move(endAction)) {
        action();
    }
    Owner().Destroy();
}

void ActiveMessage::Unsubscribe() {
    if (isSubscribed) {
        if (const auto& trucks = TrucksManager::Instance()) {
            trucks->OnActiveTruckChanged.Remove(this, &ActiveMessage::OnActiveTruckChanged);
        }
        isSubscribed = false;
    }
}

// The stall dial

void EngineStallingMessage::Describe(Type<EngineStallingMessage>& type) {
    type.Base<WorldToScreenGraphic>()
        .Field("canvasGroup", &EngineStallingMessage::canvasGroup)
        .Field("arrow", &EngineStallingMessage::arrow);
}

void EngineStallingMessage::OnWake() {
    // The base must run as well, since it gathers the graphics that are culled behind the camera.
    WorldToScreenGraphic::OnWake();
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
}

void EngineStallingMessage::OnEnable() {
    UpdateArrow(0.0f);
}

void EngineStallingMessage::Show() {
    // A running fade is stopped first, or two tweens would write the same alpha.
    fadeTween.Kill();
    if (canvasGroup) {
        fadeTween = Tweens::To(*canvasGroup, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 1.0f, 0.25f);
    }
}

void EngineStallingMessage::Hide() {
    fadeTween.Kill();
    fadeTween = FadeOutThenDestroy(*this, canvasGroup.Get(), 0.25f);
}

void EngineStallingMessage::UpdateArrow(float angle) {
    if (arrow) {
        // The needle rests at -45 degrees and a growing angle turns it further the negative way:
        // 30 gives -75.
        arrow->Owner().SetLocalEuler({0.0f, 0.0f, -45.0f - angle});
    }
}

// The trailer's arrow

void AdjustHelperArrow::Describe(Type<AdjustHelperArrow>& type) {
    type.Base<WorldToScreenGraphic>()
        .Field("arrow", &AdjustHelperArrow::arrow)
        .Field("canvasGroup", &AdjustHelperArrow::canvasGroup);
}

void AdjustHelperArrow::Initialize(Object* fromAnchor, Object* target) {
    from = fromAnchor;
    // Without a target the arrow points at its own anchor. Both ends then project to the same
    // point, so OnLateFrame leaves the rotation alone and gives it no length.
    to = target ? target : fromAnchor;
    InitializeWorldToScreen(fromAnchor, Camera::Main());
}

void AdjustHelperArrow::Show() {
    StopAllRoutines();
    fadeTweener.Complete();
    Owner().SetActive(true);
    // The image stays hidden until the end of the frame, when OnLateFrame has had a chance to turn
    // and size it.
    if (arrow) {
        arrow->Owner().SetActive(false);
    }
    StartRoutine(ShowThenFade());
}

Routine AdjustHelperArrow::ShowThenFade() {
    co_await EndOfFrame();
    if (arrow) {
        arrow->Owner().SetActive(true);
    }
    co_await GameSeconds(1.0f);
    // The arrow stands for one second and then takes three to fade, so its object goes about four
    // seconds after Show.
    fadeTweener = FadeOutThenDestroy(*this, canvasGroup.Get(), 3.0f);
}

void AdjustHelperArrow::OnLateFrame() {
    WorldToScreenGraphic::OnLateFrame();
    if (!arrow || !to || !WorldCamera()) {
        return;
    }
    const Vec3 target = WorldCamera()->WorldToScreenPoint(to->Position());
    const Vec3 here = WorldCamera()->WorldToScreenPoint(WorldTransform() ? WorldTransform()->Position() : target);
    const Vec3 v = here - target;
    const Vec2 flat(v.x, v.y);
    // Two ends at the same point have no direction to normalize, so the last rotation stays. The
    // vector runs from the target back to the anchor: a target straight below gives (0, 1) and an
    // angle of 0.
    if (LengthSquared(flat) > 0.0f) {
        const Vec2 up = Normalized(flat);
        arrow->Owner().SetLocalEuler({0.0f, 0.0f, SignedAngle(Vec2(0.0f, 1.0f), up)});
    }
    Ui::Rectangle& rectangle = arrow->GetRectangle();
    rectangle.SetSize(1, glm::length(v));
}

void AdjustHelperArrow::OnDestroy() {
    StopAllRoutines();
    fadeTweener.Kill();
}

// The pause button

namespace {

// Shared by every reorderer of a run, so they all move the same button and know the same home for
// it.
struct PauseButtonPlace {
    Ref<Button> pauseBtn;
    Ref<Object> pauseBtnHUDParent;
};

PauseButtonPlace& SharedPlace() {
    return PerRun<PauseButtonPlace>();
}

}  // namespace

void PauseBtnReorderer::Describe(Type<PauseBtnReorderer>& type) {
    type.Method("Reorder", &PauseBtnReorderer::Reorder).Method("ResetReorder", &PauseBtnReorderer::ResetReorder);
}

void PauseBtnReorderer::OnWake() {
    PauseButtonPlace& place = SharedPlace();
    // The button is looked up once. By the time another reorderer wakes, it may already sit under
    // an overlay, where a search of the HUD could miss it.
    if (place.pauseBtn) {
        return;
    }
    const auto& hud = GameHud::Instance();
    if (!hud) {
        throw Error("no HUD holds the \"{}\"", pauseButtonName);
    }
    std::vector<Button*> found;
    for (Button* button : hud->Owner().GetAllInChildren<Button>(Search::WithInactive)) {
        if (button->Owner().Name() == pauseButtonName) {
            found.push_back(button);
        }
    }
    // None or several of that name stops here with an error, since picking one by chance would
    // move the wrong button.
    if (found.size() != 1) {
        throw Error("the HUD must hold exactly one \"{}\", not {}", pauseButtonName, found.size());
    }
    place.pauseBtn = found.front();
    place.pauseBtnHUDParent = found.front()->Owner().Parent();
    pauseBtnHUDSiblingIndex = found.front()->Owner().SiblingIndex();
}

void PauseBtnReorderer::Reorder() {
    const PauseButtonPlace& place = SharedPlace();
    const auto& menus = MenuManager::Instance();
    // While "GameMenu" shows, the button stays where it is. A missing menu manager counts as no
    // menu showing.
    if (!place.pauseBtn || (menus && menus->IsMenuShowing("GameMenu"))) {
        return;
    }
    place.pauseBtn->Owner().SetParent(&Owner(), Keep::WorldPose);
    // Later siblings are drawn over earlier ones, so the last place puts the button on top of the
    // overlay's other children.
    place.pauseBtn->Owner().SetAsLastSibling();
}

void PauseBtnReorderer::ResetReorder() {
    const PauseButtonPlace& place = SharedPlace();
    // Does nothing when the button is already home, so it can be called without a Reorder before
    // it.
    if (place.pauseBtn && place.pauseBtnHUDParent && place.pauseBtn->Owner().Parent() != place.pauseBtnHUDParent) {
        place.pauseBtn->Owner().SetParent(place.pauseBtnHUDParent.Get(), Keep::WorldPose);
        place.pauseBtn->Owner().SetSiblingIndex(pauseBtnHUDSiblingIndex);
    }
}

void TutorialMessagePauseBtnHandler::Describe(Type<TutorialMessagePauseBtnHandler>& type) {
    type.Method("OnPauseBtnClick", &TutorialMessagePauseBtnHandler::OnPauseBtnClick);
}

void TutorialMessagePauseBtnHandler::OnPauseBtnClick() {
    if (const auto& hud = GameHud::Instance()) {
        hud->OnPauseBtnHandler();
    }
}

}  // namespace Korvane::Gui
