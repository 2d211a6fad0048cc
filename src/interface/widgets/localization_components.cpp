/*
 * Writes the localised text once on the first frame, then again whenever the id is set or the
 * language changes; subclasses decide in UpdateText how it is shown.
 */
#include "interface/widgets/localization_components.h"

#include "framework/services/services_manager.h"

using Vek::Services::ServicesManager;

void LocalizationComponentBase::Describe(Engine::Type<LocalizationComponentBase>& type) {
    type.Field("textId", &LocalizationComponentBase::textId).Method("SetTextId", &LocalizationComponentBase::SetTextId);
}

void LocalizationComponentBase::SetTextId(Vek::TextId id) {
    textId = std::move(id);
    UpdateText();
}

void LocalizationComponentBase::OnFirstFrame() {
    UpdateText();
    ServicesManager::Instance()->Localization().OnChanged().Add(this, &LocalizationComponentBase::UpdateText);
}

void LocalizationComponentBase::OnDestroy() {
    // The manager may already be gone at this point. While it exists, the handler must be removed,
    // or a later language change would call a destroyed component.
    if (const auto& services = ServicesManager::Instance()) {
        services->Localization().OnChanged().RemoveOwnedBy(this);
    }
}

std::string LocalizationComponentBase::LocalizedText() const {
    return Vek::Services::Localize(textId);
}
