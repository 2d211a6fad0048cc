/*
 * Checks the stores that keep data on the device: when they load and save, what their files look
 * like, and what becomes of damaged ones. Watch writes each event as a letter, so the order of
 * loads and saves reads as a word. A store that cannot read its file must still count as loaded,
 * and must copy the old content aside before it writes over it. The last tests cover wrappers that
 * pass another store's events on or let a plain store stand in for the cloud.
 */
#include "framework/services/save/local_stores.h"

#include "framework/services/save/cloudless_stores.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
namespace fs = std::filesystem;

struct LocalStores : Testing::ServicesTest {
    /// Notes the store's events as 'L' and 'S'.
    void Watch(ISaveService& store) {
        // The handler compares the sender with the watched store, so a wrapper that passes on the
        // inner store's keys shows up as "?".
        store.OnAfterLoad().Add([this, &store](ISaveKeys& keys) { events += &keys == &store ? "L" : "?"; });
        store.OnBeforeSave().Add([this, &store](ISaveKeys& keys) { events += &keys == &store ? "S" : "?"; });
    }

    const fs::path file = Platform::DataFolder() / "level";
    std::string events;
};

TEST_F(LocalStores, SavingWaitsForTheLoadAndLateSubscribersCatchUp) {
    const std::pair<std::shared_ptr<ISaveService>, std::string> cases[] = {
        {std::make_shared<DevicePrefsSaveService>(), "SLSL"},
        {std::make_shared<FileSaveService>(file, utf8), "SLSL"},
        {std::make_shared<EmptySaveService>(), "SLLSL"},
    };
    for (const auto& [store, expected] : cases) {
        Watch(*store);
        store->Save();
        store->SetEnabledSaveBeforLoad(true);
        store->Save();
        store->SetEnabledSaveBeforLoad(false);
        store->Load();
        store->Load();
        store->Save();
        Watch(*store);
        EXPECT_EQ(std::exchange(events, ""), expected) << store->LogName();
    }
}

TEST_F(LocalStores, TheDeviceStoreKeepsBoolsAsIntegersAndOutlivesAFailedFlush) {
    DevicePrefsSaveService store;
    store.Load();
    EXPECT_FALSE(store.IsEmpty());
    store.SetInt("five", 5);
    store.SetBool("yes", true);
    Platform::FaultOf(Platform::Service::DeviceStore).fails = true;
    store.Save();
    EXPECT_TRUE(TakeError("DevicePrefsSaveService.Save with errorcannot write"));
    Platform::FaultOf(Platform::Service::DeviceStore).fails = false;
    // The failed save must not mark the keys as written, or this one would have nothing to do.
    store.Save();

    Crash();
    // Bools and integers share one form, so 5 reads as true and the stored true reads as 1.
    EXPECT_TRUE(store.GetBool("five"));
    EXPECT_EQ(store.GetInt("yes"), 1);
    EXPECT_TRUE(store.GetBool("absent", true));
}

TEST_F(LocalStores, AFileHasAByteOrderMarkAndAnEmptyOneKeepsTheEarlierKeys) {
    FileSaveService store(file, utf8);
    // Set before the load: a file without keys must not wipe it.
    store.SetFloat("Zoom", 1.5f);
    Files::WriteSafely(file, AsBytes(JsonSaveKeys().ToJson()));
    store.Load();
    store.Save();
    EXPECT_EQ(Files::ReadText(file),
              "\xEF\xBB\xBF"
              R"({"floats":[{"key":"Zoom","value":1.5}],"ints":[],"bools":[],"strings":[]})");
}

