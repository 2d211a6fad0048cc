// The quality tab: the detail of mud and water, the render pipeline, the LOD bias, the mud's push, the terrain's
// camera layers and the entity systems.
#ifdef CHEATS_SUPPORTED

#include "debug/cheats_menu_handler.h"
#include "debug/cheats_quality_level.h"
#include "engine/ecs/world.h"
#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "framework/tools/extensions/transform_extensions.h"
#include "terrain/ground/ground_renderer_system.h"
#include "terrain/ground/mud_renderer_system.h"
#include "terrain/substance/substance_physics_system.h"
#include "terrain/water/water_renderer_system.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Cheats {

using namespace Engine;

namespace {

// CyclingLabel puts nothing between entries, so the spaces that part them belong to the texts:
// these two give "Low Hi".
constexpr std::pair<int, std::string_view> mudLods[] = {{64, "Low "}, {128, "Hi"}};
constexpr std::pair<int, std::string_view> waterLods[] = {{64, "Low "}, {128, "Middle "}};
// Entries are compared with the current value by exact equality. From 2.0 the next click wraps to
// 0.7, and a bias that is not in the table, such as 1.5, also leads to 0.7.
constexpr std::pair<float, std::string_view> lodBiases[] = {
    {0.7f, "0.7 "}, {0.8f, "0.8 "}, {0.9f, "0.9 "}, {1.0f, "1.0 "}, {2.0f, "2.0 "}};
constexpr std::pair<float, std::string_view> pushResistances[] = {{1.0f, "1 "}, {2.0f, "2 "},   {4.0f, "4 "},
                                                                  {8.0f, "8 "}, {16.0f, "16 "}, {36.0f, "36 "}};
// Each name serves twice: to look up the layer and as the text of its button.
constexpr std::string_view terrainLayers[] = {"TerrainGround", "TerrainMud",   "TerrainWater",
                                              "TerrainGrass",  "TerrainPlant", "TerrainPlantBillboard"};

/// The steps of the finest level become `n`, those of the next two n / 2; the coarsest keep theirs.
Int4 WithFinestSteps(Int4 steps, int finest) {
    // With a finest level of 128, steps of {64, 32, 32, 16} become {128, 64, 64, 16}.
    return {finest, finest / 2, finest / 2, steps.w};
}

// Looked up afresh on each call, so the button's handlers hold no pointer to a system that may
// have gone. Null when there is no default world or the world lacks the system.
GameTerrain::SubstancePhysicsSystem* PushSystem() {
    EntityWorld* world = EntityWorld::Default();
    return world ? world->FindSystem<GameTerrain::SubstancePhysicsSystem>() : nullptr;
}

/// The systems of the terrain that may be paused, with the names that their buttons give them.
std::vector<std::pair<System*, std::string_view>> PausableSystems(EntityWorld& world) {
    const std::pair<System*, std::string_view> all[] = {
        {world.FindSystem<GameTerrain::SubstancePhysicsSystem>(), "SubstancePhysicsSystem"},
        {world.FindSystem<GameTerrain::GroundRendererSystem>(), "GroundRendererSystem"},
        {world.FindSystem<GameTerrain::MudRendererSystem>(), "MudRendererSystem"},
        {world.FindSystem<GameTerrain::WaterRendererSystem>(), "WaterRendererSystem"},
    };
    std::vector<std::pair<System*, std::string_view>> found;
    // A world need not have all four systems; those it lacks are dropped here, so callers get no
    // null pointers.
    std::ranges::copy_if(all, std::back_inserter(found), [](const auto& entry) { return entry.first != nullptr; });
    return found;
}

}  // namespace

void CheatsMenuHandler::InitQualityTab(Object& container) {
    ::RemoveAllChildren(container);
    // Has to come before the buttons are added: AddButton asks for the label at once, and the mud
    // and water labels read this preset.
    CheatsQualityLevel::Instance()->ResetToActiveQualityLevel();
    AddMudLodsQualityButton(container);
    AddWaterLodsQualityButton(container);
    AddRenderQualityButton(container);
    AddLodBiasButton(container);
    AddMudPushResistanceButton(container);
    AddLayersButtons(container);
    AddSystemsButtons(container);
}

// The x of the steps, the finest level, stands for the whole setting. A click at 64 moves to 128
// and sets the next two levels to 64; the click after that wraps back to 64 and 32. The label is
// also registered for the panel's opening, because the preset is then copied anew and its numbers
// may differ.
void CheatsMenuHandler::AddMudLodsQualityButton(Object& container) {
    const auto label = [] {
        return CyclingLabel<int>("MudQuality(Need Restart) ", mudLods, CheatsQualityLevel::Instance()->MudLodSteps().x);
    };
    RelabelOnReset(AddButton(
                       container,
                       [] {
                           CheatsQualityLevel& preset = *CheatsQualityLevel::Instance();
                           const int next = NextEntry<int>(mudLods, preset.MudLodSteps().x);
                           preset.SetMudLodSteps(WithFinestSteps(preset.MudLodSteps(), next));
                           preset.Apply();
                       },
                       label),
                   label);
}

