// "<level>/routes.json": the middle of each road and the named spots, for tests that drive. The game does not read it.
#pragma once

#include "engine/scene/content.h"
#include "engine/serial/codecs.h"

namespace Bake::Levels {

struct Routes {
    struct Road {
        static void Describe(Engine::Type<Road>& type) {
            type.Field("width", &Road::width).Field("points", &Road::points);
        }

        float width = 0.0f;
        std::vector<Engine::Vec3> points;  ///< On the ground, about 2 m apart.
    };

    struct Spot {
        static void Describe(Engine::Type<Spot>& type) {
            type.Field("position", &Spot::position).Field("rotation", &Spot::rotation);
        }

        Engine::Vec3 position;
        Engine::Quat rotation;
    };

    static void Describe(Engine::Type<Routes>& type) {
        type.Field("roads", &Routes::roads).Field("spots", &Routes::spots);
    }

    static std::string PathOf(std::string_view levelName) { return fmt::format("{}/routes.json", levelName); }

    static Routes Load(std::string_view levelName) {
        Routes routes;
        Engine::ReadSaved(Engine::Content::ReadText(PathOf(levelName)), routes);
        return routes;
    }

    std::map<std::string, Road> roads;
    std::map<std::string, Spot> spots;
};

}  // namespace Bake::Levels
