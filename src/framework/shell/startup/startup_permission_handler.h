// The start-up step that asks for the runtime permissions. The player passes it by granting them all, or quits.
#pragma once

#include "engine/platform/services/permissions.h"
#include "engine/scene/prelude.h"
#include "framework/services/localization/text_id.h"

namespace Korvane {

/// It stands on the object of its `EventsSequence`.
class StartupAndroidPermissionHandler : public Engine::Component {
public:
    struct PermissionData {
        static void Describe(Engine::Type<PermissionData>& type);

        Vek::TextId requestTextId;
        Vek::TextId deniedTextId;
        Vek::TextId neverAskTextId;
        std::string permission;
    };

    static void Describe(Engine::Type<StartupAndroidPermissionHandler>& type);

    void EventHandler() { Process(); }

private:
    using Step = void (StartupAndroidPermissionHandler::*)(const PermissionData&);

    const PermissionData* FirstMissing() const;
    void Process();
    void Finish();

    void ShowRequestMessage(const PermissionData& data);
    void ShowDeniedMessage(const PermissionData& data);
    void ShowNeverAskMessage(const PermissionData& data);
    void ShowRefusal(std::string_view messageId, std::string_view retryId, Engine::Handler<> retry);
    void Request(const PermissionData& data);
    void OnAnswer(const PermissionData& data, Engine::Permissions::Answer answer);
    void OpenSettings(const PermissionData& data);
    void CheckAfterSettings(const PermissionData& data);

    /// `data` is an entry of `permissions`, so it lives as long as the handler can be called.
    Engine::Handler<> Bind(Step step, const PermissionData& data);
    /// Lets the box that was just answered finish before the next one is filled.
    void AtLaterFrame(Step step, const PermissionData& data);

    std::vector<PermissionData> permissions;
};

}  // namespace Korvane
