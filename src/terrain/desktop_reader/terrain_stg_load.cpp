/*
 * Reads the terrain stream front to back, so every section, even one whose content is dropped,
 * must be consumed to the exact byte or all that follows is misread. loadSTG runs the steps in
 * file order, and later steps lean on earlier ones: plants are checked against the plant brands,
 * and the height map takes its size from the block grid. The blocks' raw buffers are decoded
 * afterwards, each with a reader of its own, against the material, overlay and plant tables that
 * loadSTG filled.
 */
#include "terrain/desktop_reader/terrain_stg_load.h"

#include <cmath>

#include "engine/core/log.h"
#include "terrain/desktop_reader/binary_reader_extensions.h"

namespace Korvane::Lib::TerrainSTGLoad {

using namespace BinaryReaderExtensions;
using Engine::BinaryReader;
using Engine::DataError;

namespace {

/// `a` x `b`, for element counts that the file gives. One that no memory could hold cannot be real data.
std::uint64_t Product(std::uint64_t a, std::uint64_t b) {
    // The product is formed in 64 bits, so 65536 x 65536 gives 4294967296, where 32 bits would
    // wrap to 0.
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw DataError("a grid of {} x {} elements", a, b);
    }
    return product;
}

/// Reads `count` elements into a list that grows only as they arrive.
template <class Read>
auto ReadList(std::uint64_t count, Read&& read) {
    // The count is not reserved, because it comes from the file: a false count of four billion
    // then fails at the first read past the data, not in one huge allocation.
    std::vector<decltype(read())> list;
    for (std::uint64_t index = 0; index < count; ++index) {
        list.push_back(read());
    }
    return list;
}

// For counts stored as signed 32-bit values. The sign is tested before widening, since -1 would
// otherwise turn into a count near 2^64.
std::uint64_t ReadCount(BinaryReader& reader) {
    const std::int32_t count = readInt32(reader);
    if (count < 0) {
        throw DataError("a count of {}", count);
    }
    return static_cast<std::uint64_t>(count);
}

// Sections of the file that this reader passes over.

void SkipGameDataEntry(BinaryReader& reader) {
    readKorvaneString(reader);
    readMatrix4x4(reader);
    // The file stores one less than the number of strings: a stored 3 means four. Widening before
    // the addition keeps 4294967295 from wrapping to 0.
    const std::uint64_t names = std::uint64_t{readUInt32(reader)} + 1;
    for (std::uint64_t index = 0; index < names; ++index) {
        readKorvaneString(reader);
    }
    skipBytes(reader, 2 * sizeof(float) + 1);
}

// One flag for the whole item decides how all its parts are laid out: lists of matrices, or single
// shapes that each carry a kind.
void SkipShapeItem(BinaryReader& reader) {
    readKorvaneString(reader);
    const bool isMatrices = readBoolean(reader);
    const std::uint32_t parts = readUInt32(reader);
    for (std::uint32_t part = 0; part < parts; ++part) {
        if (isMatrices) {
            // A part is a count and that many matrices of 64 bytes, so a count of 3 skips 192
            // bytes.
            skipBytes(reader, std::uint64_t{readUInt32(reader)} * 16 * sizeof(float));
            continue;
        }
        // Without matrices, a part starts with a float and a kind, and the kind alone tells how
        // many bytes follow: 8 for kind 1, 24 for kind 2.
        readSingle(reader);
        switch (readInt32(reader)) {
            case 1:
                skipBytes(reader, 2 * sizeof(float));
                break;
            case 2:
                skipBytes(reader, 6 * sizeof(float));
                break;
            case 3:
                // Kind 3 holds two runs, each with its own count. A count of 10 skips 88 + 120 =
                // 208 bytes; a count of 0 has nothing after it, not even the constant part of the
                // formula.
                for (int twice = 0; twice < 2; ++twice) {
                    const std::uint64_t g = readUInt32(reader);
                    if (g != 0) {
                        skipBytes(reader, (4 * g + 4) * 2 + 4 * g * 3);
                    }
                }
                break;
            default:
                break;
        }
    }
}

TerrainLocator ReadLocator(BinaryReader& reader) {
    TerrainLocator locator;
    // The number is kept unchecked, and ToString copes with values outside the enum.
    locator.type = static_cast<TerrainLocator::TYPE>(readUInt32(reader));
    locator.xzOrg = readVector2(reader);
    locator.xzDir = readVector2(reader);
    locator.fWidth = readSingle(reader);
    locator.fLength = readSingle(reader);
    locator.strId = readKorvaneString(reader);
    // The matrix is in the file only for these two types. Reading it for another type would eat 64
    // bytes of what comes next.
    if (locator.type == TerrainLocator::TYPE::ATTACHED_LOG_KIOSK ||
        locator.type == TerrainLocator::TYPE::ATTACHED_LOG_SCAVENGE) {
        locator.tmAttached = readMatrix4x4(reader);
    }
    return locator;
}

void LogLocators(const std::vector<TerrainLocator>& locators) {
    std::string text = "\n";
    for (const TerrainLocator& locator : locators) {
        // x goes first, so the angle is measured from the +z axis: direction (0, 1) gives 0
        // degrees and (1, 0) gives 90.
        const float angle = std::atan2(locator.xzDir.x, locator.xzDir.y) * Engine::radToDeg;
        text += fmt::format("type={0}, pos=({1}, {2}), dir=({3}, {4}), angle={5},strId={6}, width={7}, length={8}\n",
                            ToString(locator.type), locator.xzOrg.x, locator.xzOrg.y, locator.xzDir.x, locator.xzDir.y,
                            angle, locator.strId, locator.fWidth, locator.fLength);
    }
    Engine::Log::Info("{}\n", text);
}

// 2048 passes and 2050 fails with a remainder of 2. An extent of 0 passes too, while NaN or
// infinity fails because the remainder is NaN.
bool IsWholeBlocks(float extent) {
    return std::fmod(extent, static_cast<float>(TerrainGeometry::BLOCK_SIZE)) == 0.0f;
}

void ReadMaterialsAndOverlays(TerrainGeometry& stg, BinaryReader& reader) {
    stg.mutator = readKorvaneString(reader);
    Engine::Log::Info("mutator - {}", stg.mutator);
    // Only the two surface type names are in the file, grass before dirt; the other properties
    // keep their defaults. The length of this list later bounds each block's nMaterial.
    stg.mtls = ReadList(readUInt32(reader), [&] {
        TerrainMaterialLayer layer;
        layer.grass.strType = readKorvaneString(reader);
        layer.dirt.strType = readKorvaneString(reader);
        return layer;
    });
    stg.overlays = ReadList(readUInt32(reader), [&] { return TerrainOverlay{.name = readKorvaneString(reader)}; });
}

void ReadBrands(TerrainGeometry& stg, BinaryReader& reader) {
    stg.grassBrands = ReadList(readUInt32(reader), [&] {
        TerrainGrassBrand brand{.strAlias = readKorvaneString(reader)};
        // The file gives the size of the instances in bytes, not their number: 800 bytes are 100
        // instances.
        brand.vbInstances = ReadList(readUInt32(reader) / sizeof(TerrainGrassInstance),
                                     [&] { return readTerrainGrassInstance(reader); });
        return brand;
    });
    stg.plantBrands = ReadList(readUInt32(reader), [&] { return TerrainPlantsBrand{readKorvaneString(reader)}; });
}

// Needs the plant brands to be loaded already, since each plant's type is checked against them. On
// false, the chunks read so far stay in the table, including the plant that failed.
bool ReadPlants(TerrainGeometry& stg, BinaryReader& reader) {
    const std::uint32_t chunks = readUInt32(reader);
    for (std::uint32_t chunkIndex = 0; chunkIndex < chunks; ++chunkIndex) {
        const std::uint32_t count = readUInt32(reader);
        if (count == 0) {
            Engine::Log::Warning("numChunkInstances == 0");
            return false;
        }
        // GetByIndex relies on this limit: index 4096 already means chunk 1, so a further slot in
        // chunk 0 could never be reached. It also bounds the reserve below.
        if (count > TerrainGeometry::TERRAIN_PLANTS_CHUNK_SIZE) {
            Engine::Log::Error("Terrain| A plant chunk of {} instances, more than its {} slots", count,
                               TerrainGeometry::TERRAIN_PLANTS_CHUNK_SIZE);
            return false;
        }
        PlantsChunk& chunk = stg.plants.chunks.emplace_back();
        chunk.numInstances = count;
        chunk.pInstances.reserve(count);
        for (std::uint32_t index = 0; index < count; ++index) {
            TerrainPlant& plant = chunk.pInstances.emplace_back();
            plant.nType = readUInt16(reader);
            plant.staticData = readPackedInstancingTransform(reader);
            if (plant.nType >= stg.plantBrands.size()) {
                Engine::Log::Warning("Terrain| Incorrect plant type {}", plant.nType);
                return false;
            }
        }
    }
    return true;
}

/// The super blocks, then the blocks, each z by z and within a row x by x.
void ReadBlockGrids(TerrainGeometry& stg, BinaryReader& reader) {
    const std::uint32_t sizeX = readUInt32(reader);
    const std::uint32_t sizeZ = readUInt32(reader);
    // A super block covers 2 x 2 blocks, so 128 x 128 blocks have 64 x 64 super blocks.
    const std::uint32_t superX = sizeX / TerrainGeometry::NUM_SUPERBLOCKS;
    const std::uint32_t superZ = sizeZ / TerrainGeometry::NUM_SUPERBLOCKS;
    stg.superBlocks.setData(ReadList(Product(superX, superZ),
                                     [&] {
                                         TerrainGeometry::TerrainSuperblock superblock;
                                         superblock.buffer = readBlockResource(reader);
                                         // The cast loses nothing, because readBlockResource takes
                                         // the size from a 32-bit field.
                                         superblock.dwBufferSize = static_cast<std::uint32_t>(superblock.buffer.size());
                                         return superblock;
                                     }),
                            superX, superZ);
    // The bytes are only stored here. Each buffer has its own size prefix, so the reader can pass
    // a block without understanding it.
    stg.blocks.setData(ReadList(Product(sizeX, sizeZ),
                                [&] {
                                    TerrainBlockResource block;
                                    block.buffer = readBlockResource(reader);
                                    block.dwBufferSize = static_cast<std::uint32_t>(block.buffer.size());
                                    return block;
                                }),
                       sizeX, sizeZ);
}

/// (blocks x 7 + 1) height samples a side.
void ReadHeightMap(TerrainGeometry& stg, BinaryReader& reader) {
    const auto side = [](std::uint32_t blocks) {
        // Neighbouring blocks share their edge samples, so each block adds 7 and one closes the
        // row: 128 blocks give 897 samples.
        const std::uint64_t samples = std::uint64_t{blocks} * (TerrainGeometry::HEIGHTSMAP_SAMPLES - 1) + 1;
        if (samples > UINT32_MAX) {
            throw DataError("a height map of {} samples a side", samples);
        }
        return static_cast<std::uint32_t>(samples);
    };
    // The size comes from the grid's block counts, so ReadBlockGrids must have run. With an
    // unfilled grid the wrong number of samples would be read and the models after them misread.
    const std::uint32_t sizeX = side(stg.blocks.getSizeX());
    const std::uint32_t sizeZ = side(stg.blocks.getSizeZ());
    stg.mapGeometry.setData(ReadList(Product(sizeX, sizeZ), [&] { return readUInt32(reader); }), sizeX, sizeZ);
}

void SkipTrailingSections(BinaryReader& reader) {
    // Each record is 14 floats, 56 bytes, so three records skip 168.
    constexpr std::uint64_t itemSize = (3 + 3 + 4 + 4) * sizeof(float);
    skipBytes(reader, Product(readUInt32(reader), itemSize));
    const std::uint32_t items = readUInt32(reader);
    for (std::uint32_t item = 0; item < items; ++item) {
        readKorvaneString(reader);
        // Each named item has a count of 12-byte entries; the product is taken in 64 bits so that
        // a large count does not wrap.
        skipBytes(reader, std::uint64_t{readUInt32(reader)} * (8 + 4));
    }
}

Texture2D ReadFogHeight(BinaryReader& reader) {
    const std::uint32_t width = readUInt32(reader);
    const std::uint32_t height = readUInt32(reader);
    // Texture2D keeps its sides as int, so a larger value would not survive the casts below.
    // Alpha8 has one byte per texel, which makes width x height the byte count as well.
    if (width > INT32_MAX || height > INT32_MAX) {
        throw DataError("a fog height map of {} x {}", width, height);
    }
    Texture2D texture{
        .width = static_cast<int>(width), .height = static_cast<int>(height), .format = TextureFormat::Alpha8};
    texture.pixels = readBytes(reader, Product(width, height));
    return texture;
}

// The parts of a block.

Texture2D ReadClampedTexture(BinaryReader& reader) {
    Texture2D texture = textureDeserialize(reader);
    // The DDS decoder sets neither wrap nor filter, so they are set after it. Clamping stops
    // samples at one edge from blending in texels of the opposite edge.
    texture.wrap = TextureWrap::Clamp;
    texture.filter = TextureFilter::Bilinear;
    return texture;
}

/// The rut heights, then the mud map's texels of two bytes, alpha and red.
void ReadMud(TerrainBlock& block, BinaryReader& reader) {
    constexpr int side = 128;
    block.extrudeMap = readBytes(reader, 25 * 25);
    const std::vector<std::uint8_t> pairs = readBytes(reader, side * side * 2);
    // The map is widened from two bytes a texel to four: 32768 bytes read become 65536 stored.
    Texture2D map{.width = side, .height = side, .format = TextureFormat::ARGB32};
    map.pixels.reserve(size_t{side} * side * 4);
    for (size_t texel = 0; texel < pairs.size(); texel += 2) {
        // The pair (200, 40) becomes 200, 40, 128, 128: alpha and red from the file, green and
        // blue constant.
        map.pixels.insert(map.pixels.end(), {pairs[texel], pairs[texel + 1], 128, 128});
    }
    block.texMudmap = std::move(map);
}

TerrainBlockWater ReadWater(BinaryReader& reader) {
    TerrainBlockWater water;
    water.nType = readByte(reader);
    water.texMap = textureDeserialize(reader);
    for (TerrainBlockWater::Vertex& vertex : water.vertices) {
        vertex.fHeight = readSingle(reader);
        std::uint8_t bytes[4];
        reader.ReadBytes(bytes, 4);
        // The assignment replaces the whole vertex, so the height just read has to be passed in
        // again or it would be reset.
        vertex = {vertex.fHeight, bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    static_assert(sizeof(TerrainBlockWater::SubBlock) == 12);
    // All 16 records, 192 bytes, are copied straight into the structs, so the fields must stay in
    // the file's order, with corner 3 before corner 2. The assertion notices a changed size but
    // not a changed order.
    reader.ReadBytes(water.subs.data(), sizeof(water.subs));
    return water;
}

bool ReadBlockPlants(TerrainBlock& block, TerrainGeometry& stg, Engine::Int2 blockCoord, BinaryReader& reader) {
    const std::uint32_t count = readUInt32(reader);
    for (std::uint32_t listed = 0; listed < count; ++listed) {
        const std::uint32_t index = readUInt32(reader);
        // The block's list uses flat indices over all chunks, which GetByIndex resolves; one that
        // lands on an unfilled slot refuses the block.
        TerrainPlant* plant = stg.plants.GetByIndex(index);
        if (plant == nullptr) {
            Engine::Log::Error("Terrain| Block ({}, {}) lists plant {}, which is not in the plant table", blockCoord.x,
                               blockCoord.y, index);
            return false;
        }
        // The mark goes into the table shared by all blocks and is not taken back if this block is
        // refused later.
        plant->isDeserialized = true;
        block.plantsInstances.push_back(index);
    }
    // A second list, of six-byte records, follows and is dropped; it must still be passed to reach
    // the grass chunks.
    skipBytes(reader, Product(readUInt32(reader), 3 * sizeof(std::uint16_t)));
    return true;
}

void ReadGrassChunks(TerrainBlock& block, BinaryReader& reader) {
    block.numGrassChunks = readUInt32(reader);
    block.pGrassChunks = ReadList(block.numGrassChunks, [&] {
        TerrainGrassChunk chunk;
        chunk.nBrand = readUInt16(reader);
        chunk.nFirstInstance = readUInt32(reader);
        // A chunk takes 70 bytes in the file: 2 for the brand, 4 for the first instance and 64 for
        // the 4 x 4 counts. It is read field by field because the struct has padding after nBrand.
        for (auto& row : chunk.numInstances) {
            for (std::uint32_t& count : row) {
                count = readUInt32(reader);
            }
        }
        return chunk;
    });
}

/// Reports the failure of a check on a block's byte.
bool Refuse(const char* message, Engine::Int2 blockCoord, int value) {
    Engine::Log::Error("{}", message);
    Engine::Log::Info("block ({}, {}) gave {}", blockCoord.x, blockCoord.y, value);
    // The constant false lets a caller report and refuse in one return statement.
    return false;
}

}  // namespace

void deserializeSTGGameData(TerrainGamedata& gameData, TerrainGeometry& stg, BinaryReader& reader) {
    const std::uint64_t entries = ReadCount(reader);
    for (std::uint64_t entry = 0; entry < entries; ++entry) {
        SkipGameDataEntry(reader);
    }
    gameData.nDriveTruck = readUInt32(reader);
    gameData.locators = ReadList(readUInt32(reader), [&] { return ReadLocator(reader); });
    // Here the size comes before the corner, the reverse of the order in a block's own header. The
    // y of each vector holds z.
    stg.blocks.sizeXZ = readVector2(reader);
    stg.blocks.minXZ = readVector2(reader);
}

void deserializeSTGModels(TerrainGeometry& stg, BinaryReader& reader) {
    stg.modelBrands = ReadList(readUInt32(reader), [&] {
        TerrainModelsBrand brand{.strAlias = readKorvaneString(reader)};
        brand.aabbLocal = readBounds(reader);
        brand.tmRootInv = readMatrix4x4(reader);
        return brand;
    });
    // Brand and matrix are all that the file has for a model, in that order; the rest keeps its
    // defaults.
    stg.models = ReadList(readUInt32(reader), [&] {
        TerrainModelData model;
        model.brand = readUInt32(reader);
        model.tmWorld = readMatrix4x4(reader);
        return model;
    });
}

std::vector<std::uint8_t> readBlockResource(BinaryReader& reader) {
    return readBytes(reader, readUInt32(reader));
}

Texture2D textureDeserialize(BinaryReader& reader) {
    // The size is signed here, unlike in readBlockResource. All its bytes are taken from the
    // reader before decoding, so image data that the decoder ignores cannot shift the next read.
    const std::uint64_t size = ReadCount(reader);
    return TextureUtils::loadDDSTexture(readBytes(reader, size));
}

bool loadSTG(TerrainGeometry& stg, TerrainGamedata& gameData, BinaryReader& reader) {
    // The version is logged and not compared with anything. The read sits inside the log call, so
    // removing the line would shift every later read by four bytes.
    Engine::Log::Info("file version - {}", readUInt32(reader));
    stg.guid = readUInt32(reader);
    deserializeSTGGameData(gameData, stg, reader);
    LogLocators(gameData.locators);
    // Tested after the locators are logged, so a refused file still shows them. No table has been
    // filled yet at this point, apart from the game data.
    if (!IsWholeBlocks(stg.blocks.sizeXZ.x) || !IsWholeBlocks(stg.blocks.sizeXZ.y)) {
        Engine::Log::Error("Could not validate terrain header");
        return false;
    }
    ReadMaterialsAndOverlays(stg, reader);
    ReadBrands(stg, reader);
    const std::uint32_t shapeItems = readUInt32(reader);
    for (std::uint32_t item = 0; item < shapeItems; ++item) {
        SkipShapeItem(reader);
    }
    if (!ReadPlants(stg, reader)) {
        return false;
    }
    stg.waters = ReadList(readUInt32(reader), [&] {
        // The first string is read in a statement of its own because the order in which function
        // arguments are evaluated is unspecified; two reads in one call could swap the pair.
        std::string first = readKorvaneString(reader);
        return std::pair(std::move(first), readKorvaneString(reader));
    });
    ReadBlockGrids(stg, reader);
    ReadHeightMap(stg, reader);
    deserializeSTGModels(stg, reader);
    SkipTrailingSections(reader);
    stg.texFogHeight = ReadFogHeight(reader);
    return true;
}

bool blockDeserialize(TerrainBlockResource& blockResource, TerrainGeometry& stg, Engine::Int2 blockCoord) {
    Engine::ByteReader reader(blockResource.buffer);
    // The block is created before anything is decoded and replaces an earlier one. After a failure
    // a partly filled block stays behind, so rely on the result and not on the pointer being set.
    blockResource.block = std::make_unique<TerrainBlock>();
    TerrainBlock& block = *blockResource.block;

    block.nMaterial = readByte(reader);
    if (block.nMaterial >= stg.mtls.size()) {
        return Refuse("Terrain| Incorrect material", blockCoord, block.nMaterial);
    }
    block.subBlocks.minXZ = readVector2(reader);
    block.subBlocks.sizeXZ = readVector2(reader);
    // The braces matter: a braced list is evaluated left to right, which keeps the four reads in
    // corner order.
    block.cornerHeights({readSingle(reader), readSingle(reader), readSingle(reader), readSingle(reader)});
    block.minY = readSingle(reader);
    block.maxY = readSingle(reader);
    // The grid must have its 4 x 4 elements first, because the loop reads one record for each
    // element it finds.
    block.subBlocks.init(TerrainGeometry::NUM_SUBBLOCKS, TerrainGeometry::NUM_SUBBLOCKS);
    for (TerrainBlock::Subblock& subblock : block.subBlocks.getData()) {
        subblock = readTerrainSubblock(reader);
    }
    block.texBlock = ReadClampedTexture(reader);

    block.nOverlay = readByte(reader);
    // 255 is tested before the range, or a block without an overlay would be refused. In that case
    // neither the overlay vector nor its texture is in the data.
    if (block.nOverlay != 255) {
        if (block.nOverlay >= stg.overlays.size()) {
            return Refuse("Terrain| Incorrect overlay", blockCoord, block.nOverlay);
        }
        block.tcOverlayData = readVector4(reader);
        block.texOverlay = ReadClampedTexture(reader);
    }
    // A presence byte: zero means that no mud data follows, and the rut heights and mud map stay
    // empty. Water works the same way below.
    if (readByte(reader) != 0) {
        ReadMud(block, reader);
    }
    if (readByte(reader) != 0) {
        block.water = ReadWater(reader);
    }
    if (!ReadBlockPlants(block, stg, blockCoord, reader)) {
        return false;
    }
    ReadGrassChunks(block, reader);
    block.fSoundForest = readSingle(reader);
    block.fSoundWater = readSingle(reader);
    block.xzSoundWaterOffset = readVector2(reader);
    return true;
}

bool blockDeserialize(TerrainGeometry& stg, Engine::Int2 blockCoord) {
    try {
        // Negative coordinates end the test before the grid is accessed.
        if (blockCoord.x >= 0 && blockCoord.y >= 0 &&
            blockDeserialize(stg.blocks.get(blockCoord.x, blockCoord.y), stg, blockCoord)) {
            return true;
        }
    } catch (const std::exception& error) {
        Engine::Log::Info("block ({}, {}): {}", blockCoord.x, blockCoord.y, error.what());
    }
    // Bad coordinates, a refused block and a caught exception all arrive here, so a caller that
    // decodes many blocks gets false for one and can go on.
    Engine::Log::Error("Cant deserialize block");
    return false;
}

}  // namespace Korvane::Lib::TerrainSTGLoad
