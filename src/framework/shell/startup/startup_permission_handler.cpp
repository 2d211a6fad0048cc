/*
 * Takes the player through the listed permissions one at a time, and moves the sequence on once
 * none is missing. Process picks the first missing entry and explains it, the button of that box
 * leads to Request, and OnAnswer chooses what follows. A refusal leads to another request or to
 * the settings, with quitting as the other choice. The steps pass their PermissionData on by
 * reference through Bind, so the permissions list must not change while a box or a request is
 * open.
 */
#include "framework/shell/startup/startup_permission_handler.h"

#include "engine/scene/loop.h"
#include "framework/ports.h"
#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"
#include "framework/tools/scene/events_sequence.h"

namespace Korvane {

using namespace Engine;

namespace {

std::string TextOf(std::string_view id) {
    // With no services manager there is nothing to look the text up in, so it is empty.
    return Vek::Services::ServicesManager::Instance() ? Vek::Services::Localize(id) : "";
}

}  // namespace

void StartupAndroidPermissionHandler::PermissionData::Describe(Type<PermissionData>& type) {
    type.Field("requestTextId", &PermissionData::requestTextId)
        .Field("deniedTextId", &PermissionData::deniedTextId)
        .Field("neverAskTextId", &PermissionData::neverAskTextId)
        .Field("permission", &PermissionData::permission);
}

void StartupAndroidPermissionHandler::Describe(Type<StartupAndroidPermissionHandler>& type) {
    type.Field("permissions", &StartupAndroidPermissionHandler::permissions)
        .Method("EventHandler", &StartupAndroidPermissionHandler::EventHandler);
}

const StartupAndroidPermissionHandler::PermissionData* StartupAndroidPermissionHandler::FirstMissing() const {
    // The list's order is the order of asking. An empty list has nothing missing, so the step
    // finishes at once.
    const auto missing = std::ranges::find_if_not(permissions, Permissions::IsGranted, &PermissionData::permission);
    return missing == permissions.end() ? nullptr : &*missing;
}

void StartupAndroidPermissionHandler::Process() {
    if (const PermissionData* missing = FirstMissing()) {
        ShowRequestMessage(*missing);
    } else {
        Finish();
    }
}

void StartupAndroidPermissionHandler::Finish() {
    Owner().Require<Vek::Tools::EventsSequence>().Next();
}

void StartupAndroidPermissionHandler::ShowRequestMessage(const PermissionData& data) {
    // The only button leads to the request, so the player cannot decline at this point.
    Vek::Ports::ShowMessageOk(TextOf(data.requestTextId), Bind(&StartupAndroidPermissionHandler::Request, data),
                              TextOf("other_request_permission_header"));
}

void StartupAndroidPermissionHandler::ShowDeniedMessage(const PermissionData& data) {
    ShowRefusal(data.deniedTextId, "other_permission_denied_again",
                Bind(&StartupAndroidPermissionHandler::Request, data));
}

void StartupAndroidPermissionHandler::ShowNeverAskMessage(const PermissionData& data) {
    ShowRefusal(data.neverAskTextId, "other_permission_never_ask_settings",
                Bind(&StartupAndroidPermissionHandler::OpenSettings, data));
}

void StartupAndroidPermissionHandler::ShowRefusal(std::string_view messageId, std::string_view retryId,
                                                  Handler<> retry) {
    // The first button runs the step that the caller chose, a new request or the settings; the
    // second quits the application.
    Vek::Ports::ShowMessage(TextOf(messageId), {TextOf(retryId), std::move(retry)},
                            {TextOf("other_permission_denied_quit"), [] { Application::Quit(); }},
                            TextOf("other_permission_denied_header"));
}

void StartupAndroidPermissionHandler::Request(const PermissionData& data) {
    Permissions::Request(data.permission,
                         {this, [this, &data](Permissions::Answer answer) { OnAnswer(data, answer); }});
}

void StartupAndroidPermissionHandler::OnAnswer(const PermissionData& data, Permissions::Answer answer) {
    // After ShouldAsk a new request can still succeed, so the next box offers one. After Denied
    // the box offers the settings instead.
    if (answer == Permissions::Answer::ShouldAsk) {
        AtLaterFrame(&StartupAndroidPermissionHandler::ShowDeniedMessage, data);
    } else if (answer == Permissions::Answer::Denied) {
        AtLaterFrame(&StartupAndroidPermissionHandler::ShowNeverAskMessage, data);
    } else if (const PermissionData* missing = FirstMissing()) {
        // The list is searched again from its start. With two entries missing at first, granting
        // the first one leads here to the second; granting that one too leads to Finish.
        AtLaterFrame(&StartupAndroidPermissionHandler::ShowRequestMessage, *missing);
    } else {
        Finish();
    }
}

void StartupAndroidPermissionHandler::OpenSettings(const PermissionData& data) {
    Permissions::OpenSettings();
    // Opening the settings brings no answer to a handler, so the grant is read again at a later
    // frame.
    AtLaterFrame(&StartupAndroidPermissionHandler::CheckAfterSettings, data);
}

void StartupAndroidPermissionHandler::CheckAfterSettings(const PermissionData& data) {
    if (Permissions::IsGranted(data.permission)) {
        // Starts over with the whole list, as the player may have changed other permissions in the
        // settings too.
        Process();
    } else {
        ShowNeverAskMessage(data);
    }
}

Handler<> StartupAndroidPermissionHandler::Bind(Step step, const PermissionData& data) {
    return {this, [this, step, &data] { (this->*step)(data); }};
}

void StartupAndroidPermissionHandler::AtLaterFrame(Step step, const PermissionData& data) {
    Vek::Tools::InvokeTools::Invoke(*this, Bind(step, data), smallestFloat);
}

}  // namespace Korvane
