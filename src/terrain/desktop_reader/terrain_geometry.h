// What a desktop terrain file holds once it is read: the block grid, the plant and grass instances, the placed models
// and the fog height map, with the game data (locators) beside it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/math/shapes.h"
#include "terrain/desktop_reader/terrain_block_grid.h"
#include "terrain/desktop_reader/texture_utils.h"
#include "terrain/desktop_reader/xz_arrays.h"

namespace Korvane::Lib {

/// A plant's pose, packed.
struct PackedInstancingTransform {
    Engine::Vec3 offset;  ///< World position, metres.
    std::uint32_t quat = 0;
    std::array<std::uint8_t, 3> index{};
    std::uint8_t scale = 0;

    Engine::Quat Quat() const;
    float Scale() const;
};

struct TerrainPlant {
    static constexpr std::uint16_t ACTOR_POS_NULL = 0xFFFF;
    static constexpr std::uint16_t INSTANCE_POS_NULL = 0xFFFF;
    static constexpr std::uint16_t INSTANCE_POS_PROXY = 0xFFFE;
    static constexpr std::uint8_t INSTANCE_LOD_NULL = 3;

    std::uint16_t nType = 0xFFFF;  ///< Index into the plant brands.
    PackedInstancingTransform staticData;
    std::uint16_t actorPos = ACTOR_POS_NULL;
    std::uint16_t instancePos = INSTANCE_POS_NULL;
    std::uint8_t instanceLOD = INSTANCE_LOD_NULL;
    bool isDeserialized = false;  ///< Some block lists it.

    /// Indices of the plants that callers have taken for their own use, shared by the whole program. It starts empty.
    static inline std::vector<std::uint32_t> s_acquiredPlants;
};

/// Up to `TerrainGeometry::TERRAIN_PLANTS_CHUNK_SIZE` plants. Only the filled slots are stored.
struct PlantsChunk {
    std::vector<TerrainPlant> pInstances;
    std::uint32_t numInstances = 0;
};

struct TerrainPlantsVector {
    std::vector<PlantsChunk> chunks;

    /// Plant `index` counted over all chunks' slots, or none where the chunk or the slot is not filled.
    TerrainPlant* GetByIndex(std::uint32_t index);
};

/// One grass blade's instance, in eight bytes.
struct TerrainGrassInstance {
    std::uint8_t posX = 0;
    std::uint8_t posZ = 0;
    std::uint8_t mudAndIndex = 0;
    std::uint8_t height = 0;
    std::uint8_t normalX = 0;
    std::uint8_t normalY = 0;
    std::uint8_t normalZ = 0;
    std::uint8_t scale = 0;

    Engine::Vec2 UV() const { return {posX / 255.0f, posZ / 255.0f}; }
    float HeightOffset() const { return height / 255.0f * 16.0f; }  ///< Metres.
    Engine::Vec3 Normal() const;
    float Scale() const;
};

struct TerrainSurfaceProperties {
    std::string strType;
    float fWheelTrack = 0.0f;
    bool isExtrudable = false;
    bool isGenerateDust = false;
    bool isGameAsphalt = false;
    std::string strDistributionBrush;
    bool isNoGrass = false;
    bool isThickGrass = false;
};

struct TerrainMaterialLayer {
    TerrainSurfaceProperties grass;
    TerrainSurfaceProperties dirt;
};

struct TerrainOverlay {
    std::string name;
    std::string mtl;
    float vClampV = 0.0f;
};

struct TerrainPlantsBrand {
    std::string strAlias;
};

struct TerrainModelsBrand {
    std::string strAlias;
    Engine::Bounds aabbLocal;
    Engine::Mat4 tmRootInv;  ///< Rows as the file stores them.
};

struct TerrainGrassBrand {
    std::string strAlias;
    std::vector<TerrainGrassInstance> vbInstances;
};

struct TerrainModelData {
    Engine::Mat4 tmWorld;     ///< Rows as the file stores them.
    std::uint32_t brand = 0;  ///< Index into the model brands, as read; not checked.
    // Run-time state, which the reader leaves at zero.
    bool doFirstActivate = false;
    bool isDynamicAllowActivate = false;
    bool isBroken = false;
    Engine::Vec2 xzMin;
    Engine::Vec2 xzMax;
    double fContactTimestep = 0.0;
    std::uint32_t nCacheIndex = 0;
    std::uint32_t nAllocCounter = 0;
    std::uint32_t nShowCounter = 0;
    std::uint32_t nActivateCounter = 0;
};

struct TerrainGrassChunk {
    std::uint16_t nBrand = 0;
    std::uint32_t nFirstInstance = 0;
    std::array<std::array<std::uint32_t, 4>, 4> numInstances{};
};

struct TerrainBlockWater {
    struct Vertex {
        float fHeight = 0.0f;
        std::uint8_t norm_x = 0;
        std::uint8_t norm_z = 0;
        std::uint8_t mud = 0;
        std::uint8_t alpha = 0;
    };
    struct SubBlock {
        std::uint8_t norm0_x = 0, norm0_z = 0, norm1_x = 0, norm1_z = 0, norm3_x = 0, norm3_z = 0, norm2_x = 0,
                     norm2_z = 0, mud0 = 0, mud1 = 0, mud3 = 0, mud2 = 0;
    };

