// Components that act on all the UI on and below their object.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/layout/rectangle.h"

namespace Engine::Ui {

/// For a component that wants to know when a canvas group on or above its object starts or stops letting input in.
class ICanvasGroupListener {
public:
    virtual void OnCanvasGroupChanged() = 0;

protected:
    ~ICanvasGroupListener() = default;
};

/// Fades, locks or lets pointers through everything below it. A disabled group has no effect, and a transparent one
/// still stops pointers. `Scenes::FindComponents<CanvasGroup>()` lists those of the active objects.
class CanvasGroup final : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    /// What all the groups on and above an object come to.
    struct Effect {
        float alpha = 1.0f;
        bool isInteractable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const Object& object);
    /// The same, given the effect on the object's parent.
    static Effect EffectOn(const Object& object, const Effect& inherited);

    float Alpha() const { return alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);

    void OnEnable() override { Announce(); }
    void OnDisable() override { Announce(); }

private:
    void Announce() const;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Cuts off what its children draw outside its rectangle; pointers do not reach them there either.
class Mask final : public Element {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::Ui
