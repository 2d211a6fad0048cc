/*
 * Decides from recorded code, output stamps and input digests whether a recipe must be baked
 * again.
 */
#include "bake/core/ledger.h"

namespace Bake {

namespace fs = std::filesystem;
using namespace Engine;

bool LedgerEntry::IsCurrent(std::string_view currentCode, const Inputs& current, const fs::path& data) const {
    // The cheap checks come first: stamps need only file metadata, while input digests read whole
    // files. A deleted output has an empty stamp, which differs from the recorded one.
    return code == currentCode &&
           std::ranges::all_of(outputs, [&](auto& output) { return StampOf(data / output.first) == output.second; }) &&
           std::ranges::all_of(inputs, [&](auto& input) { return current.DigestOf(input.first) == input.second; });
}

std::string StampOf(const fs::path& file) {
    std::error_code absent;
    const fs::file_time_type time = fs::last_write_time(file, absent);
    return absent ? "" : fmt::format("{}@{}", fs::file_size(file, absent), time.time_since_epoch().count());
}

Ledger ReadLedger(const fs::path& file) {
    try {
        Ledger ledger;
        ReadSaved(Files::ReadText(file), ledger);
        return ledger;
    } catch (const DataError&) {
        return {};
    }
}

}  // namespace Bake
