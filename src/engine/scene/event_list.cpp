/*
 * Turns the bindings that content lists for an event into pairs of target and method, copies them
 * for clones and calls them. `ReadEntry` checks that the event or a constant supplies the method's
 * parameters, because `Call` hands over untyped pointers. A finished list is not modified, only
 * replaced as a whole.
 */
#include "engine/scene/event_list.h"

namespace Engine::Detail {
namespace {

const MethodInfo* FindMethod(const Referent& target, std::string_view name) {
    static const Type<Object> objectMethods =
        std::move(Type<Object>().Method("SetActive", &Object::SetActive).Method("Destroy", &Object::Destroy));
    static const Type<Component> componentMethods =
        std::move(Type<Component>().Method("SetEnabled", &Component::SetEnabled));

    const auto* component = dynamic_cast<const Component*>(&target);
    if (!component) {
        return objectMethods.FindMethod(name);
    }
    // The component's own methods come first, so one of its own named "SetEnabled" hides the
    // common one.
    const MethodInfo* own = component->Kind().description->FindMethod(name);
    return own ? own : componentMethods.FindMethod(name);
}

}  // namespace

NamedMethod ResolveMethod(std::string_view call, const Reader& reader) {
    // "PauseMenu.Resume" becomes ":PauseMenu.Resume", with an empty path. The dot is sought after
    // the colon, so dots in the path do not count.
    const std::string text = fmt::format("{}{}", call.find(':') == std::string::npos ? ":" : "", call);
    const size_t dot = text.find('.', text.find(':'));
    if (dot == std::string::npos) {
        throw DataError("\"{}\" is not of the form path:Type.Method", call);
    }
    Referent& target = ResolveReference(text.substr(0, dot), reader);
    const MethodInfo* method = FindMethod(target, text.substr(dot + 1));
    if (!method) {
        throw DataError("unknown method \"{}\"", text.substr(text.find(':') + 1));
    }
    return {&target, method};
}

void Bindings::Read(const Json& json, Reader& reader, const ArgumentTypes& argumentTypes) {
    std::vector<Entry> read;
    for (const Json& item : json.AsArray()) {
        reader.Within(IndexStep(read.size()), item, [&] { read.push_back(ReadEntry(item, reader, argumentTypes)); });
    }
    // Assigned last, so an exception on the way leaves the former list in place.
    entries = std::make_shared<const std::vector<Entry>>(std::move(read));
}

Bindings::Entry Bindings::ReadEntry(const Json& json, Reader& reader, const ArgumentTypes& argumentTypes) {
    const Json* call = json.IsObject() ? json.Find("call") : &json;
    const Json* constant = json.Find("with");
    // The count catches misspelt members: with "call" and "wiht" there are two, but without a
    // "with" only one is allowed.
    if (!call || (json.IsObject() && json.AsObject().size() != (constant ? 2 : 1))) {
        throw DataError("a binding has a \"call\" and perhaps a \"with\"");
    }
    const auto [target, method] = ResolveMethod(call->AsString(), reader);
    Entry entry{target, method};
    if (constant) {
        entry.constant = entry.method->ReadArgument(*constant, reader);
        return entry;
    }
    size_t index = 0;
    for (const std::type_info* parameter : entry.method->ParameterTypes()) {
        // Types must match exactly and in order. An event with (int, float) suits a method taking
        // (int), but not one taking (float) or a third parameter.
        if (index == argumentTypes.size() || *parameter != *argumentTypes[index++]) {
            throw DataError("{} needs a {}, which this event does not give", entry.method->name,
                            ShortTypeName(*parameter));
        }
    }
    return entry;
}

void Bindings::CopyFrom(const Bindings& other, const Remap& remap) {
    entries.reset();
    if (other.Count() == 0) {
        return;
    }
    std::vector<Entry> copies;
    for (const Entry& entry : *other.entries) {
        // The constant's type is known only to the method, which therefore has to copy it.
        copies.push_back({remap(entry.target.Get()), entry.method,
                          entry.constant ? entry.method->CopyArgument(entry.constant.get(), remap) : nullptr});
    }
    entries = std::make_shared<const std::vector<Entry>>(std::move(copies));
}

void Bindings::Call(const void* const* arguments) const {
    // Holding the list keeps its entries alive if a callback replaces the bindings.
    const auto snapshot = entries;
    if (!snapshot) {
        return;
    }
    for (const Entry& entry : *snapshot) {
        if (Referent* target = entry.target.Get()) {
            const void* constant = entry.constant.get();
            // The method expects an array of argument pointers; the address of `constant` serves
            // as an array of one.
            Guarded(target, [&] { entry.method->Call(*target, constant ? &constant : arguments); });
        }
    }
}

}  // namespace Engine::Detail
