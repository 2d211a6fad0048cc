/*
 * Checks what a key-value store keeps on disk, by writing values, restarting and reading them
 * back. StartDevice("phone") reopens the same data folder without notice, so whatever is read
 * after it came from the file. The remaining tests plant a bad file, make a flush fail or kill a
 * saving process.
 */
#include "engine/platform/services/device_store.h"

#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform_test.h"

using namespace Engine;

class DeviceStoreTest : public PlatformTest {
protected:
    static std::filesystem::path File() { return Platform::DataFolder() / "device-store.json"; }
};

TEST_F(DeviceStoreTest, OnlyFlushedValuesSurviveAndEachKeyHasOneType) {
    DeviceStore::SetString("level", "old");
    // An int replaces the string under the same key, so GetString later falls back to "none".
    DeviceStore::SetInt("level", 3);
    DeviceStore::SetFloat("lowest", lowestFloat);
    DeviceStore::SetString("name", "\"Ёж\"\n");
    DeviceStore::SetInt("gone", 1);
    DeviceStore::Flush();
    DeviceStore::DeleteKey("gone");
    DeviceStore::Flush();
    DeviceStore::SetInt("late", 1);

    StartDevice("phone");
    EXPECT_EQ(DeviceStore::GetInt("level"), 3);
    EXPECT_EQ(DeviceStore::GetString("level", "none"), "none");
    EXPECT_EQ(DeviceStore::GetFloat("lowest"), lowestFloat);
    EXPECT_EQ(DeviceStore::GetString("name"), "\"Ёж\"\n");
    EXPECT_FALSE(DeviceStore::HasKey("gone"));
    EXPECT_FALSE(DeviceStore::HasKey("late"));
}

TEST_F(DeviceStoreTest, WhatAFailedFlushLeftIsWrittenOnClosing) {
    DeviceStore::SetInt("level", 3);
    Platform::FaultOf(Platform::Service::DeviceStore).fails = true;
    EXPECT_THROW(DeviceStore::Flush(), Error);
    // The fault must be gone before the exit is announced, because that is the only write that can
    // still store the 3.
    Platform::FaultOf(Platform::Service::DeviceStore) = {};
    Application::AnnounceExit();

    StartDevice("phone");
    EXPECT_EQ(DeviceStore::GetInt("level"), 3);
}

TEST_F(DeviceStoreTest, ADamagedFileIsKeptAsideAndNoneOfItIsUsed) {
    // The ints part is readable on its own, yet one bad section rejects the whole file.
    const std::string damaged = R"({"ints":{"level":3},"floats":[1]})";
    Files::WriteSafely(File(), AsBytes(damaged));

    EXPECT_FALSE(DeviceStore::HasKey("level"));
    DeviceStore::SetInt("level", 1);
    DeviceStore::Flush();
    EXPECT_TRUE(TakeError("is damaged"));
    EXPECT_EQ(Files::ReadText(File().string() + ".damaged"), damaged);
}

TEST_F(DeviceStoreTest, AFileThatCannotBeReadIsNotReplaced) {
    // A link to itself exists but cannot be opened. Replacing the file would leave a regular file
    // where the link was.
    std::filesystem::create_symlink(File(), File());
    DeviceStore::SetInt("level", 1);
    EXPECT_THROW(DeviceStore::Flush(), Error);
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
}

TEST_F(DeviceStoreTest, AProcessKilledWhileItSavesLeavesTheOldFileOrTheNewOne) {
    const auto save = [](int number) {
        DeviceStore::SetInt("number", number);
        // The letter follows from the number (27 gives 'b'), so a mixture of two saves would show.
        DeviceStore::SetString("filler", std::string(200'000, static_cast<char>('a' + number % 26)));
        DeviceStore::Flush();
    };
    save(0);
    int number = 0;
    // The kill comes 317 microseconds later each round, and rounds go on past 60 until some
    // child's save has survived.
    for (int round = 0; round < 60 || number == 0; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop. It counts in its own copy of number, so the parent
        // learns the count from the file.
        while (child == 0) {
            save(++number);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(round * 317));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        StartDevice("phone");
        ASSERT_GE(DeviceStore::GetInt("number", -1), number);
        number = DeviceStore::GetInt("number");
        ASSERT_TRUE(DeviceStore::GetString("filler") == std::string(200'000, static_cast<char>('a' + number % 26)));
    }
}
