/*
 * Slides the content inside its parent, the viewport, along one axis. The position is not stored:
 * `Offset` reads it back from the rectangles, and drags, wheel, bar, coasting and `Reveal` change
 * it through `SetOffset`, which clamps it. Once a frame `OnLateFrame` follows a new selection,
 * lets a flung list coast and brings the bar up to date.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/layout.h"

namespace Engine::Ui {
namespace {

/// The share of its speed that a flung list keeps after a second.
constexpr float coasting = 0.05f;
/// Units a second below which it stops.
constexpr float restingSpeed = 10.0f;
/// How quickly the speed of a drag forgets earlier frames, for each second.
constexpr float speedResponse = 15.0f;
/// Units that are shown around a revealed item, for its focus mark.
constexpr float revealMargin = 12.0f;
constexpr float smallestHandle = 0.1f;
/// Movements below this many units are rounding errors.
constexpr float negligible = 0.01f;

}  // namespace

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Field("content", &ScrollView::content)
        .Field("bar", &ScrollView::bar)
        .Field("sideways", &ScrollView::sideways)
        .Field("wheelStep", &ScrollView::wheelStep)
        .AfterRead(&ScrollView::Validate);
}

// `Content` and `Viewport` dereference without a test and rely on this check.
void ScrollView::Validate() {
    if (!content || !content->Owner().Parent()) {
        throw DataError("a scroll view needs \"content\" that lies inside a viewport");
    }
}

void ScrollView::OnWake() {
    Element::OnWake();
    if (bar) {
        // The start of the content is 0 sideways but 1 upright, where 1 is the top.
        bar->SetValueWithoutNotify(sideways ? 0.0f : 1.0f);
        bar->onValueChanged.Add(this, &ScrollView::SetNormalizedPosition);
    }
}

float ScrollView::Overflow() const {
    return std::max((content->Size() - Viewport().Size())[ScrollAxis()], 0.0f);
}

float ScrollView::Offset() const {
    const Rect view = Viewport().LocalRect();
    const Vec2 low = content->LocalRect().min + Vec2(content->Owner().LocalPosition());
    // Upright, with a viewport from 0 to 100 and content 300 high: a lower edge at -200 gives -200
    // + 300 - 100 = 0, and moving the content up by 50 gives 50.
    return sideways ? view.min.x - low.x : low.y + content->Size().y - view.Max().y;
}

void ScrollView::SetOffset(float offset) {
    Vec2 shift;
    shift[ScrollAxis()] = Sense() * (Clamp(offset, 0.0f, Overflow()) - Offset());
    if (glm::length(shift) > negligible) {
        content->SetAnchoredPosition(content->AnchoredPosition() + shift);
    }
}

float ScrollView::NormalizedPosition() const {
    const float fromStart = InverseLerp(0.0f, Overflow(), Offset());
    return sideways ? fromStart : 1.0f - fromStart;
}

void ScrollView::SetNormalizedPosition(float position) {
    // `Overflow` and `Offset` read sizes and positions, so pending layout changes have to be
    // applied first.
    Layout::RebuildChanged();
    velocity = 0.0f;
    SetOffset((sideways ? position : 1.0f - position) * Overflow());
    UpdateBar();
}

void ScrollView::Reveal(Object& item) {
    Layout::RebuildChanged();
    const Rect view = Viewport().LocalRect();
    const Rect box = Rectangle::Of(item).BoundsIn(Viewport().Owner());
    const float start = Offset() + (sideways ? box.min.x - view.min.x : view.Max().y - box.Max().y);
    // The smallest offset at which the item's end shows. In a viewport of 100, an item of 40 that
    // starts at 150 needs 150 + 40 - 100 + 12 = 102.
    const float showingEnd = start + (box.size - view.size)[ScrollAxis()] + revealMargin;
    velocity = 0.0f;
    // With the numbers above, offsets from 102 to 138 stay, 0 becomes 102 and 200 becomes 138. For
    // an item too long to fit, the outer `min` lets its start win over its end.
    SetOffset(std::min(std::max(Offset(), showingEnd), start - revealMargin));
    UpdateBar();
}

void ScrollView::OnLateFrame() {
    Layout::RebuildChanged();
    // Comes before `Coast`, because a reveal clears the velocity that would otherwise carry the
    // item away again. The bar comes last, to show the final offset.
    FollowSelection();
    Coast();
    UpdateBar();
}

void ScrollView::OnDisable() {
    draggingPointer.reset();
    velocity = 0.0f;
    // Lets a selection that is still there be revealed again after the next enabling.
    followed = nullptr;
}

void ScrollView::FollowSelection() {
    const EventSystem* system = EventSystem::Current();
    Object* selected = system && !system->IsPointerInUse() ? system->Selected() : nullptr;
    // The exchange stores the selection in any case, so each one is revealed once and the user can
    // then scroll away from it. While the pointer is in use it counts as null, so going back to
    // the pad reveals it anew.
    if (std::exchange(followed, selected) != selected && selected && selected->IsWithin(content->Owner())) {
        // A button on a card should bring the whole card into view, as far as that fits.
        Object* item = selected;
        while (item != &content->Owner() && item->Parent() != &content->Owner()) {
            item = item->Parent();
        }
        // The second call has the last word: where a card is too long to fit, the view moves on
        // just far enough to show the selected object.
        Reveal(*item);
        Reveal(*selected);
    }
}

void ScrollView::Coast() {
    const float seconds = Time::UnscaledDelta();
    if (draggingPointer) {
        // A running average: at 60 frames a second each frame weighs 15 / 60 = 0.25. Holding still
        // before letting go therefore wears the speed down, and the list is not flung.
        velocity = Lerp(velocity, (Offset() - lastOffset) / seconds, speedResponse * seconds);
    } else {
        // The power makes the slowing independent of the frame rate: 1000 units a second become 50
        // after one second, however many frames that took.
        velocity = std::abs(velocity) < restingSpeed ? 0.0f : velocity * std::pow(coasting, seconds);
        SetOffset(Offset() + velocity * seconds);  // This also pulls it back when the content has shrunk.
    }
    // Taken after the movement above, so the next frame of a drag measures just what has moved
    // since.
    lastOffset = Offset();
}

void ScrollView::UpdateBar() {
    if (!bar) {
        return;
    }
    // Raising the event here would lead back through `SetNormalizedPosition` into this method.
    bar->SetValueWithoutNotify(NormalizedPosition());
    if (auto* scrollbar = dynamic_cast<Scrollbar*>(bar.Get())) {
        // A viewport of 100 over content of 400 gives a handle of 0.25; over 2000 it would be 0.05
        // and is raised to 0.1.
        const float shown = InverseLerp(0.0f, content->Size()[ScrollAxis()], Viewport().Size()[ScrollAxis()]);
        scrollbar->SetHandleSize(std::max(shown, smallestHandle));
        scrollbar->Owner().SetActive(Overflow() > negligible);
    }
}

void ScrollView::OnDragPossible(PointerEvent&) {
    velocity = 0.0f;
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    // The first pointer keeps the drag until it ends; a second finger is ignored meanwhile.
    if (!draggingPointer && CanvasGroup::EffectOn(Owner()).isInteractable) {
        draggingPointer = event.pointerId;
    }
}

void ScrollView::OnDrag(PointerEvent& event) {
    const std::optional<Vec2> now = Viewport().ScreenToLocal(event.position);
    // Both points are converted, so the distance is in the viewport's units and not in the
    // screen's.
    const std::optional<Vec2> before = Viewport().ScreenToLocal(event.position - event.delta);
    if (draggingPointer == event.pointerId && now && before) {
        SetOffset(Offset() + Sense() * (*now - *before)[ScrollAxis()]);
    }
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (draggingPointer == event.pointerId) {
        draggingPointer.reset();
    }
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (CanvasGroup::EffectOn(Owner()).isInteractable) {
        velocity = 0.0f;
        // A positive wheel movement goes towards the start, also in a sideways list: with a step
        // of 120, -1 adds 120 to the offset.
        SetOffset(Offset() - event.scroll.y * wheelStep);
    }
}

}  // namespace Engine::Ui
