// Chooses the scene's set of hotkey bindings for the pad that is connected. The keyboard counts as a pad.
#pragma once

#include "engine/platform/system_info.h"
#include "engine/scene/prelude.h"
#include "engine/ui/graphics/sprite.h"
#include "framework/services/input/input_binding.h"
#include "framework/singletons/singletons.h"

namespace Korvane::Gui {

class HotkeyManager final : public Vek::Singletons::SceneSingletonBehaviour<HotkeyManager> {
public:
    class HotkeyBinding {
    public:
        static void Describe(Engine::Type<HotkeyBinding>& type);

        const Vek::Services::InputBinding& Binding() const { return binding; }
        /// The key or the pad button as it is shown on a control; may be null.
        const std::shared_ptr<Engine::Ui::Sprite>& Icon() const { return icon; }

    private:
        void RequireKnownInput();

        Vek::Services::InputBinding binding;
        std::shared_ptr<Engine::Ui::Sprite> icon;
    };

    /// One set; the game's own are in content/hotkeys.
    class InputHotkeyBindings final : public Engine::Asset {
    public:
        static void Describe(Engine::Type<InputHotkeyBindings>& type);

        bool IsSupported(std::string_view deviceName) const;
        const std::vector<HotkeyBinding>& Bindings() const { return bindings; }

    private:
        std::vector<std::string> supportedInputs;    ///< Each admits the devices whose names contain it. None: all.
        std::vector<std::string> unsupportedInputs;  ///< Each rejects the devices whose whole names it contains.
        std::vector<Engine::OperatingSystem> supportedPlatforms;  ///< None: all.
        std::vector<HotkeyBinding> bindings;
    };

    static void Describe(Engine::Type<HotkeyManager>& type);

    /// The active set's entry for that game name, or null.
    const HotkeyBinding* GetBinding(std::string_view name) const;

private:
    void OnInit() override;
    void OnRelease() override;
    void OnConnected();
    /// The input service keeps what was bound.
    void OnDisconnected() { activeBindings = nullptr; }

    std::vector<std::shared_ptr<InputHotkeyBindings>> supportedBindings;  ///< The first that fits is taken.
    std::shared_ptr<InputHotkeyBindings> activeBindings;
};

}  // namespace Korvane::Gui
