// A running challenge, the old road, on which tests spawn small scripts of their own.
#pragma once

#include "framework/services/services_manager.h"
#include "levels/challenges/destination_order.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level {

class ChallengeFixture : public Testing::Player {
protected:
    using Truck = Physics::Trucks::Truck;

    /// The challenge a moment after its start, so that its play time marks it as started.
    void Start() {
        Launch("chlg_road");
        Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        RunSeconds(0.5);
    }

    static Vek::Services::ISaveKeys& Store() { return Vek::Services::ServicesManager::Instance()->CloudSave(); }
    static LevelMainObjectives& Mains() { return LevelManager::Instance()->Configuration().MainObjectives(); }
    static Truck& Scout() { return *Physics::Trucks::TrucksManager::Instance()->ActiveTruck(); }
    static Truck& Spare() {
        for (const auto& truck : Physics::Trucks::TrucksManager::Instance()->Trucks()) {
            if (truck.Get() != &Scout()) {
                return *truck;
            }
        }
        throw Engine::Error("the challenge has one truck");
    }
    static std::string Key(std::string_view postfix) { return Locator::ChallengeSavePrefix() + std::string(postfix); }

    template <class T>
    static T& Part(const Engine::Object& root, std::string_view path) {
        const Engine::Object* object = root.Find(path);
        if (!object || !object->Get<T>()) {
            throw Engine::Error("no {} at {}", Engine::ShortTypeName(typeid(T)), path);
        }
        return *object->Get<T>();
    }
};

}  // namespace Korvane::Level
