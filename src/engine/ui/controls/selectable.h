// The base of all controls: its five states, how it shows them, and where the pad goes from it.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/events/events.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine::Ui {

class Selectable;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// In content: {"mode": "Explicit", "up": "../Other"}.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };

    static void Describe(Type<Navigation>& type);

    Mode mode = Mode::Automatic;
    // The neighbours in the explicit mode.
    Ref<Selectable> up;
    Ref<Selectable> down;
    Ref<Selectable> left;
    Ref<Selectable> right;
};

/// The tint of a control's target graphic in each state.
struct StateColors {
    static void Describe(Type<StateColors>& type);

    const Color& Of(SelectionState state) const;

    Color normal = Color::White();
    Color highlighted = Color::White();
    Color pressed{0.75f, 0.75f, 0.75f, 1.0f};
    Color selected = Color::White();
    Color disabled{1.0f, 1.0f, 1.0f, 0.4f};
    float fadeSeconds = 0.08f;  ///< Real time.
};

/// A subclass that overrides a callback or a handler calls this one's too.
class Selectable : public Element,
                   public ICanvasGroupListener,
                   public IPointerEnter,
                   public IPointerExit,
                   public IPointerDown,
                   public IPointerUp,
                   public ISelect,
                   public IDeselect,
                   public IMove {
public:
    static void Describe(Type<Selectable>& type);
    /// The active and enabled ones, in the order in which they became so.
    static std::vector<Selectable*> All();

    /// Its own flag.
    bool Interactable() const { return interactable; }
    /// Turning it off gives up the selection.
    void SetInteractable(bool value);
    /// Its own flag and all the canvas groups above it.
    bool IsInteractable() const;
    /// Active, enabled, interactable, and with a navigation mode other than none.
    bool IsNavigable() const;

    SelectionState CurrentState() const;
    /// Makes its object the current event system's selection.
    void Select();
    /// Where a move in that direction leads, or null.
    Selectable* Neighbour(Direction direction) const;

    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    /// Shows the focus mark exactly while the pad or the keys have it selected.
    void RefreshFocusMark();

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnCanvasGroupChanged() override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect(UiEvent& event) override;
    void OnDeselect(UiEvent& event) override;
    void OnMove(MoveEvent& event) override;

    Navigation navigation;

protected:
    /// Called whenever its state may have changed. This one tints the target graphic.
    virtual void ShowState(SelectionState state, bool isInstant);
    void RefreshState(bool isInstant = false);

private:
    static constexpr float dimmedAlpha = 0.35f;

    Selectable* NearestTowards(Direction direction) const;

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    StateColors colors;
    Ref<Object> focusMark;
    std::vector<Ref<Graphic>> dimmed;  ///< Such as its label: faint while its own flag is off.

    Tween tinting;
    int pointersInside = 0;
    bool isPressed = false;
    bool isSelected = false;
    bool wasInteractable = true;
};

}  // namespace Engine::Ui
