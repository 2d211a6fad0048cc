/*
 * Turns content into anchors and insets: both codecs pass numbers through ReadFour, which widens
 * the short forms to four, while a string given as an anchor is looked up in a fixed table.
 */
#include "engine/ui/layout/anchors.h"

namespace Engine {
namespace {

const std::map<std::string_view, Ui::Anchors> namedAnchors = {
    {"TopLeft", {{0, 1}, {0, 1}}},    {"Top", {{0.5f, 1}, {0.5f, 1}}},          {"TopRight", {{1, 1}, {1, 1}}},
    {"Left", {{0, 0.5f}, {0, 0.5f}}}, {"Center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"Right", {{1, 0.5f}, {1, 0.5f}}},
    {"BottomLeft", {{0, 0}, {0, 0}}}, {"Bottom", {{0.5f, 0}, {0.5f, 0}}},       {"BottomRight", {{1, 0}, {1, 0}}},
    {"TopEdge", {{0, 1}, {1, 1}}},    {"MiddleRow", {{0, 0.5f}, {1, 0.5f}}},    {"BottomEdge", {{0, 0}, {1, 0}}},
    {"LeftEdge", {{0, 0}, {0, 1}}},   {"MiddleColumn", {{0.5f, 0}, {0.5f, 1}}}, {"RightEdge", {{1, 0}, {1, 1}}},
    {"Fill", {{0, 0}, {1, 1}}},
};

/// One number stands for all four, and two for two pairs.
Vec4 ReadFour(const Json& json, Reader& reader) {
    // A pair is repeated, not padded. As anchors, [0.5, 1] puts min and max at the same point, so
    // nothing stretches; as insets, [40, 0] becomes left 40, top 0, right 40, bottom 0.
    if (json.IsArray() && json.AsArray().size() == 2) {
        Vec2 pair;
        ReadValue(json, pair, reader);
        return {pair, pair};
    }
    Vec4 four;
    ReadValue(json, four, reader);
    return four;
}

}  // namespace

void Codec<Ui::Anchors>::Read(const Json& json, Ui::Anchors& anchors, Reader& reader) {
    if (!json.IsString()) {
        const Vec4 four = ReadFour(json, reader);
        anchors = {{four.x, four.y}, {four.z, four.w}};
    } else if (const auto found = namedAnchors.find(json.AsString()); found != namedAnchors.end()) {
        anchors = found->second;
    } else {
        // Names must match exactly, case included, so "topleft" ends up here.
        throw DataError("there is no anchor \"{}\"", json.AsString());
    }
}

void Codec<Ui::Insets>::Read(const Json& json, Ui::Insets& insets, Reader& reader) {
    const Vec4 four = ReadFour(json, reader);
    insets = {four.x, four.y, four.z, four.w};
}

}  // namespace Engine
