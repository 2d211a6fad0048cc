/*
 * Registers the interface's widget components with the engine in one call, grouped roughly by
 * purpose. The list names concrete classes from several namespaces, some of them global, such as
 * ProgressBar and ClickScale. A widget that is included above but left out of the calls is not
 * registered by this function.
 */
#include "interface/widgets/register.h"

#include "engine/scene/registry.h"
#include "interface/widgets/button.h"
#include "interface/widgets/effects.h"
#include "interface/widgets/feature_behaviour.h"
#include "interface/widgets/fps_component.h"
#include "interface/widgets/gui_sound_manager.h"
#include "interface/widgets/localization_components.h"
#include "interface/widgets/material_value_exposers.h"
#include "interface/widgets/progress_bar.h"
#include "interface/widgets/selectable_sounds.h"
#include "interface/widgets/sizers.h"
#include "interface/widgets/slider_without_drag.h"
#include "interface/widgets/text_link.h"
#include "interface/widgets/toggle_group.h"
#include "interface/widgets/toggled_buttons.h"
#include "interface/widgets/toggled_tabs.h"
#include "interface/widgets/triggers.h"

namespace Korvane::Gui {

void RegisterWidgetTypes() {
    using Engine::RegisterTypes;
    RegisterTypes<Button, ToggleButton, ToggleGroupButton, ToggleGroup, ToggledTabs, SliderWithoutDrag, ProgressBar>();
    // LocalizationComponentBase has a pure virtual UpdateText and cannot be created, so the
    // concrete classes derived from it are listed instead, here and in the next call.
    RegisterTypes<LocalizationComponent, StyledTextLocalizationComponent, StyledUiTextLocalizationComponent>();
    RegisterTypes<StyledUiTextWithTagsLocalizationComponent, StyledTextWithTagsLocalizationComponent>();
    RegisterTypes<GuiSoundManager, DefaultSelectableSoundComponent, SelectableSoundComponent>();
    RegisterTypes<StyledUiTextLinkComponent, FeatureBehaviour, FpsComponent>();
    // The exposer is a template, and each value type it supports has a named class of its own, so
    // a new value type needs such a class and an entry here.
    RegisterTypes<MaterialFloatValueExposeComponent, MaterialIntValueExposeComponent>();
    RegisterTypes<MaterialVectorValueExposeComponent>();
    RegisterTypes<Vek::Gui::Triggers::SelectTrigger, Vek::Gui::Triggers::DeselectTrigger>();
    RegisterTypes<Common::PointerClickTrigger, Common::PointerDownTrigger, Common::PointerUpTrigger>();
    RegisterTypes<DPIResizer, SizeConstraint, RotateEffect, ClickScale>();
}

}  // namespace Korvane::Gui
