/*
 * Shows tutorial texts by moving two values: the alpha of a canvas group, which fades a panel, and
 * the horizontal scale of its container, where 0 means folded. The base finds the group when it
 * wakes and its fades do nothing without one. Folding panels add a routine that reacts to menus
 * opening and closing, and it shares the alpha with the fades. The objective panel parks a new
 * text until the scale reads 0, so an open text must be hidden before the next can appear. The
 * animated panel takes its place from a list of layouts and destroys itself after fading out.
 */
#include "tutorial/hints/hint_viewers.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/menus/menu_manager.h"
#include "tutorial/controller/tutorial_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;

namespace {

constexpr float flashAlpha = 0.1f;

/// In the order that keeps each value from being spoilt by the next.
void CopyLayout(const Ui::Rectangle& from, Ui::Rectangle& to) {
    to.SetAnchorMin(from.GetAnchors().min);
    to.SetAnchorMax(from.GetAnchors().max);
    to.SetSizeDelta(from.SizeDelta());
    to.SetOffsetMax(from.OffsetMax());
    to.SetOffsetMin(from.OffsetMin());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
}

// Without a menu manager the answer is false, so the panels behave as if no menu were open.
bool IsAnyMenuShowing() {
    const auto& menus = Gui::MenuManager::Instance();
    return menus && menus->IsMenuShowing();
}

// Returns the first entry whose stage matches, so a later duplicate is not reached. The pointer
// leads into the caller's vector and holds only while that vector stays unchanged. A null result
// makes the Show overloads skip text and layout, though the panel still fades in and flashes.
template <class Entry, class Stage>
const Entry* FindStage(const std::vector<Entry>& entries, Stage stage) {
    const auto found = std::ranges::find(entries, stage, &Entry::stage);
    if (found == entries.end()) {
        Log::Error("The tutorial's text panel has no layout for stage {}", static_cast<int>(stage));
        return nullptr;
    }
    return &*found;
}

}  // namespace

// The base

void TutorialHintViewer::Describe(Type<TutorialHintViewer>& type) {
    type.Field("container", &TutorialHintViewer::container)
        .Field("contentSizeFitter", &TutorialHintViewer::contentSizeFitter)
        .Field("hintTextLabel", &TutorialHintViewer::hintTextLabel)
        .Field("backgroundImage", &TutorialHintViewer::backgroundImage)
        .Field("highlightImage", &TutorialHintViewer::highlightImage)
        .Method("Show", &TutorialHintViewer::Show)
        .Method("Hide", &TutorialHintViewer::Hide)
        .Method("HideImmediate", &TutorialHintViewer::HideImmediate);
}

void TutorialHintViewer::OnWake() {
    // The group is looked up on the container's object, not on the viewer's own, so a missing
    // container ends in the same error as a missing group.
    canvasGroup = Ref(container ? container->Owner().Get<Ui::CanvasGroup>() : nullptr);
    if (!canvasGroup) {
        Log::Error("The tutorial's text panel {} has no canvas group", Owner().Path());
    }
}

void TutorialHintViewer::Show() {
    if (canvasGroup) {
        showTweener = Tweens::To(*canvasGroup, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 1.0f, fadeSeconds);
    }
}

void TutorialHintViewer::Hide() {
    if (canvasGroup) {
        hideTweener = Tweens::To(*canvasGroup, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 0.0f, fadeSeconds);
    }
}

void TutorialHintViewer::HideImmediate() {
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
}

void TutorialHintViewer::SetVerticalFit(bool isPreferredSize) {
    if (contentSizeFitter) {
        contentSizeFitter->SetFit(Ui::vertical, isPreferredSize ? Ui::Fit::Preferred : Ui::Fit::Min);
    }
}

void TutorialHintViewer::RebuildLayout() {
    if (container) {
        Ui::Layout::RebuildNow(container->Owner());
    }
}

Tween TutorialHintViewer::Flash(float rise, float fall) {
    Tween sequence = Tweens::Sequence(*this);
    if (highlightImage) {
        Ui::Image& image = *highlightImage;
        const auto alphaTo = [&image](float alpha, float seconds) {
            // The target colour is read while the sequence is being built, so both steps keep the
            // red, green and blue of that moment and differ only in alpha.
            return Tweens::To(image, &Ui::Graphic::GetColor, &Ui::Graphic::SetColor, image.GetColor().WithAlpha(alpha),
                              seconds);
        };
        sequence.Append(alphaTo(flashAlpha, rise)).AppendInterval(rise).Append(alphaTo(0.0f, fall));
    }
    return sequence;
}

// Folding panels and their watch over the menus

void FoldingHintViewer::Describe(Type<FoldingHintViewer>& type) {
    type.Base<TutorialHintViewer>();
}

