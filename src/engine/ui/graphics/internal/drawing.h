// Hands the canvases to the renderer.
#pragma once

#include "engine/render/scene/camera.h"

namespace Engine::Ui {

void DrawScreenCanvases();
void SubmitWorldCanvases(Camera& camera);

}  // namespace Engine::Ui
