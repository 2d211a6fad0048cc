// While the driven truck winches another one, the controls drive that one too: it steers towards the winch and keeps
// pace, so that it is led rather than dragged.
#include "framework/services/services_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/ports.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using TruckTools::GetTimeScaled;
using Vek::Services::Localize;

constexpr float quarterTurn = pi / 2.0f;
constexpr float defaultMaxSteering = 0.7853982f;  ///< Used as degrees, for a truck whose wheels do not steer.
constexpr float leadMargin = 0.2f;                ///< Metres a second that the winched truck may run ahead.
constexpr float maxPedalStep = 0.04f;             ///< A frame's change of the winched truck's pedal, at 60 a second.
constexpr float pullingPedalStep = 0.05f;
constexpr float minPedal = 0.025f;

Vec2 FlatUnit(const Vec3& v) {
    return Normalized(Vec2(v.x, v.z));
}

/// The winched truck heads for the winch forwards or backwards, whichever is the smaller turn.
float SteeringTowards(const Truck& winched, const Vec3& target) {
    const Vec2 d = FlatUnit(target - winched.Owner().Position());
    const Vec2 g = FlatUnit(winched.Owner().Forward());
    float angle = std::atan2(d.x * g.y - d.y * g.x, d.x * g.x + d.y * g.y);
    if (angle > quarterTurn) {
        angle = pi - angle;
    } else if (angle < -quarterTurn) {
        angle = -pi - angle;
    }
    float maxAngle = 0.0f;
    for (const Ref<TruckWheel>& wheel : winched.Wheels()) {
        maxAngle = std::max(maxAngle, wheel->SteeringAngle());
    }
    if (maxAngle == 0.0f) {
        maxAngle = defaultMaxSteering;
    }
    return Clamp(angle * radToDeg / maxAngle, -1.0f, 1.0f);
}

/// 0..1: how much throttle the winched truck may give while it moves away from the winching side, which is nearer to
/// it by `gap` metres; 1 while it comes closer.
float AccelerationLimitTowards(const Truck& winching, const Truck& winched) {
    const RigidBody& body = winched.Chassis();
    const Vec3 nearest = winching.Chassis().ClosestPointOnBounds(body.Position());
    const float gap = glm::distance(nearest, body.ClosestPointOnBounds(nearest));
    Vec3 away = nearest - body.Position();
    away.y = 0.0f;
    const float closing = glm::dot(body.Velocity(), Normalized(away));
    return closing < 0.0f ? Clamp01(gap * std::abs(closing)) : 1.0f;
}

}  // namespace

void TruckControl::ProcessWinch() {
    Truck* winched = truck->IsWinch() ? Truck::GetWinchTruck() : nullptr;
    if (!winched) {
        return;
    }
    TruckInput& input = winched->Input();
    if (isBlockUserInput) {
        input.fPedals = 0.0f;
        return;
    }
    input.isHandbrake = winched->AsphaltSlowdownTime() > 0.0f;
    const float steerSpeed = winched->GetSteerSpeed();
    input.fSteer = Clamp(input.fSteer + Clamp(SteeringTowards(*winched, truck->Owner().Position()) - input.fSteer,
                                              -steerSpeed, steerSpeed),
                         -1.0f, 1.0f);
    if (!isWinchDriveMode) {
        input.fPedals = 0.0f;
        return;
    }
    const float ownLimit = truck->Input().fAccelLimit;
    input.fAccelLimit = AccelerationLimitTowards(*truck, *winched);
    input.isAllWheelDrive = true;
    if (winched->GetDiffLockType() == Truck::DifflockType::Default) {
        input.isDiffLock = truck->Input().isDiffLock;
    }
    DriveWinchedTruck(*winched, WinchedPedalStep(*winched, ownLimit));
}

float TruckControl::WinchedPedalStep(const Truck& winched, float ownLimit) const {
    const float facing = glm::dot(FlatUnit(truck->Owner().Right()), FlatUnit(winched.Owner().Right()));
    const bool isOpposite = facing < 0.0f;
    const float ownSpeed = truck->GetForwardLinVel();
    const float winchedSpeed = isOpposite ? -winched.GetForwardLinVel() : winched.GetForwardLinVel();
    const bool isOwnReverse = truck->GetGear() < 0;
    const bool isWinchedReverse = winched.GetGear() < 0;
    const float ahead = std::max(isOwnReverse ? ownSpeed - winchedSpeed : winchedSpeed - ownSpeed, 0.0f) - leadMargin;

    if (ahead > 0.0f) {  // It runs ahead: brake it.
        const float step = GetTimeScaled(std::min(maxPedalStep * ahead, maxPedalStep));
        return isWinchedReverse ? -step : step;
    }
    const bool isGearAgainstFacing = isOpposite ? isOwnReverse == isWinchedReverse : isOwnReverse != isWinchedReverse;
    float step = 0.0f;
    if (isGearAgainstFacing) {
        step = isOwnReverse ? 1.0f : -1.0f;
    } else {
        const float ownAccelerate = truck->GetPedalsInput(false).accelerate;
        const float winchedAccelerate = winched.GetPedalsInput(false).accelerate;
        step = Clamp(-0.25f * (ownLimit * ownAccelerate - winchedAccelerate), GetTimeScaled(-maxPedalStep),
                     GetTimeScaled(maxPedalStep));
        if (Ports::IsWinchPulling()) {
            step = GetTimeScaled(-pullingPedalStep);
        }
        if (isOwnReverse) {
            step = -step;
        }
    }
    return isOpposite ? -step : step;
}

void TruckControl::DriveWinchedTruck(Truck& winched, float step) {
    float& pedals = winched.Input().fPedals;
    if (std::abs(step) <= 0.0001f) {
        wasTryingAccel = false;
        pedals = 0.0f;
    } else if (winched.IsEngineEnabled(true)) {
        pedals = Clamp(pedals + step, -1.0f, 1.0f);
        if (std::abs(pedals) < minPedal) {
            pedals = 0.0f;
        }
    } else if (!wasTryingAccel) {
        winched.EnableEngine(true, false);
        wasTryingAccel = true;
        isWinchedTruckMessageShowed = false;
        pedals = 0.0f;
    } else if (winched.IsEngineEnabled(false) && !isWinchedTruckMessageShowed) {
        Ports::ShowMessageAt(Localize("game_starting_engine"), winched.Owner().Position());
        isWinchedTruckMessageShowed = true;
        pedals = 0.0f;
    } else {
        pedals = 0.0f;
    }
}

}  // namespace Korvane::Physics::Trucks
