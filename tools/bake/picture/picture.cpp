/*
 * Draws a picture recipe off screen and writes it as a PNG. BakePicture prepares a run with its
 * content, types and platform, then calls TakePicture, which sets up either a template in a studio
 * or a scene that has run for a while. Both ways end with a main camera in place, and that camera
 * captures the picture at three times its size for Shrink to average. Errors logged on the way are
 * collected and fail the job at the end.
 */
#include "bake/picture/picture.h"

#include "app/game.h"
#include "app/register_types.h"
#include "bake/core/checks.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/graphics.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/templates.h"

namespace Bake {
namespace {

constexpr std::string_view picturesFolder = "pictures/";
constexpr int oversampling = 3;

/// Colours count by their alpha, so that the clear background leaves no fringe.
Image Shrink(const Image& large) {
    Image small(large.width / oversampling, large.height / oversampling);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            Vec4 sum;
            for (int index = 0; index < oversampling * oversampling; ++index) {
                const Color color =
                    ToColor(large.At(x * oversampling + index % oversampling, y * oversampling + index / oversampling));
                // The first three parts sum up colour times alpha, the last alpha alone. With 3
                // opaque red samples among 9 the sum is (3, 0, 0, 3), which gives pure red at an
                // alpha of 1/3, where a plain mean would darken the red as well.
                sum += Vec4(color.Rgb(), 1.0f) * color.a;
            }
            // The lower bound keeps a wholly clear pixel from dividing zero by zero.
            const Vec3 mean = Vec3(sum) / std::max(sum.a, 1e-6f);
            small.At(x, y) = ToColor32({mean.r, mean.g, mean.b, sum.a / Square(oversampling)});
        }
    }
    return small;
}

Camera& MainCamera() {
    Require(Camera::Main() != nullptr, "there is no camera to take the picture with");
    return *Camera::Main();
}

/// Sets up a bare copy of each mesh that a template shows, and gathers their vertices.
void CopyLooks(const Object& source, std::vector<Vec3>& points) {
    // A disabled renderer is passed over, but its children are still visited.
    if (const auto* original = source.Get<MeshRenderer>(); original && original->mesh && original->IsEnabled()) {
        Object& copy = Object::Create(source.Name());
        copy.SetPosition(source.Position());
        copy.SetRotation(source.Rotation());
        // The copy has no parent, so the scale in the world becomes its local one.
        copy.SetLocalScale(source.WorldScale());
        copy.Add<MeshRenderer>([&](MeshRenderer& renderer) {
            renderer.mesh = original->mesh;
            renderer.materials = original->materials;
            renderer.tint = original->tint;
        });
        for (const Vec3& position : original->mesh->Data().positions) {
            // The points are in the same space as the copies, so a view that fits the points fits
            // the copies too.
            points.push_back(source.TransformPoint(position));
        }
    }
    for (const auto& child : source.Children()) {
        // An inactive child is left out with all that is below it.
        if (child->IsActiveSelf()) {
            CopyLooks(*child, points);
        }
    }
}

/// Pushes the four sides of the view in until they touch the points. `spread` is the tangent of each half angle.
Vec3 NearestViewpoint(std::span<const Vec3> points, const Quat& rotation, const Vec2& spread) {
    // A camera at x and depth d sees a point if x - spread * d is at least `high` and x + spread *
    // d at most `low`. There must be at least one point, or the result is infinite.
    Vec2 high(-infinity);
    Vec2 low(infinity);
    for (const Vec3& point : points) {
        const Vec3 seen = glm::inverse(rotation) * point;
        high = glm::max(high, Vec2(seen) - spread * seen.z);
        low = glm::min(low, Vec2(seen) + spread * seen.z);
    }
    // Solving both limits as equalities gives the depth for each direction. Points at x = -1 and
    // 1, at depth 0 and with a spread of 0.5, give a `high` of 1, a `low` of -1 and a depth of -2.
    const Vec2 depths = (low - high) / (2.0f * spread);
    // The smaller depth is farther back, so the tighter direction just fits and the other is
    // centred with room to spare.
    return rotation * Vec3((low + high) * 0.5f, std::min(depths.x, depths.y));
}

void SetUpSubject(const PictureRecipe& recipe) {
    Instantiate(LoadTemplate(recipe.studio));
    std::vector<Vec3> points;
    CopyLooks(LoadTemplate(*recipe.subject), points);
    Require(!points.empty(), "the subject shows no mesh");

    Camera& camera = MainCamera();
    camera.fieldOfView = recipe.fieldOfView.value_or(22.0f);
    const Quat rotation = FromEuler({recipe.view, 0.0f});
    // The field of view is vertical, so the width is scaled by the aspect. With 512 by 288, 22
    // degrees and a margin of 0.04 this is about (0.318, 0.179). A margin below 0 lets the subject
    // reach beyond the frame.
    const Vec2 spread = Vec2(recipe.size) / static_cast<float>(recipe.size.y) *
                        std::tan(camera.fieldOfView * 0.5f * degToRad) * (1.0f - 2.0f * recipe.margin);
    camera.Owner().SetRotation(rotation);
    camera.Owner().SetPosition(NearestViewpoint(points, rotation, spread));
}

