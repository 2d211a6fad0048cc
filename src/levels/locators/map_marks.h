// What the map needs to know of level objects that it marks but that are not stations of their own menus: the
// blockposts, which are no locators, and the scavenge piles, whose marks tell what they hold.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane::Level::Locator {

/// The blockposts of the open scenes. A blockpost adds its object when it wakes and takes it away when it is destroyed;
/// the map marks each one on its first frame.
void RegisterBlockpost(Engine::Object& blockpost);
void UnregisterBlockpost(const Engine::Object& blockpost);
/// The live ones, in the order they registered.
std::vector<Engine::Object*> Blockposts();

/// A scavenge pile, as its mark on the map shows it.
class ILogScavengeMapInfo {
public:
    virtual bool IsExplored() const = 0;
    /// Explored and found to hold no logs.
    virtual bool IsEmptyPile() const = 0;
    virtual int LogsCount() const = 0;
    /// The text id of the kind of logs it holds.
    virtual std::string LogsStringId() const = 0;

protected:
    ~ILogScavengeMapInfo() = default;
};

}  // namespace Korvane::Level::Locator
