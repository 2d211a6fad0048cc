// The screen that opens by itself when the progress on this device and in the cloud disagree: it sums up each
// version and hands the player's choice back to the progress store.
#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/services/save/save_service.h"
#include "interface/widgets/button.h"

namespace Korvane::Gui {

class CloudConflictMenuHandler final : public Engine::Component {
public:
    using SaveVersion = Vek::Services::SaveVersion;

    static void Describe(Engine::Type<CloudConflictMenuHandler>& type);

    void OnMenuShowed();
    void OnLeftSaveSelected();
    void OnRightSaveSelected();
    /// Without a chosen side it does nothing.
    void OnConfirmButton();
    void OnConflict(const SaveVersion& left, const SaveVersion& right);
    /// The achievements, maps and challenges that a version has completed, one per line.
    static void UpdateSaveText(const Vek::Services::ISaveKeys& version, Engine::Ui::Text* text);

    void OnWake() override;
    void OnDestroy() override;

private:
    void Select(const SaveVersion& version, bool isLeft);
    void SetConfirmUsable(bool usable);

    Engine::Ref<Button> confirmButton;
    Engine::Ref<Engine::Ui::Image> leftSelected;
    Engine::Ref<Engine::Ui::Image> rightSelected;
    Engine::Ref<Engine::Ui::Text> leftText;
    Engine::Ref<Engine::Ui::Text> rightText;
    SaveVersion leftSave;
    SaveVersion rightSave;
    SaveVersion selectedSave;
};

}  // namespace Korvane::Gui
