// Two small helpers for text objects.
#pragma once

#include "engine/platform/build_settings.h"
#include "engine/ui/text/text.h"

namespace Korvane::Text {

/// Shows the application's version in the text of its object.
class VersionTextDrawer : public Engine::Component {
public:
    void OnFirstFrame() override {
        Owner().Require<Engine::Ui::Text>().SetText(std::string(Engine::BuildSettings::version));
    }
};

/// Has the world text of its object drawn over all of the scene.
class TextOverlay : public Engine::Component {
public:
    void OnFirstFrame() override { Owner().Require<Engine::Ui::WorldText>().SetOverlay(true); }
};

}  // namespace Korvane::Text
