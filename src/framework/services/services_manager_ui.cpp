// What the registry keeps up to date in the UI toolkit.

#include "engine/ui/events/standard_input_module.h"
#include "engine/ui/text/font.h"
#include "framework/ports.h"
#include "framework/services/services_manager.h"
#include "framework/tools/assets/asset_receivers.h"

namespace Vek::Services {
namespace {

using namespace Engine;

/// None for a language that the usual fonts can write.
std::shared_ptr<Ui::Font> FallbackFontOf(DeviceLanguage language) {
    switch (language) {
        case DeviceLanguage::Chinese:
        case DeviceLanguage::ChineseSimplified:
        case DeviceLanguage::ChineseTraditional:
            return Tools::LoadIfPresent<Ui::Font>("Sdf/Zh");
        case DeviceLanguage::Japanese:
            return Tools::LoadIfPresent<Ui::Font>("Sdf/Ja");
        case DeviceLanguage::Korean:
            return Tools::LoadIfPresent<Ui::Font>("Sdf/Ko");
        default:
            return nullptr;
    }
}

// Without a binding the name keeps the value it had, so each of the four inputs is redirected on
// its own and a missing one does not disturb the others.
void FollowHotkey(std::string& inputName, std::string_view gameName) {
    if (const std::optional<InputBinding> binding = Ports::FindHotkeyBinding(gameName)) {
        inputName = binding->InternalName();
    }
}

}  // namespace

void ServicesManager::UpdateFallbackFont() {
    // The list is emptied first because a language that yields no font sets nothing below, and
    // would otherwise keep the font of the previous language.
    Ui::SetFallbackFonts({});
    if (const std::shared_ptr<Ui::Font> font = FallbackFontOf(localization->Language())) {
        Ui::SetFallbackFonts({font});
    }
    // Comes last, when the list has let go of the previous language's font.
    Assets::UnloadUnused();
}

void ServicesManager::PointUiNavigationAtPad() {
    const Ui::EventSystem* events = Ui::EventSystem::Current();
    // Both a missing event system and an input module of another kind give null here, and then no
    // name is touched.
    auto* module = events ? dynamic_cast<Ui::StandardInputModule*>(events->CurrentInputModule()) : nullptr;
    if (module && input->IsConnected()) {
        FollowHotkey(module->submitButton, "ES_Submit");
        FollowHotkey(module->cancelButton, "ES_Cancel");
        FollowHotkey(module->horizontalAxis, "ES_Horizontal");
        FollowHotkey(module->verticalAxis, "ES_Vertical");
    }
}

}  // namespace Vek::Services
