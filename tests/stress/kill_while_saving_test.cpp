// The stores, killed at random moments of saving and put on a disk that fills up or turns read-only.
#include <csignal>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace {

using namespace Testing;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

struct Loaded {
    int device = 0;
    int progress = 0;
    int file = 0;
    bool isWhole = false;
};

class Churn : public Process {
public:
    Churn(const fs::path& folder, std::string_view mode, bool isOnSignal = false)
        : Process(Command(folder, mode, isOnSignal)) {}

    /// What the stores held when they had loaded; none before that.
    std::optional<Loaded> FoundLoaded() const {
        static const std::regex line("loaded device=(\\d+) progress=(\\d+) file=(\\d+) whole=(yes|no)\n");
        std::smatch found;
        const std::string output = Output();
        if (!std::regex_search(output, found, line)) {
            return std::nullopt;
        }
        return Loaded{std::stoi(found.str(1)), std::stoi(found.str(2)), std::stoi(found.str(3)), found.str(4) == "yes"};
    }

    Loaded WaitUntilLoaded() {
        if (!Eventually([&] { return FoundLoaded() || HasEnded(); }) || !FoundLoaded()) {
            throw Engine::Error("the stores did not load: {}", Output());
        }
        return *FoundLoaded();
    }

    /// The number of the last save that was reported complete; none before the first.
    std::optional<int> LastSaved() const {
        static const std::regex line("saved (\\d+)\n");
        const std::string output = Output();
        std::optional<int> last;
        for (auto found = std::sregex_iterator(output.begin(), output.end(), line); found != std::sregex_iterator();
             ++found) {
            last = std::stoi(found->str(1));
        }
        return last;
    }

private:
    static std::vector<std::string> Command(const fs::path& folder, std::string_view mode, bool isOnSignal) {
        std::vector<std::string> command{BuildFolder() / "bin/save_churn", folder, std::string(mode)};
        if (isOnSignal) {
            command.emplace_back("--on-signal");
        }
        return command;
    }
};

/// Everything in the folder, by name, so that a test can tell whether anything changed.
std::map<std::string, Engine::Bytes> Contents(const fs::path& folder) {
    std::map<std::string, Engine::Bytes> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != ".lock") {
            contents[fs::relative(entry.path(), folder).string()] = Engine::Files::Read(entry.path());
        }
    }
    return contents;
}

std::vector<std::string> Names(const std::map<std::string, Engine::Bytes>& contents) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : contents) {
        names.push_back(name);
    }
    return names;
}

struct KilledWhileSaving : EngineTest, testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(SignedInAndOut, KilledWhileSaving, testing::Values("signed-in", "signed-out"));

TEST_P(KilledWhileSaving, EveryStartLoadsTheLastCompleteSaveOrTheOneBefore) {
    using namespace std::chrono;
    constexpr int kills = 100;
    std::mt19937 random(GetParam() == "signed-in" ? 16 : 61);
    // The kill falls anywhere in a start or in its first few saves, however long those take on this build.
    microseconds startUp = 50ms;
    microseconds latest = 150ms;
    // The save that was last reported complete, and the newest that may have been under way at the kill.
    int complete = 0;
    int newest = 0;
    int killsAfterASave = 0;
    int killsInStartUp = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const auto startedAt = steady_clock::now();
        Churn churn(TemporaryFolder(), GetParam());
        // One start in four is killed at a moment of its start-up, which writes too, and is judged by the next.
        const bool isKilledEarly = kill % 4 == 3;
        if (!isKilledEarly) {
            churn.WaitUntilLoaded();
            startUp = duration_cast<microseconds>(steady_clock::now() - startedAt);
        }
        const auto waitedFrom = steady_clock::now();
        const microseconds limit = isKilledEarly ? 2 * startUp : latest;
        std::this_thread::sleep_for(
            microseconds(std::uniform_int_distribution<microseconds::rep>(0, limit.count())(random)));
        churn.Signal(SIGKILL);
        const auto killedAfter = duration_cast<microseconds>(steady_clock::now() - waitedFrom);
        ASSERT_EQ(churn.Wait(), 128 + SIGKILL) << churn.Output();
        EXPECT_THAT(churn.Output(), Not(ContainsRegex("error:|damaged"))) << "start " << kill;

        const std::optional<Loaded> loaded = churn.FoundLoaded();
        if (!loaded) {
            ++killsInStartUp;
            continue;  // It saved nothing of its own.
        }
        for (const int number : {loaded->device, loaded->progress, loaded->file}) {
            ASSERT_TRUE(number >= complete && number <= newest)
                << "start " << kill << " loaded " << number << " after save " << complete << " completed";
        }
        ASSERT_TRUE(loaded->isWhole) << "start " << kill;
        // Each start goes on from the newest number that it found.
        const int found = std::max({loaded->device, loaded->progress, loaded->file});
        const std::optional<int> saved = churn.LastSaved();
        if (saved && !isKilledEarly) {
            ++killsAfterASave;
            latest = std::max<microseconds>(20ms, 4 * killedAfter / (*saved - found));
        }
        complete = saved.value_or(std::min({loaded->device, loaded->progress, loaded->file}));
        newest = saved.value_or(found) + 1;
    }
    EXPECT_GT(killsAfterASave, kills / 3) << "too few kills fell among the saves";
    EXPECT_GT(killsInStartUp, 0) << "no kill fell in a start-up";
    for (const std::string& name : Names(Contents(TemporaryFolder()))) {
        EXPECT_THAT(name, Not(ContainsRegex("damaged|unreadable"))) << "a save was found damaged";
    }
}

