/*
 * Holds the entries in memory, in one table for each type, and writes them all to a single file.
 * The setters go through `Set`, which clears the key from the three tables before adding it, so
 * that it has one type at a time. Changes merely raise `isChanged`; `Flush` does the writing, on
 * request or at closing.
 */
#include "engine/platform/services/device_store.h"

#include <map>

#include "engine/core/per_run.h"
#include "engine/platform/internal/stored_file.h"
#include "engine/platform/platform.h"
#include "engine/scene/loop.h"

namespace Engine::DeviceStore {
namespace {

// The transparent `std::less<>` lets `Find` look up a `string_view` without building a string.
template <class T>
using Table = std::map<std::string, T, std::less<>>;

struct Entries {
    static void Describe(Type<Entries>& type) {
        type.Field("ints", &Entries::ints).Field("floats", &Entries::floats).Field("strings", &Entries::strings);
    }

    Table<int> ints;
    Table<float> floats;
    Table<std::string> strings;
};

struct Store {
    Store() {
        // A missing or damaged file still counts as safe to replace, since nothing is lost by it
        // or a copy was kept. If reading throws, the flag stays false: the store then works in
        // memory, and `Flush` refuses to write.
        isFileSafeToReplace = Platform::TryOrWarn([this] { entries = Platform::ReadStored<Entries>(file); });
        Application::OnClosing().Add([] {
            Platform::FinishRequests();  // Their answers may still write here.
            Platform::TryOrWarn(Flush);
        });
    }

    // `DataFolder` throws before `Platform::Open`, so the store cannot be built earlier than that.
    const std::filesystem::path file = Platform::DataFolder() / "device-store.json";
    Entries entries;
    bool isFileSafeToReplace = false;
    bool isChanged = false;
};

template <class T>
const T* Find(Table<T> Entries::*table, std::string_view key) {
    const Table<T>& values = PerRun<Store>().entries.*table;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

template <class T>
void Set(Table<T> Entries::*table, std::string_view key, T value) {
    // Setting the value that is already there is no change, and spares the next `Flush` a write.
    if (const T* old = Find(table, key); old && *old == value) {
        return;
    }
    // Needed even for the same type, because `emplace` leaves an existing key as it is.
    DeleteKey(key);
    Store& store = PerRun<Store>();
    (store.entries.*table).emplace(key, std::move(value));
    store.isChanged = true;
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
    const int* value = Find(&Entries::ints, key);
    return value ? *value : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const float* value = Find(&Entries::floats, key);
    return value ? *value : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Find(&Entries::strings, key);
    return value ? *value : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Set(&Entries::ints, key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(&Entries::floats, key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Set(&Entries::strings, key, std::string(value));
}

bool HasKey(std::string_view key) {
    return Find(&Entries::ints, key) || Find(&Entries::floats, key) || Find(&Entries::strings, key);
}

void DeleteKey(std::string_view key) {
    Store& store = PerRun<Store>();
    const std::string name(key);
    auto& [ints, floats, strings] = store.entries;
    // The sum makes all three erasures run, where `||` would stop at the first that succeeds.
    store.isChanged |= ints.erase(name) + floats.erase(name) + strings.erase(name) > 0;
}

void DeleteAll() {
    Store& store = PerRun<Store>();
    store.entries = {};
    store.isChanged = true;
}

void Flush() {
    Store& store = PerRun<Store>();
    // Checked before `isChanged`, so the fault shows even when there is nothing to write.
    if (Platform::FaultOf(Platform::Service::DeviceStore).fails) {
        throw Error("cannot write {}: the device store is not available", store.file.string());
    }
    if (!store.isChanged) {
        return;
    }
    if (!store.isFileSafeToReplace) {
        throw Error("cannot write {}: it could not be read, and would be lost", store.file.string());
    }
    Platform::WriteStored(store.file, store.entries);
    // Cleared after the write, so a `Flush` that throws leaves the changes to be tried again.
    store.isChanged = false;
}

}  // namespace Engine::DeviceStore
