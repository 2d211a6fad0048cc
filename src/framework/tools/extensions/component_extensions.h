// Small helpers on the engine's components. The setters are free functions so that they can serve as callbacks.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/scene/camera.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"

inline namespace ComponentExtensions {

/// What an orthographic camera sees, as a flat box around it that has the screen's shape.
Engine::Bounds OrthographicBounds(const Engine::Camera& camera);

/// 0 for a curve without keys.
inline float GetMaxTime(const Engine::Curve& curve) {
    return curve.keys.empty() ? 0.0f : curve.keys.back().time;
}

/// The object and all below it, active or not.
void SetLayerInChildren(Engine::Object& object, Engine::Layer layer);

// clang-format off
inline void SetInteractable(Engine::Ui::Selectable& selectable, bool value) { selectable.SetInteractable(value); }
inline void SetInteractable(Engine::Ui::CanvasGroup& group, bool value) { group.SetInteractable(value); }
inline void SetTargetGraphics(Engine::Ui::Selectable& button, Engine::Ui::Graphic* graphic) { button.SetTargetGraphic(graphic); }
inline void SetFillAmount(Engine::Ui::Image& image, float amount) { image.SetFillAmount(amount); }
inline void SetMaterial(Engine::Ui::Image& image, const std::shared_ptr<Engine::Material>& value) { image.SetMaterial(value); }
inline void SetSprite(Engine::Ui::Image& image, const std::shared_ptr<Engine::Ui::Sprite>& value) { image.SetSprite(value); }
inline void SetColor(Engine::Ui::Graphic& graphic, const Engine::Color& color) { graphic.SetColor(color); }
inline void SetAlpha(Engine::Ui::Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }
inline void SetAlpha(Engine::Ui::CanvasGroup& group, float alpha) { group.SetAlpha(alpha); }
inline void SetVolume(Engine::AudioSource& source, float volume) { source.SetVolume(volume); }
inline void SetPitch(Engine::AudioSource& source, float pitch) { source.SetPitch(pitch); }
inline void SetValue(Engine::Ui::Slider& slider, float value) { slider.SetValue(value); }
// clang-format on

}  // namespace ComponentExtensions