// The exact comparison works because folding ends on a literal 0. A panel halfway through its fold
// still counts as open, and so does one without a container.
bool FoldingHintViewer::IsHided() const {
    return container && container->Owner().LocalScale().x == 0.0f;
}

void FoldingHintViewer::OnEnable() {
    if (isWatched) {
        refreshAlphaCoro = Restart(refreshAlphaCoro, RefreshAlpha());
    }
}

void FoldingHintViewer::StartAlphaWatch() {
    isWatched = true;
    refreshAlphaCoro = Restart(refreshAlphaCoro, RefreshAlpha());
}

void FoldingHintViewer::StopAlphaWatch() {
    isWatched = false;
    refreshAlphaCoro.Stop();
}

// An open menu always wins. Once it closes, an unfolded panel jumps straight back to alpha 1
// without a fade, while a folded one keeps the alpha it has, so closing a menu does not bring back
// a text that was put away.
void FoldingHintViewer::ApplyMenuRule(bool isMenuShowing) {
    if (!canvasGroup) {
        return;
    }
    if (isMenuShowing) {
        canvasGroup->SetAlpha(0.0f);
    } else if (!IsHided()) {
        canvasGroup->SetAlpha(1.0f);
    }
}

Routine FoldingHintViewer::RefreshAlpha() {
    for (;;) {
        const bool isMenuShowing = IsAnyMenuShowing();
        ApplyMenuRule(isMenuShowing);
        // The lambda holds the state that was just applied, so the routine wakes only when the
        // menus differ from it. The alpha is therefore written at the start and at each change,
        // not in every frame, which leaves room for the fades in between.
        co_await Until([isMenuShowing] { return IsAnyMenuShowing() != isMenuShowing; });
    }
}

// The text beside an animated hint

void AnimatedHintViewer::RectTransformContainer::Describe(Type<RectTransformContainer>& type) {
    type.Field("rectTransform", &RectTransformContainer::rectTransform)
        .Field("parentLayoutPreset", &RectTransformContainer::parentLayoutPreset);
}

void AnimatedHintViewer::AnimationStage::Describe(Type<AnimationStage>& type) {
    type.Base<RectTransformContainer>().Field("stage", &AnimationStage::stage);
}

void AnimatedHintViewer::NonAnimationStage::Describe(Type<NonAnimationStage>& type) {
    type.Base<RectTransformContainer>().Field("stage", &NonAnimationStage::stage);
}

void AnimatedHintViewer::Describe(Type<AnimatedHintViewer>& type) {
    type.Base<TutorialHintViewer>()
        .Field("animationStages", &AnimatedHintViewer::animationStages)
        .Field("nonAnimationStages", &AnimatedHintViewer::nonAnimationStages);
}

void AnimatedHintViewer::Show(const std::string& hintText, HintStage stage, bool isPreferedSize) {
    TutorialHintViewer::Show();
    SetVerticalFit(isPreferedSize);
    RebuildLayout();
    if (const AnimationStage* entry = FindStage(animationStages, stage)) {
        SetData(hintText, *entry);
    }
    PlayAnimation();
}

void AnimatedHintViewer::Show(const std::string& hintText, TextHintData::NonAnimationStage stage, bool isPreferedSize) {
    TutorialHintViewer::Show();
    SetVerticalFit(isPreferedSize);
    if (const NonAnimationStage* entry = FindStage(nonAnimationStages, stage)) {
        SetData(hintText, *entry);
    }
    PlayAnimation();
}

void AnimatedHintViewer::Hide() {
    TutorialHintViewer::Hide();
    // The base call has to come first, because it creates the tween that this callback hangs on.
    hideTweener.OnComplete([this] { Owner().Destroy(); });
}

// Either preset may be unset, which leaves that rectangle as it was. The parent is laid out before
// the panel, whose anchors are relative to it, and the rebuild comes last so that it measures the
// new text in the new place.
void AnimatedHintViewer::SetData(const std::string& hintText, const RectTransformContainer& entry) {
    if (hintTextLabel) {
        hintTextLabel->SetText(hintText);
    }
    if (!container) {
        return;
    }
    auto* parent = container->Owner().Parent() ? container->Owner().Parent()->Get<Ui::Rectangle>() : nullptr;
    if (entry.parentLayoutPreset && parent) {
        CopyLayout(*entry.parentLayoutPreset, *parent);
    }
    if (entry.rectTransform) {
        CopyLayout(*entry.rectTransform, *container);
    }
    RebuildLayout();
}

void AnimatedHintViewer::PlayAnimation() {
    Flash(0.2f, 0.5f);
}

// The current task

void ObjectiveHintViewer::Describe(Type<ObjectiveHintViewer>& type) {
    type.Base<FoldingHintViewer>();
}

void ObjectiveHintViewer::OnFirstFrame() {
    hideSequence = Tweens::Sequence(*this);
    // The watch runs from the first frame on and this class does not stop it; folding alone keeps
    // the alpha down between tasks.
    StartAlphaWatch();
}

