// Reports events, and the user properties that stay attached to all later events.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "framework/services/service.h"

namespace Vek::Services {

/// `std::monostate` is a missing value.
using EventValue = std::variant<std::monostate, int, float, std::string, bool, std::int64_t, double>;
using EventProperties = std::map<std::string, EventValue, std::less<>>;

using PropertyNumber = std::variant<int, float>;
using PropertyItem = std::variant<std::string, bool, int, float>;
using PropertyValue = std::variant<std::string, bool, int, float, std::vector<std::string>, std::vector<bool>,
                                   std::vector<int>, std::vector<float>>;

class IAnalyticsService : public IService {
public:
    virtual bool Enable() const = 0;
    virtual void SetEnable(bool enable) = 0;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const EventProperties& properties) = 0;
    /// An event for one outside service; each keeps those whose names are its own.
    virtual void LogSpecificEvent(const std::string& name, const EventProperties& properties) = 0;

    virtual void SetProperty(const std::string& name, const PropertyValue& value) = 0;
    /// Adds to a number.
    virtual void AddProperty(const std::string& name, const PropertyNumber& value) = 0;
    /// Appends to a list.
    virtual void AppendProperty(const std::string& name, const PropertyItem& value) = 0;
    virtual void RemoveProperty(const std::string& name) = 0;
    virtual void ClearAllProperties() = 0;
};

/// The base of the game's events. One may be kept, and sent later or again.
class AnalyticsEventWrapper {
public:
    explicit AnalyticsEventWrapper(std::string name) : name(std::move(name)) {}
    virtual ~AnalyticsEventWrapper() = default;

    EventProperties& Properties() { return properties; }
    const EventProperties& Properties() const { return properties; }
    /// Sends it through the registry's analytics service.
    virtual void LogEvent();

protected:
    std::string name;
    EventProperties properties;
};

}  // namespace Vek::Services
