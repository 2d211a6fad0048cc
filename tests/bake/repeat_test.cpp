// The game's whole content, baked again as the build bakes it (all but the pictures, which need the game's types).
#include "bake/bake_test.h"
#include "bake/kinds.h"
#include "engine/core/jobs.h"

namespace Bake {
namespace {

using testing::IsEmpty;

/// Every file below `folder` by its path in it.
std::map<std::string, Bytes> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.emplace(relative(entry.path(), folder).generic_string(), Files::Read(entry.path()));
        }
    }
    return files;
}

class Rebaking : public BakeTest {
protected:
    Rebaking() {
        setup.kinds = LinkedKinds();
        setup.otherKinds = {"picture"};
        std::filesystem::copy(Testing::SourceFolder() / "content", setup.content,
                              std::filesystem::copy_options::recursive);
    }
};

TEST_F(Rebaking, GivesTheSameBytesOnAnyNumberOfThreadsAndAnUnchangedTreeBakesNothing) {
    const Report first = BakeAll(setup);
    ASSERT_THAT(first.errors, IsEmpty());
    EXPECT_GT(first.baked.size(), 200u);
    const Report second = BakeAll(setup);
    EXPECT_THAT(second.baked, IsEmpty());
    EXPECT_THAT(second.removed, IsEmpty());
    const auto once = FilesIn(setup.data);

    Bake::Setup again = setup;
    again.data = TemporaryFolder() / "again";
    Engine::Jobs::SetThreadLimit(2);
    ASSERT_THAT(BakeAll(again).errors, IsEmpty());
    const auto twice = FilesIn(again.data);
    ASSERT_EQ(once.size(), twice.size());
    for (const auto& [path, bytes] : once) {
        EXPECT_TRUE(twice.at(path) == bytes) << path;
    }
}

}  // namespace
}  // namespace Bake
