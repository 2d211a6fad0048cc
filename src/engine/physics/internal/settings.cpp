/*
 * Loads gravity and the layer rules from a JSON file, if there is one, through two described
 * structs, and reduces the rules to one mask per layer.
 */
#include "engine/physics/internal/settings.h"

#include "engine/scene/content.h"
#include "engine/serial/codecs.h"

namespace Engine::Dynamics {
namespace {

struct LayerRule {
    static void Describe(Type<LayerRule>& type) {
        type.Field("layer", &LayerRule::layer).Field("meets", &LayerRule::meets);
    }

    Layer layer;
    LayerMask meets = LayerMask::All();
};

struct SettingsFile {
    static void Describe(Type<SettingsFile>& type) {
        type.Field("gravity", &SettingsFile::gravity).Field("collisions", &SettingsFile::collisions);
    }

    Vec3 gravity;
    std::vector<LayerRule> collisions;
};

}  // namespace

Settings::Settings() {
    SettingsFile file{gravity};
    if (Content::Exists("settings/physics.json")) {
        ReadContent(Content::ReadJson("settings/physics"), file);
    }
    gravity = file.gravity;
    meets.fill(LayerMask::All());
    for (const LayerRule& rule : file.collisions) {
        // Rules for the same layer narrow each other: if one allows layers 1 and 2 and another 2
        // and 3, only 2 is left.
        meets[rule.layer.index] = meets[rule.layer.index] & rule.meets;
    }
}

}  // namespace Engine::Dynamics
