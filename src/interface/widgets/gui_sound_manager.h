// Plays the sounds of the interface. It outlives its scene, so that a click which loads another is heard to its end.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/prelude.h"
#include "framework/singletons/singletons.h"

namespace Korvane::Gui {

class GuiSoundManager final : public Vek::Singletons::SingletonBehaviour<GuiSoundManager> {
public:
    static void Describe(Engine::Type<GuiSoundManager>& type) {
        type.Field("selectAudioClip", &GuiSoundManager::selectAudioClip)
            .Field("clickAudioClip", &GuiSoundManager::clickAudioClip);
    }

    Engine::AudioSource& AudioSource() const { return *audioSource; }

    /// Sounds may overlap.
    void Play(const std::shared_ptr<Engine::AudioClip>& clip) const {
        if (clip) {
            audioSource->PlayOneShot(clip);
        }
    }
    void PlayClick() const { Play(clickAudioClip); }
    void PlaySelect() const { Play(selectAudioClip); }

private:
    void OnInit() override { audioSource = Owner().Require<Engine::AudioSource>(); }
    void OnRelease() override {}

    std::shared_ptr<Engine::AudioClip> selectAudioClip;
    std::shared_ptr<Engine::AudioClip> clickAudioClip;
    Engine::Ref<Engine::AudioSource> audioSource;
};

/// Does nothing without a clip or without the manager.
inline void PlayGuiSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (const auto& manager = GuiSoundManager::Instance()) {
        manager->Play(clip);
    }
}

}  // namespace Korvane::Gui
