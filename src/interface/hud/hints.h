// Lines of advice and results in the HUD's hint panel. The level posts them and takes them back; the panel shows one
// at a time, pages through them, folds away, and lets temporary ones go by themselves.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggle_group.h"

namespace Korvane::Gui {

struct HintData {
    enum class HintType : std::int32_t { Standart = 0, Temporary = 1, Static = 2 };
    enum class HintIconMode : std::int32_t { None = 0, Complete = 1, Fail = 2 };

    std::string text;  ///< Already in the player's language.
    HintType type = HintType::Standart;
    HintIconMode iconMode = HintIconMode::None;
};

/// Taken back by the same object that was posted.
class Hint final : public Engine::Referent, public std::enable_shared_from_this<Hint> {
public:
    static constexpr float showSeconds = 5.0f;

    explicit Hint(HintData data) : hintData(std::move(data)) {}
    Hint(const Hint&) = delete;
    Hint& operator=(const Hint&) = delete;
    ~Hint() override { countdown.Kill(); }

    const HintData& Data() const { return hintData; }
    bool IsTemporary() const { return hintData.type == HintData::HintType::Temporary; }
    /// Starts the countdown of a temporary hint, at whose end it is taken back.
    void Init();
    void SetDelay(float delay) { TimeLeft = delay + showSeconds; }

    float TimeLeft = showSeconds;  ///< What it still needs on screen.

private:
    HintData hintData;
    Engine::Tween countdown;
};

/// Outlives the levels, and keeps whether the panel is unfolded. Only a panel holds hints: one posted while there is
/// none is lost.
class HintsManager {
public:
    using HintRef = std::shared_ptr<Hint>;

    static HintsManager& Instance();

    HintRef ShowStandartHint(const std::string& text);
    HintRef ShowStaticHint(const std::string& text);
    HintRef ShowBonusHint(bool failed, const std::string& bonusObjectiveText);
    HintRef ShowHint(const HintData& hintData);
    void RemoveHint(const HintRef& hintItem) { OnRemovedHint.Raise(hintItem); }
    void Clear() { OnClearedHints.Raise(); }
    bool Expanded() const { return isExpanded; }
    void SetExpanded(bool value) { SetExpandToggled(value); }
    void SetExpandToggled(bool value);
    void NextHint() { OnNextHint.Raise(); }
    void PrevHint() { OnPrevHint.Raise(); }

    Engine::Event<const HintRef&> OnAddedHint;
    Engine::Event<const HintRef&> OnRemovedHint;
    Engine::Event<> OnClearedHints;
    Engine::Event<bool> OnExpandToggled;
    Engine::Event<> OnNextHint;
    Engine::Event<> OnPrevHint;

private:
    bool isExpanded = true;
};

/// The panel. Standard and static hints show at once; temporary ones queue, each shown for five seconds of game time.
class HintViewer final : public Engine::Component {
public:
    enum HintLevelMode : int { SinglePlayer = 1, Challenge = 2, Tutorial = 4 };

    static void Describe(Engine::Type<HintViewer>& type);

    static int ConvertLevelMode(bool isTutorial, bool isChallenge);

    Hint* CurrentHint() const;
    int CurrentIndex() const { return hintIdx; }
    const std::vector<HintsManager::HintRef>& Hints() const { return hints; }
    bool RealVisibility() const { return realVisibility; }
    void UpdateHint();

    void OnExpandToggledBtnHandler();
    void OnNextHintBtnClickHandler() { HintsManager::Instance().NextHint(); }
    void OnPrevHintBtnClickHandler() { HintsManager::Instance().PrevHint(); }

    void OnWake() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    void OnDestroy() override;

private:
    void OnAddedHintHandler(const HintsManager::HintRef& hint);
    void OnRemovedHintHandler(const HintsManager::HintRef& hint);
    void OnClearedHintsHandler();
    void OnExpandToggled(bool value);
    void OnNextHint();
    void OnPrevHint();
    void UpdateTemporaryHint(const std::weak_ptr<Hint>& turn);
    void Check();
    void RefreshText();
    void RefreshUI();
    void RebuildLayout();
    Engine::Routine RebuildNextFrame();

    Engine::Ref<Engine::Ui::Rectangle> container;
    Engine::Ref<Engine::Ui::Text> hintTextLabel;
    Engine::Ref<ToggleGroup> expandToggleGroup;
    Engine::Ref<Button> expandBtn;
    Engine::Ref<Button> nextHintBtn;
    Engine::Ref<Button> prevHintBtn;
    Engine::Ref<ToggleGroup> completeToggleGroup;
    Engine::Ref<ToggleGroup> failToggleGroup;
    int levelModeMask = SinglePlayer | Challenge | Tutorial;
    bool realVisibility = true;
    std::vector<HintsManager::HintRef> hints;
    int hintIdx = -1;
    std::vector<Engine::Tween> waits;  ///< Until a queued temporary hint's turn.
};

}  // namespace Korvane::Gui
