// The bases of all managers: one live instance, reached through `Instance()`.
//
//     class Weather : public Vek::Singletons::SceneSingletonBehaviour<Weather> {
//         void OnInit() override;     // `Instance()` is already set,
//         void OnRelease() override;  // and here it still is.
//     };
//
//     if (Weather::Instance()) { Weather::Instance()->StartRain(); }
#pragma once

#include "engine/scene/prelude.h"

namespace Vek::Singletons {

namespace Detail {

/// The first `T` that wakes is the instance; a later one destroys its own object.
template <class T>
class InstanceHolder : public Engine::Component {
public:
    /// Empty while there is none.
    static const Engine::Ref<T>& Instance() { return Engine::PerRun<Slot>().instance; }

    void OnWake() final {
        if (!Instance()) {
            Engine::PerRun<Slot>().instance = static_cast<T*>(this);
            BecomeInstance();
        } else if (!IsInstance()) {
            Owner().Destroy();
        }
    }

    void OnDestroy() final {
        if (IsInstance()) {
            Engine::Guarded(this, [this] { LeaveInstance(); });
            Engine::PerRun<Slot>().instance = nullptr;
        }
    }

private:
    struct Slot {
        Engine::Ref<T> instance;
    };

    virtual void BecomeInstance() = 0;
    virtual void LeaveInstance() = 0;

    bool IsInstance() const { return Instance().Target() == this; }
};

template <class T>
class Manager : public InstanceHolder<T> {
protected:
    virtual void OnInit() = 0;
    virtual void OnRelease() = 0;

private:
    void LeaveInstance() final { OnRelease(); }
};

}  // namespace Detail

/// A manager that lives as long as its scene.
template <class T>
class SceneSingletonBehaviour : public Detail::Manager<T> {
    void BecomeInstance() final { this->OnInit(); }
};

/// A manager that is placed in a scene and outlives it. Copies in later scenes destroy themselves.
template <class T>
class SingletonBehaviour : public Detail::Manager<T> {
    void BecomeInstance() final {
        this->Owner().MakePersistent();
        this->OnInit();
    }
};

/// A manager that code creates, on an object named after its type, for the whole run.
template <class T>
class AutoSingletonBehaviour : public Detail::Manager<T> {
public:
    /// Does nothing when there is an instance.
    static void InstantiateAutoSingleton() {
        if (!Detail::Manager<T>::Instance()) {
            Engine::Object::Create("").Add<T>();
        }
    }

private:
    void BecomeInstance() final {
        this->Owner().MakePersistent();
        this->Owner().SetName(Engine::ShortTypeName(typeid(T)));
        this->OnInit();
    }
};

/// Holds one asset for the whole run.
template <class T, class TAsset>
class AssetSingletonBehaviour : public Detail::InstanceHolder<T> {
public:
    static void Describe(Engine::Type<AssetSingletonBehaviour>& type) {
        type.Field("asset", &AssetSingletonBehaviour::asset);
    }

    /// Raised once, when the instance wakes, and then cleared: test `Instance()` before subscribing.
    static Engine::Event<>& OnInitialized() { return Engine::PerRun<Waiting>().handlers; }

    const std::shared_ptr<TAsset>& Asset() const { return asset; }

protected:
    std::shared_ptr<TAsset> asset;

private:
    struct Waiting {
        Engine::Event<> handlers;
    };

    void BecomeInstance() final {
        this->Owner().MakePersistent();
        OnInitialized().Raise();
        OnInitialized().Clear();
    }
    void LeaveInstance() final {}
};

/// A plain object that is made on first use and lives for the whole run.
template <class T>
class Singleton : public Engine::Referent {
public:
    static T& Instance() { return Engine::PerRun<T>(); }
};

}  // namespace Vek::Singletons
