/*
 * Physics callbacks queue hard hits between frames, and one frame update turns them, along with
 * tilt, water depth, engine strain and differential stress, into damage points and engine stops.
 * The first frame subscribes to the wheels and body parts, so their events fill two lists: the
 * hits, and the roots of the bodies already counted. Each physics step also records the chassis
 * velocity from before a crash, which later scales the score. The checks share the truck's damage
 * data and run in a fixed order, so a later one sees the damage that an earlier one added in the
 * same frame.
 */
#include "trucks/vehicle/truck_damage.h"

#include "framework/services/services_manager.h"
#include "framework/tools/math.h"
#include "terrain/environment/birds_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/effects/truck_sound.h"
#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using Vek::Services::Localize;

constexpr float waterDamageInterval = 2.0f;  ///< Seconds under water between two bites of damage.
constexpr float maxStallMeter = 1.4f;        ///< Seconds of strain that stall the engine.
constexpr size_t hitCapacity = 64;           ///< Hits that one frame gathers without allocating.
constexpr int crashScaresBirds = 200;        ///< Damage points of one frame's hits that startle the birds nearby.

// May be null. The helpers below dereference it untested, so a caller has to test it first, as
// those in this class do.
GameTerrain::TerrainWorld* Terrain() {
    return GameTerrain::TerrainWorld::Instance().Get();
}

/// The water surface over a place, or the ground where there is no water.
float WaterHeightAt(const Vec3& position) {
    Vec2 uv;
    return Terrain()->GetBlockAndUV({position.x, position.z}, uv).GetWaterHeight(uv, false);
}

float TintAt(const Vec3& position) {
    Vec2 uv;
    return static_cast<float>(Terrain()->GetBlockAndUV({position.x, position.z}, uv).baseMap.Get(uv).tint);
}

bool IsRutted(const Vec3& position) {
    Vec2 uv;
    return Terrain()->GetBlockAndUV({position.x, position.z}, uv).GetExtrudeInterpolated(uv) >= 1.0f / 255.0f;
}

}  // namespace

void TruckDamage::Describe(Type<TruckDamage>& type) {
    type.Field("truck", &TruckDamage::truck)
        .Field("bounds", &TruckDamage::bounds)
        .Field("waterWarningText", &TruckDamage::waterWarningText)
        .Field("waterWarningArrow", &TruckDamage::waterWarningArrow);
}

Vec3 TruckDamage::DamageCenter() const {
    return Owner().TransformPoint(bounds.center);
}

Vec3 TruckDamage::DamageMinCorner() const {
    Vec3 lowest(largestFloat);
    // Bits 0, 1 and 2 of the counter pick the side on x, y and z, so corner 5 is (+1, -1, +1). All
    // eight are tried because the lowest one changes as the truck tilts.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const Vec3 point = Owner().TransformPoint(bounds.center + sign * bounds.extents);
        if (point.y < lowest.y) {
            lowest = point;
        }
    }
    // Speed in any direction counts: 16 metres a second lowers the point by a full metre.
    lowest.y -= glm::length(truck->Chassis().Velocity()) * 0.0625f;
    return lowest;
}

float TruckDamage::DistanceToBounds(const Vec3& worldPoint) const {
    const Vec3 local = Owner().InverseTransformPoint(worldPoint);
    if (bounds.Contains(local)) {
        return 0.0f;
    }
    // The box is symmetric about its centre, so absolute offsets let one corner stand for all
    // eight.
    const Vec3 q = glm::abs(local - bounds.center);
    const Vec3 e = bounds.extents;
    // The nearest of the centre and three edge lines. Each edge term leaves out the axis along
    // that edge, so with extents of 1, 1, 2 and an offset of 5 along z the result is 1.41,
    // although the face is 3 away. The damage formula takes this number as it is.
    float distance =
        std::min({glm::length(q), glm::length(Vec2(q.x, q.y) - Vec2(e.x, e.y)),
                  glm::length(Vec2(q.x, q.z) - Vec2(e.x, e.z)), glm::length(Vec2(q.y, q.z) - Vec2(e.y, e.z))});
    // A face counts only for a point that lies over it on the other two axes. The difference is
    // not negative here, because a point within all three extents has already returned 0.
    if (q.x < e.x && q.y < e.y) {
        distance = std::min(distance, q.z - e.z);
    }
    if (q.x < e.x && q.z < e.z) {
        distance = std::min(distance, q.y - e.y);
    }
    if (q.z < e.z && q.y < e.y) {
        distance = std::min(distance, q.x - e.x);
    }
    return distance;
}

