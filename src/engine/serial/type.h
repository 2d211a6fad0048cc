// A type describes its fields and bindable methods once; loading, saving, cloning and validation come from that.
//
//     static void Describe(Engine::Type<Gate>& type) {
//         type.Base<Door>().Field("delay", &Gate::delay).Method("Close", &Gate::Close);
//     }
//
// A class without a `Describe` of its own uses that of its base.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/names.h"
#include "engine/serial/reader.h"

namespace Engine {

/// How values of one type are read, written and cloned. A specialisation has `Read(json, value, reader)`; it has
/// `Write(value)` if the type can be saved, and `Copy(from, to, remap)` if plain assignment would not do.
template <class T>
struct Codec;

template <class T>
void ReadValue(const Json& json, T& value, Reader& reader) {
    if (reader.IsStrict() || !json.IsNull()) {
        Codec<T>::Read(json, value, reader);
    }
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (requires { Codec<T>::Write(value); }) {
        return Codec<T>::Write(value);
    } else {
        throw Error("a value of type {} cannot be saved", ShortTypeName(typeid(T)));
    }
}

template <class T>
void CopyValue(const T& from, T& to, const Remap& remap) {
    if constexpr (requires { Codec<T>::Copy(from, to, remap); }) {
        Codec<T>::Copy(from, to, remap);
    } else {
        to = from;
    }
}

/// One field of some type; `record` points to an object of that type.
class FieldInfo {
public:
    virtual ~FieldInfo() = default;
    virtual void Read(const Json& json, void* record, Reader& reader) const = 0;
    virtual Json Write(const void* record) const = 0;
    virtual void Copy(const void* from, void* to, const Remap& remap) const = 0;

    std::string name;
};

/// A method that content can bind to an event.
class MethodInfo {
public:
    virtual ~MethodInfo() = default;
    virtual std::vector<const std::type_info*> ParameterTypes() const = 0;
    /// Only a method with one parameter can be given a constant.
    virtual std::shared_ptr<void> ReadArgument(const Json& json, Reader& reader) const = 0;
    virtual std::shared_ptr<void> CopyArgument(const void* argument, const Remap& remap) const = 0;
    virtual void Call(Referent& target, const void* const* arguments) const = 0;

    std::string name;
};

/// The description of a type, for code that does not know the type.
class TypeInfo {
public:
    void Read(const Json& json, void* record, Reader& reader) const;
    Json Write(const void* record) const;
    /// Copies the described fields only, so that run-time state starts afresh.
    void Copy(const void* from, void* to, const Remap& remap) const;
    /// The same, without running any hook.
    void CopyFields(void* from, void* to, const Remap& remap) const;
    bool HasField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

protected:
    using Hook = std::function<void(void*)>;

    struct BaseInfo {
        const TypeInfo* type;
        void* (*upcast)(void*);
    };

    std::vector<BaseInfo> bases;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::vector<std::unique_ptr<MethodInfo>> methods;
    Hook beforeWrite;
    Hook afterRead;

private:
    bool ReadMember(const Json::Member& member, void* record, Reader& reader) const;
    void WriteFields(void* record, Json::Members& members) const;
    void RunHooks(Hook TypeInfo::*hook, void* record) const;
};

template <class T>
const TypeInfo& TypeOf();

namespace Detail {

template <class T, class Value>
class MemberField final : public FieldInfo {
public:
    explicit MemberField(Value T::*member) : member(member) {}

    void Read(const Json& json, void* record, Reader& reader) const override {
        ReadValue(json, static_cast<T*>(record)->*member, reader);
    }
    Json Write(const void* record) const override { return WriteValue(static_cast<const T*>(record)->*member); }
    void Copy(const void* from, void* to, const Remap& remap) const override {
        CopyValue(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, remap);
    }

private:
    Value T::*member;
};

template <class Class, class Pointer, class... Values>
class BoundMethod final : public MethodInfo {
public:
    explicit BoundMethod(Pointer method) : method(method) {}

