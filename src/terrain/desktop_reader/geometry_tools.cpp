/*
 * Expands packed bytes into normals, rotations and scales, adjusts per-step amounts to the frame
 * time, and splits a row-layout matrix into position, scale and rotation.
 */
#include "terrain/desktop_reader/geometry_tools.h"

#include <algorithm>

namespace Korvane::Lib {

namespace {

// Maps 0 to -1 and 255 to 1; no byte gives exactly 0, as 127 and 128 fall just either side.
float UnpackComponent(std::uint8_t byte) {
    return (static_cast<float>(byte) / 255.0f - 0.5f) * 2.0f;
}

}  // namespace

Engine::Vec4 GeometryTools::UnpackNormal(std::uint32_t dword) {
    Engine::Vec4 normal;
    for (int k = 0; k < 4; ++k) {
        normal[k] = UnpackComponent(static_cast<std::uint8_t>(dword >> (8 * k)));
    }
    return normal;
}

Engine::Vec3 GeometryTools::UnpackNormal(std::uint8_t x, std::uint8_t y, std::uint8_t z) {
    return {UnpackComponent(x), UnpackComponent(y), UnpackComponent(z)};
}

Engine::Quat GeometryTools::UnpackQuaternion(std::uint32_t dword) {
    const Engine::Vec4 xyzw = UnpackNormal(dword);
    // The constructor takes w first, though w comes from the highest byte.
    const Engine::Quat rotation(xyzw.w, xyzw.x, xyzw.y, xyzw.z);
    const float size = glm::length(rotation);
    return size > 0.0f ? rotation / size : Engine::Quat();
}

float GeometryTools::UnpackScale(std::uint8_t scale) {
    // 3.75 is the span from the least to the greatest scale; byte 51 gives 1.
    return static_cast<float>(scale) / 255.0f * 3.75f + 0.25f;
}

float Geometry::GetTimeScaled(float value, float elapsed) {
    // At 1/30 s the value doubles; a one-second stall still counts as only four steps.
    return value * std::clamp(elapsed / KorvaneCommon::PHYSICS_TIMESTEP, 0.25f, 4.0f);
}

Engine::Vec3 MatrixExtensions::extractLHPosition(const Engine::Mat4& matrix) {
    return matrix[3];
}

Engine::Vec3 MatrixExtensions::extractLHScale(const Engine::Mat4& matrix) {
    return {glm::length(Engine::Vec3(matrix[0])), glm::length(Engine::Vec3(matrix[1])),
            glm::length(Engine::Vec3(matrix[2]))};
}

Engine::Quat MatrixExtensions::extractLHRotation(const Engine::Mat4& matrix) {
    // The first row is not consulted, so mirroring along it is lost.
    return Engine::LookRotation(-Engine::Vec3(matrix[2]), Engine::Vec3(matrix[1]));
}

}  // namespace Korvane::Lib
