// Local notifications: a schedule in the data folder. One whose time has come is shown, which on the desktop means that
// it moves to `Displayed` and is reported to the running game.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/serial/type.h"

namespace Engine::Notifications {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct Channel {
    static void Describe(Type<Channel>& type);

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

struct Record {
    static void Describe(Type<Record>& type);

    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
    int number = 0;
    bool shouldAutoCancel = false;
};

struct Entry {
    static void Describe(Type<Entry>& type);

    int id = 0;
    std::string channelId;
    Record record;
};

/// Replaces a channel of the same id.
void RegisterChannel(Channel channel);
/// Returns the id that it was given. One on an unknown channel is dropped with a warning.
int Send(const Record& record, const std::string& channelId);
/// Replaces a scheduled notification of the same id.
void SendWithId(const Record& record, const std::string& channelId, int id);

void CancelScheduled(int id);
void CancelDisplayed(int id);
void CancelAllScheduled();
void CancelAllDisplayed();

Event<const Entry&>& OnReceived();

const std::vector<Channel>& Channels();
const std::vector<Entry>& Scheduled();
const std::vector<Entry>& Displayed();

}  // namespace Engine::Notifications
