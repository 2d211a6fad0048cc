// The adapters of the two outside services that keep a profile of the player: devtodev and Amplitude.
#pragma once

#include "framework/services/analytics/analytics_service.h"

namespace Engine {
class UserPropertyJournal;
}

namespace Vek::Services {

/// Passes the user properties on one to one.
class ProfileAnalyticsService : public Service<IAnalyticsService> {
public:
    void SetProperty(const std::string& name, const PropertyValue& value) final;
    void AddProperty(const std::string& name, const PropertyNumber& value) final;
    void AppendProperty(const std::string& name, const PropertyItem& value) final;
    void RemoveProperty(const std::string& name) final;
    void ClearAllProperties() final;

private:
    virtual Engine::UserPropertyJournal& User() const = 0;
};

class DevToDevAnalyticsService final : public ProfileAnalyticsService {
public:
    DevToDevAnalyticsService(std::string_view appKey, std::string_view secretKey)
        : appKey(appKey), secretKey(secretKey) {}

    /// Switches push notifications on, with handlers that only log.
    static void SetUpPush(std::string_view senderId);

    void Initialize() override;
    bool Enable() const override;
    void SetEnable(bool enable) override;
    void LogEvent(const std::string& name) override;
    /// Sends integers, floats, strings and bools (as 1 or 0), and leaves out the rest.
    void LogEvent(const std::string& name, const EventProperties& properties) override;
    /// Takes "DevToDev_Tutorial" with an integer "step" and "DevToDev_LevelUp" with an integer "level".
    void LogSpecificEvent(const std::string& name, const EventProperties& properties) override;

private:
    Engine::UserPropertyJournal& User() const override;

    std::string appKey;
    std::string secretKey;
};

class AmplitudeAnalyticsService final : public ProfileAnalyticsService {
public:
    AmplitudeAnalyticsService(std::string_view apiKey, bool trackSessionEvents);

    void Initialize() override;
    bool Enable() const override { return enable; }
    void SetEnable(bool value) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const EventProperties& properties) override;
    void LogSpecificEvent(const std::string&, const EventProperties&) override {}

private:
    Engine::UserPropertyJournal& User() const override;

    std::string apiKey;
    bool enable = true;
};

}  // namespace Vek::Services
