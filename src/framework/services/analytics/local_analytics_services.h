// Analytics services that tell nobody outside.
#pragma once

#include "framework/services/analytics/analytics_service.h"

namespace Vek::Services {

// Discards events and user properties and remembers just the enabled flag, which changes nothing
// but the answer of Enable.
class EmptyAnalyticsService final : public Service<IAnalyticsService> {
public:
    bool Enable() const override { return enable; }
    void SetEnable(bool value) override { enable = value; }
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const EventProperties&) override {}
    void LogSpecificEvent(const std::string&, const EventProperties&) override {}
    void SetProperty(const std::string&, const PropertyValue&) override {}
    void AddProperty(const std::string&, const PropertyNumber&) override {}
    void AppendProperty(const std::string&, const PropertyItem&) override {}
    void RemoveProperty(const std::string&) override {}
    void ClearAllProperties() override {}

private:
    // Starts off, unlike in DebugAnalyticsService, so Enable is false until SetEnable(true).
    bool enable = false;
};

/// Writes each event to the log, with the user properties as they then are.
class DebugAnalyticsService final : public Service<IAnalyticsService> {
public:
    bool Enable() const override { return enable; }
    void SetEnable(bool value) override { enable = value; }
    void LogEvent(const std::string& name) override;
    // Logs the event's own properties and the user properties as two blocks; the overload without
    // properties logs the user ones alone.
    void LogEvent(const std::string& name, const EventProperties& eventProperties) override;
    void LogSpecificEvent(const std::string& name, const EventProperties& eventProperties) override;
    // Replaces the old value whatever its type was. A later AddProperty or AppendProperty builds
    // on the new value only if the type matches.
    void SetProperty(const std::string& name, const PropertyValue& value) override { properties[name] = value; }
    void AddProperty(const std::string& name, const PropertyNumber& value) override;
    void AppendProperty(const std::string& name, const PropertyItem& value) override;
    void RemoveProperty(const std::string& name) override { properties.erase(name); }
    void ClearAllProperties() override { properties.clear(); }

private:
    // Shared by the two calls that bring event properties; `kind` is the label that tells them
    // apart in the log.
    void Write(std::string_view kind, const std::string& name, const EventProperties& eventProperties) const;
    /// The stored value, which starts afresh if there is none of that type.
    template <class T>
    T& Stored(const std::string& name);

    // Sorted by name, which is also the order of the lines in the log.
    std::map<std::string, PropertyValue> properties;
    // Gates the log output alone: property changes are kept while it is false and show up in later
    // events.
    bool enable = true;
};

}  // namespace Vek::Services
