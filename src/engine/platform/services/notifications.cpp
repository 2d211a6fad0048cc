#include "engine/platform/services/notifications.h"

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/platform/internal/stored_file.h"
#include "engine/platform/platform.h"
#include "engine/scene/loop.h"

namespace Engine {

using TimePoint = std::chrono::system_clock::time_point;

/// Whole seconds since 1970.
template <>
struct Codec<TimePoint> {
    static void Read(const Json& json, TimePoint& time, Reader&) {
        if (json.AsInteger() < 0 || json.AsInteger() > std::chrono::system_clock::to_time_t(TimePoint::max())) {
            throw DataError("{} is not a time", json.AsInteger());
        }
        time = std::chrono::system_clock::from_time_t(json.AsInteger());
    }
    static Json Write(TimePoint time) { return std::max<time_t>(std::chrono::system_clock::to_time_t(time), 0); }
};

}  // namespace Engine

namespace Engine::Notifications {
namespace {

struct Schedule {
    static void Describe(Type<Schedule>& type) {
        type.Field("channels", &Schedule::channels)
            .Field("scheduled", &Schedule::scheduled)
            .Field("displayed", &Schedule::displayed);
    }

    std::vector<Channel> channels;
    std::vector<Entry> scheduled;
    std::vector<Entry> displayed;
};

size_t Remove(std::vector<Entry>& entries, int id) {
    return std::erase_if(entries, [&](const Entry& entry) { return entry.id == id; });
}

struct Center : Referent {
    Center() {
        isFileSafeToReplace = Platform::TryOrWarn([this] { schedule = Platform::ReadStored<Schedule>(file); });
        Loop::At(Phase::Input).Add(this, &Center::DeliverDue);
    }

    void Save() {
        if (isFileSafeToReplace) {
            Platform::TryOrWarn([this] { Platform::WriteStored(file, schedule); });
        }
    }

    void DeliverDue() {
        std::vector<Entry> due;
        for (const Entry& entry : schedule.scheduled) {
            if (entry.record.fireTime <= Time::Calendar()) {
                due.push_back(entry);
            }
        }
        for (const Entry& entry : due) {
            if (Remove(schedule.scheduled, entry.id) > 0) {  // The handler of an earlier one may have cancelled it.
                Remove(schedule.displayed, entry.id);
                schedule.displayed.push_back(entry);
                Save();
                onReceived.Raise(entry);
            }
        }
    }

    const std::filesystem::path file = Platform::DataFolder() / "notifications.json";
    Schedule schedule;
    bool isFileSafeToReplace = false;
    Event<const Entry&> onReceived;
};

/// Applies `change`, which says whether it changed anything, and stores the result.
void Change(const std::function<bool(Schedule&)>& change) {
    Center& center = PerRun<Center>();
    if (!Platform::FaultOf(Platform::Service::Notifications).fails && change(center.schedule)) {
        center.Save();
    }
}

}  // namespace

void Channel::Describe(Type<Channel>& type) {
    type.Field("id", &Channel::id)
        .Field("name", &Channel::name)
        .Field("description", &Channel::description)
        .Field("importance", &Channel::importance);
}

void Record::Describe(Type<Record>& type) {
    type.Field("title", &Record::title)
        .Field("text", &Record::text)
        .Field("smallIcon", &Record::smallIcon)
        .Field("largeIcon", &Record::largeIcon)
        .Field("fireTime", &Record::fireTime)
        .Field("number", &Record::number)
        .Field("shouldAutoCancel", &Record::shouldAutoCancel);
}

void Entry::Describe(Type<Entry>& type) {
    type.Field("id", &Entry::id).Field("channelId", &Entry::channelId).Field("record", &Entry::record);
}

void RegisterChannel(Channel channel) {
    Change([&](Schedule& schedule) {
        std::erase_if(schedule.channels, [&](const Channel& older) { return older.id == channel.id; });
        schedule.channels.push_back(std::move(channel));
        return true;
    });
}

int Send(const Record& record, const std::string& channelId) {
    const auto isTaken = [](int id) {
        return std::ranges::count(Scheduled(), id, &Entry::id) + std::ranges::count(Displayed(), id, &Entry::id) > 0;
    };
    int id = 1000;  // Clear of the small numbers that callers choose.
    while (isTaken(id)) {
        ++id;
    }
    SendWithId(record, channelId, id);
    return id;
}

void SendWithId(const Record& record, const std::string& channelId, int id) {
    Change([&](Schedule& schedule) {
        if (std::ranges::count(schedule.channels, channelId, &Channel::id) == 0) {
            Log::Warning("the notification \"{}\" names the unknown channel \"{}\"", record.title, channelId);
            return false;
        }
        Remove(schedule.scheduled, id);
        schedule.scheduled.push_back({id, channelId, record});
        return true;
    });
}

void CancelScheduled(int id) {
    Change([&](Schedule& schedule) { return Remove(schedule.scheduled, id) > 0; });
}

void CancelDisplayed(int id) {
    Change([&](Schedule& schedule) { return Remove(schedule.displayed, id) > 0; });
}

void CancelAllScheduled() {
    Change([](Schedule& schedule) { return !std::exchange(schedule.scheduled, {}).empty(); });
}

void CancelAllDisplayed() {
    Change([](Schedule& schedule) { return !std::exchange(schedule.displayed, {}).empty(); });
}

Event<const Entry&>& OnReceived() {
    return PerRun<Center>().onReceived;
}

const std::vector<Channel>& Channels() {
    return PerRun<Center>().schedule.channels;
}

const std::vector<Entry>& Scheduled() {
    return PerRun<Center>().schedule.scheduled;
}

const std::vector<Entry>& Displayed() {
    return PerRun<Center>().schedule.displayed;
}

}  // namespace Engine::Notifications