Object& TruckDamage::GetRoot(Object& child) {
    Object* root = &child;
    // Stops at the first parent on another layer, even if something higher up is on the child's
    // layer again.
    while (root->Parent() && root->Parent()->GetLayer() == child.GetLayer()) {
        root = root->Parent();
    }
    return *root;
}

void TruckDamage::ResetWinch() const {
    WinchManager::ResetWinch();
}

void TruckDamage::ShowDamageVignette(int damage, int damageCapacity) {
    // Ends the running flash first, so that two sequences never set the same alpha at once.
    vignetteTweener.Complete();
    // The floor keeps small hits visible: 10 points of 400 would be 0.025 and are shown at 0.3.
    // Taking at least 1 as the capacity avoids a division by zero.
    const float peak = Clamp(static_cast<float>(damage) / static_cast<float>(std::max(damageCapacity, 1)), 0.3f, 1.0f);
    const auto show = [](float alpha) { Ports::SetDamageVignetteAlpha(alpha); };
    vignetteTweener = Tweens::Sequence(*this)
                          .Append(Tweens::Run(*this, 0.0f, peak, 0.3f, show))
                          .Append(Tweens::Run(*this, peak, 0.0f, 0.2f, show));
}

void TruckDamage::OnFirstFrame() {
    terrainLayerMask = Layer::Named("TerrainGround");
    truckLayerMask = Layer::Named("Truck");
    defaultLayerMask = Layer::Named("Default");
    isHard = Ports::IsHardLevel();
    maxWaterDamage = isHard ? 80.0f : 40.0f;
    maxCollisionDamage = Ports::IsTutorialLevel() ? 200.0f : 800.0f;
    storedCollisions.reserve(hitCapacity);
    storedCollisionsTransforms.reserve(hitCapacity);
    // `truck` has to be set by now. The layers above are looked up first because the collision
    // handler compares against them.
    for (const Ref<TruckWheel>& wheel : truck->Wheels()) {
        wheel->OnStoredCollision.Add(this, &TruckDamage::OnWheelStoredCollision);
    }
    // Inactive parts are subscribed as well, so one that is switched on later still reports its
    // hits.
    for (TruckCollision* part : truck->Owner().GetAllInChildren<TruckCollision>(Search::WithInactive)) {
        part->OnTruckCollisionEnter.Add(this, &TruckDamage::OnTruckCollisionEnter);
    }
}

void TruckDamage::OnDestroy() {
    vignetteTweener.Kill();
    // No later frame will reset the meter, so a gauge still on screen has to be taken down here.
    if (isStallGaugeShown) {
        Ports::HideEngineStallGauge();
    }
}

/// A frame of several steps keeps the speed from before the step that brought its first hit: the steps after that
/// one already carry the rebound, and a crash would cost fewer points the earlier in a frame it came.
void TruckDamage::OnStep() {
    if (truck && storedCollisions.empty()) {
        truckVelocity = truck->Chassis().Velocity();
    }
}

void TruckDamage::OnWheelStoredCollision(const StoredCollision& storedCollision) {
    // Wheel hits arrive already built and skip the filters for body parts, the one that counts
    // each object once a frame included.
    storedCollisions.push_back(storedCollision);
}

void TruckDamage::OnTruckCollisionEnter(const Collision& collision, RigidBody& body, ContactPoints contactPoints) {
    // The first contact stands for the whole collision, so without one there is nothing to score.
    if (contactPoints.empty() || (collision.body && collision.body->MaxDepenetrationVelocity() < 1.0f)) {
        return;
    }
    Object& other = collision.OtherObject();
    // Parts of the same truck knocking together are no hit. Another truck is on the same layer but
    // not within this owner, so it goes on.
    if (other.GetLayer() == truckLayerMask && other.IsWithin(truck->Owner())) {
        return;
    }
    // Stays null for things without a body and for those on the default layer. These are exempt
    // from the rule below and may score several times in a frame.
    Object* root = nullptr;
    if (collision.body && other.GetLayer() != defaultLayerMask) {
        root = &GetRoot(other);
        // One object scores once a frame, however many of its parts touch the truck: two panels of
        // another truck that share a root make one hit, the first to arrive.
        if (std::ranges::any_of(storedCollisionsTransforms,
                                [&](const Ref<Object>& hit) { return hit.Get() == root; })) {
            return;
        }
    }
    if (other.GetLayer() == terrainLayerMask && Terrain() && IsRutted(contactPoints.front().point)) {
        return;  // Soft ground that already gave way.
    }
    storedCollisions.emplace_back(collision, body, contactPoints.front(), false);
    if (root) {
        storedCollisionsTransforms.emplace_back(root);
    }
}

