/*
 * Walks a type's description to read, write, clone or search a record. Reading tries a type's own
 * fields before those of its bases, while writing and copying go through the bases first. Each
 * step into a base sends the record through `upcast`, since the base's part may lie at another
 * address. Hooks frame the whole walk: `beforeWrite` ahead of writing or copying, `afterRead`
 * behind reading or copying.
 */
#include "engine/serial/type.h"

#include <algorithm>

namespace Engine {

void TypeInfo::Read(const Json& json, void* record, Reader& reader) const {
    for (const Json::Member& member : json.AsObject()) {
        reader.Within(member.first, member.second, [&] {
            // Thrown inside `Within`, so that the message gets the path of the unknown member.
            if (!ReadMember(member, record, reader) && reader.IsStrict()) {
                throw DataError("unknown field");
            }
        });
    }
    // Not reached if a field threw, so hooks never see a half-read record.
    RunHooks(&TypeInfo::afterRead, record);
}

Json TypeInfo::Write(const void* record) const {
    // The hook exists to bring the stored fields up to date, which does not change what the record means.
    void* writable = const_cast<void*>(record);
    RunHooks(&TypeInfo::beforeWrite, writable);
    Json::Members members;
    WriteFields(writable, members);
    return members;
}

void TypeInfo::Copy(const void* from, void* to, const Remap& remap) const {
    void* source = const_cast<void*>(from);
    // May change the source, although it came in as const, just as saving does.
    RunHooks(&TypeInfo::beforeWrite, source);
    CopyFields(source, to, remap);
    RunHooks(&TypeInfo::afterRead, to);
}

bool TypeInfo::HasField(std::string_view name) const {
    return std::ranges::any_of(fields, [&](const auto& field) { return field->name == name; }) ||
           std::ranges::any_of(bases, [&](const BaseInfo& base) { return base.type->HasField(name); });
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const auto& method : methods) {
        if (method->name == name) {
            return method.get();
        }
    }
    for (const BaseInfo& base : bases) {
        if (const MethodInfo* method = base.type->FindMethod(name)) {
            return method;
        }
    }
    return nullptr;
}

// The first match wins, so a field hides one of the same name in a base.
bool TypeInfo::ReadMember(const Json::Member& member, void* record, Reader& reader) const {
    for (const auto& field : fields) {
        if (field->name == member.first) {
            field->Read(member.second, record, reader);
            return true;
        }
    }
    for (const BaseInfo& base : bases) {
        if (base.type->ReadMember(member, base.upcast(record), reader)) {
            return true;
        }
    }
    return false;
}

void TypeInfo::WriteFields(void* record, Json::Members& members) const {
    for (const BaseInfo& base : bases) {
        base.type->WriteFields(base.upcast(record), members);
    }
    for (const auto& field : fields) {
        members.emplace_back(field->name, field->Write(record));
    }
}

void TypeInfo::CopyFields(void* from, void* to, const Remap& remap) const {
    for (const BaseInfo& base : bases) {
        base.type->CopyFields(base.upcast(from), base.upcast(to), remap);
    }
    for (const auto& field : fields) {
        field->Copy(from, to, remap);
    }
}

// Bases go first, so a type's hook can build on what the hooks of its bases have done.
void TypeInfo::RunHooks(Hook TypeInfo::*hook, void* record) const {
    for (const BaseInfo& base : bases) {
        base.type->RunHooks(hook, base.upcast(record));
    }
    if (this->*hook) {
        (this->*hook)(record);
    }
}

}  // namespace Engine
