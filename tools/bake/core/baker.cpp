/*
 * Brings the data folder up to date with the content folder, baking only what has changed since
 * the ledger of the same pass was written. Files become tasks grouped by stage; the tasks of a
 * stage are updated as jobs and then recorded one by one, which makes their outputs available as
 * inputs to later stages. At the end, outputs that nothing makes any more are removed and the new
 * ledger is saved. Errors of single files are collected in the report, so the other files are
 * still baked.
 */
#include "bake/core/baker.h"

#include <fstream>
#include <set>

#include "bake/core/ledger.h"
#include "engine/core/jobs.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

/// Renames into place, so that a running game never reads half a file. There is no flush: a lost file is baked again.
/// `writer` keeps apart two jobs that wrongly make the same file.
void WriteOutput(const fs::path& file, ByteView bytes, std::string_view writer = "") {
    fs::create_directories(file.parent_path());
    // The temporary file lies in the target's own folder, because a rename works only within one
    // file system.
    const fs::path temporary = file.parent_path() / ("." + Digest(AsBytes(writer)));
    std::ofstream stream(temporary, std::ios::binary);
    stream << AsText(bytes);
    stream.close();
    // Checked after closing, since buffered bytes may fail to be written only then.
    if (!stream) {
        throw Error("cannot write {}", file.string());
    }
    fs::rename(temporary, file);
}

/// One content file to bake or to copy.
struct Task {
    std::string file;
    const Kind* kind = nullptr;  ///< Null for a plain file.
    LedgerEntry entry;
    bool wasBaked = false;
    std::string error;
};

class Baker {
public:
    explicit Baker(const Setup& setup) : setup(setup), ledger(ReadLedger(LedgerFile(setup.data, setup.pass))) {}

    Report Run() {
        GatherInputs();
        for (auto& [stage, tasks] : GatherTasks()) {
            // Assets are handed out one at a time, while the tasks of a game stage form a single
            // batch.
            const size_t batchSize = setup.pass == Pass::Assets ? 1 : tasks.size();
            Jobs::For(tasks.size(), batchSize, [this, &tasks = tasks](size_t index) { Update(tasks[index]); });
            for (Task& task : tasks) {
                Record(task);
            }
        }
        RemoveStaleOutputs();
        // The ledger comes last: if the run breaks off earlier, the old one still stands and does
        // not claim work that was not completed.
        WriteOutput(LedgerFile(setup.data, setup.pass), AsBytes(WriteSaved(newLedger)));
        return report;
    }

private:
    void GatherInputs() {
        if (!fs::is_directory(setup.content)) {
            throw DataError("{} is not a folder", setup.content.string());
        }
        inputs.AddFolder(setup.content);
        const bool isFirst = setup.pass == Pass::Assets;
        // The other pass writes to the same data folder. Its outputs are noted so that they are
        // not taken for stale, and the game pass can also read those of the asset pass as inputs.
        for (const auto& [file, entry] : ReadLedger(LedgerFile(setup.data, isFirst ? Pass::Game : Pass::Assets))) {
            for (const auto& [output, stamp] : entry.outputs) {
                otherOutputs.insert(output);
                if (!isFirst) {
                    inputs.Add(output, setup.data / output);
                }
            }
        }
        for (const Kind& kind : setup.kinds) {
            // The digest covers the kind's name and the contents of its code files, so editing
            // that code makes every file of the kind out of date. The map is keyed by address, so
            // the kinds must stay where they are during the run.
            std::string& digests = codeDigests[&kind] = kind.name;
            for (const fs::path& file : kind.code) {
                digests += Digest(Files::Read(file));
            }
            digests = Digest(AsBytes(digests));
        }
    }

    std::map<int, std::vector<Task>> GatherTasks() {
        std::map<int, std::vector<Task>> stages;
        for (const std::string& file : ListFiles(setup.content)) {
            const std::string_view name = KindOf(file);
            const auto kind = std::ranges::find(setup.kinds, name, &Kind::name);
            if (kind != setup.kinds.end()) {
                stages[kind->stage].push_back({file, &*kind, ledger[file]});
            } else if (setup.pass == Pass::Game || name == "part" || std::ranges::count(setup.otherKinds, name)) {
                continue;
            } else if (name.empty()) {
                stages[0].push_back({file, nullptr, ledger[file]});
            } else {
                report.errors.push_back(fmt::format("{}: there is no kind of recipe \"{}\"", file, name));
            }
        }
        return stages;
    }