    std::vector<const std::type_info*> ParameterTypes() const override { return {&typeid(Values)...}; }

    std::shared_ptr<void> ReadArgument(const Json& json, Reader& reader) const override {
        if constexpr (takesConstant) {
            auto value = std::make_shared<Values...>();
            ReadValue(json, *value, reader);
            return value;
        } else {
            throw DataError("{} takes no constant", name);
        }
    }

    std::shared_ptr<void> CopyArgument(const void* argument, const Remap& remap) const override {
        if constexpr (takesConstant) {
            auto value = std::make_shared<Values...>();
            CopyValue(*static_cast<const typename decltype(value)::element_type*>(argument), *value, remap);
            return value;
        } else {
            return nullptr;
        }
    }

    void Call(Referent& target, [[maybe_unused]] const void* const* arguments) const override {
        [&]<size_t... Index>(std::index_sequence<Index...>) {
            (dynamic_cast<Class&>(target).*method)(*static_cast<Values*>(const_cast<void*>(arguments[Index]))...);
        }(std::index_sequence_for<Values...>());
    }

private:
    template <class Value>
    static constexpr bool isPlainData = !std::is_polymorphic_v<Value> && requires { &Codec<Value>::Read; };
    static constexpr bool takesConstant = sizeof...(Values) == 1 && (isPlainData<Values> && ...);

    Pointer method;
};

template <class Result, class Class, class... Args>
MethodInfo* NewMethod(Result (Class::*method)(Args...)) {
    return new BoundMethod<Class, decltype(method), std::remove_cvref_t<Args>...>(method);
}

template <class Result, class Class, class... Args>
MethodInfo* NewMethod(Result (Class::*method)(Args...) const) {
    return new BoundMethod<Class, decltype(method), std::remove_cvref_t<Args>...>(method);
}

}  // namespace Detail

/// What `T::Describe` fills in.
template <class T>
class Type : public TypeInfo {
public:
    /// Takes in the fields and methods of a base; its fields come first.
    template <class B>
    Type& Base() {
        bases.push_back({&TypeOf<B>(), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }});
        return *this;
    }

    template <class Value, class Class>
    Type& Field(std::string_view name, Value Class::*member) {
        fields.emplace_back(new Detail::MemberField<T, Value>(member))->name = name;
        return *this;
    }

    /// A constant that names an object or a component arrives as a `Ref`, and a text as a `std::string`.
    template <class Signature, class Class>
    Type& Method(std::string_view name, Signature Class::*method) {
        methods.emplace_back(Detail::NewMethod(method))->name = name;
        return *this;
    }

    Type& BeforeWrite(void (T::*hook)()) {
        beforeWrite = [hook](void* record) { (static_cast<T*>(record)->*hook)(); };
        return *this;
    }

    /// Runs after the fields were read or cloned. It may throw `DataError` to refuse them.
    Type& AfterRead(void (T::*hook)()) {
        afterRead = [hook](void* record) { (static_cast<T*>(record)->*hook)(); };
        return *this;
    }
};

template <class T>
concept Described = requires { &T::Describe; };

namespace Detail {

template <class T>
T* DescribedBy(void (*)(Type<T>&));

}  // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
    static const Type<T> description = [] {
        Type<T> type;
        if constexpr (requires { T::Describe(type); }) {
            T::Describe(type);
        } else if constexpr (Described<T>) {
            type.template Base<std::remove_pointer_t<decltype(Detail::DescribedBy(&T::Describe))>>();
        }
        return type;
    }();
    return description;
}

/// Types that have no codec cannot be fields; the error names `Codec<T>::Read`.
template <class T>
struct Codec {};

template <Described T>
struct Codec<T> {
    static void Read(const Json& json, T& value, Reader& reader) { TypeOf<T>().Read(json, &value, reader); }
    static Json Write(const T& value) { return TypeOf<T>().Write(&value); }
    static void Copy(const T& from, T& to, const Remap& remap) { TypeOf<T>().Copy(&from, &to, remap); }
};

}  // namespace Engine
