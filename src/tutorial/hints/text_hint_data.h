// The text of one tutorial panel, and where the panel goes, as scene data.
#pragma once

#include "engine/scene/prelude.h"
#include "tutorial/script/formatted_localization.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

class TextHintData final : public Engine::Component {
public:
    /// Places for a text that comes without an animated hint.
    enum class NonAnimationStage : std::int32_t { None = 0, BackToGarage = 1, MapSwitchTruck = 2 };

    static void Describe(Engine::Type<TextHintData>& type);

    std::string LocilizedString() const { return localization.LocalizedString(); }
    HintStage PrimariDescriptor() const { return side; }
    NonAnimationStage SecondaryDescriptor() const { return nonAnimationStage; }
    bool IsPreferredSize() const { return isPreferredSize; }

private:
    FormattedLocalization localization;
    HintStage side = HintStage::None;
    NonAnimationStage nonAnimationStage = NonAnimationStage::None;
    bool isPreferredSize = false;  ///< The panel takes its text's preferred height rather than its minimum.
};

}  // namespace Korvane::Tutorial
