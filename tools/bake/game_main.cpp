// korvane-bake-game: the part of baking that needs the game's own types. It renders pictures, then checks all content.

#include "app/register_types.h"
#include "bake/check/content_check.h"
#include "bake/core/ledger.h"
#include "bake/kinds.h"
#include "engine/scene/content.h"
#include "engine/scene/loop.h"
#include "framework/services/localization/text_id.h"

namespace Bake {
namespace {

/// Does nothing if this very program has already passed this very content.
std::vector<std::string> Check(const std::filesystem::path& data) {
    std::string state = StampOf("/proc/self/exe");
    for (const Pass pass : {Pass::Assets, Pass::Game}) {
        state += " " + Digest(Files::Read(LedgerFile(data, pass)));
    }
    const std::filesystem::path passed = data.string() + ".checked";
    if (exists(passed) && Files::ReadText(passed) == state) {
        return {};
    }
    const Run run;
    Content::AddFolder(data);
    Korvane::RegisterAllTypes();
    Vek::RequireKnownTextIds();
    std::vector<std::string> errors = CheckContent();
    if (errors.empty()) {
        Files::WriteSafely(passed, AsBytes(state));
    }
    return errors;
}

Report BakeAndCheck(Setup setup) {
    setup.kinds = LinkedKinds();
    setup.pass = Pass::Game;
    Report report = BakeAll(setup);
    if (report.errors.empty()) {
        report.errors = Check(setup.data);
    }
    return report;
}

}  // namespace
}  // namespace Bake

int main(int count, char** arguments) {
    return Bake::RunProgram(count, arguments, Bake::BakeAndCheck);
}