/// Both lists are emptied every frame, even for a truck that takes no damage, or they would grow for ever.
void TruckDamage::ClearHits() {
    storedCollisions.clear();
    storedCollisionsTransforms.clear();
}

void TruckDamage::OnFrame() {
    if (!truck || truck->DamageData().Capacity() <= 0) {
        ClearHits();
        return;
    }
    // Scoring empties the hit lists itself, so this path needs no clearing of its own. A truck
    // that is not active skips the engine check, and its stall meter stays where it was.
    ProcessRollover();
    ProcessWater();
    ProcessCollisions();
    if (truck->Active()) {
        ProcessEngine();
    }
    ProcessHint();
}

void TruckDamage::StopEngine(const Vec3& noticeAt, bool isNoticeForActiveOnly) {
    // With the flag set, only the active truck gets the notice; without it, any truck does. The
    // winch is reset for the active truck alone, since that call names no truck. The engine is
    // switched off in every case.
    if (!isNoticeForActiveOnly || truck->Active()) {
        Ports::ShowWarningAt(Localize("game_engine_stalled"), noticeAt);
        if (truck->Active()) {
            ResetWinch();
        }
    }
    truck->EnableEngine(false, false);
}

void TruckDamage::ProcessRollover() {
    // The y of a unit up vector is the cosine of the tilt, so 0.15 means leaning more than about
    // 81 degrees from upright. The flag is written every frame and clears once the truck stands
    // again.
    const bool isRolledOver = truck->Owner().Up().y < rolloverYThreshold;
    truck->DamageData().SetRollover(isRolledOver);
    if (isRolledOver && truck->IsEngineIgnited()) {
        StopEngine(DamageCenter(), false);
    }
}

void TruckDamage::ProcessWater() {
    DamageData& damage = truck->DamageData();
    // The clock also runs on dry ground, so the first dip after two dry seconds bites at once
    // instead of after a delay.
    damage.SetWaterDamageDelay(damage.WaterDamageDelay() + Time::Delta());
    bool isWarningShown = false;
    bool isArrowShown = false;
    if (truck->IsEngineIgnited() && Terrain()) {
        const Vec3 probe = DamageMinCorner();
        const float clearance = probe.y - WaterHeightAt(probe);
        if (truck->IsEngineEnabled(true)) {
            if (clearance < 0.0f && damage.WaterDamageDelay() > waterDamageInterval) {
                // Grows with depth up to 1.2 metres: 0.6 under costs 20 points, or 40 on a hard
                // level. A dip worth less than one point leaves the clock running, so the next
                // deeper frame can bite immediately.
                int points = static_cast<int>(maxWaterDamage * Clamp01(clearance / -1.2f));
                if (points >= 1) {
                    damage.SetWaterDamageDelay(0.0f);
                }
                if (clearance < -0.5f && truck->Active()) {
                    Ports::TrackDiverAchievement();
                }
                // Capped to what is left, so that the sum below cannot pass the capacity. On a
                // full truck this becomes 0, and the flash and the sound are skipped.
                points = std::min(points, damage.Capacity() - damage.Value());
                const bool isStalled = clearance < -0.9f || damage.Value() + points >= damage.Capacity();
                if (isStalled) {
                    // Stops the engine of any truck, active or not. The call further down adds the
                    // notice and the winch reset for the active one.
                    truck->EnableEngine(false, false);
                }
                if (points >= 1) {
                    if (truck->Active()) {
                        if (isStalled) {
                            StopEngine(DamageCenter(), true);
                        } else {
                            ShowDamageVignette(points, damage.Capacity());
                        }
                    }
                    if (TruckSound* sound = truck->GetTruckSound()) {
                        sound->PlayExhaustShot();
                    }
                    damage.SetValue(damage.Value() + points);
                }
            }
            if (truck->Active()) {
                // Has to run before the next line, which reads the delay that this call advances
                // or resets.
                ShowWaterWarning(clearance);
                // Where there is no water the surface equals the ground, so the depth is 0 and a
                // truck sitting low on dry land raises no warning.
                isWarningShown = waterLevelWarningDelay < waterDamageInterval && clearance < 0.5f &&
                                 WaterHeightAt(probe) - Terrain()->GetHeight({probe.x, probe.z}) > 0.2f;
                isArrowShown = isWarningShown && clearance > 0.0f;
            }
        } else if (clearance < -0.6f) {
            // An ignited engine that does not count as enabled takes no water damage, but is
            // stopped once the probe is more than 0.6 metres under.
            StopEngine(DamageCenter(), false);
        }
    }
    // Both widgets are set on every pass, so they also disappear when the engine stops or the
    // truck is no longer the active one.
    if (waterWarningText) {
        waterWarningText->Owner().SetActive(isWarningShown);
    }
    if (waterWarningArrow) {
        waterWarningArrow->Owner().SetActive(isArrowShown);
    }
}