void SetUpScene(const PictureRecipe& recipe) {
    constexpr float frameSeconds = 1.0f / 30.0f;
    Graphics::SetDrawing(false);
    Korvane::StartGame(*recipe.scene);
    // One frame runs before the scene's camera is looked up, since MainCamera fails if there is
    // none yet.
    Loop::RunFrame(frameSeconds);

    // A copy of the camera without whatever steers it. Being the newest, it is the main one.
    const Camera& own = MainCamera();
    Object& tripod = Object::Create("Tripod");
    tripod.SetPosition(recipe.from);
    tripod.LookAt(recipe.to);
    tripod.Add<Camera>([&](Camera& camera) {
        TypeOf<Camera>().Copy(&own, &camera, {});
        camera.fieldOfView = recipe.fieldOfView.value_or(own.fieldOfView);
    });
    // The tripod already stands, so these frames run with the final viewpoint. At 0 seconds there
    // are none.
    for (float time = 0.0f; time < recipe.seconds; time += frameSeconds) {
        Loop::RunFrame(frameSeconds);
    }
}

/// Turns an error in the log into a failure of the recipe.
class ErrorTrap {
public:
    ErrorTrap() = default;
    // The sink holds a pointer to this object, so it must not be copied or moved.
    ErrorTrap(const ErrorTrap&) = delete;
    ~ErrorTrap() { Log::SetSink(std::move(outerSink)); }

    // The destructor only puts the old sink back, so without a call to this an error goes
    // unreported.
    void Check() const { Require(first.empty(), first); }

private:
    // This must stay above `outerSink`: members are initialized in order, and the sink may write
    // here as soon as it is set.
    std::string first;
    Log::Sink outerSink = Log::SetSink([this](Log::Level level, std::string_view message) {
        // Only the first error is kept. Nothing is passed on to the outer sink while the trap is
        // in place.
        if (level == Log::Level::Error && first.empty()) {
            first = message;
        }
    });
};

}  // namespace

void PictureRecipe::Describe(Type<PictureRecipe>& type) {
    using T = PictureRecipe;
    type.Field("size", &T::size).Field("fieldOfView", &T::fieldOfView).Field("subject", &T::subject);
    type.Field("studio", &T::studio).Field("view", &T::view).Field("margin", &T::margin).Field("scene", &T::scene);
    type.Field("pipeline", &T::pipeline)
        .Field("from", &T::from)
        .Field("to", &T::to)
        .Field("seconds", &T::seconds)
        .AfterRead(&T::Check);
}

void PictureRecipe::Check() {
    // TakePicture relies on this: without a subject it uses the scene unasked.
    Require(CountGiven(subject, scene) == 1, R"(give either a "subject" or a "scene")");
    // The capture is three times as large, so 1280 means 3840 pixels a side.
    RequireRange("size", size.x, 1, 1280);
    RequireRange("size", size.y, 1, 1280);
    RequireRange("margin", margin, -1.0f, 0.45f);
}

Image TakePicture(const PictureRecipe& recipe) {
    Graphics::OpenOffscreen(recipe.size);
    recipe.subject ? SetUpSubject(recipe) : SetUpScene(recipe);
    // The pipeline is set after the scene has started, so the recipe's choice is the one in force
    // for the capture.
    Graphics::SetPipeline(Assets::Load<PipelineAsset>(recipe.pipeline));
    return Shrink(MainCamera().Capture(recipe.size * oversampling));
}

void BakePicture(Job& job) {
    const auto recipe = job.RecipeAs<PictureRecipe>();
    Require(job.Name().starts_with(picturesFolder), "a picture belongs in the folder \"pictures\"");
    // The suffix is joined to the folder's own name, so this lies beside the data folder and not
    // in it. It is emptied first, so that nothing saved by an earlier bake shows in the picture.
    const std::filesystem::path saves = job.DataFolder().string() + ".picture-saves";
    remove_all(saves);

    // The trap is declared before the run and so outlives it; the sink is still in place while the
    // run shuts down.
    const ErrorTrap errors;
    const Run run;
    Content::AddFolder(job.DataFolder());
    Content::Observe([&](std::string_view path) {
        if (path.starts_with(picturesFolder) && path.ends_with(".png")) {
            Content::AddFile(std::string(path), std::string(AsText(EncodePng(Image(1, 1)))));
        } else {
            job.DependOn(path);
        }
    });
    Korvane::RegisterAllTypes();
    Platform::Open({.dataFolder = saves});
    job.Write(job.Name() + ".png", EncodePng(TakePicture(recipe)));
    // A logged error does not stop the drawing; it fails the job here, after the picture has been
    // handed to Write.
    errors.Check();
}

}  // namespace Bake
