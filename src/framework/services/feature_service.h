// Which optional features this build supports, by their tags.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "framework/services/service.h"

namespace Vek::Services {

// Answers by tag, so a caller can ask about a feature without knowing where the list comes from.
class IFeatureService : public IService {
public:
    virtual bool IsSupported(std::string_view feature) const = 0;
    virtual std::span<const std::string> SupportedFeatures() const = 0;
};

// The list is fixed at construction; by default it is empty and nothing is supported.
class DefaultFeatureService final : public Service<IFeatureService> {
public:
    explicit DefaultFeatureService(std::vector<std::string> features = {}) : features(std::move(features)) {}

    // Compares whole tags, case included; duplicates do no harm.
    bool IsSupported(std::string_view feature) const override { return std::ranges::count(features, feature) > 0; }
    // A view into this object's own list, so it must not outlive the service.
    std::span<const std::string> SupportedFeatures() const override { return features; }

private:
    std::vector<std::string> features;
};

}  // namespace Vek::Services
