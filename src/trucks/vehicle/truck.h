// Makes a chassis body a vehicle: its wheels, driving input, gearbox, engine, fuel, damage and lamps.
#pragma once

#include "framework/tools/physics/reset_rigid_body_transform.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/bodies/bound_wrapper.h"
#include "trucks/effects/effect_points.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/vehicle/driving_records.h"
#include "trucks/vehicle/model_attachments.h"
#include "trucks/vehicle/truck_wheel.h"

namespace Korvane::Physics::Trucks {

class TruckSound;
class TruckEffects;
class WinchSocket;

/// The timers of the automatic gearbox, in seconds left.
struct RobotGearbox {
    float fClutchElapsedTime = 0.0f;  ///< The clutch is open, and the engine gives no drive.
    float fSwitchElapsedTime = 0.0f;  ///< Until the wanted gear is engaged.
    int nWantGear = 0;
};

/// Gears count -1 for reverse, 0 for neutral, 1..N forward and N + 1 for the high gear.
class Truck final : public Engine::Component, public Engine::EntitySource {
public:
    /// Bits. Each "Was" holds what was true at the end of the last frame.
    enum class State {
        EngineIs = 1,  ///< On, though perhaps still cranking.
        EngineWas = 2,
        HeadlightIs = 4,
        HeadlightWas = 8,
        ReversesignalsWas = 16,
        StopsignalsWas = 32,
        ChassisFullOcclusion = 128,
        ActivateExplicit = 256,
        DriveIs = 512,
    };

    enum class DifflockType { Default, None, Always };

    struct TruckWinchSocketData {
        static void Describe(Engine::Type<TruckWinchSocketData>& type);

        Engine::Vec3 socketPosition;
        Engine::Ref<Engine::RigidBody> socketBody;  ///< None means the chassis.
        bool isTrailerAttachPoint = false;
    };

    /// Each 0..1.
    struct Pedals {
        float brake = 0.0f;
        float accelerate = 0.0f;
        float manualAccelerate = 0.0f;
    };

    /// Wheel speeds are radians a second.
    struct GearParams {
        float engineTorque = 0.0f;
        float angVelMin = 0.0f;
        float angVelOpt = 0.0f;
        float angVelMax = 0.0f;
        float autoNextLinVel = 0.0f;  ///< The metres a second at which the automatic gearbox shifts up.
    };

    /// Over the driven wheels, in radians a second the way that the gear drives them, and never below 0.
    struct DrivenSpeeds {
        int count = 0;
        float mean = 0.0f;
        float min = Engine::largestFloat;
        float max = 0.0f;
        float maxFull = 0.0f;  ///< Among the wheels that only all-wheel drive turns.
        float maxDefault = 0.0f;
    };

    static constexpr int maxWheels = 10;
    static constexpr int solverIterations = 40;
    static constexpr float truckFuelCritical = 0.06f;

    static void Describe(Engine::Type<Truck>& type);

    // Parts

    Engine::RigidBody& Chassis() const { return *chassisBody; }
    const Tools::Physics::ResetRigidBodyTransform& ChassisReset() const { return chassisReset; }
    const Engine::Bounds& ChassisLocalBounds() const { return chassisLocalBounds; }
    const std::vector<Engine::Ref<TruckWheel>>& Wheels() const { return wheels; }
    const std::vector<Engine::Ref<Engine::RigidBody>>& PhysicsModels() const { return physicsModels; }
    Engine::RigidBody* TrailerAttachBody() const { return trailerAttachBody.Get(); }
    Engine::Object* AddonsContainer() const { return addonsContainerTransform.Get(); }
    TruckAddonsManager& AddonsManager() { return addonsManager; }
    const TruckAddonsManager& AddonsManager() const { return addonsManager; }
    DynamicBody::BoundWrapper& BoundWrapper() { return boundWrapper; }
    TruckInput& Input() { return input; }
    const TruckInput& Input() const { return input; }
    Trucks::DamageData& DamageData() { return damageData; }
    const Trucks::DamageData& DamageData() const { return damageData; }
    TruckFuel& Fuel() { return fuel; }
    const TruckFuel& Fuel() const { return fuel; }
    /// These three may be missing.
    TruckSound* GetTruckSound() const { return truckSound.Get(); }
    TruckEffects* GetTruckEffects() const { return truckEffects.Get(); }
    Trucks::Hiss* GetHiss() const { return hiss.Get(); }
    /// An add-on with its own exhaust may put it in place of these.
    std::vector<ExhaustData>& Exhausts() { return exhausts; }
    const std::vector<IntakeData>& Intakes() const { return intakes; }
    const std::vector<SteamData>& Steams() const { return steams; }

