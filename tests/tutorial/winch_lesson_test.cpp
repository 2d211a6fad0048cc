// The pieces of the winch lesson that judge the offered sockets and the truck's way round the tree.
#include "engine/physics/rigid_body.h"
#include "interface/hud/winch_socket_button.h"
#include "support/engine_test.h"
#include "trucks/winch/winch_socket.h"
#include "tutorial/handlers/action_handler.h"

namespace {

using namespace Engine;
using Korvane::Gui::WinchSocketButton;
using Korvane::Physics::Trucks::WinchSocket;
using Korvane::Tutorial::GroundAngleAboutOrigin;
using Korvane::Tutorial::SocketButtonOnBodyNamed;

class WinchLesson : public Testing::EngineTest {
protected:
    /// The button of a socket on `body`, or on the world for none.
    Object& OfferedButton(RigidBody* body) {
        Object& socketObject = Object::Create("Socket", body ? &body->Owner() : nullptr);
        auto& socket = socketObject.Add<WinchSocket>();
        socket.Initialize(Vec3(), body, nullptr, false);
        Object& button = Object::Create("SocketButton");
        button.Add<WinchSocketButton>().SetWinchSocket(&socket);
        return button;
    }

    RigidBody& Body(Object* parent) { return Object::Create("Trunk", parent).Add<RigidBody>(); }
};

TEST_F(WinchLesson, OnlyALiveButtonOnABodyUnderTheNamedTreeIsTheTarget) {
    Object& pine = Object::Create("pine_tall_3");
    Object& birch = Object::Create("birch_2");
    const Ref<Object> onPine(&OfferedButton(&Body(&pine)));
    const Ref<Object> onBirch(&OfferedButton(&Body(&birch)));
    const Ref<Object> onLoneBody(&OfferedButton(&Body(nullptr)));
    const Ref<Object> onWorld(&OfferedButton(nullptr));
    const Ref<Object> gone(&OfferedButton(&Body(&pine)));
    gone->Destroy();
    const Ref<Object> none;

    EXPECT_EQ(SocketButtonOnBodyNamed(onPine, "pine"), onPine->Get<WinchSocketButton>());
    EXPECT_EQ(SocketButtonOnBodyNamed(onBirch, "pine"), nullptr);
    EXPECT_EQ(SocketButtonOnBodyNamed(onLoneBody, "pine"), nullptr) << "a body at the top has no parent";
    EXPECT_EQ(SocketButtonOnBodyNamed(onWorld, "pine"), nullptr) << "a socket of the world has no body";
    EXPECT_EQ(SocketButtonOnBodyNamed(gone, "pine"), nullptr) << "destroyed, though still on the list";
    EXPECT_EQ(SocketButtonOnBodyNamed(none, "pine"), nullptr);
}

TEST_F(WinchLesson, TheAngleRoundTheOriginIsCountedCounterClockwiseSeenFromAbove) {
    const struct {
        Vec3 from;
        Vec3 to;
        float degrees;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 90.0f},  // From +x to +z: a left turn for a viewer above who faces +z.
        {{0, 0, 1}, {1, 0, 0}, -90.0f},   {{2, 5, 2}, {2, -3, 2}, 0.0f},  // Heights do not count.
        {{-4, 0, -4}, {4, 0, 4}, 180.0f},                                 // Straight across.
        {{0, 0, 0}, {3, 0, 1}, 0.0f},                                     // From the origin itself there is no angle.
    };
    for (const auto& example : cases) {
        EXPECT_NEAR(std::abs(GroundAngleAboutOrigin(example.from, example.to)), std::abs(example.degrees), 1e-3f);
        if (example.degrees != 180.0f) {
            EXPECT_NEAR(GroundAngleAboutOrigin(example.from, example.to), example.degrees, 1e-3f);
        }
    }
}

}  // namespace
