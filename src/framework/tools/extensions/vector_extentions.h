// Swizzles. The letters name the source of each component of the result; A is the extra argument.
// `XZ` takes a position to the ground plane, and `XAY` lifts a point of that plane to a height.
#pragma once

#include "engine/math/math.h"

inline namespace VectorExtentions {

// clang-format off
inline Engine::Vec2 XX(const Engine::Vec2& v) { return {v.x, v.x}; }
inline Engine::Vec2 YY(const Engine::Vec2& v) { return {v.y, v.y}; }
inline Engine::Vec2 YX(const Engine::Vec2& v) { return {v.y, v.x}; }
inline Engine::Vec3 XXX(const Engine::Vec2& v) { return {v.x, v.x, v.x}; }
inline Engine::Vec3 YYY(const Engine::Vec2& v) { return {v.y, v.y, v.y}; }
inline Engine::Vec3 XAY(const Engine::Vec2& v, float a = 0.0f) { return {v.x, a, v.y}; }
inline Engine::Vec3 XYA(const Engine::Vec2& v, float a = 0.0f) { return {v.x, v.y, a}; }

inline Engine::Vec2 XX(const Engine::Vec3& v) { return {v.x, v.x}; }
inline Engine::Vec2 YY(const Engine::Vec3& v) { return {v.y, v.y}; }
inline Engine::Vec2 ZZ(const Engine::Vec3& v) { return {v.z, v.z}; }
inline Engine::Vec2 XY(const Engine::Vec3& v) { return {v.x, v.y}; }
inline Engine::Vec2 XZ(const Engine::Vec3& v) { return {v.x, v.z}; }
inline Engine::Vec2 YZ(const Engine::Vec3& v) { return {v.y, v.z}; }
inline Engine::Vec3 XXX(const Engine::Vec3& v) { return {v.x, v.x, v.x}; }
inline Engine::Vec3 YYY(const Engine::Vec3& v) { return {v.y, v.y, v.y}; }
inline Engine::Vec3 ZZZ(const Engine::Vec3& v) { return {v.z, v.z, v.z}; }
inline Engine::Vec3 ZXY(const Engine::Vec3& v) { return {v.z, v.x, v.y}; }
inline Engine::Vec3 ZYX(const Engine::Vec3& v) { return {v.z, v.y, v.x}; }
inline Engine::Vec3 XAZ(const Engine::Vec3& v, float a = 0.0f) { return {v.x, a, v.z}; }
inline Engine::Vec4 XYZA(const Engine::Vec3& v, float a = 0.0f) { return {v.x, v.y, v.z, a}; }
// clang-format on

}  // namespace VectorExtentions
