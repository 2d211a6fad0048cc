// What each source was last baked from and to. It lies beside the data folder.
#pragma once

#include "bake/core/inputs.h"
#include "engine/serial/codecs.h"

namespace Bake {

struct LedgerEntry {
    static void Describe(Engine::Type<LedgerEntry>& type) {
        type.Field("code", &LedgerEntry::code).Field("inputs", &LedgerEntry::inputs);
        type.Field("outputs", &LedgerEntry::outputs);
    }

    /// Whether baking again with `currentCode` would change nothing in `data`.
    bool IsCurrent(std::string_view currentCode, const Inputs& current, const std::filesystem::path& data) const;

    std::string code;                            ///< The digest of its kind's code; empty after a failure.
    std::map<std::string, std::string> inputs;   ///< Their digests.
    std::map<std::string, std::string> outputs;  ///< Their stamps.
};

using Ledger = std::map<std::string, LedgerEntry>;

/// Size and time of writing; empty for a missing file.
std::string StampOf(const std::filesystem::path& file);

/// A ledger that is missing or damaged is empty, so that all is baked again.
Ledger ReadLedger(const std::filesystem::path& file);

}  // namespace Bake