void TruckDamage::ShowWaterWarning(float clearance) {
    waterLevelWarningDelay += Time::Delta();
    const Vec3 probe = DamageMinCorner();
    const bool isDeep = WaterHeightAt(probe) - Terrain()->GetHeight({probe.x, probe.z}) > 0.2f;
    if (clearance < 0.5f && isDeep) {
        // The stored level is the clearance at the last warning, and only a further drop of more
        // than 0.1 renews it. After a warning at 0.4, a reading of 0.35 changes nothing and 0.29
        // restarts the two seconds. It begins at the largest float, so the first approach to water
        // always warns.
        if (clearance < waterDeltaWarning - 0.1f) {
            waterDeltaWarning = clearance;
            waterLevelWarningDelay = 0.0f;
        }
        if (waterLevelWarningDelay < waterDamageInterval) {
            // The phase runs from 0 to 1 every two seconds and is folded to rise to 0.5 and fall
            // back, hence the doubling of the pulse.
            const float period = Repeat(Time::Now(), 2.0f) / 2.0f;
            const float pulse = 2.0f * Tools::Math::Herp01(std::min(period, 1.0f - period));
            // White at half a metre of clearance, half way to red at 0.25, and pure red from the
            // surface down.
            const float fade = Clamp01(2.0f * clearance);
            const Color color(1.0f, fade, fade, 0.4f + 0.4f * pulse);
            if (waterWarningText) {
                waterWarningText->SetText(
                    Localize(clearance > 0.0f ? "game_water_level_warning" : "game_water_level_damage"));
                waterWarningText->SetColor(color);
            }
            if (waterWarningArrow) {
                waterWarningArrow->SetColor(color);
            }
        }
    }
    // Once the notice has run out, the stored level follows the truck back up. If it was 0.1 and
    // the clearance climbs to 0.6, the next warning comes below 0.5; otherwise it would wait for a
    // reading below 0.
    if (waterLevelWarningDelay > waterDamageInterval && clearance > waterDeltaWarning + 0.1f) {
        waterDeltaWarning = clearance;
    }
}

