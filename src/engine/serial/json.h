// A JSON value whose members keep their order, and which remembers the file that it came from.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Members = std::vector<Member>;

    Json() = default;
    Json(bool flag) : value(flag) {}
    template <std::integral Integer>
    Json(Integer number) : value(static_cast<std::int64_t>(number)) {}
    Json(float number) : value(number) {}
    Json(double number) : value(number) {}
    Json(std::string text) : value(std::move(text)) {}
    Json(std::string_view text) : value(std::string(text)) {}
    Json(const char* text) : value(std::string(text)) {}
    Json(Array items) : value(std::move(items)) {}
    Json(Members members) : value(std::move(members)) {}

    /// Reads saved data. Throws `DataError` for text that is malformed, huge or nested too deeply.
    static Json Parse(std::string_view text);
    /// Reads content, which may have comments and may not repeat a key. Errors name `file`.
    static Json ParseContent(std::string_view text, std::string_view file);
    /// Compact text. Floats come back exactly; those that are not finite become "NaN", "Infinity" and "-Infinity".
    std::string Dump() const;

    bool IsNull() const { return Holds<std::monostate>(); }
    bool IsBool() const { return Holds<bool>(); }
    bool IsInteger() const { return Holds<std::int64_t>(); }
    bool IsNumber() const { return IsInteger() || Holds<float>() || Holds<double>(); }
    bool IsString() const { return Holds<std::string>(); }
    bool IsArray() const { return Holds<Array>(); }
    bool IsObject() const { return Holds<Members>(); }

    // These throw `DataError` for a value of another kind.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Members& AsObject() const;
    Members& AsObject();

    /// The member of that name; null if there is none or this is not an object.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    /// The member of that name, added if need be. A null value becomes an object first.
    Json& operator[](std::string_view key);
    void Erase(std::string_view key);
    /// Appends an item. A null value becomes an array first.
    void Push(Json item);

    /// The content file that this value was read from, or empty.
    std::string_view File() const { return file ? std::string_view(file) : std::string_view(); }

    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;

    template <class T>
    bool Holds() const {
        return std::holds_alternative<T>(value);
    }
    template <class T>
    const T& Expect(std::string_view kind) const;
    void DumpTo(std::string& text) const;

    std::variant<std::monostate, bool, std::int64_t, float, double, std::string, Array, Members> value;
    const char* file = nullptr;
};

}  // namespace Engine
