// A fixture with a content folder and a data folder of its own.
#pragma once

#include "bake/core/baker.h"
#include "support/engine_test.h"

namespace Bake {

class BakeTest : public Testing::EngineTest {
protected:
    void Put(std::string_view path, std::string_view text) { Files::WriteSafely(setup.content / path, AsBytes(text)); }
    Bytes Output(std::string_view path) const { return Files::Read(setup.data / path); }
    std::string OutputText(std::string_view path) const { return Files::ReadText(setup.data / path); }

    /// Bakes `text` as the recipe "test" of one kind, and returns the errors.
    std::string BakeOne(const Kind& kind, std::string_view text) {
        setup.kinds = {kind};
        Put(fmt::format("test.{}.json", kind.name), text);
        return fmt::format("{}", fmt::join(BakeAll(setup).errors, "\n"));
    }

    Bake::Setup setup{TemporaryFolder() / "content", TemporaryFolder() / "data"};
};

}  // namespace Bake
