/*
 * Expands the packed fields of plant and grass instances through GeometryTools at each call, finds
 * plants by their flat index and names locator types.
 */
#include "terrain/desktop_reader/terrain_geometry.h"

#include "terrain/desktop_reader/geometry_tools.h"

namespace Korvane::Lib {

Engine::Quat PackedInstancingTransform::Quat() const {
    return GeometryTools::UnpackQuaternion(quat);
}

float PackedInstancingTransform::Scale() const {
    return GeometryTools::UnpackScale(scale);
}

Engine::Vec3 TerrainGrassInstance::Normal() const {
    return GeometryTools::UnpackNormal(normalX, normalY, normalZ);
}

float TerrainGrassInstance::Scale() const {
    return GeometryTools::UnpackScale(scale);
}

// Index 5000 gives chunk 1, slot 904. The slot is tested against the plants stored, as a chunk may
// hold fewer than 4096; its empty slots still use up indices.
TerrainPlant* TerrainPlantsVector::GetByIndex(std::uint32_t index) {
    const std::uint32_t chunk = index / TerrainGeometry::TERRAIN_PLANTS_CHUNK_SIZE;
    const std::uint32_t slot = index % TerrainGeometry::TERRAIN_PLANTS_CHUNK_SIZE;
    if (chunk >= chunks.size() || slot >= chunks[chunk].pInstances.size()) {
        return nullptr;
    }
    return &chunks[chunk].pInstances[slot];
}

std::string ToString(TerrainLocator::TYPE type) {
    static constexpr const char* names[] = {
        "UNDEFINED",  "GARAGE",       "FUEL_STATION",       "LOG_STATION",           "LUMBER_MILL",
        "WATCHPOINT", "RANDOM_TRUCK", "ATTACHED_LOG_KIOSK", "ATTACHED_LOG_SCAVENGE", "NUM_TYPES",
    };
    const auto number = static_cast<std::uint32_t>(type);
    // The type may be any number from a file: 9 gives "NUM_TYPES", while 12 is past the table and
    // gives "12".
    return number < std::size(names) ? names[number] : std::to_string(number);
}

}  // namespace Korvane::Lib