    // Who drives it

    bool Active() const { return isActive; }
    /// For the trucks manager. Either way it resets the controls and sets the handbrake.
    void SetActive(bool active);
    Engine::EventList<>& OnActivate() { return onActivate; }
    Engine::EventList<>& OnDeactivate() { return onDeactivate; }
    bool Locked() const { return locked; }
    void SetLocked(bool value) { locked = value; }

    // Its trailer

    /// Set once the hitch joint is made, not while the hitch is still drawn in.
    TruckTrailer* GetActiveTrailer() const { return activeTrailer.Get(); }
    void SetActiveTrailer(TruckTrailer* trailer) { activeTrailer = trailer; }
    void DoAttachTrailer(TruckTrailer& trailer) { onAttachedTrailer.Raise(&trailer); }
    void DoDetachTrailer(TruckTrailer& trailer) { onDetachedTrailer.Raise(&trailer); }
    /// Lets the hooked trailer go, with its winch and its sockets.
    void DetachTrailer();
    Engine::Event<TruckTrailer*>& OnAttachedTrailer() { return onAttachedTrailer; }
    Engine::Event<TruckTrailer*>& OnDetachedTrailer() { return onDetachedTrailer; }

    // The winch

    /// Its own sockets, and those of a hooked trailer while they are merged in.
    std::vector<Engine::Ref<WinchSocket>>& TruckWinchSockets() { return truckWinchSockets; }
    const std::vector<Engine::Ref<WinchSocket>>& TruckWinchSockets() const { return truckWinchSockets; }
    /// This truck holds the winching end of the level's winch.
    bool IsWinch() const;
    /// The truck at the target end of the winch, whichever truck is asked; null without a whole socket pair. The two
    /// flags are not used.
    static Truck* GetWinchTruck(bool doTestTrailer = false, bool isPreferTractor = false);
    /// Pulling is the winch's own business; this does nothing.
    void SetWinchPull(bool /*doPull*/, bool /*doTestTrailer*/) {}
    /// For the winch button while this truck is driven: offers its sockets, once its engine is on.
    void ShowWinchSockets();

    // What kind of truck it is

    bool IsTrailer() const { return GetNumGears() == 0; }
    float EngineTorque() const { return engineTorque; }
    float GetSteerSpeed() const { return steerSpeed; }
    float GetResponsiveness() const { return responsiveness; }
    float GetBackSteerSpeed() const { return backSteerSpeed; }
    float GetEngineStartDelay() const { return engineStartDelay; }
    float GetExhaustStartTime() const { return exhaustStartTime; }
    float AsphaltSlowdownTime() const { return asphaltSlowdownTime; }
    DifflockType GetDiffLockType() const { return difflockType; }
    bool IsDiffLockValueSupported(bool diffLock) const;
    bool GetDiffLockDefaultValue() const { return difflockType == DifflockType::Always; }
    bool HasAllWheelDrive() const;
    float GetChassisMass() const { return chassisMass; }
    /// Shares the weight out over the wheels again, with that of the add-ons that it carries.
    void UpdateMass();

    // Engine and lamps

