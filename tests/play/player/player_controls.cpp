/*
 * Finds controls by name and works them with touches sent through InputFeed, provided a touch at
 * the control's middle would reach it. AimAt turns a name into a position or an obstacle;
 * PositionOf repeats that until it succeeds or time runs out, then throws the obstacle seen last.
 * Hold keeps its finger in heldControls, where Slide and Release look it up, so a hold has to come
 * first. Truck cards and winch socket buttons are found by the object they stand for and tapped
 * without AimAt.
 */
#include "engine/input/feed.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/events/raycast.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/text/text.h"
#include "frontend/map/map_menu_handler.h"
#include "interface/hud/winch_socket_button.h"
#include "play/player/player.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"

namespace Testing {

using namespace Engine;

namespace {

constexpr double patienceSeconds = 3.0;

// The last part of the path must be the object's own name; the parts before it match ancestors in
// that order, with others allowed in between. "Menu/Back" fits Canvas/Menu/Row/Back: Back matches,
// Row is passed over, and Menu matches.
bool HasName(const Object& object, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == path.npos || object.Name() != path.substr(slash + 1)) {
        return object.Name() == path;
    }
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
        if (HasName(*above, path.substr(0, slash))) {
            return true;
        }
    }
    return false;
}

/// Where a control takes a tap, or why it takes none.
struct Aim {
    std::optional<Vec2> position;
    std::string obstacle;
};

// The first check that fails names the obstacle, so a control that is both covered and disabled is
// reported as covered.
Aim AimAt(Object& control) {
    const auto* rectangle = control.Get<Ui::Rectangle>();
    if (!rectangle) {
        return {.obstacle = "is not part of the interface"};
    }
    const Vec2 center = rectangle->LocalToScreen(rectangle->LocalRect().Center());
    if (center != glm::clamp(center, Vec2(0.0f), Vec2(Screen::Size()))) {
        return {.obstacle = "is off the screen"};
    }
    const Ui::Graphic* hit = Ui::Raycast(center);
    if (!hit) {
        return {.obstacle = "lets taps through"};
    }
    const auto* selectable = control.GetInParents<Ui::Selectable>();
    // A hit outside the control still counts when both belong to one selectable, as when a
    // button's label is named and its background takes the touch.
    const bool isPartOfHit = selectable && hit->Owner().GetInParents<Ui::Selectable>() == selectable;
    if (!hit->Owner().IsWithin(control) && !isPartOfHit) {
        return {.obstacle = fmt::format("is covered by {}", hit->Owner().Path())};
    }
    if (selectable ? !selectable->IsInteractable() : !Ui::CanvasGroup::EffectOn(control).isInteractable) {
        return {.obstacle = "is disabled"};
    }
    return {center};
}

Aim AimAt(std::string_view name) {
    Aim aim{.obstacle = "is not shown"};
    for (const Object* top : Scenes::Tops()) {
        // The predicate assigns aim for each match and ends the search at the first that can be
        // tapped. If none can, the obstacle of the last match tried remains.
        if (top->FindFirst(Search::ActiveOnly,
                           [&](Object& object) { return HasName(object, name) && (aim = AimAt(object)).position; })) {
            break;
        }
    }
    return aim;
}

}  // namespace

void Player::PickFunction(std::string_view function) {
    Tap("FunctionsBtn");
    const std::string entry = fmt::format("FunctionEntry - {}/Segment", function);
    WaitUntil(
        "the ring offers it", [&] { return CanTap(entry); }, 2.0);
    Tap(entry);
}

void Player::TakeFromTheMap(const Korvane::Physics::Trucks::Truck& truck) {
    Tap("MapBtn");
    Tap("TrucksTab");
    RunSeconds(0.3);
    const auto cards = Scenes::FindComponents<Korvane::Gui::MapTruckCard>();
    const auto card = std::ranges::find(cards, &truck, &Korvane::Gui::MapTruckCard::GetTruck);
    if (card == cards.end()) {
        throw Error("the map does not list the truck");
    }
    const auto& rectangle = (*card)->Owner().Require<Ui::Rectangle>();
    TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    if (!truck.Active()) {
        // The prompt offers to bring the truck over or to go to it; the player goes to it.
        WaitUntil("the map asks", [] { return CanTap("NoButton"); });
        Tap("NoButton");
    }
    WaitUntil("the truck is driven", [&] { return truck.Active(); });
}

