// The first half of the mud's deformation: on a worker thread, it turns rut points and the wheels' mud samples into
// triangles for each block. `MudSystem` waits for them and draws them.
#pragma once

#include "engine/core/time.h"
#include "terrain/blocks/active_blocks_system.h"
#include "terrain/mud/block_lists.h"
#include "terrain/mud/mud_shapes.h"

namespace Korvane::GameTerrain {

struct MudComputeSystemParameters {
    WorldGrid worldGrid;
};

/// It runs only while there is a wheel. A wheel's shapes go to the block of its centre alone.
class MudComputeSystem final : public Engine::System {
public:
    using System::System;

    const MudComputeSystemParameters& Parameters() const { return parameters; }
    void SetParameters(const MudComputeSystemParameters& value) { parameters = value; }

    /// Queues a world point at which a wheel has cut a rut.
    void AddBaseMapExtrudePosition(const Vec3& position) { baseMapExtrudesPositions.push_back(position); }
    void ClearBaseMapExtrudePositions() { baseMapExtrudesPositions.clear(); }

    /// After an update, wait for this before reading anything below.
    Engine::JobGroup& Dependency() { return dependency; }
    /// The system does not run in a frame without wheels, and then the lists below are those of an earlier frame.
    bool HasUpdatedThisFrame() const { return updatedFrame == Engine::Time::FrameCount(); }

    const std::vector<Vec3>& BaseMapExtrudePositions() const { return baseMapExtrudesPositions; }
    const BlockLists<Engine::Entity>& BlocksWheels() const { return blocksWheels; }
    const BlockLists<Vec3>& BaseMapBlocksExtrudesVertices() const { return baseMapBlocksExtrudesVertices; }
    const BlockLists<Vec3>& MudMapBlocksExtrudesVertices() const { return mudMapBlocksExtrudesVertices; }
    const BlockLists<PushVertex>& MudMapBlocksPushVertices() const { return mudMapBlocksPushVertices; }
    const BlockLists<OffsetVertex>& MudMapBlocksOffsetVertices() const { return mudMapBlocksOffsetVertices; }
    const BlockLists<Vec3>& MudMapBlocksTracksVertices() const { return mudMapBlocksTracksVertices; }

private:
    using WheelQuery = Engine::Query<const DynamicBody::WheelSize, const DynamicBody::WheelPhysics,
                                     const DynamicBody::WheelState, const MudData>;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { dependency.Wait(); }

    void CalculateBlocksWheelsJob();
    void ProcessBaseMapExtrudesPositionsJob();
    void CalcBaseMapExtrudesVerticesJob();
    void CalcMudMapBlocksExtrudesVerticesJob();
    void CalcMudMapBlocksPushVerticesJob();
    void CalcMudMapBlocksOffsetVerticesJob();
    void CalcMudMapBlocksTracksVerticesJob();
    /// Adds a shape of each wheel to the block that holds its centre.
    template <class Vertex>
    void CalcMudMapVerticesJob(void (*addShape)(const MudShapes::Wheel&, std::vector<Vertex>&),
                               BlockLists<Vertex>& vertices) const;

    MudComputeSystemParameters parameters;
    ActiveBlocksSystem* activeBlocksSystem = nullptr;
    WheelQuery query = MakeQuery<const DynamicBody::WheelSize, const DynamicBody::WheelPhysics,
                                 const DynamicBody::WheelState, const MudData>();
    BlockLists<Engine::Entity> blocksWheels;
    std::vector<Vec3> baseMapExtrudesPositions;
    BlockLists<Vec3> baseMapBlocksExtrudesVertices;
    BlockLists<Vec3> mudMapBlocksExtrudesVertices;
    BlockLists<PushVertex> mudMapBlocksPushVertices;
    BlockLists<OffsetVertex> mudMapBlocksOffsetVertices;
    BlockLists<Vec3> mudMapBlocksTracksVertices;
    Engine::JobGroup dependency;
    int updatedFrame = -1;
};

}  // namespace Korvane::GameTerrain
