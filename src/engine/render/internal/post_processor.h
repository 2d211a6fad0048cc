// Applies a post-processing profile in one full-screen pass, after a few small ones for bloom.
#pragma once

#include "engine/render/assets/post_process_profile.h"
#include "engine/render/internal/device.h"

namespace Engine {

/// Two lookup tables blended into one volume, so that a pixel needs one look-up.
class GradingTable {
public:
    /// Null if neither table is given. It is made anew only when the blend has moved enough to show.
    const std::shared_ptr<Texture>& Update(const ColorGrading& grading);

private:
    std::shared_ptr<Texture> from;
    std::shared_ptr<Texture> to;
    int blendStep = 0;
    std::shared_ptr<Texture> volume;
};

class PostProcessor {
public:
    /// Takes in the profile as it is now. False if it would change nothing, so that the pass can be left out.
    bool Prepare(const PostProcessProfile* profile);
    void Apply(const std::shared_ptr<RenderTexture>& scene, const Canvas& destination);

private:
    void DrawBloom(const std::shared_ptr<RenderTexture>& scene);
    void DrawPass(std::string_view pass, const std::shared_ptr<RenderTexture>& source, const Canvas& destination);

    std::shared_ptr<Material> material;
    GradingTable table;
    std::array<std::shared_ptr<RenderTexture>, 3> bloomLevels;  ///< A quarter, an eighth and a sixteenth of the size.
};

}  // namespace Engine
