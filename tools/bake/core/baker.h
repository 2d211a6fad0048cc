// Brings a data folder up to date with a content folder.
#pragma once

#include "bake/core/job.h"

namespace Bake {

struct Kind {
    std::string name;  ///< It bakes the files "*.<name>.json".
    std::function<void(Job&)> bake;
    int stage = 0;                            ///< Its jobs can read the outputs of lower stages.
    std::vector<std::filesystem::path> code;  ///< A change in one of these files bakes all its recipes again.
};

/// The two passes share a data folder, and each keeps a ledger of its own files in it.
enum class Pass {
    Assets,  ///< Also copies the plain files. Jobs run in parallel.
    Game,    ///< Can read all that the first has made. Jobs run in turn on the calling thread, so may use the engine.
};

struct Setup {
    std::filesystem::path content;
    std::filesystem::path data;
    std::vector<Kind> kinds;
    Pass pass = Pass::Assets;
    std::vector<std::string> otherKinds;  ///< Those that are left to the other pass.
};

struct Report {
    std::vector<std::string> baked;    ///< Recipes and plain files that were not current.
    std::vector<std::string> removed;  ///< Outputs that nothing makes any more.
    std::vector<std::string> errors;   ///< Each begins with the file at fault.
};

std::filesystem::path LedgerFile(const std::filesystem::path& data, Pass pass);

/// A fault in one recipe does not stop the others.
Report BakeAll(const Setup& setup);

/// The frame of a baking program: reads its arguments, calls `run`, prints the report and gives the exit status.
int RunProgram(int count, char** arguments, const std::function<Report(Setup)>& run);

}  // namespace Bake