int TruckDamage::PointsOf(const StoredCollision& hit, float speed) const {
    float bite = 0.0f;
    float threshold = 0.0f;
    if (hit.isWheelCollision) {
        // Wheels take far less than the body. Closing at 8 metres a second with the truck at 8 or
        // more, against something static, gives 0.125 * 800 * 0.5 = 50 points.
        bite = std::min(0.025f * hit.separatingVelocity, 0.1f) + 0.025f;
        threshold = 4.0f;
    } else {
        // Hits on the damage box bite hardest and start to hurt at 2 metres a second. From 1.5
        // units away the bite is down to 0.25 and the threshold is 4.
        const float reach = std::min(DistanceToBounds(hit.position) / 1.5f, 1.0f);
        bite = 2.0f - 1.75f * reach;
        if (hit.otherLayer == terrainLayerMask && Terrain()) {
            // A tint of 51 or less counts as hard and leaves 0.3 of the bite; 204 or more counts
            // as soft and leaves 0.05.
            const float softness = Clamp01((TintAt(DamageMinCorner()) / 255.0f - 0.2f) / 0.6f);
            bite *= 0.05f + 0.25f * std::max(1.0f - softness, 0.0f);
        }
        if (hit.ownerMass > 0.0f && truck->GetChassisMass() > 0.0f) {
            // A part with up to 5 percent of the chassis mass passes on no damage, and one with 30
            // percent or more passes on all of it.
            bite *= Clamp01((hit.ownerMass / truck->GetChassisMass() - 0.05f) * 4.0f);
        }
        threshold = 2.0f + 2.0f * reach;
    }
    // Zero marks static things, which keep the full bite. A loose object of mass 400 has half the
    // heft, which raises the threshold by 4.5 and cuts the bite to a quarter.
    if (hit.otherMass > 0.0f) {
        const float heft = std::min(hit.otherMass / 800.0f, 1.0f);
        threshold += 8.0f * (1.0f - heft) + 0.5f;
        bite *= heft * heft;
    }
    // Full closing damage comes 8 metres a second above the threshold, and a standing truck takes
    // half of it. The cast drops fractions, so a hit worth less than one point counts as 0.
    return static_cast<int>(bite * maxCollisionDamage * Clamp01((hit.separatingVelocity - threshold) / 8.0f) *
                            (0.5f + 0.5f * std::min(speed / 8.0f, 1.0f)));
}

void TruckDamage::ProcessCollisions() {
    DamageData& damage = truck->DamageData();
    const float speed = glm::length(truckVelocity);
    int total = 0;
    int strongest = 0;
    Vec3 eventPosition = DamageCenter();
    bool isAllWheels = true;
    for (const StoredCollision& hit : storedCollisions) {
        const int points = PointsOf(hit, speed);
        total += points;
        isAllWheels = isAllWheels && hit.isWheelCollision;
        // The strict comparison keeps the first of equally strong hits. If none scores, the
        // position stays at the centre of the box.
        if (points > strongest) {
            strongest = points;
            eventPosition = hit.position;
        }
    }
    // Tested before the total is capped, so a heavy crash startles birds even when the truck has
    // little or no capacity left.
    if (total > crashScaresBirds) {
        if (const auto& birds = BirdsManager::Instance()) {
            const Vec3 place = truck->Owner().Position();
            birds->SpawnBirds({place.x, place.z});
        }
    }
    total = std::min(total, damage.Capacity() - damage.Value());

    if (total >= 1) {
        const int left = damage.Capacity() - damage.Value();
        // The more capacity is left, the harder the hit must be: with 200 left it takes more than
        // 70 points to stall. Using up the capacity stalls the engine at any size of hit.
        const bool isStalled =
            truck->IsEngineIgnited() && (total > left / 4 + 20 || damage.Value() + total >= damage.Capacity());
        if (isStalled) {
            truck->EnableEngine(false, false);
        }
        if (truck->Active()) {
            if (isStalled) {
                StopEngine(eventPosition, true);
            }
            ShowDamageVignette(total, damage.Capacity());
        }
        damage.SetValue(damage.Value() + total);
        const float share = std::min(static_cast<float>(total) / maxCollisionDamage, 1.0f);
        if (TruckSound* sound = truck->GetTruckSound()) {
            // One body hit among the wheel hits is enough to switch to the critical sound, which
            // needs more than a tenth of the maximum: over 80 points at 800.
            if (isAllWheels) {
                sound->PlayHullHit(eventPosition, 0.8f + 0.6f * share);
            } else if (share > 0.1f) {
                sound->PlayHullHitCritical(0.6f + 0.6f * share);
            }
        }
        Ports::ReportStudentDriver(total);
    }
    // Checked in frames without hits too, so an ignited engine is stopped whenever the damage is
    // full.
    if (truck->IsEngineIgnited() && damage.Value() == damage.Capacity()) {
        Ports::ShowWarningAt(Localize("game_engine_broken"), DamageCenter());
        truck->EnableEngine(false, false);
    }
    ClearHits();
}

/// The gauge goes and the stall sound falls silent whenever the meter is reset, however the engine stopped.
void TruckDamage::ResetStallMeter() {
    engineStallingElapsedTime = 0.0f;
    if (isStallGaugeShown) {
        Ports::HideEngineStallGauge();
        isStallGaugeShown = false;
    }
    if (TruckSound* sound = truck->GetTruckSound()) {
        sound->SetStallCoef(0.0f);
        sound->SetStallHigh(0.0f);
    }
}

