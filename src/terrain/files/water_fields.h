// The water record at the end of each block in a level's file. The readers throw `DataError`.
#pragma once

#include "terrain/files/fields.h"

namespace Korvane::GameTerrain::Serialization {

/// A dry block has null, which is a single byte in the file.
std::shared_ptr<WaterBlock> ReadWaterBlock(BinaryReader& reader);
void WriteWaterBlock(BinaryWriter& writer, const WaterBlock* water);

static_assert(sizeof(WaterBlockMaterial) == 6 * sizeof(Color32) + 4 * sizeof(float));
inline constexpr auto& ReadWaterBlockMaterial = ReadPlain<WaterBlockMaterial>;
inline constexpr auto& WriteWaterBlockMaterial = WritePlain<WaterBlockMaterial>;

WaterFarBlock ReadWaterBlockFar(BinaryReader& reader);
void WriteWaterBlockFar(BinaryWriter& writer, const WaterFarBlock& far);

WaterNearBlock ReadWaterBlockNear(BinaryReader& reader);
void WriteWaterBlockNear(BinaryWriter& writer, const WaterNearBlock& near);

WaterSubBlock ReadWaterSubBlock(BinaryReader& reader);
void WriteWaterSubBlock(BinaryWriter& writer, const WaterSubBlock& subBlock);

}  // namespace Korvane::GameTerrain::Serialization
