/*
 * Sends an event's name and properties through whichever analytics service the manager holds at
 * that moment.
 */
#include "framework/services/analytics/analytics_service.h"

#include "framework/services/services_manager.h"

namespace Vek::Services {

void AnalyticsEventWrapper::LogEvent() {
    ServicesManager::Instance()->Analytics().LogEvent(name, properties);
}

}  // namespace Vek::Services