    bool GetStateStatus(State bits) const { return (state & static_cast<int>(bits)) != 0; }
    void SetStateStatus(State bits, bool on);
    bool IsEngineIgnited() const { return GetStateStatus(State::EngineIs); }
    bool IsDriveTruck() const { return GetStateStatus(State::DriveIs); }
    /// With `isFullyEnabled`, false while it is still cranking.
    bool IsEngineEnabled(bool isFullyEnabled) const;
    /// Starting takes effect in the next frame, stopping at once.
    void EnableEngine(bool doEnable, bool isInstant);
    float GetEngineStartingTimeLeft() const { return engineStartingTimeLeft; }
    /// The load of a working crane, for sound and effects.
    float ExtraTorque() const { return extraTorque; }
    void SetExtraTorque(float value) { extraTorque = value; }

    bool IsHeadLightEnabled() const { return GetStateStatus(State::HeadlightIs); }
    /// They come on only with the engine.
    void EnableHeadLight(bool enable);
    bool IsModelAttachmentEnabled(ModelAttachments::Set set) const;
    void ActivateAllAttachments(ModelAttachments::Set set, bool doActivate);

    // Drivetrain

    int GetNumGears() const { return std::max(0, static_cast<int>(gears.size()) - 2); }
    int GetGear() const { return m_nGear; }
    void SetGear(int nGear) { m_nGear = std::max(nGear, -1); }
    bool IsHighGear() const { return m_nGear == GetNumGears() + 1; }
    bool IsReverseGear() const { return m_nGear == -1; }
    /// Nothing for neutral, and for a gear that this truck lacks.
    std::optional<GearParams> GetGearParams(int nGear) const;
    Pedals GetPedalsInput(bool isUseManualIdle) const;
    DrivenSpeeds GetAvgAngVel() const;
    /// Metres a second along the truck's forward axis.
    float GetForwardLinVel() const;
    float GetRobotClutchCoef() const { return robotGearbox.fClutchElapsedTime > 0.0f ? 0.0f : 1.0f; }
    /// The engine's load, 0..1.
    float GetTorqueFactor(bool doIncludeSpeed, bool doIncludeIdle) const;
    /// The engine's strain, 0..1.
    float GetEngineCoefStalling() const;
    /// Fuel a second.
    float GetFuelConsumption() const;
    /// Whether the engine turns it now: all-wheel drive decides for some.
    bool IsWheelDriven(const TruckWheel& wheel) const { return IsDriven(wheel); }
    /// Degrees, of the wheel that is turned furthest.
    float GetSteeringAngle() const { return m_fTruckSteeringAngle; }
    int GetTravel() const { return static_cast<int>(travel) / 100; }

    float GetEngineForceMultiplier() const { return engineTorqueMultiplier; }
    void SetEngineForceMultiplier(float value) { engineTorqueMultiplier = value; }
    void SetEngineJerkMultiplier(float f) { m_fEngineJerkMultiplier = f; }
    /// Holds the brake and cuts the throttle for that many seconds.
    void SetEngineLockTime(float time) { m_fEngineLockTime = time; }
    float GetManualClutchCoef() const { return m_fManualClutchCoef; }
    void SetManualClutchCoef(float fClutch) { m_fManualClutchCoef = fClutch; }

private:
    enum class StartRequest { None, WithDelay, Instant };

    /// A step in which the engine kicks instead of pulling.
    struct Jerk {
        float strength = 0.0f;
        float pulse = 0.0f;  ///< +1 forward, -1 back, 0 between the kicks.
    };

    void Validate();
    void OnWake() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnStep() override;
    void OnDestroy() override;
    void AddToEntity(Engine::EntityWorld& world, Engine::Entity entity) override {
        world.Add(entity, Engine::Ref(this));
    }

    void OnDamageChanged();
    void CreateWinchSockets();
    void FollowDamage();
    void ProcessAttachments();
    void ProcessStartRequest();
    void ProcessIdleShutOff();
    void ProcessContactCoefs();
    void ProcessSteering();