TEST_F(LocalStores, ADamagedOrEmptiedFileIsCopiedAsideBeforeItIsReplaced) {
    // The second text meets a "level.damaged" left by the first and is copied under the next free
    // name.
    for (const auto& [text, copy] : {std::pair{R"({"floats":[{"ke)", "level.damaged"}, {"", "level.damaged-2"}}) {
        Files::WriteSafely(file, AsBytes(text));
        FileSaveService store(file, utf8);
        store.SetInt("held", 1);
        store.Load();
        EXPECT_TRUE(TakeError("FileSaveService.Load with error"));
        // A failed load still counts as loaded, so the game can go on and save, and keys set
        // earlier stay.
        EXPECT_TRUE(store.IsLoaded() && store.HasKey("held"));
        store.Save();
        EXPECT_EQ(Files::ReadText(Platform::DataFolder() / copy), text);
    }
}

TEST_F(LocalStores, AFileThatCannotBeKeptIsNotOverwritten) {
    Files::WriteSafely(file, AsBytes("rubbish"));
    // A folder with something in it stands where the copy has to be written first, so the copy
    // fails. The save must then refuse too, because the file is the last place that has the old
    // content.
    fs::create_directories(file.string() + ".damaged.tmp/in the way");
    FileSaveService store(file, utf8);
    store.Load();
    store.Save();
    EXPECT_TRUE(TakeError("FileSaveService.Load with error"));
    EXPECT_TRUE(TakeError("FileSaveService.Save with error"));
    EXPECT_TRUE(TakeError("cannot write"));
    EXPECT_EQ(Files::ReadText(file), "rubbish");
}

TEST_F(LocalStores, ADamagedObjectIsReportedKeptAndReadAsAbsent) {
    JsonSaveKeys keys;
    keys.SetObject("none", std::optional<Int2>());
    // An object stored as nothing reads the same as a key that was never set.
    EXPECT_FALSE(keys.GetObject<Int2>("none") || keys.GetObject<Int2>("missing"));

    keys.SetString("../settings", "{\"x\":");
    EXPECT_FALSE(keys.GetObject<Int2>("../settings"));
    EXPECT_TRUE(TakeError("\"../settings\" is damaged"));
    // The two dots and the slash each become an underscore, which keeps the copy inside the data
    // folder.
    EXPECT_EQ(Files::ReadText(Platform::DataFolder() / "___settings.damaged"), "{\"x\":");
}

TEST_F(LocalStores, EachLevelRestoresItsOwnFileForTheSameSubscribers) {
    Boot();
    ISaveService& store = Services().FileSave();
    int visits = 0;
    // A missing key reads as 0, so a first visit gives 1.
    store.OnAfterLoad().Add([&](ISaveKeys& keys) { visits = keys.GetInt("visits") + 1; });
    store.OnBeforeSave().Add([&](ISaveKeys& keys) { keys.SetInt("visits", visits); });
    std::vector<int> seen;
    for (const char* level : {"a", "", "b", "", "a"}) {
        Services().SetFileSaveName(level);
        // A change of name unloads the store, and the handlers added once above serve each file in
        // turn.
        EXPECT_FALSE(store.IsLoaded());
        store.Load();
        store.Save();
        seen.push_back(visits);
    }
    // Only the last visit finds a file of its own: "a" was saved with 1 and now gives 2.
    EXPECT_THAT(seen, testing::ElementsAre(1, 1, 1, 1, 2));
    EXPECT_THROW(Services().SetFileSaveName("../a"), DataError);
}

TEST_F(LocalStores, AProxyRelaysOnlyItsCurrentTarget) {
    const auto first = std::make_shared<EmptySaveService>();
    const auto second = std::make_shared<EmptySaveService>();
    MutableSaveService proxy(first);
    proxy.Initialize();
    Watch(proxy);
    second->Load();
    // The new target is loaded already, so the proxy reports that load as its own. The null that
    // follows is ignored and the target stays.
    proxy.SetSaveService(second);
    proxy.SetSaveService(nullptr);
    first->Load();
    first->Save();
    proxy.Save();
    // Nothing that the first store does after the switch is heard. The S is the proxy's save
    // reaching the second store.
    EXPECT_EQ(events, "LS");
    EXPECT_EQ(second->Status(), ServiceStatus::Initialized);
}

TEST_F(LocalStores, APlainStoreAsACloudLoadsOnceAndSavesOnceInAFrame) {
    const auto plain = std::make_shared<EmptySaveService>();
    Watch(*plain);
    SaveAsCloudSaveService cloud(plain);
    cloud.Initialize();
    cloud.Load();
    cloud.Load();
    // This save uses up the frame for the wrapper too, so the cloud save after it is dropped and
    // the next one counts only after a frame.
    plain->Save();
    cloud.Save();
    RunFrames();
    cloud.Save();
    EXPECT_EQ(events, "LSS");

    EmptyCloudSaveService empty;
    Watch(empty);
    empty.Save();
    empty.ResolveConflict(nullptr);
    // The empty cloud adds one load and no save, and resolving a conflict there only warns.
    EXPECT_EQ(events, "LSSL");
    EXPECT_TRUE(TakeWarning("ResolveConflict is not implemented"));
}

}  // namespace
