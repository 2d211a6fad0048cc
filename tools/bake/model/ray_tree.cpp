/*
 * Finds the nearest triangle that a ray hits. Construction sorts the triangles into a binary tree
 * of boxes, kept in one list with each node directly before its descendants. A cast therefore
 * needs no stack: it walks forward through the list and jumps over a whole branch when the ray
 * misses its box or has already hit something nearer.
 */
#include "bake/model/ray_tree.h"

namespace Bake {
namespace {

/// Möller and Trumbore's test; it changes `hit` only for something nearer.
void Intersect(const RayTree::Triangle& triangle, const Ray& ray, RayTree::Hit& hit) {
    const Vec3 sideA = triangle[1] - triangle[0];
    const Vec3 sideB = triangle[2] - triangle[0];
    const Vec3 offset = ray.origin - triangle[0];
    const Vec3 acrossB = glm::cross(ray.direction, sideB);
    const Vec3 acrossA = glm::cross(offset, sideA);
    // Positive if the ray meets the front. For a ray parallel to the triangle it is 0, and the
    // divisions then give infinities or NaN, which fail the test below.
    const float facing = glm::dot(sideA, acrossB);
    const float u = glm::dot(offset, acrossB) / facing;
    const float v = glm::dot(ray.direction, acrossA) / facing;
    const float distance = glm::dot(sideB, acrossA) / facing;
    if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f && distance > 0.0f && distance < hit.distance) {
        hit = {distance, facing < 0.0f};
    }
}

}  // namespace

RayTree::RayTree(std::vector<Triangle> given) : triangles(std::move(given)) {
    // `Split` needs at least one triangle. Without any there are no nodes, and every cast is a
    // miss.
    if (!triangles.empty()) {
        Split(0, triangles.size());
    }
}

void RayTree::Split(size_t first, size_t end) {
    // Three times the middle, which does for comparing.
    const auto middleOf = [](const Triangle& triangle) { return triangle[0] + triangle[1] + triangle[2]; };
    const std::span own(&triangles[first], end - first);
    Node node{Vec3(infinity), Vec3(-infinity), first, end};
    Bounds middles{middleOf(own.front())};
    for (const Triangle& triangle : own) {
        middles.Encapsulate(middleOf(triangle));
        for (const Vec3& corner : triangle) {
            node.min = glm::min(node.min, corner);
            node.max = glm::max(node.max, corner);
        }
    }
    // An index and not a reference, since the nested calls add nodes and may move the list.
    const size_t index = nodes.size();
    nodes.push_back(node);
    // Halves by count, so it ends even if all middles coincide. Ten triangles become 5 and 5, then
    // leaves of 2, 3, 2 and 3.
    if (constexpr size_t leafSize = 4; own.size() > leafSize) {
        const Vec3 spread = middles.extents;
        const int axis = spread.x > std::max(spread.y, spread.z) ? 0 : spread.y > spread.z ? 1 : 2;
        // Reorders only this node's own range, so the ranges of the nodes above stay valid.
        std::ranges::stable_sort(own, {}, [&](const Triangle& triangle) { return middleOf(triangle)[axis]; });
        Split(first, (first + end) / 2);
        Split((first + end) / 2, end);
    }
    // Known only now that all descendants have been added.
    nodes[index].next = nodes.size();
}

RayTree::Hit RayTree::Cast(const Ray& ray, float reach) const {
    // A direction of 0 along an axis gives an infinity, which the comparison of the box's sides
    // can work with.
    const Vec3 slowness = 1.0f / ray.direction;
    Hit hit{reach};
    for (size_t index = 0; index < nodes.size();) {
        const Node& node = nodes[index];
        const Vec3 toMin = (node.min - ray.origin) * slowness;
        const Vec3 toMax = (node.max - ray.origin) * slowness;
        const Vec3 enter = glm::min(toMin, toMax);
        const Vec3 leave = glm::max(toMin, toMax);
        if (std::max({enter.x, enter.y, enter.z, 0.0f}) > std::min({leave.x, leave.y, leave.z, hit.distance})) {
            index = node.next;
        } else if (++index == node.next) {
            // Only a leaf is followed directly by its `next`. For other nodes the step above has
            // just entered the first child.
            for (size_t triangle = node.first; triangle < node.end; ++triangle) {
                Intersect(triangles[triangle], ray, hit);
            }
        }
    }
    return hit;
}

}  // namespace Bake
