// Makes bodies, colliders, joints and their assets known to content.
#pragma once

namespace Engine {

void RegisterPhysicsTypes();

}  // namespace Engine