    void ProcessGearbox(float fPedalBrake, float fElapsedTime);
    int ChooseGear(const GearParams& params, bool isBraking) const;
    void Shift(int gear);
    void ProcessEngine(float fPedalInput, float fElapsedTime);
    Jerk NextJerk(float accelerate, float seconds);
    float ShareTorque(const DrivenSpeeds& speeds);
    float TorqueShareOf(const TruckWheel& wheel, const DrivenSpeeds& speeds) const;
    void UpdateEngineCoef(const GearParams& params, const DrivenSpeeds& speeds, float accelerate);
    float GripOf(const TruckWheel& wheel) const;
    void ResistOverspeed(TruckWheel& wheel, const GearParams& params, const DrivenSpeeds& speeds, float seconds) const;
    void ProcessBrake(float fPedalInput, float fElapsedTime);
    bool IsDriven(const TruckWheel& wheel) const;
    float DrivenSpeedOf(const TruckWheel& wheel) const;

    /// The best wheel speed of each gear in radians a second: reverse, 1..N, high. A negative one is not fitted.
    std::vector<float> gears;
    DifflockType difflockType = DifflockType::Default;
    float steerSpeed = 0.0f;
    float responsiveness = 0.0f;
    float backSteerSpeed = 0.0f;
    float engineStartDelay = 0.0f;
    float engineTorque = 40000.0f;
    float maxDeltaAngVel = 0.0f;  ///< The gain in wheel speed in one step at which traction is lost.
    // Templates may set these three, and nothing reads them.
    float brakesDelay = 0.0f;
    Engine::Vec3 lockClothOrg;
    Engine::Ref<Engine::Object> suspentionTransform;
    float exhaustStartTime = 0.0f;
    Trucks::DamageData damageData;
    TruckFuel fuel;
    std::vector<TruckWinchSocketData> truckWinchSocketsData;
    Engine::Ref<TruckSound> truckSound;
    Engine::Ref<TruckEffects> truckEffects;
    std::vector<ExhaustData> exhausts;
    std::vector<IntakeData> intakes;
    std::vector<SteamData> steams;
    Engine::Ref<Trucks::Hiss> hiss;
    Engine::Ref<Engine::Object> wheelsTransform;
    Engine::Ref<Engine::Object> physicsModelsTransform;
    Engine::Ref<ModelAttachments> modelAttachments;
    Engine::Ref<Engine::Object> winchSocketsTransform;
    Engine::Ref<Engine::Object> addonsContainerTransform;
    Engine::Ref<Engine::RigidBody> trailerAttachBody;
    TruckAddonsManager addonsManager;
    Engine::Bounds chassisLocalBounds;
    float asphaltSlowdownTime = 0.0f;  ///< Above 0, the controls cap its acceleration.
    Engine::EventList<> onActivate;
    Engine::EventList<> onDeactivate;

    Engine::Ref<Engine::RigidBody> chassisBody;
    Tools::Physics::ResetRigidBodyTransform chassisReset;
    std::vector<Engine::Ref<TruckWheel>> wheels;
    std::vector<Engine::Ref<Engine::RigidBody>> physicsModels;
    std::vector<Engine::Ref<WinchSocket>> truckWinchSockets;
    DynamicBody::BoundWrapper boundWrapper;
    Engine::Ref<TruckTrailer> activeTrailer;
    Engine::Event<TruckTrailer*> onAttachedTrailer;
    Engine::Event<TruckTrailer*> onDetachedTrailer;

    int state = 0;
    StartRequest engineWantEnable = StartRequest::None;
    float engineStartingTimeLeft = 0.0f;
    float extraTorque = 0.0f;
    bool isActive = false;
    bool locked = false;
    TruckInput input = TruckInput::Default;
    float m_fTruckSteeringAngle = 0.0f;
    float m_fEngineCoef = 0.0f;
    float m_fEngineJerkMultiplier = 0.0f;
    float m_fEngineJerkDelay = 0.0f;
    float m_fEngineLockTime = 0.0f;
    float engineTorqueMultiplier = 1.0f;
    int followedDamage = 0;  ///< The damage that the multiplier was worked out for.
    RobotGearbox robotGearbox;
    int m_nPrevGear = 0;
    int m_nGear = 0;
    float m_fManualClutchCoef = 1.0f;
    float chassisMass = 0.0f;
    float travel = 0.0f;  ///< The sum of its level speed over the physics steps.
    float idleElapsedTime = 0.0f;
};

}  // namespace Korvane::Physics::Trucks
