/*
 * Keeps shader values in a small unsorted list with at most one entry per id. Setters go through
 * Slot, which finds or adds the entry, and getters go through Find, which adds nothing. The codec
 * turns each member of a JSON object into one setter call, chosen by the kind of the value.
 * Properties already in the block stay unless the content names them.
 */
#include "engine/render/assets/property_block.h"

#include <algorithm>

namespace Engine {
namespace {

void ReadProperty(const Json& json, PropertyId id, PropertyBlock& block, Reader& reader) {
    if (json.IsNumber()) {
        // A lone number fills all four components, so 0.5 reads as 0.5 in a uniform of any width.
        block.SetFloat(id, static_cast<float>(json.AsNumber()));
    } else if (json.IsArray()) {
        const Json::Array& items = json.AsArray();
        if (items.empty() || items.size() > 4) {
            throw DataError("a vector has one to four numbers");
        }
        // [0.2, 0.4] becomes 0.2, 0.4, 0, 1.
        Vec4 vector(0.0f, 0.0f, 0.0f, 1.0f);  // So that three numbers make an opaque colour.
        for (int index = 0; index < std::ssize(items); ++index) {
            vector[index] = static_cast<float>(items[index].AsNumber());
        }
        block.SetVector(id, vector);
    } else if (json.AsString().starts_with('#')) {
        Color color;
        ReadValue(json, color, reader);
        block.SetColor(id, color);
    } else {
        block.SetTexture(id, Assets::Load<Texture>(json.AsString()));
    }
}

}  // namespace

void PropertyBlock::SetVector(PropertyId id, const Vec4& value) {
    Entry& entry = Slot(id);
    entry.vector = value;
    // An array left from before would hide the new vector, since Vectors() prefers it.
    entry.array.clear();
}

void PropertyBlock::SetVectors(PropertyId id, std::span<const Vec4> values) {
    // An empty span leaves the array empty, and the entry falls back to its vector.
    Slot(id).array.assign(values.begin(), values.end());
}

void PropertyBlock::SetMatrices(PropertyId id, std::span<const Mat4> values) {
    std::vector<Vec4>& columns = Slot(id).array;
    columns.clear();
    for (const Mat4& matrix : values) {
        // Two matrices make eight vectors, in column order.
        columns.insert(columns.end(), {matrix[0], matrix[1], matrix[2], matrix[3]});
    }
}

void PropertyBlock::SetTexture(PropertyId id, std::shared_ptr<Texture> value) {
    if (value) {
        Slot(id).texture = std::move(value);
    } else {
        // Null takes out the whole entry, along with any vector under the same id, so that Has
        // turns false and a lookup can go on to the next block.
        Remove(id);
    }
}

void PropertyBlock::Remove(PropertyId id) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.id == id; });
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 vector = GetVector(id);
    return {vector.r, vector.g, vector.b, vector.a};
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    const Entry* entry = Find(id);
    // For an array this is its first element. front() is valid because Vectors() has at least one
    // element.
    return entry ? entry->Vectors().front() : Vec4();
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->texture : nullptr;
}

// The pointer leads into the list, so it holds only until an entry is added or removed.
const PropertyBlock::Entry* PropertyBlock::Find(PropertyId id) const {
    const auto found = std::ranges::find(entries, id, &Entry::id);
    return found == entries.end() ? nullptr : &*found;
}

// A new entry may move the others, so a reference from an earlier call must not be kept across
// this one.
PropertyBlock::Entry& PropertyBlock::Slot(PropertyId id) {
    const auto found = std::ranges::find(entries, id, &Entry::id);
    return found == entries.end() ? entries.emplace_back(Entry{id}) : *found;
}

void Codec<PropertyBlock>::Read(const Json& json, PropertyBlock& block, Reader& reader) {
    for (const Json::Member& member : json.AsObject()) {
        reader.Within(member.first, member.second, [&] { ReadProperty(member.second, member.first, block, reader); });
    }
}

}  // namespace Engine
