/*
 * Settles the friction and bounce between two surfaces that touch. Both queries let the later of
 * the two `Combine` rules win and pass it with the two values to one shared function. The rules
 * and the choice between them are symmetric, so it does not matter which of the two materials is
 * asked.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

namespace Engine {
namespace {

float Combined(PhysicsMaterial::Combine rule, float first, float second) {
    switch (rule) {
        case PhysicsMaterial::Combine::Minimum:
            return std::min(first, second);
        case PhysicsMaterial::Combine::Multiply:
            return first * second;
        case PhysicsMaterial::Combine::Maximum:
            return std::max(first, second);
        default:
            return (first + second) * 0.5f;
    }
}

}  // namespace

void PhysicsMaterial::Describe(Type<PhysicsMaterial>& type) {
    type.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicsMaterial::staticFriction)
        .Field("bounciness", &PhysicsMaterial::bounciness)
        .Field("frictionCombine", &PhysicsMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicsMaterial::bounceCombine);
}

float PhysicsMaterial::FrictionWith(const PhysicsMaterial& other, bool isSliding) const {
    // One member pointer serves both sides, so a sliding value is not paired with a static one.
    const auto friction = isSliding ? &PhysicsMaterial::dynamicFriction : &PhysicsMaterial::staticFriction;
    // The enum's order is the precedence, so reordering it changes results: Average with 0.6
    // against Multiply with 0.5 gives 0.3.
    return Combined(std::max(frictionCombine, other.frictionCombine), this->*friction, other.*friction);
}

float PhysicsMaterial::BouncinessWith(const PhysicsMaterial& other) const {
    return Combined(std::max(bounceCombine, other.bounceCombine), bounciness, other.bounciness);
}

}  // namespace Engine
