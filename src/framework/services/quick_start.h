// Starting in a scene other than the first one.
#pragma once

namespace Vek::Services {

/// Does what the start-up scene and the main menu would have done by the time a level wakes: the services are up,
/// the texts are read, and the device and progress stores are loaded. Call it after `RegisterFrameworkTypes` and
/// before `Loop::Start`. It runs one frame, and waits for the sign-in and the cloud.
void BringServicesUp();

}  // namespace Vek::Services
