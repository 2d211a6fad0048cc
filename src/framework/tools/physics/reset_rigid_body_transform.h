// A snapshot of where bodies stand relative to their parents, to put a jointed thing back together.
#pragma once

#include "engine/physics/rigid_body.h"
#include "engine/scene/prelude.h"

namespace Korvane::Tools::Physics {

/// Copies share their records.
class ResetRigidBodyTransform {
public:
    struct ResetData {
        explicit ResetData(Engine::RigidBody& body);
        ResetData(Engine::RigidBody& body, const Engine::Vec3& startPosition, const Engine::Quat& startRotation);

        /// Keeps the present pose as the last one. Both resets skip a body that is gone.
        void ResetToStart();
        void ResetToLast() const;

        Engine::Ref<Engine::RigidBody> Body;
        Engine::Vec3 StartPosition;
        Engine::Quat StartRotation;
        Engine::Vec3 LastPosition;
        Engine::Quat LastRotation;
    };

    ResetRigidBodyTransform() = default;
    explicit ResetRigidBodyTransform(std::span<Engine::RigidBody* const> bodies);
    /// The active bodies on and below the root's object, parents first.
    ResetRigidBodyTransform(Engine::RigidBody& rootBody, bool includeRoot);

    static ResetRigidBodyTransform Empty() { return {}; }

    int Length() const { return static_cast<int>(resetDatas->size()); }
    ResetData& operator[](int index) const { return resetDatas->at(index); }
    auto begin() const { return resetDatas->begin(); }
    auto end() const { return resetDatas->end(); }

    void ResetToStart() const;
    void ResetToLast() const;

private:
    std::shared_ptr<std::vector<ResetData>> resetDatas = std::make_shared<std::vector<ResetData>>();
};

}  // namespace Korvane::Tools::Physics