    std::uint8_t nType = 0;
    Texture2D texMap;
    std::array<Vertex, 25> vertices{};  ///< 5 x 5, row by row.
    std::array<SubBlock, 16> subs{};
};

/// One 16 m block as the desktop file describes it.
struct TerrainBlock {
    struct Corners {
        float minXminZ = 0.0f;
        float maxXminZ = 0.0f;
        float maxXmaxZ = 0.0f;
        float minXmaxZ = 0.0f;
    };
    struct Subblock {
        std::uint8_t nLOD = 0;
        std::uint8_t nCombination = 0;
        bool isMud = false;
        bool isWater = false;
        std::uint8_t mudDirty = 0;
    };

    bool isForcedInteractive = false;
    bool isUserModified = false;
    std::uint8_t nMaterial = 0;
    std::uint8_t nCombination = 0;
    std::uint8_t nOverlay = 0;  ///< 255 for none.
    Engine::Vec4 tcOverlayData;
    std::optional<Texture2D> texBlock;
    std::optional<Texture2D> texOverlay;
    std::optional<Texture2D> texMudmap;
    std::vector<std::uint8_t> extrudeMap;  ///< 25 x 25 when the block has mud, else empty.
    Corners corners;                       ///< Heights of the four corners, metres.
    float minY = 0.0f;
    float maxY = 0.0f;
    TerrainBlocksXZArrayVal<Subblock> subBlocks;
    TerrainXZIntspan subPVS;
    std::vector<std::uint32_t> plantsInstances;  ///< Indices into the plant table.
    std::vector<TerrainGrassChunk> pGrassChunks;
    std::uint32_t numGrassChunks = 0;
    std::optional<TerrainBlockWater> water;
    float fSoundForest = 0.0f;
    float fSoundWater = 0.0f;
    Engine::Vec2 xzSoundWaterOffset;

    /// The corners in the order minXminZ, maxXminZ, maxXmaxZ, minXmaxZ.
    std::array<float, 4> cornerHeights() const {
        return {corners.minXminZ, corners.maxXminZ, corners.maxXmaxZ, corners.minXmaxZ};
    }
    void cornerHeights(const std::array<float, 4>& heights) {
        corners = {heights[0], heights[1], heights[2], heights[3]};
    }
    Engine::Vec4 v4() const { return {corners.minXminZ, corners.maxXminZ, corners.maxXmaxZ, corners.minXmaxZ}; }
};

/// A block's bytes as the file holds them, and the block once `blockDeserialize` has decoded them.
struct TerrainBlockResource {
    std::vector<std::uint8_t> buffer;
    std::uint32_t dwBufferSize = 0;
    std::unique_ptr<TerrainBlock> block;  ///< None until decoded.
    bool isUserModified = false;
};

struct TerrainLocator {
    enum class TYPE : std::uint32_t {
        UNDEFINED = 0,
        GARAGE = 1,
        FUEL_STATION = 2,
        LOG_STATION = 3,
        LUMBER_MILL = 4,
        WATCHPOINT = 5,
        RANDOM_TRUCK = 6,
        ATTACHED_LOG_KIOSK = 7,
        ATTACHED_LOG_SCAVENGE = 8,
        NUM_TYPES = 9,
    };

    TYPE type = TYPE::UNDEFINED;
    Engine::Vec2 xzOrg;  ///< World (x, z), metres.
    Engine::Vec2 xzDir;
    float fWidth = 0.0f;      ///< Metres.
    float fLength = 0.0f;     ///< Metres.
    Engine::Mat4 tmAttached;  ///< Only for the two attached-log types.
    std::string strId;
};

/// The type's name, or its number for one that the format does not know.
std::string ToString(TerrainLocator::TYPE type);

struct TerrainGamedata {
    std::uint32_t nDriveTruck = 0;
    std::vector<TerrainLocator> locators;
};

struct TerrainGeometry {
    static constexpr int BLOCK_SIZE = 16;  ///< Metres.
    static constexpr int NUM_SUPERBLOCKS = 2;
    static constexpr int NUM_SUBBLOCKS = 4;
    static constexpr int HEIGHTSMAP_SAMPLES = 8;
    static constexpr int OVERLAY_LIMITV = 16;
    static constexpr std::uint32_t TERRAIN_PLANTS_CHUNK_SIZE = 4096;

    using TerrainBlockGrid = Lib::TerrainBlockGrid;

    /// Of this the reader keeps only the bytes; the rest is for a caller that builds the super blocks.
    struct TerrainSuperblock {
        std::vector<std::uint8_t> buffer;
        std::uint32_t dwBufferSize = 0;
        std::vector<TerrainModelData> models;
        std::vector<TerrainLocator> locators;
        std::vector<Engine::Vec3> lights;
        std::array<std::shared_ptr<Texture2D>, 4> lightMaps;
        std::shared_ptr<std::vector<Engine::Vec3>> waterReflectionMesh;
    };

    std::uint32_t guid = 0;
    std::string mutator;
    std::vector<TerrainMaterialLayer> mtls;
    std::vector<TerrainOverlay> overlays;
    std::vector<std::pair<std::string, std::string>> waters;
    TerrainPlantsVector plants;
    std::vector<TerrainModelData> models;
    std::vector<TerrainPlantsBrand> plantBrands;
    std::vector<TerrainModelsBrand> modelBrands;
    std::vector<TerrainGrassBrand> grassBrands;
    TerrainBlocksXZArray<TerrainBlockResource> blocks;
    ArrayXZ<TerrainSuperblock> superBlocks;
    ArrayXZVal<std::uint32_t> mapGeometry;  ///< (blocks x 7 + 1) samples a side.
    std::optional<Texture2D> texFogHeight;
};

}  // namespace Korvane::Lib