/// Gives the process mounts of its own. Without the right to mount, it first becomes root of a user namespace of its
/// own, in which the same user owns the same files.
bool EnterOwnMounts() {
    if (unshare(CLONE_NEWNS) == 0) {
        return true;
    }
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    const auto write = [](const char* path, const std::string& text) {
        std::ofstream file(path);
        file << text;
        return static_cast<bool>(file.flush());
    };
    return write("/proc/self/setgroups", "deny") && write("/proc/self/uid_map", fmt::format("0 {} 1", user)) &&
           write("/proc/self/gid_map", fmt::format("0 {} 1", group));
}

/// A data folder on a small disk of its own, which the test can fill or turn read-only. The mount is private to the
/// test's process and its children, and goes with them.
class SmallDisk : public EngineTest {
protected:
    SmallDisk() : folder(TemporaryFolder() / "data") {
        fs::create_directories(folder);
        if (!EnterOwnMounts() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("small", folder.c_str(), "tmpfs", 0, "size=4m") != 0) {
            throw Engine::Error("cannot mount a small disk: {}", std::strerror(errno));
        }
    }

    ~SmallDisk() override { umount2(folder.c_str(), MNT_DETACH); }

    /// Starts the stores, signed in, on the disk, lets `breakDisk` spoil it, and then asks for one save.
    std::string SaveOnce(const std::function<void()>& breakDisk = [] {}) {
        Churn churn(folder, "signed-in", true);
        lastLoaded = churn.WaitUntilLoaded();
        breakDisk();
        churn.Signal(SIGUSR1);
        EXPECT_EQ(churn.Wait(), 0) << churn.Output();
        return churn.Output();
    }

    void FillDisk() const {
        std::vector<std::uint8_t> block(4096);
        FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
    }

    const fs::path folder;
    Loaded lastLoaded;
};

TEST_F(SmallDisk, AFullOrReadOnlyDiskLogsAnErrorAndLeavesTheOldSaveWhole) {
    ASSERT_THAT(SaveOnce(), Not(HasSubstr("error:")));
    ASSERT_THAT(Names(Contents(folder)),
                testing::IsSupersetOf({"device-store.json", "level.json", "cloud/Korvane.snapshot"}));

    const struct {
        std::string name;
        std::function<void()> breakDisk;
        std::string says;
    } cases[] = {
        {"full", [this] { FillDisk(); }, "No space left on device"},
        {"read-only",
         [this] {
             ASSERT_EQ(mount("small", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << strerror(errno);
         },
         "Read-only file system"},
    };
    for (const auto& [name, breakDisk, says] : cases) {
        const auto before = Contents(folder);
        const std::string output = SaveOnce(breakDisk);
        const Loaded held = lastLoaded;
        EXPECT_THAT(output, ContainsRegex("error: DevicePrefsSaveService.Save with error.*" + says)) << name;
        EXPECT_THAT(output, ContainsRegex("error: FileSaveService.Save with error.*" + says)) << name;
        auto after = Contents(folder);
        after.erase("filler");
        EXPECT_TRUE(after == before) << name << ": the old save changed, or something was left beside it: "
                                     << testing::PrintToString(Names(after));

        ASSERT_EQ(mount("small", folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << strerror(errno);
        fs::remove(folder / "filler");
        EXPECT_THAT(SaveOnce(), Not(HasSubstr("error:"))) << name;
        EXPECT_TRUE(lastLoaded.isWhole) << name;
        for (const int number : {lastLoaded.device, lastLoaded.progress, lastLoaded.file}) {
            EXPECT_EQ(number, held.device) << name;
        }
    }
}

}  // namespace