void Player::TapWinchSocket(const Korvane::Physics::Trucks::WinchSocket& socket) {
    // Looked up anew on every call; null while the socket is not offered or has no button yet.
    const auto button = [&]() -> const Korvane::Gui::WinchSocketButton* {
        for (const auto& offered : Korvane::Physics::Trucks::WinchManager::Instance()->AvailableWinchSockets()) {
            if (offered.socket.Get() == &socket && offered.button) {
                return offered.button->Get<Korvane::Gui::WinchSocketButton>();
            }
        }
        return nullptr;
    };
    WaitUntil("the socket is offered", [&] { return button() && button()->WorldTransform(); });
    RunFrames();
    const auto& rectangle = button()->Owner().Require<Ui::Rectangle>();
    TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
}

void Player::Tap(std::string_view control) {
    TapAt(PositionOf(control));
}

void Player::Hold(std::string_view control) {
    // The key is the name as written: "Back" and "Menu/Back" are separate holds even on one
    // control, and Release needs the same spelling.
    if (heldControls.contains(control)) {
        throw Error("\"{}\" is already held", control);
    }
    heldControls.emplace(control, PutDown(PositionOf(control)));
    RunFrames();
}

void Player::Release(std::string_view control) {
    InputFeed::TouchUp(FingerOn(control).id);
    heldControls.erase(std::string(control));
    RunFrames();
}

void Player::Hold(std::string_view control, double seconds) {
    Hold(control);
    RunSeconds(seconds);
    Release(control);
}

void Player::Slide(std::string_view control, Vec2 offset, double seconds) {
    Finger& finger = FingerOn(control);
    // Offsets count from where the finger was at the start, so its position is updated only after
    // the sweep; the next Slide then goes on from there.
    Sweep(seconds, [&](float progress) { InputFeed::TouchMove(finger.id, finger.position + offset * progress); });
    finger.position += offset;
}

Vec2 Player::PositionOf(std::string_view control) {
    Aim aim;
    if (!RunUntil([&] { return (aim = AimAt(control)).position.has_value(); }, patienceSeconds)) {
        throw Error("\"{}\" {}", control, aim.obstacle);
    }
    return *aim.position;
}

bool Player::CanTap(std::string_view control) {
    return AimAt(control).position.has_value();
}

std::vector<std::pair<std::string, Vec2>> Player::TappableControls() {
    std::vector<std::pair<std::string, Vec2>> found;
    for (Ui::Selectable* selectable : Scenes::FindComponents<Ui::Selectable>()) {
        if (const Aim aim = AimAt(selectable->Owner()); aim.position) {
            found.emplace_back(selectable->Owner().Path(), *aim.position);
        }
    }
    return found;
}

bool Player::SeesText(std::string_view words) {
    // Part of a text is enough. Only activity and group alpha are checked, so text behind another
    // graphic or off the screen counts too.
    return std::ranges::any_of(Scenes::FindComponents<Ui::Text>(), [&](const Ui::Text* text) {
        return text->IsActiveAndEnabled() && Ui::CanvasGroup::EffectOn(text->Owner()).alpha > 0.0f &&
               text->GetText().find(words) != std::string::npos;
    });
}

// The reference points into heldControls, which is how Slide's new position is kept; it is no
// longer valid once Release erases the entry.
Player::Finger& Player::FingerOn(std::string_view control) {
    const auto found = heldControls.find(control);
    if (found == heldControls.end()) {
        throw Error("\"{}\" is not held", control);
    }
    return found->second;
}

}  // namespace Testing