void TruckDamage::ProcessEngine() {
    DamageData& damage = truck->DamageData();
    if (!truck->IsEngineEnabled(true)) {
        ResetStallMeter();
        damage.SetDiffStressDelay(0.0f);
        truck->SetEngineJerkMultiplier(0.0f);
        return;
    }
    const float frameTime = Time::Delta();
    const float accelerate = truck->GetPedalsInput(false).accelerate;
    const float load = truck->GetTorqueFactor(true, false);
    const float stallSpeed = truck->IsHighGear() ? 0.5f : 0.0f;

    // Wear counts from 70 percent damage: at 85 percent it is 0.5, and at full damage 1.
    const float wear = Clamp01((damage.Progress() - 0.7f) / 0.3f);
    // Sustained load lowers the threshold by 0.02 a second, so going from 1 to the floor of 0.2
    // takes 40 seconds. Easing off restores it four times as fast.
    enginDamageStallThreshold =
        Clamp(enginDamageStallThreshold + frameTime * (load > 0.2f ? -1.0f : 4.0f) * 0.02f, 0.2f, 1.0f);
    if (isHard && load * wear > enginDamageStallThreshold) {
        enginDamageStallTorque = load;
    }
    // Choking latches: once it starts, it lasts until the load falls below 0.1, even if the
    // threshold recovers sooner.
    if (load < 0.1f) {
        enginDamageStallTorque = 0.0f;
    }
    const bool isChoking = enginDamageStallTorque > 0.0f;

    float fastest = 0.0f;
    float slowest = largestFloat;
    for (const Ref<TruckWheel>& wheel : truck->Wheels()) {
        // Flipped in reverse, so that turning the way the gear drives is positive in every gear.
        const float spin = truck->GetGear() < 0 ? -wheel->WheelAngVel() : wheel->WheelAngVel();
        fastest = std::max(fastest, spin);
        slowest = std::min(slowest, spin);
    }
    // The midpoint of the extremes, not the mean. Without wheels `slowest` would still be the
    // largest float, hence the separate case.
    const float midSpeed = truck->Wheels().empty() ? 0.0f : (fastest + slowest) / 2.0f;

    const int gear = truck->GetGear();
    float strain = 0.0f;
    // In second gear and up, half throttle already strains fully. In first and reverse the strain
    // is full up to 0.05 throttle and gone from 0.2. Neutral gives none.
    if (gear >= 2) {
        strain = std::min(2.0f * accelerate, 1.0f);
    } else if (gear == 1 || gear == -1) {
        strain = 1.0f - Clamp01((accelerate - 0.05f) / 0.15f);  // Letting the clutch out without throttle.
    }
    strain *= Clamp01((truck->GetManualClutchCoef() - 0.1f) / 0.8f);

    // Outside high gear the stall speed is 0, so only choking can fill the meter there. Choking
    // without strain neither fills nor drains it.
    if ((strain > 0.0001f && stallSpeed > 0.0f && midSpeed < stallSpeed) || isChoking) {
        engineStallingElapsedTime = std::min(engineStallingElapsedTime + frameTime * strain, maxStallMeter);
    } else {
        // Drains twice as fast as full strain fills it: 1.4 seconds up, 0.7 down.
        engineStallingElapsedTime = std::max(engineStallingElapsedTime - 2.0f * frameTime, 0.0f);
    }

    if (engineStallingElapsedTime > 0.0f) {
        const Ref<TruckControl>& control = TruckControl::Instance();
        if (!isStallGaugeShown) {
            // The gauge first appears only while the driver accelerates. If showing it fails the
            // flag stays false, and the next frame tries again.
            if (control && control->IsAccelerating()) {
                isStallGaugeShown = Ports::ShowEngineStallGauge(Owner());
            }
        } else {
            // Swings from 270 to about 196 degrees as the meter fills, which after the offset is
            // 360 down to about 286.
            const float radians = Lerp(4.712389f, 3.4233646f, engineStallingElapsedTime / maxStallMeter);
            Ports::SetEngineStallGaugeAngle(radians * 57.29578f + 90.0f);
            if (TruckSound* sound = truck->GetTruckSound()) {
                sound->SetStallCoef(truck->GetEngineCoefStalling());
                sound->SetStallHigh(engineStallingElapsedTime / maxStallMeter);
            }
        }
    }
    if (engineStallingElapsedTime > maxStallMeter - 0.0001f) {
        Ports::ShowWarningAt(Localize("game_engine_stalled"), DamageCenter());
        ResetWinch();
        if (TruckSound* sound = truck->GetTruckSound()) {
            sound->PlayCracleHeavy();
        }
        truck->EnableEngine(false, false);
        // Zero leads straight into the reset below, so the gauge and the stall sound end in the
        // same frame as the engine.
        engineStallingElapsedTime = 0.0f;
    }
    // An exact comparison works because both the draining and the stall above write a true zero.
    if (engineStallingElapsedTime == 0.0f) {
        ResetStallMeter();
    }
    // The root makes the jerks noticeable early: a quarter of the meter already gives half the
    // strength.
    truck->SetEngineJerkMultiplier(std::sqrt(engineStallingElapsedTime / maxStallMeter));
    ProcessDiffLock();
}

