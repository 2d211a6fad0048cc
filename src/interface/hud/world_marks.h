// HUD widgets that stand over a point of the world and follow it on screen, and the pause button's helpers.
#pragma once

#include "engine/render/scene/camera.h"
#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Gui {

/// It moves to its anchor's point on the screen after everything else has moved, and hides while the point is behind
/// the camera. Without an anchor or a camera it stays where it is.
class WorldToScreenGraphic : public Engine::Component {
public:
    static void Describe(Engine::Type<WorldToScreenGraphic>& type);

    /// Moves it onto the HUD's layer of such widgets, keeping its own layout.
    void InitializeWorldToScreen(Engine::Object* anchor, Engine::Camera* camera);
    Engine::Object* WorldTransform() const { return worldTransform.Get(); }
    Engine::Camera* WorldCamera() const { return worldCamera.Get(); }
    bool IsCulled() const { return isCulled; }

    void OnWake() override;
    void OnLateFrame() override;

protected:
    Engine::Vec3 worldOffsetPosition;

private:
    Engine::Ref<Engine::Object> worldTransform;
    Engine::Ref<Engine::Camera> worldCamera;
    std::vector<Engine::Ref<Engine::Ui::Graphic>> graphics;
    bool isCulled = false;
};

/// A line over a truck, kept while its condition holds and shown only while that truck is driven.
class ActiveMessage final : public WorldToScreenGraphic {
public:
    using CheckAction = std::function<bool()>;

    static void Describe(Engine::Type<ActiveMessage>& type);

    void Initialize(const std::string& messageText, Physics::Trucks::Truck& owner, CheckAction condition,
                    Engine::Handler<> endAction);

    void OnEnable() override { CheckConditions(); }
    void OnFrame() override { CheckConditions(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    void OnActiveTruckChanged();
    void CheckConditions();
    void Unsubscribe();

    Engine::Ref<Engine::Ui::Text> text;
    CheckAction checkActiveMessageConditons;
    Engine::Handler<> endAction;
    Engine::Ref<Physics::Trucks::Truck> truck;
    bool isSubscribed = false;
};

/// A dial over an engine that is about to stall. The engine's damage code moves its needle.
class EngineStallingMessage final : public WorldToScreenGraphic {
public:
    static void Describe(Engine::Type<EngineStallingMessage>& type);

    void Show();
    /// Fades out from where it is, and then destroys itself.
    void Hide();
    /// In degrees: 0 is the needle's rest.
    void UpdateArrow(float angle);

    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override { fadeTween.Kill(); }

private:
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Ui::Image> arrow;
    Engine::Tween fadeTween;
};

/// An arrow from where a trailer is to where it must go, which fades away by itself.
class AdjustHelperArrow final : public WorldToScreenGraphic {
public:
    static void Describe(Engine::Type<AdjustHelperArrow>& type);

    void Initialize(Engine::Object* from, Engine::Object* to);
    void Show();

    void OnLateFrame() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowThenFade();

    Engine::Ref<Engine::Ui::Image> arrow;
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Object> from;
    Engine::Ref<Engine::Object> to;
    Engine::Tween fadeTweener;
};

/// Lifts the HUD's pause button above an overlay that covers the HUD, and puts it back.
class PauseBtnReorderer final : public Engine::Component {
public:
    static constexpr std::string_view pauseButtonName = "PauseBtn";

    static void Describe(Engine::Type<PauseBtnReorderer>& type);

    void Reorder();
    void ResetReorder();

    void OnWake() override;

private:
    int pauseBtnHUDSiblingIndex = 0;
};

/// Opens the pause menu from a button outside the HUD.
class TutorialMessagePauseBtnHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<TutorialMessagePauseBtnHandler>& type);

    void OnPauseBtnClick();
};

}  // namespace Korvane::Gui
