// What all services have in common.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/event.h"

namespace Vek::Services {

enum class ServiceStatus : std::uint8_t { NotInitialized, Initialization, Initialized };

/// Act at once when `Status()` is `Initialized`; otherwise subscribe to `OnStatusChanged()` until that arrives.
class IService : public Engine::Referent {
public:
    IService() = default;
    IService(const IService&) = delete;
    IService& operator=(const IService&) = delete;

    virtual void Initialize() = 0;
    virtual ServiceStatus Status() const = 0;
    virtual Engine::Event<ServiceStatus>& OnStatusChanged() = 0;
};

/// Gives an implementation of `Interface` a status of its own. By default it is ready as soon as it is initialised.
template <class Interface = IService>
class Service : public Interface {
public:
    void Initialize() override { ReportStatus(ServiceStatus::Initialized); }
    ServiceStatus Status() const final { return status; }
    Engine::Event<ServiceStatus>& OnStatusChanged() final { return onStatusChanged; }

protected:
    void SetStatusQuietly(ServiceStatus value) { status = value; }
    void ReportStatus(ServiceStatus value) {
        status = value;
        onStatusChanged.Raise(value);
    }

private:
    ServiceStatus status = ServiceStatus::NotInitialized;
    Engine::Event<ServiceStatus> onStatusChanged;
};

/// An event that tells a late subscriber what it missed, inside `Add`. The handler may unsubscribe in that call.
template <class... Args>
class CatchUpEvent : Engine::Event<Args...> {
    using Plain = Engine::Event<Args...>;

public:
    using Handler = Engine::Handler<Args...>;

    /// `catchUp` calls the new handler if there is something to tell.
    explicit CatchUpEvent(std::function<void(const Handler&)> catchUp) : catchUp(std::move(catchUp)) {}

    void Add(const Handler& handler) {
        Plain::Add(handler);
        catchUp(handler);
    }
    template <class T, class Callable>
    void Add(T* owner, Callable callable) {
        Add(Handler(owner, std::move(callable)));
    }

    using Plain::Contains;
    using Plain::Count;
    using Plain::Raise;
    using Plain::Remove;
    using Plain::RemoveOwnedBy;

private:
    std::function<void(const Handler&)> catchUp;
};

}  // namespace Vek::Services