void TruckDamage::ProcessDiffLock() {
    DamageData& damage = truck->DamageData();
    if (!isHard || truck->GetDiffLockType() != Truck::DifflockType::Default) {
        damage.SetDiffStressDelay(0.0f);
        return;
    }
    float stress = 0.0f;
    if (truck->Input().isDiffLock) {
        int driven = 0;
        for (const Ref<TruckWheel>& wheel : truck->Wheels()) {
            if (truck->IsWheelDriven(*wheel)) {
                // Mud 0.1 deep or more lets a wheel slip freely and takes its stress away; on firm
                // ground the first 0.1 of spin is forgiven.
                const float slip = std::abs(wheel->PrevAngVel()) * Clamp01(1.0f - wheel->Mud().depth / 0.1f) - 0.1f;
                stress += std::min(2.0f * wheel->ContactCoef(), 1.0f) * std::max(slip, 0.0f);
                ++driven;
            }
        }
        stress = driven > 0 ? stress / static_cast<float>(driven) : 0.0f;
    }
    const Vec3 velocity = truck->Chassis().Velocity();
    const float climbing = Clamp01((velocity.y - 0.1f) / 0.8f);
    const float going = Clamp01((glm::length(velocity) - 1.0f) / 1.5f);
    // Breaking costs 0.8 percent of the capacity at a standstill and 4.8 percent at 10 metres a
    // second, but at least 5 points. With 400 capacity that is 5 and 19. Releasing the lock and
    // clearing the delay make one overstrain cost once.
    if (damage.DiffStressDelay() > 1.0f) {
        const float share = 0.004f * std::abs(truck->GetForwardLinVel()) + 0.008f;
        damage.SetValue(damage.Value() + std::max(static_cast<int>(share * static_cast<float>(damage.Capacity())), 5));
        truck->Input().isDiffLock = false;
        truck->SetEngineLockTime(0.5f);
        damage.SetDiffStressDelay(0.0f);
        ShowDamageVignette(damage.Value(), damage.Capacity());
        if (TruckSound* sound = truck->GetTruckSound()) {
            sound->PlayCracleHeavy();
        }
    } else {
        // Only stress above 2.8 builds up. On the level at full `going`, a stress of 6.8 adds 0.2
        // a second and breaks the lock after about five seconds. With the lock off the stress is 0
        // and the delay sinks by 0.14 a second. Climbing counts for as little as a quarter.
        const float rise = (going * stress * (1.0f - 0.75f * climbing) - 2.8f) * 0.05f * Time::Delta();
        damage.SetDiffStressDelay(std::max(damage.DiffStressDelay() + rise, 0.0f));
    }
}

void TruckDamage::ProcessHint() {
    DamageData& damage = truck->DamageData();
    if (Ports::IsSinglePlayerLevel() && !Ports::IsHardLevel() && damage.IsFull() && !isActiveMessageShowed) {
        // Holds its own reference to the truck and tests it, so the message can ask without going
        // through this component.
        const auto isWrecked = [owner = truck] { return owner && owner->DamageData().IsFull(); };
        // The flag is set only if the message was accepted, so a refused one is tried again next
        // frame. The callback clears it, after which the hint can come back.
        isActiveMessageShowed = Ports::ShowActiveMessage(Localize("game_damage_hint"), *truck, isWrecked,
                                                         {this, [this] { isActiveMessageShowed = false; }});
    }
}

}  // namespace Korvane::Physics::Trucks
