// The texts that the player reads, by their ids.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/system_info.h"
#include "framework/services/service.h"

namespace Vek::Services {

using Engine::DeviceLanguage;

class ILanguageService : public IService {
public:
    virtual DeviceLanguage Language() const = 0;
};

class ILocalizationService : public IService {
public:
    virtual DeviceLanguage Language() const = 0;
    /// A language for which the table has no text changes nothing.
    virtual void SetLanguage(DeviceLanguage language) = 0;
    /// An id that is not in the table gives a warning and the id itself.
    virtual std::string Get(std::string_view id) const = 0;
    virtual bool IsExist(std::string_view id) const = 0;
    /// The table has arrived or the language has changed: read the texts again.
    virtual Engine::Event<>& OnChanged() = 0;
};

}  // namespace Vek::Services
