// A picture recipe: "pictures/<name>.picture.json" becomes "pictures/<name>.png", drawn off screen by the game's own
// renderer. It shows a template on a clear background, or a view of a scene that has run for a moment.
//
// What is shown may itself refer to pictures, even to this one; those are blank meanwhile.
#pragma once

#include "bake/core/job.h"
#include "engine/serial/image.h"

namespace Bake {

struct PictureRecipe {
    static void Describe(Type<PictureRecipe>& type);
    void Check();

    Int2 size{512, 288};
    std::string pipeline = "pipelines/high";
    std::optional<float> fieldOfView;  ///< Without it, 22 degrees for a subject and the camera's own for a scene.

    /// A template. Its meshes are drawn as they stand, without waking anything, and fill the frame.
    std::optional<std::string> subject;
    std::string studio = "pictures/studio";  ///< A template with the light, and a camera.
    Vec2 view{12.0f, 140.0f};                ///< The camera's pitch and yaw. A yaw of 180 looks at the front.
    float margin = 0.04f;                    ///< The share of the frame that is left free on each side.

    /// Or a scene, seen like its main camera sees it, but from `from` towards `to`.
    std::optional<std::string> scene;
    Vec3 from;
    Vec3 to{0.0f, 0.0f, 1.0f};
    float seconds = 1.0f;  ///< For the surroundings to be built.
};

/// Draws it in the current run, which must have the content and its types.
Image TakePicture(const PictureRecipe& recipe);

void BakePicture(Job& job);

}  // namespace Bake