    // Runs inside jobs, so it changes nothing but its own task and leaves the shared inputs and
    // digests alone. An exception ends up in the task for Record to report.
    void Update(Task& task) const {
        const std::string code = task.kind ? codeDigests.at(task.kind) : "copy";
        try {
            if (task.entry.IsCurrent(code, inputs, setup.data)) {
                return;
            }
            task.wasBaked = true;
            // Cleared before the work starts, so that a failed bake does not keep the code and
            // inputs of an earlier success.
            task.entry = {};
            Job job(inputs, task.file, setup.data);
            if (task.kind) {
                job.Run(task.kind->bake);
            } else {
                // Reading through the job makes the source an input of the copy, which is how a
                // later change to it is noticed.
                job.Write(task.file, job.Read(task.file));
            }
            for (const auto& [path, bytes] : job.Outputs()) {
                WriteOutput(setup.data / path, bytes, task.file);
                task.entry.outputs[path] = StampOf(setup.data / path);
            }
            task.entry.inputs = job.InputDigests();
            task.entry.code = code;
        } catch (const std::exception& error) {
            const std::string_view message = error.what();
            task.error = message.starts_with(task.file) ? message : fmt::format("{}: {}", task.file, message);
        }
    }

    void Record(Task& task) {
        for (const auto& [output, stamp] : task.entry.outputs) {
            inputs.Add(output, setup.data / output);
            // The first maker of an output keeps it. If a and b both make x, b gets the error, and
            // the code of both entries is blanked so that neither passes as current in the next
            // run.
            if (const auto [maker, isNew] = makers.emplace(output, task.file); !isNew) {
                task.error = fmt::format("{}: \"{}\" is also made by {}", task.file, output, maker->second);
                task.entry.code = newLedger[maker->second].code = "";
            }
        }
        if (!task.error.empty()) {
            report.errors.push_back(task.error);
        } else if (task.wasBaked) {
            report.baked.push_back(task.file);
        }
        newLedger[task.file] = std::move(task.entry);
    }

    /// Only files that a ledger knows are removed, so that a wrong argument cannot empty somebody's folder.
    void RemoveStaleOutputs() {
        for (const auto& [file, entry] : ledger) {
            for (const auto& [output, stamp] : entry.outputs) {
                // A file whose bake failed before writing has no outputs in its new entry, so its
                // earlier ones are removed here too. An output already gone from the disk is not
                // reported, since remove then returns false.
                if (!makers.contains(output) && !otherOutputs.contains(output) &&
                    fs::remove(Files::Inside(setup.data, output))) {
                    report.removed.push_back(output);
                    RemoveEmptyFolders(fs::path(output).parent_path());
                }
            }
        }
    }

    void RemoveEmptyFolders(fs::path folder) const {
        // Removing a folder that still has content fails and ends the climb. For "a/b/c.bin" it
        // tries a/b, then a, and stops at the empty path, so the data folder itself stays.
        for (std::error_code notEmpty; !folder.empty() && fs::remove(setup.data / folder, notEmpty);) {
            folder = folder.parent_path();
        }
    }

    const Setup& setup;
    Ledger ledger;
    Ledger newLedger;
    Inputs inputs;
    std::map<const Kind*, std::string> codeDigests;
    std::map<std::string, std::string> makers;  ///< For each output, the file that it comes from.
    std::set<std::string> otherOutputs;         ///< Those of the other pass.
    Report report;
};

}  // namespace

fs::path LedgerFile(const fs::path& data, Pass pass) {
    // The suffix is appended to the folder's own name, which puts the ledger beside it: "out/data"
    // gives "out/data.assets.ledger".
    return data.string() + (pass == Pass::Assets ? ".assets.ledger" : ".game.ledger");
}

Report BakeAll(const Setup& setup) {
    return Baker(setup).Run();
}

// Returns 2 for wrong usage, 1 if there was any error and 0 otherwise. The count of 3 includes the
// program's name.
int RunProgram(int count, char** arguments, const std::function<Report(Setup)>& run) {
    if (count != 3) {
        fmt::print(stderr, "Usage: {} <content folder> <data folder>\n", arguments[0]);
        return 2;
    }
    Report report;
    try {
        report = run({arguments[1], fs::weakly_canonical(fs::absolute(arguments[2]))});
    } catch (const std::exception& error) {
        // If the run throws, the report is still the empty one from above, so this error is all it
        // holds.
        report.errors.emplace_back(error.what());
    }
    if (!report.baked.empty() || !report.removed.empty()) {
        fmt::print("Baked {} files, removed {}.\n", report.baked.size(), report.removed.size());
    }
    for (const std::string& error : report.errors) {
        fmt::print(stderr, "error: {}\n", error);
    }
    return report.errors.empty() ? 0 : 1;
}

}  // namespace Bake
