/*
 * Bakes texture recipes to PNG and decodes them again, so the expected colours are those of the
 * stored eight-bit pixels. Tiling is judged by the change across the seam, the rest by single
 * pixels worked out by hand.
 */
#include "bake/texture/texture.h"

#include "bake/bake_test.h"

namespace Bake {
namespace {

class Textures : public BakeTest {
protected:
    Image Baked(std::string_view recipe) {
        EXPECT_EQ(BakeOne({"texture", BakeTexture}, recipe), "");
        return DecodePng(Output("test.png"));
    }
};

/// The summed change in red from one column to another, and from the row of that number to the other.
int StepBetween(const Image& image, int from, int to) {
    int sum = 0;
    for (int along = 0; along < image.width; ++along) {
        sum += std::abs(image.At(from, along).r - image.At(to, along).r);
        sum += std::abs(image.At(along, from).r - image.At(along, to).r);
    }
    return sum;
}

TEST_F(Textures, NoiseAndScatteredShapesTile) {
    for (const char* layer : {
             R"({"noise": {"cells": [3, 5], "octaves": 3, "warp": 0.5}})",
             R"({"noise": {"kind": "Cracks", "cells": 5}})",
             R"({"shape": {"radius": 0.1, "softness": 0.1, "scatter": {"count": 40}}})",
         }) {
        const Image image = Baked(fmt::format(R"({{"size": 128, "layers": [{}]}})", layer));
        // In a tiling image of 128, columns 127 and 0 are neighbours while 64 and 0 are half a
        // picture apart, so the seam's change must be under a fifth of the other.
        EXPECT_LT(StepBetween(image, 127, 0) * 5, StepBetween(image, 64, 0)) << layer;
    }
}

TEST_F(Textures, LayersBlendWithoutDarkeningClearEdges) {
    const char* recipe = R"({"size": 8, "background": "#00ff0000", "layers": [
        {"shape": {"points": [[0, 0], [0.5, 0], [0.5, 0.5], [0, 0.5]], "filled": true}, "color": "#ff0000", "opacity": 0.5},
        {"slope": [[0, 0], [0, 1]], "blend": "Replace", "channels": "b"}]})";
    const Image image = Baked(recipe);
    // Half-opaque red over clear green stays pure red, since a clear background lends no colour.
    // Blue comes from the slope at the pixel's centre: 0.5 / 8 of 255 is 16 in the first row, and
    // 7.5 / 8 is 239 in the last, where alpha stays 0.
    EXPECT_EQ(image.At(1, 0), (Color32{255, 0, 16, 128}));
    EXPECT_EQ(image.At(1, 7), (Color32{0, 255, 239, 0}));
}

TEST_F(Textures, ANormalLeansAwayFromTheRise) {
    const Image image = Baked(R"({"size": 8, "normalMap": 1, "layers": [{"slope": [[0, 0], [1, 0]]}]})");
    // A rise of 1 to the right gives the normal (-1, 0, 1) / sqrt(2). Mapped from -1..1 to 0..255,
    // that is 37, 128 and 218.
    EXPECT_EQ(image.At(4, 4), (Color32{37, 128, 218, 255}));
}

TEST_F(Textures, AGradeWithoutChangesMapsEachColourToItself) {
    // The table is a row of 16 x 16 tiles: red runs across a tile, green down it, and blue from
    // tile to tile. Column 63 is red 15 in tile 3, and each step is worth 17, hence 255, 17 and
    // 51.
    EXPECT_EQ(Baked(R"({"grade": {}})").At(16 * 3 + 15, 1), (Color32{255, 17, 51, 255}));
}

}  // namespace
}  // namespace Bake