void ObjectiveHintViewer::Show(const std::string& hintText, bool isPreferredSize) {
    // A later text takes the place of one that still waits; only the last one would have been seen anyway.
    pendingShow = PendingShow{hintText, isPreferredSize};
    showing = Restart(showing, ShowWhenFolded());
}

void ObjectiveHintViewer::OnEnable() {
    FoldingHintViewer::OnEnable();
    // A second routine for the same text would find the slot already emptied by the first, so one
    // that still runs is left alone.
    if (pendingShow && !showing.IsRunning()) {
        showing = StartRoutine(ShowWhenFolded());
    }
}

Routine ObjectiveHintViewer::ShowWhenFolded() {
    // Even on a folded panel the text stays pending for a frame, so a Hide that follows at once
    // can still drop it.
    co_await NextFrame();
    co_await Until([this] { return IsHided(); });
    // The slot is emptied as the text is taken, and from here on Hide folds the panel instead of
    // dropping the text. The slot is full at this point: the routine starts only with a text
    // waiting, and Hide stops it when it clears one.
    const PendingShow show = *std::exchange(pendingShow, std::nullopt);
    SetVerticalFit(show.isPreferredSize);
    TutorialHintViewer::Show();
    if (container) {
        unfolding = Tweens::Scale(container->Owner(), Vec3(1.0f), unfoldSeconds);
    }
    if (hintTextLabel) {
        hintTextLabel->SetText(show.hintText);
    }
    RebuildLayout();
}

void ObjectiveHintViewer::Hide() {
    // A task that ends before its text has begun to open takes the text with it. One that ends while its text
    // unfolds must stop the unfolding, or it would win over the fold and leave the task on the screen for good.
    if (IsHided() && pendingShow) {
        pendingShow.reset();
        showing.Stop();
        return;
    }
    // This is also reached when an older text is open and a newer one waits. The waiting text is
    // kept and opens once the fold brings the scale to 0.
    unfolding.Kill();
    // The flash takes 0.1 + 0.1 + 0.25 = 0.45 s and the fold follows it, so the panel is gone
    // after 0.75 s.
    hideSequence = Flash(0.1f, 0.25f);
    if (container) {
        hideSequence.Append(Tweens::Scale(container->Owner(), Vec3(0.0f, 1.0f, 1.0f), foldSeconds));
    }
    hideSequence.OnComplete([this] { hideSequence = {}; });
}

void ObjectiveHintViewer::HideImmediate() {
    TutorialHintViewer::HideImmediate();
    if (container) {
        // Alpha 0 alone would not do: the scale must read 0 as well, both for a waiting text to
        // open and for the menu rule to leave the alpha alone.
        container->Owner().SetLocalScale({0.0f, 1.0f, 1.0f});
    }
}

// The way back to the last checkpoint

void RestoreHintViewer::Describe(Type<RestoreHintViewer>& type) {
    type.Base<FoldingHintViewer>().Field("restoreButton", &RestoreHintViewer::restoreButton);
}

void RestoreHintViewer::OnFirstFrame() {
    if (hintTextLabel) {
        hintTextLabel->SetText(Format(Vek::Services::Localize("tutorial_restore_hint"),
                                      Vek::Services::Localize("tutorial_restore_button")));
    }
    if (restoreButton) {
        restoreButton->OnClick().Add(this, &RestoreHintViewer::OnRestoreClick);
    }
    hideSequence = Tweens::Sequence(*this);
}

void RestoreHintViewer::OnRestoreClick() {
    if (const auto& manager = TutorialManager::Instance()) {
        manager->RestoreOnLastCheckPoint();
    }
}

void RestoreHintViewer::Show() {
    if (!canvasGroup || canvasGroup->Alpha() > 0.0f) {
        return;
    }
    if (container) {
        // HideImmediate leaves the scale at 0, which would keep the panel invisible and make the
        // menu rule pass it over.
        container->Owner().SetLocalScale(Vec3(1.0f));
    }
    TutorialHintViewer::Show();
    StartAlphaWatch();
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroup->SetInteractable(true);
    Flash(0.1f, 0.25f);
}

void RestoreHintViewer::Hide() {
    // The watch stops before the fade starts. This panel fades without folding, so a menu that
    // closed meanwhile would otherwise set the alpha back to 1.
    StopAlphaWatch();
    if (canvasGroup) {
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetInteractable(false);
    }
    TutorialHintViewer::Hide();
}

void RestoreHintViewer::HideImmediate() {
    TutorialHintViewer::HideImmediate();
    if (container) {
        // The watch is not stopped here; the zero scale is what keeps it from raising the alpha
        // when a menu closes.
        container->Owner().SetLocalScale({0.0f, 1.0f, 1.0f});
    }
}

}  // namespace Korvane::Tutorial
