/*
 * Turns a stored object that cannot be parsed into one logged error, which also says where its
 * text was kept or why it was not.
 */
#include "framework/services/save/save_keys.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace Vek::Services {

using namespace Engine;

void ReportDamagedObject(std::string_view key, std::string_view text, std::string_view reason) {
    std::string fileName(key);
    // Letters, digits and `-` stay: `slot/1.a` becomes `slot_1_a`, which cannot name another
    // folder.
    std::ranges::replace_if(
        fileName, [](unsigned char letter) { return !std::isalnum(letter) && letter != '-'; }, '_');
    std::string outcome;
    try {
        outcome = "a copy is kept in " + Files::KeepDamaged(Platform::DataFolder() / fileName, AsBytes(text)).string();
    } catch (const Error& error) {
        outcome = fmt::format("no copy could be kept: {}", error.what());
    }
    Log::Error("The stored object \"{}\" is damaged ({}); {}", key, reason, outcome);
}

}  // namespace Vek::Services
