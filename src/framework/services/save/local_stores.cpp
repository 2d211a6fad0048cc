/*
 * Implements the stores that need no cloud: one over the device's key store, one over a file, one
 * that stores nothing, and a proxy that passes on the events of a replaceable target. In the two
 * that write, a save first checks `MaySave`, then raises the before-save event so that listeners
 * can put in their values, and only then writes. An error while writing is logged and goes no
 * further, so the caller of `Save` does not learn of it.
 */
#include "framework/services/save/local_stores.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/services/device_store.h"

namespace Vek::Services {

using namespace Engine;
namespace fs = std::filesystem;

void DevicePrefsSaveService::Save() {
    if (!MaySave()) {
        return;
    }
    RaiseBeforeSave();
    try {
        DeviceStore::Flush();
    } catch (const std::exception& error) {
        Log::Error("DevicePrefsSaveService.Save with error{}", error.what());
    }
}

void DevicePrefsSaveService::Load() {
    if (!std::exchange(isLoaded, true)) {
        RaiseAfterLoad();
    }
}

void DevicePrefsSaveService::DeleteAll() {
    DeviceStore::DeleteAll();
}

void DevicePrefsSaveService::DeleteKey(std::string_view key) {
    DeviceStore::DeleteKey(key);
}

bool DevicePrefsSaveService::HasKey(std::string_view key) const {
    return DeviceStore::HasKey(key);
}

float DevicePrefsSaveService::GetFloat(std::string_view key, float defaultValue) const {
    return DeviceStore::GetFloat(key, defaultValue);
}

int DevicePrefsSaveService::GetInt(std::string_view key, int defaultValue) const {
    return DeviceStore::GetInt(key, defaultValue);
}

bool DevicePrefsSaveService::GetBool(std::string_view key, bool defaultValue) const {
    // Bools are kept as ints under the same key, so a stored 5 reads as true and `SetInt` with 0
    // makes it false.
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

std::string DevicePrefsSaveService::GetString(std::string_view key, std::string_view defaultValue) const {
    return DeviceStore::GetString(key, defaultValue);
}

void DevicePrefsSaveService::SetFloat(std::string_view key, float value) {
    DeviceStore::SetFloat(key, value);
}

void DevicePrefsSaveService::SetInt(std::string_view key, int value) {
    DeviceStore::SetInt(key, value);
}

void DevicePrefsSaveService::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void DevicePrefsSaveService::SetString(std::string_view key, std::string value) {
    DeviceStore::SetString(key, value);
}

void FileSaveService::Save() {
    if (!MaySave()) {
        return;
    }
    RaiseBeforeSave();
    try {
        if (holdsOnlyCopyOfDamage) {
            // If this throws, the write below is skipped, so the damaged file is not overwritten
            // while it is the only copy.
            KeepDamagedFile();
        }
        Files::WriteSafely(filePath, AsBytes(std::string(encoding.byteOrderMark) + saveKeys->ToJson()));
    } catch (const std::exception& error) {
        Log::Error("FileSaveService.Save with error{}", error.what());
    }
}

void FileSaveService::Load() {
    if (isLoaded) {
        return;
    }
    try {
        ReadFile();
    } catch (const std::exception& error) {
        Log::Error("FileSaveService.Load with error{}", error.what());
        // Set before the attempt; `KeepDamagedFile` clears it only at its end, so the next `Save`
        // repeats an attempt that failed.
        holdsOnlyCopyOfDamage = true;
        Guarded(this, [this] { KeepDamagedFile(); });
    }
    // A damaged file still ends as loaded, with the keys as they were.
    isLoaded = true;
    RaiseAfterLoad();
}

void FileSaveService::ReadFile() {
    if (!fs::exists(filePath)) {
        return;
    }
    const std::string text = Files::ReadText(filePath);
    // With a mark of three bytes parsing starts at 3, or at 0 for a file that lacks it.
    const size_t start = text.starts_with(encoding.byteOrderMark) ? encoding.byteOrderMark.size() : 0;
    if (JsonSaveKeys stored = JsonSaveKeys::Parse(std::string_view(text).substr(start)); !stored.IsEmpty()) {
        *saveKeys = std::move(stored);
    }
}

void FileSaveService::KeepDamagedFile() {
    try {
        Files::KeepDamaged(filePath, Files::Read(filePath));
    } catch (const DataError&) {
        // Not even its bytes can be read, so the file itself has to move.
        fs::path aside = filePath.string() + ".unreadable";
        // For a.json the names tried are a.json.unreadable, a.json.unreadable-2,
        // a.json.unreadable-3 and so on, so files set aside earlier are kept.
        for (int number = 2; fs::exists(aside); ++number) {
            aside = fmt::format("{}.unreadable-{}", filePath.string(), number);
        }
        fs::rename(filePath, aside);
    }
    holdsOnlyCopyOfDamage = false;
}

void EmptySaveService::Save() {
    if (MaySave()) {
        RaiseBeforeSave();
    }
}

void EmptySaveService::Load() {
    RaiseAfterLoad();
    isLoaded = true;
}

MutableSaveService::MutableSaveService(std::shared_ptr<ISaveService> target) {
    SetSaveService(std::move(target));
}

void MutableSaveService::SetSaveService(std::shared_ptr<ISaveService> target) {
    if (!target) {
        return;
    }
    const std::shared_ptr<ISaveService> earlier = std::exchange(saveService, target);
    target->OnBeforeSave().Add(this, &MutableSaveService::RaiseBeforeSave);
    target->OnAfterLoad().Add(this, &MutableSaveService::RaiseAfterLoad);
    if (earlier) {
        // The former target's events must no longer pass through, or its loads would look like the
        // new one's.
        earlier->OnBeforeSave().Remove(this, &MutableSaveService::RaiseBeforeSave);
        earlier->OnAfterLoad().Remove(this, &MutableSaveService::RaiseAfterLoad);
    }
    if (Status() == ServiceStatus::Initialized && target->Status() != ServiceStatus::Initialized) {
        target->Initialize();
    }
}

void MutableSaveService::Initialize() {
    // Set first, so that a `SetSaveService` made while the target comes up sees the proxy as
    // initialized and brings up the new target too.
    SetStatusQuietly(ServiceStatus::Initialized);
    Target()->Initialize();
    ReportStatus(ServiceStatus::Initialized);
}

std::shared_ptr<ISaveService> MutableSaveService::Target() const {
    if (!saveService) {
        // The constructor accepts a null target, which leaves the proxy empty until
        // `SetSaveService` gets a real one.
        throw Error("the store proxy has no target");
    }
    return saveService;
}

}  // namespace Vek::Services
