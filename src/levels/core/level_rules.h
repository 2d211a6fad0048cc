// Small rules that a level's scene may carry: fewer free trailers in a new game, trailers that no winch can hook, and a
// level that keeps the player to one truck.
#pragma once

#include "engine/scene/prelude.h"
#include "framework/services/save/save_keys.h"

namespace Korvane::Level {

/// Thins out the free trailers of a new game at random, by the limits of its mode.
class TrailerCountLimit final : public Engine::Component {
public:
    struct Limit {
        static void Describe(Engine::Type<Limit>& type);

        std::string name;           ///< The trailer object's name, which is its catalogue name.
        int maxSkipCount = 0;       ///< Taken out at most while the pass's count of removals is below this.
        float chanceToSkip = 0.0f;  ///< 0..1, for each trailer of that name.
    };

    static void Describe(Engine::Type<TrailerCountLimit>& type);

    /// Takes free trailers out of the level by the limits of the mode, whatever the state of the game.
    void ThinOut(bool isHard) const;

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnAfterLoad(Vek::Services::ISaveKeys& save);

    std::vector<Limit> casualLimits;
    std::vector<Limit> hardcoreLimits;
};

/// Takes the winch points off every trailer that the level stands at its start. It does so on its first frame
/// callback after the first-frame ones: a trailer that the level's scene places joins the level's trailers only at its
/// own first frame, which may come after this one's. Trailers spawned later keep theirs.
class TrailerWinchBlocker final : public Engine::Component {
public:
    static void Describe(Engine::Type<TrailerWinchBlocker>&) {}

    void OnFrame() override;
};

namespace Locator {

/// The truck functions no longer offer to change the truck in this level.
class NoChangeTruck final : public Engine::Component {
public:
    static void Describe(Engine::Type<NoChangeTruck>&) {}

    void OnFirstFrame() override;
};

}  // namespace Locator

}  // namespace Korvane::Level