void CheatsMenuHandler::AddWaterLodsQualityButton(Object& container) {
    const auto label = [] {
        return CyclingLabel<int>("WaterQuality(Need Restart) ", waterLods,
                                 CheatsQualityLevel::Instance()->WaterLodSteps().x);
    };
    RelabelOnReset(AddButton(
                       container,
                       [] {
                           CheatsQualityLevel& preset = *CheatsQualityLevel::Instance();
                           // If the active preset has a number outside the table, such as 256, no
                           // entry is underlined and the first click goes to 64.
                           const int next = NextEntry<int>(waterLods, preset.WaterLodSteps().x);
                           preset.SetWaterLodSteps(WithFinestSteps(preset.WaterLodSteps(), next));
                           preset.Apply();
                       },
                       label),
                   label);
}

// Works on the pipeline in Graphics directly and leaves the panel's preset alone, unlike the mud
// and water buttons.
void CheatsMenuHandler::AddRenderQualityButton(Object& container) {
    const auto label = [this] {
        const std::shared_ptr<PipelineAsset>& current = Graphics::Pipeline();
        std::string text = "RenderQuality";
        for (const auto& [asset, name] :
             {std::pair(renderPipelineLow, "Low"), std::pair(renderPipelineMedium, "Medium"),
              std::pair(renderPipelineHi, "Hi")}) {
            // The test of asset keeps an unset pipeline field from being underlined when there is
            // no current pipeline either, since two null pointers compare equal.
            text += asset && asset == current ? fmt::format(" <u>{}</u>", name) : fmt::format(" {}", name);
        }
        return text;
    };
    RelabelOnReset(AddButton(
                       container,
                       [this] {
                           const std::shared_ptr<PipelineAsset>& current = Graphics::Pipeline();
                           // Goes from low to medium to high and back to low; a pipeline that is
                           // none of the three also leads to low.
                           const std::shared_ptr<PipelineAsset>& next =
                               current == renderPipelineLow      ? renderPipelineMedium
                               : current == renderPipelineMedium ? renderPipelineHi
                                                                 : renderPipelineLow;
                           // An unset field is never passed on; the current pipeline then stays in
                           // use.
                           if (next && next != current) {
                               Graphics::SetPipeline(next);
                           }
                       },
                       label),
                   label);
}

// The value lives in Graphics and not in the preset, so copying the preset does not change it. The
// label is refreshed by this button's own clicks, not by the panel's opening.
void CheatsMenuHandler::AddLodBiasButton(Object& container) {
    AddButton(
        container, [] { Graphics::SetLodBias(NextEntry<float>(lodBiases, Graphics::LodBias())); },
        [] { return CyclingLabel<float>("Change Lod Bias(Need Restart) ", lodBiases, Graphics::LodBias()); });
}

void CheatsMenuHandler::AddMudPushResistanceButton(Object& container) {
    // Without the system the tab gets no such button at all.
    if (!PushSystem()) {
        return;
    }
    AddButton(
        container,
        [] {
            if (GameTerrain::SubstancePhysicsSystem* system = PushSystem()) {
                // The parameters are set as a whole, so they are read first and one number is
                // changed; the others go back as they were. A resistance of 8 becomes 16, and 36
                // wraps to 1.
                auto parameters = system->Parameters();
                parameters.mud.pushResistance = NextEntry<float>(pushResistances, parameters.mud.pushResistance);
                system->SetParameters(parameters);
            }
        },
        [] {
            GameTerrain::SubstancePhysicsSystem* system = PushSystem();
            return CyclingLabel<float>("Mud Push Resistance ", pushResistances,
                                       system ? system->Parameters().mud.pushResistance : 0.0f);
        });
}

void CheatsMenuHandler::AddLayersButtons(Object& container) {
    if (!Camera::Main()) {
        return;
    }
    for (const std::string_view name : terrainLayers) {
        const Layer layer = Layer::Named(name);
        AddButton(
            container,
            [layer] {
                // The main camera is looked up at each click, as it may be another one than when
                // the button was made, or none.
                if (Camera* camera = Camera::Main()) {
                    // Flips the bit of this one layer and keeps the rest of the mask, so the
                    // buttons work independently of each other.
                    camera->cullingMask = camera->cullingMask.Contains(layer)
                                              ? camera->cullingMask & ~LayerMask::Of(layer)
                                              : camera->cullingMask | LayerMask::Of(layer);
                }
            },
            [layer, name] {
                Camera* camera = Camera::Main();
                // The label names what a click would do, not the present state. With no camera the
                // layer counts as hidden.
                const bool isShown = camera && camera->cullingMask.Contains(layer);
                return isShown ? "Disable" + std::string(name) : "Enable " + std::string(name);
            });
    }
}

// The buttons are made for the systems that exist at this moment; one created later gets no
// button.
void CheatsMenuHandler::AddSystemsButtons(Object& container) {
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    if (!terrain || !terrain->World()) {
        return;
    }
    for (const auto& [system, name] : PausableSystems(*terrain->World())) {
        AddButton(
            container,
            [system = Ref<System>(system)] {
                // The button may outlive the system, so the Ref is tested at each use: a click
                // then does nothing and the label reads "Unpause".
                if (system) {
                    system->SetEnabled(!system->IsEnabled());
                }
            },
            [system = Ref<System>(system), name] {
                return (system && system->IsEnabled() ? "Pause" : "Unpause") + std::string(name);
            });
    }
}

}  // namespace Korvane::Cheats

#endif
