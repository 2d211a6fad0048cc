// "<folder>/rig.truck.json": the measures of a truck, from which its bodies, joints, springs and lamps are derived.
// The truck's own template extends the result and adds what is not geometry: gears, sounds, effects, add-ons.
// Lengths are metres. The origin is on the ground, z is forward, and everything stands as it does at rest, under load.
#pragma once

#include "engine/serial/codecs.h"

namespace Bake::Trucks {

using namespace Engine;

struct Box {
    static void Describe(Type<Box>& type) { type.Field("min", &Box::min).Field("max", &Box::max); }

    Vec3 min;
    Vec3 max;
};

struct Tyre {
    static void Describe(Type<Tyre>& type) {
        type.Field("radius", &Tyre::radius).Field("width", &Tyre::width).Field("mass", &Tyre::mass);
        type.Field("grip", &Tyre::grip).Field("inertiaScale", &Tyre::inertiaScale);
        type.Field("softForceScale", &Tyre::softForceScale).Field("substanceFriction", &Tyre::substanceFriction);
    }

    float radius = 0.5f;
    float width = 0.3f;
    float mass = 100.0f;
    float grip = 1.0f;          ///< Friction on firm ground.
    float inertiaScale = 1.0f;  ///< Stands in for the drivetrain that turns with it.
    float softForceScale = 0.28f;
    float substanceFriction = 1.0f;
};

struct Axle {
    static void Describe(Type<Axle>& type) {
        type.Field("z", &Axle::z).Field("track", &Axle::track).Field("mass", &Axle::mass);
        type.Field("steering", &Axle::steering).Field("drive", &Axle::drive).Field("handbrake", &Axle::handbrake);
        type.Field("wheel", &Axle::wheel).Field("wheelWidth", &Axle::wheelWidth);
    }

    float z = 0.0f;
    float track = 2.0f;  ///< Between the middles of its wheels.
    float mass = 200.0f;
    float steering = 0.0f;          ///< Degrees at full lock.
    std::string drive = "Default";  ///< "None", "Default", or "Full" for all-wheel drive only.
    bool handbrake = true;
    std::string wheel = "wheel";      ///< The models "<wheel>_left" and "<wheel>_right".
    std::optional<float> wheelWidth;  ///< For twin tyres.
};

struct Suspension {
    static void Describe(Type<Suspension>& type) {
        type.Field("sag", &Suspension::sag).Field("travel", &Suspension::travel).Field("flex", &Suspension::flex);
        type.Field("damping", &Suspension::damping).Field("springSpread", &Suspension::springSpread);
    }

    float sag = 0.12f;          ///< How far the empty truck's weight compresses the springs: more is softer.
    float travel = 0.2f;        ///< Up and down from rest.
    float flex = 14.0f;         ///< Degrees that an axle can tilt.
    float damping = 0.3f;       ///< As a share of critical damping.
    float springSpread = 0.7f;  ///< Between an axle's springs, as a share of its track: less leans more.
};

struct Recipe {
    static void Describe(Type<Recipe>& type) {
        type.Field("mass", &Recipe::mass).Field("centerOfMass", &Recipe::centerOfMass).Field("hull", &Recipe::hull);
        type.Field("tyre", &Recipe::tyre).Field("suspension", &Recipe::suspension).Field("axles", &Recipe::axles);
        type.Field("transferCase", &Recipe::transferCase).Field("headLamp", &Recipe::headLamp);
        type.Field("base", &Recipe::base);
    }

    float mass = 1000.0f;  ///< Of all that the springs carry.
    Vec3 centerOfMass;
    std::vector<Box> hull;  ///< What collides.
    Tyre tyre;
    Suspension suspension;
    std::vector<Axle> axles;  ///< From the front.
    Vec3 transferCase;        ///< Where the drive shafts begin.
    Vec3 headLamp;            ///< The right one.
    /// What the rig extends: a trailer's body, which has no engine, takes the same measures.
    std::string base = "trucks/rig/chassis";
};

}  // namespace Bake::Trucks
