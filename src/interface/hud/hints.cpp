/*
 * Carries each posted hint as a shared object, by event, from the manager to the panel, which
 * keeps the list and the index of the current one. Temporary hints wait in line through tweens,
 * then run their own countdown, which ends in the same removal event a level would raise. The fold
 * state lives in the manager and is copied to the panel at its first frame and at each change.
 */
#include "interface/hud/hints.h"

#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/layout/layout.h"
#include "framework/services/services_manager.h"
#include "interface/ports.h"

namespace Korvane::Gui {

using namespace Engine;
using HintRef = HintsManager::HintRef;

// A hint

void Hint::Init() {
    if (!IsTemporary()) {
        return;
    }
    // A second call starts the countdown afresh: the old tween is killed first, or both would
    // drive TimeLeft and the earlier one would take the hint back too soon.
    countdown.Kill();
    TimeLeft = showSeconds;
    // The tween writes into TimeLeft itself, which lets a later temporary hint read how long it
    // has to wait. The weak pointer keeps the tween from holding its own owner alive.
    countdown = Tweens::To(*this, &Hint::TimeLeft, 0.0f, showSeconds).OnComplete([self = weak_from_this()] {
        if (const HintRef hint = self.lock()) {
            HintsManager::Instance().RemoveHint(hint);
        }
    });
}

// The manager

HintsManager& HintsManager::Instance() {
    return PerRun<HintsManager>();
}

HintRef HintsManager::ShowHint(const HintData& hintData) {
    auto hint = std::make_shared<Hint>(hintData);
    OnAddedHint.Raise(hint);
    return hint;
}

HintRef HintsManager::ShowStandartHint(const std::string& text) {
    return ShowHint({text, HintData::HintType::Standart, HintData::HintIconMode::None});
}

HintRef HintsManager::ShowStaticHint(const std::string& text) {
    return ShowHint({text, HintData::HintType::Static, HintData::HintIconMode::None});
}

HintRef HintsManager::ShowBonusHint(bool failed, const std::string& bonusObjectiveText) {
    const std::string heading = Vek::Services::Localize(failed ? "chlg_bonus_failed" : "chlg_bonus_complete");
    return ShowHint({heading + "\n" + bonusObjectiveText, HintData::HintType::Temporary,
                     failed ? HintData::HintIconMode::Fail : HintData::HintIconMode::Complete});
}

void HintsManager::SetExpandToggled(bool value) {
    // Stores the new value first and raises the event only on a real change, so a listener that
    // reads Expanded() already sees it.
    if (std::exchange(isExpanded, value) != value) {
        OnExpandToggled.Raise(value);
    }
}

// The panel

void HintViewer::Describe(Type<HintViewer>& type) {
    type.Field("container", &HintViewer::container)
        .Field("hintTextLabel", &HintViewer::hintTextLabel)
        .Field("expandToggleGroup", &HintViewer::expandToggleGroup)
        .Field("expandBtn", &HintViewer::expandBtn)
        .Field("nextHintBtn", &HintViewer::nextHintBtn)
        .Field("prevHintBtn", &HintViewer::prevHintBtn)
        .Field("completeToggleGroup", &HintViewer::completeToggleGroup)
        .Field("failToggleGroup", &HintViewer::failToggleGroup)
        .Field("levelModeMask", &HintViewer::levelModeMask)
        .Method("OnExpandToggledBtnHandler", &HintViewer::OnExpandToggledBtnHandler)
        .Method("OnNextHintBtnClickHandler", &HintViewer::OnNextHintBtnClickHandler)
        .Method("OnPrevHintBtnClickHandler", &HintViewer::OnPrevHintBtnClickHandler);
}

int HintViewer::ConvertLevelMode(bool isTutorial, bool isChallenge) {
    return isTutorial ? Tutorial : isChallenge ? Challenge : SinglePlayer;
}

void HintViewer::OnWake() {
    HintsManager& manager = HintsManager::Instance();
    manager.OnAddedHint.Add(this, &HintViewer::OnAddedHintHandler);
    manager.OnRemovedHint.Add(this, &HintViewer::OnRemovedHintHandler);
    manager.OnClearedHints.Add(this, &HintViewer::OnClearedHintsHandler);
    manager.OnExpandToggled.Add(this, &HintViewer::OnExpandToggled);
    manager.OnNextHint.Add(this, &HintViewer::OnNextHint);
    manager.OnPrevHint.Add(this, &HintViewer::OnPrevHint);
}

void HintViewer::OnDestroy() {
    // The queued callbacks capture a bare this, so none may outlive the panel.
    for (Tween& wait : waits) {
        wait.Kill();
    }
    HintsManager& manager = HintsManager::Instance();
    manager.OnAddedHint.RemoveOwnedBy(this);
    manager.OnRemovedHint.RemoveOwnedBy(this);
    manager.OnClearedHints.RemoveOwnedBy(this);
    manager.OnExpandToggled.RemoveOwnedBy(this);
    manager.OnNextHint.RemoveOwnedBy(this);
    manager.OnPrevHint.RemoveOwnedBy(this);
}

void HintViewer::OnFirstFrame() {
    realVisibility = HintsManager::Instance().Expanded();
    Check();
    RefreshText();
    RefreshUI();
}

void HintViewer::OnEnable() {
    StartRoutine(RebuildNextFrame());
}

Routine HintViewer::RebuildNextFrame() {
    co_await NextFrame();
    RebuildLayout();
}

void HintViewer::RebuildLayout() {
    if (container) {
        Ui::Layout::RebuildNow(container->Owner());
    }
}

Hint* HintViewer::CurrentHint() const {
    return hintIdx >= 0 && hintIdx < static_cast<int>(hints.size()) ? hints[hintIdx].get() : nullptr;
}

void HintViewer::UpdateHint() {
    RefreshText();
    RefreshUI();
}

void HintViewer::OnAddedHintHandler(const HintRef& hint) {
    if (!hint) {
        return;
    }
    hints.push_back(hint);
    // A lasting hint becomes current at once, even over a temporary one, whose countdown goes on
    // meanwhile.
    if (!hint->IsTemporary()) {
        hint->Init();
        hintIdx = static_cast<int>(hints.size()) - 1;
        Check();
        UpdateHint();
        return;
    }
    Check();
    float interval = 0.0f;
    // Starts one before the end to pass over the hint just added, and takes the wait from the
    // nearest earlier temporary one. Three posted at the same moment to a panel with none wait 0,
    // 5 and 10 seconds and get a TimeLeft of 5, 10 and 15.
    for (auto other = hints.rbegin() + 1; other != hints.rend(); ++other) {
        if ((*other)->IsTemporary()) {
            interval = (*other)->TimeLeft;
            break;
        }
    }
    hint->TimeLeft = interval + Hint::showSeconds;
    std::erase_if(waits, [](const Tween& wait) { return !wait.IsActive(); });
    waits.push_back(Tweens::Sequence(*this).AppendInterval(interval).AppendCallback(
        [this, turn = std::weak_ptr<Hint>(hint)] { UpdateTemporaryHint(turn); }));
}

void HintViewer::UpdateTemporaryHint(const std::weak_ptr<Hint>& turn) {
    // The hint whose turn it is becomes current, wherever paging or removals have left the index, and its own
    // countdown starts; one taken back meanwhile is simply skipped.
    const HintRef hint = turn.lock();
    // Locking is not enough: the poster may still hold a hint the panel has dropped, so it must
    // also be found in the list.
    const auto found = hint ? std::ranges::find(hints, hint) : hints.end();
    if (found != hints.end()) {
        hintIdx = static_cast<int>(found - hints.begin());
        hint->Init();
    }
    UpdateHint();
}

void HintViewer::OnRemovedHintHandler(const HintRef& hint) {
    // A hint no longer listed is passed over, as when a countdown ends after the level has already
    // taken its hint back.
    const auto found = hint ? std::ranges::find(hints, hint) : hints.end();
    if (found == hints.end()) {
        return;
    }
    const bool wasCurrent = CurrentHint() == hint.get();
    hints.erase(found);
    // Becomes -1 when the list empties, and the lower bound below follows it, since clamp needs a
    // low end not above the high one. With three hints and the third current, removing the first
    // gives last 1 and index 1, the same hint; removing the current one instead shows the last one
    // left.
    const int last = static_cast<int>(hints.size()) - 1;
    // Any removal moves the index one down; it stays on a hint for as long as there is one.
    hintIdx = wasCurrent ? last : std::clamp(hintIdx - 1, std::min(0, last), last);
    Check();
    UpdateHint();
}

void HintViewer::OnClearedHintsHandler() {
    hints.clear();
    hintIdx = -1;
    Check();
    UpdateHint();
}

void HintViewer::OnNextHint() {
    if (!hints.empty()) {
        // Next walks towards older hints and wraps: with three, 2 goes to 1, 0 and back to 2. From
        // -1 it lands on the last.
        hintIdx = hintIdx <= 0 ? static_cast<int>(hints.size()) - 1 : hintIdx - 1;
    }
    UpdateHint();
}

void HintViewer::OnPrevHint() {
    if (!hints.empty()) {
        hintIdx = hintIdx >= static_cast<int>(hints.size()) - 1 ? 0 : hintIdx + 1;
    }
    UpdateHint();
}

void HintViewer::OnExpandToggledBtnHandler() {
    realVisibility = !realVisibility;
    HintsManager::Instance().SetExpanded(realVisibility);
}

void HintViewer::OnExpandToggled(bool value) {
    realVisibility = value;
    if (expandToggleGroup) {
        expandToggleGroup->SetToggled(value);
    }
    RebuildLayout();
}

void HintViewer::Check() {
    auto* group = Owner().Get<Ui::CanvasGroup>();
    if (!group) {
        return;
    }
    const int mode = ConvertLevelMode(Ports::IsTutorialLevel(), Ports::IsChallengeLevel());
    // The mask is tested by bit: with 5, single player and tutorial, a challenge level gives 5 & 2
    // = 0 and hides the panel.
    const bool visible = (levelModeMask & mode) != 0 && !hints.empty();
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

void HintViewer::RefreshText() {
    if (hintTextLabel) {
        const Hint* current = CurrentHint();
        hintTextLabel->SetText(current ? current->Data().text : "");
    }
}

void HintViewer::RefreshUI() {
    const Hint* current = CurrentHint();
    const bool hasHints = !hints.empty();
    if (expandToggleGroup) {
        // A temporary hint unfolds the panel for its stay without touching realVisibility, so the
        // player's choice returns after it.
        expandToggleGroup->SetToggled(hasHints && (realVisibility || (current && current->IsTemporary())));
    }
    if (expandBtn) {
        expandBtn->SetEnabled(hasHints);
        expandBtn->SetInteractable(hasHints);
    }
    // Paging needs a second hint to go to and a standard one current; a static or temporary hint
    // locks both buttons.
    const bool canPage = hints.size() > 1 && current && current->Data().type == HintData::HintType::Standart;
    for (const Ref<Button>& button : {nextHintBtn, prevHintBtn}) {
        if (button) {
            button->SetEnabled(canPage);
            button->SetInteractable(canPage);
        }
    }
    const auto icon = current ? current->Data().iconMode : HintData::HintIconMode::None;
    if (completeToggleGroup) {
        completeToggleGroup->SetToggled(icon == HintData::HintIconMode::Complete);
    }
    if (failToggleGroup) {
        failToggleGroup->SetToggled(icon == HintData::HintIconMode::Fail);
    }
    RebuildLayout();
}

}  // namespace Korvane::Gui
