/*
 * Writes events to the log together with the user properties gathered so far. The event calls that
 * bring properties end in Write, while adding and appending go through Stored, which finds or
 * resets the entry in the map.
 */
#include "framework/services/analytics/local_analytics_services.h"

#include "engine/core/log.h"
#include "framework/services/analytics/value_forms.h"

namespace Vek::Services {
namespace {

// One line per entry: a level of 3 gives a tab, "level: 3" and a line break. An empty map gives an
// empty text.
template <class Map>
std::string Lines(const Map& map) {
    std::string lines;
    for (const auto& [key, value] : map) {
        lines += fmt::format("\t{}: {}\n", key, TextOf(value));
    }
    return lines;
}

}  // namespace

void DebugAnalyticsService::LogEvent(const std::string& name) {
    if (enable) {
        Engine::Log::Info("<b>Event: {}\nProperties:</b> \n{}", name, Lines(properties));
    }
}

void DebugAnalyticsService::LogEvent(const std::string& name, const EventProperties& eventProperties) {
    Write("Event", name, eventProperties);
}

void DebugAnalyticsService::LogSpecificEvent(const std::string& name, const EventProperties& eventProperties) {
    Write("Specific Event", name, eventProperties);
}

void DebugAnalyticsService::Write(std::string_view kind, const std::string& name,
                                  const EventProperties& eventProperties) const {
    // Checked first, so that no text is built while logging is off.
    if (enable) {
        Engine::Log::Info("<b>{}: {}\nEvent Properties:</b> \n{}\n<b>Properties:</b> \n{}", kind, name,
                          Lines(eventProperties), Lines(properties));
    }
}

// Adding 2 to a stored 5 of the same type gives 7; over a value of another type the old one is
// dropped and the sum starts at 0, giving 2.
template <class T>
T& DebugAnalyticsService::Stored(const std::string& name) {
    PropertyValue& stored = properties[name];
    return std::holds_alternative<T>(stored) ? std::get<T>(stored) : stored.emplace<T>();
}

void DebugAnalyticsService::AddProperty(const std::string& name, const PropertyNumber& value) {
    std::visit([&]<class T>(T amount) { Stored<T>(name) += amount; }, value);
}

// The item's type picks the list type, so an item that does not fit the stored list replaces it
// with a list of that one item.
void DebugAnalyticsService::AppendProperty(const std::string& name, const PropertyItem& value) {
    std::visit([&]<class T>(const T& item) { Stored<std::vector<T>>(name).push_back(item); }, value);
}

}  // namespace Vek::Services
