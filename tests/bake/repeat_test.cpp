// The game's own models, textures and sounds, baked again.
#include "bake/bake_test.h"
#include "bake/model/model.h"
#include "bake/sound/sound.h"
#include "bake/texture/texture.h"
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
        setup.kinds = {{"model", BakeModel}, {"texture", BakeTexture}, {"sound", BakeSound}};
        std::filesystem::create_directories(setup.content);
        for (const char* folder : {"constants", "models", "textures", "sounds"}) {
            std::filesystem::copy(Testing::SourceFolder() / "content" / folder, setup.content / folder,
                                  std::filesystem::copy_options::recursive);
        }
    }
};

TEST_F(Rebaking, GivesTheSameBytesOnAnyNumberOfThreadsAndAnUnchangedTreeBakesNothing) {
    const Report first = BakeAll(setup);
    ASSERT_THAT(first.errors, IsEmpty());
    EXPECT_GT(first.baked.size(), 20u);
    EXPECT_THAT(BakeAll(setup).baked, IsEmpty());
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
