// What the drives round a whole map share: a truck turned about where its track ends, as at a lookout on a hill top,
// and a road driven back the way it came. It goes over any fixture of whole-game plays.
#pragma once

#include <cmath>
#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

#include "bake/level/routes.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/player/player.h"

namespace Testing {

template <class Base = Player>
class RoundTrip : public Base {
protected:
    /// Turns `vehicle` where it stands until it faces along `facing` (x, z): on full lock forwards a few metres, then
    /// on the other lock backwards, as often as it takes, as a driver turns in a narrow place. Each pedal first brakes
    /// what the other one did.
    void TurnAbout(const Engine::Object& vehicle, Engine::Vec2 facing, double limitSeconds = 60.0) {
        const auto off = [&] {
            const Engine::Vec2 heading = XZ(vehicle.Forward());
            // Positive while the way lies to the right of the bonnet.
            return std::atan2(heading.y * facing.x - heading.x * facing.y, glm::dot(heading, facing)) * 57.2958f;
        };
        const float started = Engine::Time::Now();
        bool forwards = true;
        for (; std::abs(off()) > 20.0f; forwards = !forwards) {
            if (Engine::Time::Now() - started > limitSeconds) {
                this->Drive(0.0f, 0.0f, 0.0f);
                throw Engine::Error("could not turn about in {} s: {:.0f} degrees off", limitSeconds, off());
            }
            const float lock = off() > 0.0f ? 1.0f : -1.0f;
            const Engine::Vec3 from = vehicle.Position();
            const float phase = Engine::Time::Now();
            // A few metres each way, no more: the end of a track has little room.
            while (std::abs(off()) > 20.0f && glm::distance(XZ(vehicle.Position()), XZ(from)) < 4.0f &&
                   Engine::Time::Now() - phase < 4.0f) {
                if (forwards) {
                    this->Drive(lock, 0.9f, 0.0f);
                } else {
                    this->Drive(-lock, 0.0f, 0.9f);
                }
                this->RunSeconds(0.1);
            }
        }
        // Held where it came round with the pedal against the way that it still rolls, whichever gear it is in.
        Engine::Vec3 before = vehicle.Position();
        bool isRollingBack = forwards;  // After the loop, `forwards` is the way that the last phase did not go.
        for (int tenth = 0; tenth < 30; ++tenth) {
            this->Drive(0.0f, isRollingBack ? 1.0f : 0.0f, isRollingBack ? 0.0f : 1.0f);
            this->RunSeconds(0.1);
            const Engine::Vec2 moved = XZ(vehicle.Position() - before);
            before = vehicle.Position();
            if (glm::length(moved) < 0.03f) {
                break;
            }
            isRollingBack = glm::dot(moved, XZ(vehicle.Forward())) < 0.0f;
        }
        this->Drive(0.0f, 0.0f, 0.0f);
    }
    /// From where `vehicle` stands back along `road` towards its start, through the road's points as `DriveThrough`
    /// takes them, as far as the point nearest `upTo` or to the start.
    void DriveBackAlong(const Engine::Object& vehicle, std::string_view road, float metresASecond = 5.0f,
                        double limitSeconds = 120.0, std::optional<Engine::Vec2> upTo = {}) {
        const auto routes = Bake::Levels::Routes::Load(Engine::Scenes::Active().Name());
        const auto found = routes.roads.find(std::string(road));
        if (found == routes.roads.end()) {
            throw Engine::Error("the level has no road \"{}\"", road);
        }
        std::vector<Engine::Vec2> back;
        for (const Engine::Vec3& point : found->second.points | std::views::reverse) {
            back.push_back(XZ(point));
        }
        const auto nearest = [&](Engine::Vec2 to) {
            return std::ranges::min_element(back, {}, [&](Engine::Vec2 point) { return glm::distance(point, to); });
        };
        auto first = nearest(XZ(vehicle.Position()));
        auto last = upTo ? nearest(*upTo) : back.end() - 1;
        if (first >= last) {
            throw Engine::Error("the road \"{}\" does not go back from there", road);
        }
        this->DriveThrough(vehicle, std::span<const Engine::Vec2>(first + 1, last + 1), metresASecond, limitSeconds);
    }
};

}  // namespace Testing
