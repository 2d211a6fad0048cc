// What the load areas and the loaded logs need of the add-on that carries them: a log bunk, a log trailer or a cart.
// The add-on derives from it, so that the logs need not know how add-ons are fitted.
#pragma once

#include <span>

#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

class LoadArea;
class Truck;

/// The kinds of log loads, of load areas and of loose bundles. `NONE` is no load, and never a bundle's.
enum class LogsType { SHORT, MEDIUM, LONG, NONE };

class LogsCarrier : public Engine::Component {
public:
    static void Describe(Engine::Type<LogsCarrier>& /*type*/) {}

    /// The truck that has it fitted or hitched; null for a free trailer, or once the truck is gone.
    virtual Truck* CarrierTruck() const = 0;
    /// Its catalogue entry. Two carriers are of one kind when they share it.
    virtual const Engine::Asset* CatalogueEntry() const = 0;
    /// The kinds of load area that its catalogue entry lists.
    virtual std::span<const LogsType> CatalogueLoadAreas() const = 0;
    virtual bool IsTrailer() const = 0;
    virtual bool IsCrane() const = 0;
    /// It carries a load of logs now.
    virtual bool IsHasPlacedLog() const = 0;
    /// Its own load areas, in the order of its children.
    virtual std::span<const Engine::Ref<LoadArea>> LoadAreas() const = 0;

    /// Its first load area of that kind, or null.
    LoadArea* GetPairForLoadArea(LogsType logsType) const;
};

}  // namespace Korvane::Physics::Trucks
