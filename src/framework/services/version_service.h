// Remembers which version of the game ran last on this device.
#pragma once

#include <compare>

#include "framework/services/save/save_keys.h"
#include "framework/services/service.h"

namespace Vek::Services {

/// `Initialized` once the device store has loaded; until then both versions are 0.0.0.0.
class VersionService final : public Service<> {
public:
    struct Version {
        /// A piece between dots that is missing, or is not an integer, is 0.
        static Version Parse(std::string_view text);
        auto operator<=>(const Version&) const = default;

        int major = 0;
        int minor = 0;
        int micro = 0;
        int build = 0;
    };

    void Initialize() override;
    const Version& Prev() const { return prev; }
    const Version& Current() const { return current; }

private:
    void OnAfterLoad(ISaveKeys& keys);

    Version prev;
    Version current;
};

}  // namespace Vek::Services
