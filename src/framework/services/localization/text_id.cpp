/*
 * Gathers the ids of the game's own table into a set kept for the run, against which strict reads
 * of a `TextId` are checked. `RequireKnownTextIds` has to come first: until then `Read` finds no
 * set and accepts any id.
 */
#include "framework/services/localization/text_id.h"

#include <set>

#include "engine/core/per_run.h"
#include "framework/services/localization/localization_data.h"
#include "framework/tools/assets/text_asset.h"

namespace Vek {
namespace {

struct KnownTextIds : std::set<std::string> {};

}  // namespace

void RequireKnownTextIds() {
    LocalizationData table;
    Engine::ReadSaved(Engine::Assets::Load<Tools::TextAsset>(LocalizationData::resourcePath)->Text(), table);
    KnownTextIds& known = Engine::PerRun<KnownTextIds>();
    for (const LocalizationData::Entry& entry : table.localization) {
        known.insert(entry.id);
    }
}

}  // namespace Vek

void Engine::Codec<Vek::TextId>::Read(const Json& json, Vek::TextId& id, Reader& reader) {
    id = json.AsString();
    const auto* known = FindPerRun<Vek::KnownTextIds>();
    // Lenient readers and empty ids pass even when the set exists.
    if (known && reader.IsStrict() && !id.empty() && !known->contains(id)) {
        throw DataError("there is no text \"{}\"", id);
    }
}
