// The stores that stay on the device, and the proxy that switches between them.
#pragma once

#include <filesystem>

#include "framework/services/save/store_bases.h"

namespace Vek::Services {

/// Keeps each key as an entry of the device's key-value store; bools as the integers 1 and 0.
class DevicePrefsSaveService final : public Store<> {
public:
    void Save() override;
    void Load() override;

    bool IsEmpty() const override { return false; }
    void DeleteAll() override;
    void DeleteKey(std::string_view key) override;
    bool HasKey(std::string_view key) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool GetBool(std::string_view key, bool defaultValue = false) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetFloat(std::string_view key, float value) override;
    void SetInt(std::string_view key, int value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetString(std::string_view key, std::string value) override;
};

/// How a text stands in a file. The mark is always written, and may be missing when it is read.
struct TextEncoding {
    std::string_view byteOrderMark;
};

constexpr TextEncoding utf8{"\xEF\xBB\xBF"};

/// One file of JSON. Failures are logged; a file that cannot be read is put aside before anything replaces it.
class FileSaveService final : public KeysInMemory<Store<>> {
public:
    FileSaveService(std::filesystem::path filePath, TextEncoding encoding)
        : filePath(std::move(filePath)), encoding(encoding) {}

    void Save() override;
    /// Only the first call does anything.
    void Load() override;

private:
    void ReadFile();
    void KeepDamagedFile();

    std::filesystem::path filePath;
    TextEncoding encoding;
    bool holdsOnlyCopyOfDamage = false;
};

/// Lives in memory and is never written anywhere.
class EmptySaveService final : public KeysInMemory<Store<>> {
public:
    void Save() override;
    /// Every call raises `OnAfterLoad`.
    void Load() override;
};

/// Passes everything to a target that can be replaced while its own subscribers stay.
class MutableSaveService final : public ForwardingKeys<WithSubscribers<Service<ISaveService>>> {
public:
    explicit MutableSaveService(std::shared_ptr<ISaveService> target);

    const std::shared_ptr<ISaveService>& SaveService() const { return saveService; }
    /// None is ignored. A target that has already loaded raises `OnAfterLoad` at once.
    void SetSaveService(std::shared_ptr<ISaveService> target);

    void Initialize() override;
    void Save() override { Target()->Save(); }
    void Load() override { Target()->Load(); }
    bool IsLoaded() const override { return Target()->IsLoaded(); }
    bool IsEnabledSaveBeforLoad() const override { return Target()->IsEnabledSaveBeforLoad(); }
    void SetEnabledSaveBeforLoad(bool enabled) override { Target()->SetEnabledSaveBeforLoad(enabled); }

private:
    /// A copy, since a subscriber may replace the target in the middle of its call.
    std::shared_ptr<ISaveService> Target() const;
    ISaveKeys& Keys() const override { return *Target(); }

    std::shared_ptr<ISaveService> saveService;
};

}  // namespace Vek::Services
