// Makes the audio types known to content.
#pragma once

namespace Engine {

void RegisterAudioTypes();

}  // namespace Engine
