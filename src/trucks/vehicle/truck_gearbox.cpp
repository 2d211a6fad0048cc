// The gear table and the automatic gearbox.
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

// The clutch countdown starts here on each shift, and ProcessGearbox runs it down to 0.
constexpr float fClutchTime = 0.1f;
constexpr float fClutchTimeDownGear = 0.05f;  ///< For each gear that a downshift skips.

}  // namespace

// Negative gears share entry 0. Gear 0, a gear past the table and a negative entry have no
// parameters. The gear one past GetNumGears() trades reach for 1.25 times the torque and never
// asks for an upshift.
std::optional<Truck::GearParams> Truck::GetGearParams(int nGear) const {
    const auto entry = static_cast<size_t>(std::max(nGear, 0));
    if (nGear == 0 || entry >= gears.size() || gears[entry] < 0.0f) {
        return std::nullopt;
    }
    const float best = gears[entry];
    if (nGear == GetNumGears() + 1) {
        return GearParams{engineTorque * 1.25f, 0.35f, best, best + 2.0f, 0.0f};
    }

    // Averages the radius by torque share, so undriven wheels don't count. With a best of 8 and a
    // mean radius of 0.5, torque is halved, the spin range is 0 to 21 and the upshift comes at
    // (7.2 + 2) * 0.5 = 4.6.
    float radiusSum = 0.0f;
    float ratioSum = 0.0f;
    for (const Ref<TruckWheel>& wheel : wheels) {
        radiusSum += wheel->Radius() * wheel->CurrentTorqueRatio();
        ratioSum += wheel->CurrentTorqueRatio();
    }
    return GearParams{
        .engineTorque = engineTorque / std::sqrt(std::max(best / 2.0f, 1.0f)),
        .angVelMin = best / 4.0f - 2.0f,
        .angVelOpt = best,
        .angVelMax = 2.0f * best + 5.0f,
        .autoNextLinVel = ratioSum > 0.01f ? (0.9f * best + 2.0f) * radiusSum / ratioSum : 0.0f,
    };
}

void Truck::ProcessGearbox(float fPedalBrake, float fElapsedTime) {
    // Counts down before the early returns, so that the clutch also closes under manual shifting.
    robotGearbox.fClutchElapsedTime = std::max(0.0f, robotGearbox.fClutchElapsedTime - fElapsedTime);
    if (IsTrailer() || !input.isRobot) {
        return;
    }
    if (m_nGear == 0) {
        m_nGear = 1;
    }
    const std::optional<GearParams> params = GetGearParams(m_nGear);
    if (!params) {
        return;
    }

    const int wanted = ChooseGear(*params, fPedalBrake > 0.01f);
    // A new wish restarts the wait, so a gear must stay wanted for the whole delay before Shift
    // runs.
    if (wanted != robotGearbox.nWantGear) {
        robotGearbox.fSwitchElapsedTime = wanted > m_nGear && wanted >= 2 ? 1.5f : 0.5f;
        robotGearbox.nWantGear = wanted;
    }
    if (wanted == m_nGear) {
        return;
    }
    if (robotGearbox.fSwitchElapsedTime > 0.0f) {
        robotGearbox.fSwitchElapsedTime -= fElapsedTime;
    } else {
        Shift(wanted);
    }
}

int Truck::ChooseGear(const GearParams& params, bool isBraking) const {
    const float speed = GetForwardLinVel();
    const bool isHeldStill = isBraking && GetAvgAngVel().mean < 1.0f;
    if (m_nGear < 0) {
        return isHeldStill && speed > -0.5f ? 1 : m_nGear;
    }
    if (isHeldStill && speed < 0.5f) {
        return -1;
    }
    // A limit of 0 means that no wheel is driven, and then there is no upshift.
    if (params.autoNextLinVel > 0.0001f && speed > params.autoNextLinVel) {
        return std::min(GetNumGears(), m_nGear + 1);
    }
    if (m_nGear < 2 || m_fEngineCoef >= 0.5f || robotGearbox.fClutchElapsedTime > 0.0f) {
        return m_nGear;
    }
    // Takes the lowest gear that still suits the speed, so a downshift can skip several. From gear
    // 5 it tries 1 to 3 and otherwise settles for 4.
    for (int lower = 1; lower <= m_nGear - 2; ++lower) {
        if (speed < 1.05f * GetGearParams(lower).value_or(GearParams()).autoNextLinVel) {
            return lower;
        }
    }
    return m_nGear - 1;
}

void Truck::Shift(int gear) {
    robotGearbox.fClutchElapsedTime = fClutchTime;
    if (!IsHighGear() && gear != -1) {
        // Needs the old m_nGear, so it comes before SetGear. From 5 to 2 skips two gears: 0.1 + 2
        // * 0.05 = 0.2.
        robotGearbox.fClutchElapsedTime += fClutchTimeDownGear * static_cast<float>(std::max(m_nGear - gear - 1, 0));
    }
    SetGear(gear);
}

}  // namespace Korvane::Physics::Trucks
