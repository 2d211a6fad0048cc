// The level's one winch: the sockets on offer, the cable between the player's socket and a target, and its pull.
#pragma once

#include "engine/physics/configurable_joint.h"
#include "engine/render/assets/texture.h"
#include "framework/singletons/singletons.h"
#include "trucks/winch/rope.h"
#include "trucks/winch/winch_socket.h"

namespace Korvane::Physics::Trucks {

class TruckTrailer;

/// The player picks a socket of the active truck (`Item1`), then one of another body that has come within its reach
/// (`Item2`); the winch is a joint between the two bodies whose distance limit shrinks while pulling is on.
class WinchManager final : public Vek::Singletons::SceneSingletonBehaviour<WinchManager> {
public:
    /// One on-screen button, which the interface makes of `winchSocketButtonTemplate`, and the socket it offers.
    struct OfferedSocket {
        Engine::Ref<Engine::Object> button;
        Engine::Ref<WinchSocket> socket;
    };

    struct SocketPair {
        Engine::Ref<WinchSocket> Item1;  ///< The player's side.
        Engine::Ref<WinchSocket> Item2;  ///< The target.
    };

    static constexpr float pullSpeed = 0.5f;      ///< Metres a second by which the cable shortens.
    static constexpr float shortestLimit = 0.2f;  ///< Metres: it pulls no closer.
    static constexpr float ropeThickness = 0.1f;  ///< Metres.
    static constexpr float ropeSlack = 0.5f;      ///< Metres more cable than the straight distance while it pulls.

    static void Describe(Engine::Type<WinchManager>& type);

    const std::vector<OfferedSocket>& AvailableWinchSockets() const { return availableWinchSockets; }
    const Engine::Ref<WinchSocket>& WinchSocketTemplate() const { return winchSocketTemplate; }
    SocketPair& SocketsPair() { return socketsPair; }
    Engine::ConfigurableJoint* WinchJoint() const { return winchJoint.Get(); }
    Rope* WinchRope() const { return winchRope.Get(); }
    const Engine::JointDrive& WinchDrive() const { return winchDrive; }

    bool IsWinchPulling() const { return isWinchPulling; }
    /// Raises `OnWinchPulling` when it changes.
    void SetWinchPulling(bool value);

    void InitializeSocket(WinchSocket& socket, const Engine::Vec3& position, Engine::RigidBody* associatedBody,
                          Truck* associatedTruck, bool isTrailerAttachPoint) {
        socket.Initialize(position, associatedBody, associatedTruck, isTrailerAttachPoint);
    }
    /// One button a socket.
    void AddToAvailableSockets(WinchSocket& socket);
    void RemoveFromAvailableSokets(const WinchSocket& socket);
    /// Withdraws the whole offer and the chosen socket, and gives the winch button back to the active truck.
    void RemoveAllFromAvailableSokets();
    /// Links `Item1` with `Item2`; both must be set.
    void CreateWinch();
    void HideAllSocketPoints();
    void HideAllSocketPointsButConnectedBody();
    void RemoveWinch();

    bool HasCurrentWinch() const { return static_cast<bool>(winchJoint); }
    /// Removes the level's winch, if it has a manager and a winch.
    static void RemoveAnyWinch();
    /// For an engine that stops on the driven truck: the winch goes or, without one, the winch button rests; either way
    /// the offer of sockets is withdrawn.
    static void ResetWinch();
    bool IsTruckWinched() const;
    bool CheckConnectedBody(const Engine::RigidBody* rb) const;
    /// The winching socket rides on a trailer.
    bool IsTrailerWinchOwner() const;
    /// The target is that trailer or, without one, a trailer with that catalogue name (any, when it is empty).
    bool CheckTrailerConnected(const TruckTrailer* trailer, std::string_view trailerName) const;
    /// For the trucks' deactivation: a winch never outlives a change of the driven truck.
    void OnActiveTruckChanged();
    /// When a socket of the pair goes, the winch goes with it, before a step could pull on what is left.
    void OnSocketDestroyed(const WinchSocket& socket);

    Engine::Event<> OnWinchCreated;
    Engine::Event<> OnWinchRemoved;
    Engine::Event<bool> OnWinchPulling;

private:
    void OnInit() override {}
    void OnRelease() override;
    void OnFrame() override;

    /// World points of the two ends: A on the player's side, B on the target.
    std::pair<Engine::Vec3, Engine::Vec3> Anchors() const;
    void PullWinch(const Engine::Vec3& a, const Engine::Vec3& b);
    /// Sets `onWinchButtonPressed` of the controls to the active truck's offer of sockets.
    static void GiveWinchButtonToActiveTruck();

    Engine::Ref<WinchSocket> winchSocketTemplate;
    Engine::Ref<Engine::Object> winchSocketButtonTemplate;
    std::shared_ptr<Engine::Texture> winchTexture;
    std::vector<OfferedSocket> availableWinchSockets;
    Engine::Ref<Engine::ConfigurableJoint> winchJoint;
    Engine::Ref<Rope> winchRope;
    bool isWinchPulling = false;
    Engine::JointDrive winchDrive;
    SocketPair socketsPair;
};

}  // namespace Korvane::Physics::Trucks
