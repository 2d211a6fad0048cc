// The hitching marker on a free trailer: a circle shows where the truck's hitch point is, and the trailer hitches by
// itself once the truck has backed that point close enough with a similar heading.
#pragma once

#include "interface/hud/world_marks.h"

namespace Korvane::Gui {

/// What the marker does in a frame.
enum class HitchStep {
    Wait,   ///< Not there yet, or heading too far off.
    Leave,  ///< The truck has left the area: the marker goes.
    Attach,
};

/// Distances are measured on the ground plane, so a hitch that rises or sinks does not matter. The headings may
/// differ by less than about 80 degrees (a dot product of the forward directions above 0.17).
HitchStep NextHitchStep(const Engine::Vec3& hitchPoint, const Engine::Vec3& trailerFrame,
                        const Engine::Vec3& truckForward, const Engine::Vec3& trailerForward, float showDistance,
                        float attachDistance);

/// Put on the trailer by the trailers manager; destroyed by itself, or when the functions button ends hitching.
class TrailerAttachZone final : public WorldToScreenGraphic {
public:
    static constexpr float minHeadingDot = 0.17f;

    static void Describe(Engine::Type<TrailerAttachZone>& type);

    void InitializeData(Engine::Object& trailer);
    Engine::Object* Trailer() const { return trailer.Get(); }
    Engine::Object* Overlay() const { return overlay.Get(); }

    void OnFrame() override;
    void OnDestroy() override;

private:
    void ShowOverlay();
    void AttachTrailer();

    Engine::Ref<Engine::Object> trailerCircleOverlayTemplate;
    Engine::Ref<Engine::Object> trailer;
    Engine::Ref<Engine::Object> overlay;
};

}  // namespace Korvane::Gui
