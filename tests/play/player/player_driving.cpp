#include <ranges>

#include "bake/level/routes.h"
#include "engine/input/feed.h"
#include "play/player/player.h"

namespace Testing {

using namespace Engine;

namespace {

/// How far a point on the ground is from the line between two others, seen from above.
float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length2 = glm::dot(along, along);
    const float t = length2 > 0.0f ? Clamp01(glm::dot(point - from, along) / length2) : 0.0f;
    return glm::distance(point, from + along * t);
}

Vec2 Flat(const Vec3& point) {
    return {point.x, point.z};
}

}  // namespace

void Player::Drive(float wheel, float accelerate, float brake) {
    if (!drivingControls.isByTouch) {
        InputFeed::SetAnalog(drivingControls.left, std::max(-wheel, 0.0f));
        InputFeed::SetAnalog(drivingControls.right, std::max(wheel, 0.0f));
        InputFeed::SetAnalog(drivingControls.accelerate, accelerate);
        InputFeed::SetAnalog(drivingControls.brake, brake);
        return;
    }
    constexpr std::string_view stick = "SteeringStick/Steering";
    constexpr float reach = 150.0f;  ///< Pixels from the middle of the stick to a full lock.
    const bool isLetGo = wheel == 0.0f && accelerate == 0.0f && brake == 0.0f;
    // A control that a box covers is not reached for: the hand waits, off the screen.
    const auto press = [&](std::string_view pedal, bool isDown) {
        if (isDown && !heldControls.contains(pedal)) {
            if (CanTap(pedal)) {
                Hold(pedal);
            }
        } else if (!isDown && heldControls.contains(pedal)) {
            Release(pedal);
        }
    };
    press("AccelerateButton", !isLetGo && accelerate >= 0.5f);
    press("BrakeBtn", !isLetGo && brake >= 0.5f);
    if (isLetGo) {
        press(stick, false);
        return;
    }
    if (!heldControls.contains(stick)) {
        if (!CanTap(stick)) {
            return;
        }
        steeringGrip = PositionOf(stick);
        Hold(stick);
    }
    InputFeed::TouchMove(FingerOn(stick).id, steeringGrip + Vec2(std::clamp(wheel, -1.0f, 1.0f) * reach, 0.0f));
}

void Player::DriveAlong(const Object& vehicle, std::string_view road, float metresASecond, double limitSeconds,
                        const std::function<bool()>& until) {
    const std::string level(Scenes::Active().Name());
    const auto routes = Bake::Levels::Routes::Load(level);
    const auto found = routes.roads.find(std::string(road));
    if (found == routes.roads.end() || found->second.points.size() < 2) {
        throw Error("the level \"{}\" has no road \"{}\"", level, road);
    }
    FollowPoints(vehicle, found->second.points, found->second.width / 2.0f + 1.0f, fmt::format("the road \"{}\"", road),
                 metresASecond, limitSeconds, until);
}

void Player::DriveThrough(const Object& vehicle, std::span<const Vec2> waypoints, float metresASecond,
                          double limitSeconds) {
    if (waypoints.empty()) {
        throw Error("a drive needs somewhere to go");
    }
    // From where the vehicle stands, in steps of a metre or so, as a baked road comes.
    std::vector<Vec3> points{vehicle.Position()};
    for (const Vec2& next : waypoints) {
        const Vec2 from = Flat(points.back());
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, next))));
        for (int step = 1; step <= steps; ++step) {
            const Vec2 at = glm::mix(from, next, static_cast<float>(step) / static_cast<float>(steps));
            points.emplace_back(at.x, 0.0f, at.y);
        }
    }
    FollowPoints(vehicle, points, 3.5f, "the way", metresASecond, limitSeconds);
}

void Player::FollowPoints(const Object& vehicle, std::span<const Vec3> points, float leeway, std::string_view way,
                          float metresASecond, double limitSeconds, const std::function<bool()>& until) {
    const auto nearest = [&](size_t from, size_t to) {
        return *std::ranges::min_element(std::views::iota(from, std::min(to, points.size())), {}, [&](size_t index) {
            return glm::distance(Flat(points[index]), Flat(vehicle.Position()));
        });
    };
    const auto steer = [&](float left, float right, float accelerate, float brake) {
        Drive(right - left, accelerate, brake);
    };

    size_t at = nearest(0, points.size());
    Vec3 before = vehicle.Position();
    const auto frames = static_cast<int>(limitSeconds / frameSeconds);
    for (int frame = 0; at + 1 < points.size() && !(until && until()); ++frame) {
        const Vec2 position = Flat(vehicle.Position());
        const float speed = glm::distance(position, Flat(before)) / static_cast<float>(frameSeconds);
        before = vehicle.Position();
        at = nearest(at, at + 6);  // Only forwards, so that a road that comes back near itself is not cut short.
        if (at + 1 == points.size()) {
            break;  // At the last point: the road is done.
        }
        const float aside = std::min(DistanceToSegment(position, Flat(points[at]), Flat(points[at + 1])),
                                     DistanceToSegment(position, Flat(points[at == 0 ? 0 : at - 1]), Flat(points[at])));
        if (aside > leeway) {
            steer(0.0f, 0.0f, 0.0f, 0.0f);
            throw Error("left {} by {:.1f} m at ({:.1f}, {:.1f})", way, aside - leeway + 1.0f, position.x, position.y);
        }
        if (frame >= frames) {
            steer(0.0f, 0.0f, 0.0f, 0.0f);
            throw Error("did not reach the end of {} in {} s: stopped at ({:.1f}, {:.1f}), point {} of {}", way,
                        limitSeconds, position.x, position.y, at, points.size());
        }

        // Aim at a point further ahead the faster it goes, and slow down for bends.
        const float reach = std::max(6.0f, 1.5f * metresASecond);
        size_t aim = at;
        while (aim + 1 < points.size() && glm::distance(Flat(points[aim]), position) < reach) {
            ++aim;
        }
        const Vec2 heading = Flat(vehicle.Forward());
        const float turn = SignedAngle(Vec3(heading.x, 0.0f, heading.y),
                                       Vec3(points[aim].x - position.x, 0.0f, points[aim].z - position.y), Axis::up);
        const float wheel = Clamp(turn / 25.0f, -1.0f, 1.0f);
        const float wanted = metresASecond * (1.0f - 0.5f * Clamp01(std::abs(turn) / 45.0f));
        steer(std::max(-wheel, 0.0f), std::max(wheel, 0.0f), Clamp01((wanted - speed) * 0.5f + 0.3f),
              Clamp01((speed - wanted - 1.0f) * 0.5f));
        RunFrames();
    }

    for (int frame = 0; frame * frameSeconds < 10.0; ++frame) {
        steer(0.0f, 0.0f, 0.0f, 1.0f);
        RunFrames();
        // Along the vehicle, so that one that has started back counts as stopped: held at rest, the brake pedal
        // engages reverse, and a stop between two frames would otherwise back it away for the rest of the wait.
        const float speed = glm::dot(Flat(vehicle.Position()) - Flat(before), Flat(vehicle.Forward())) /
                            static_cast<float>(frameSeconds);
        before = vehicle.Position();
        if (speed < 0.1f) {
            break;
        }
    }
    steer(0.0f, 0.0f, 0.0f, 0.0f);
    RunFrames();
}

}  // namespace Testing
