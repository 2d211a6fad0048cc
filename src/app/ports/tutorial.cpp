#include "progress/analytics/analytics_events.h"
#include "tutorial/ports.h"

namespace Korvane::Tutorial::Ports {

void SendTutorialStep(int step) {
    Analytics::TutorialEvent event;
    event.SetStep(step);
    event.LogEvent();
}

void SendTutorialCompletion(bool isSuccess) {
    Analytics::AppsFlyer::TutorialCompletion(isSuccess).LogEvent();
}

}  // namespace Korvane::Tutorial::Ports
