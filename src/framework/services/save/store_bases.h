// The pieces from which the stores are put together.
#pragma once

#include "framework/services/save/json_save_keys.h"
#include "framework/services/save/save_service.h"

namespace Vek::Services {

/// A store whose keys are held by something else.
template <class Base>
class ForwardingKeys : public Base {
public:
    bool IsEmpty() const final { return Keys().IsEmpty(); }
    void DeleteAll() final { Keys().DeleteAll(); }
    void DeleteKey(std::string_view key) final { Keys().DeleteKey(key); }
    bool HasKey(std::string_view key) const final { return Keys().HasKey(key); }

    float GetFloat(std::string_view key, float defaultValue = 0.0f) const final {
        return Keys().GetFloat(key, defaultValue);
    }
    int GetInt(std::string_view key, int defaultValue = 0) const final { return Keys().GetInt(key, defaultValue); }
    bool GetBool(std::string_view key, bool defaultValue = false) const final {
        return Keys().GetBool(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const final {
        return Keys().GetString(key, defaultValue);
    }

    void SetFloat(std::string_view key, float value) final { Keys().SetFloat(key, value); }
    void SetInt(std::string_view key, int value) final { Keys().SetInt(key, value); }
    void SetBool(std::string_view key, bool value) final { Keys().SetBool(key, value); }
    void SetString(std::string_view key, std::string value) final { Keys().SetString(key, std::move(value)); }

private:
    virtual ISaveKeys& Keys() const = 0;
};

/// A store that holds its keys in memory.
template <class Base>
class KeysInMemory : public ForwardingKeys<Base> {
protected:
    /// Shared, because a conflict hands it out as one of its sides.
    std::shared_ptr<JsonSaveKeys> saveKeys = std::make_shared<JsonSaveKeys>();

private:
    ISaveKeys& Keys() const final { return *saveKeys; }
};

/// A store with subscribers of its own, to whom it passes itself.
template <class Base>
class WithSubscribers : public Base {
public:
    SaveEvent& OnBeforeSave() final { return onBeforeSave; }
    LoadEvent& OnAfterLoad() final { return onAfterLoad; }

protected:
    void RaiseBeforeSave() { onBeforeSave.Raise(*this); }
    void RaiseAfterLoad() { onAfterLoad.Raise(*this); }

private:
    /// Whether a new subscriber has missed a load.
    virtual bool HasLoadResult() const { return this->IsLoaded(); }

    SaveEvent onBeforeSave;
    LoadEvent onAfterLoad{[this](const LoadEvent::Handler& handler) {
        if (HasLoadResult()) {
            handler(*this);
        }
    }};
};

/// A store that is no proxy: its status, its subscribers and its load state are its own.
template <class Interface = ISaveService>
class Store : public WithSubscribers<Service<Interface>> {
public:
    bool IsLoaded() const final { return isLoaded; }
    bool IsEnabledSaveBeforLoad() const final { return isEnabledSaveBeforLoad; }
    void SetEnabledSaveBeforLoad(bool enabled) final { isEnabledSaveBeforLoad = enabled; }

protected:
    bool MaySave() const { return isLoaded || isEnabledSaveBeforLoad; }

    bool isLoaded = false;

private:
    bool isEnabledSaveBeforLoad = false;
};

/// A store with conflict events of its own.
template <class Base>
class WithConflictEvents : public Base {
public:
    ConflictEvent& OnConflict() final { return onConflict; }
    Engine::Event<>& OnConflictResolved() final { return onConflictResolved; }
    Engine::Event<>& OnSaveFailed() final { return onSaveFailed; }

protected:
    using Sides = std::pair<SaveVersion, SaveVersion>;

private:
    /// What a new subscriber is told at once.
    virtual std::optional<Sides> PendingConflict() const = 0;

    ConflictEvent onConflict{[this](const ConflictEvent::Handler& handler) {
        if (const std::optional<Sides> sides = PendingConflict()) {
            handler(sides->first, sides->second);
        }
    }};
    Engine::Event<> onConflictResolved;
    Engine::Event<> onSaveFailed;
};

}  // namespace Vek::Services
