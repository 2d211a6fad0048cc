/*
 * Parses JSON text into Json values, writes them as compact text, and gives checked access to
 * their contents. Both parse calls run JsonBuilder, which takes the parser's events one at a time
 * and keeps unfinished containers on a stack. Content differs from other text in that its values
 * carry the file name, comments are allowed and repeated keys are refused. The typed accessors end
 * in Expect, which throws a DataError when the value holds something else.
 */
#include "engine/serial/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"

namespace Engine {
namespace {

constexpr size_t maxTextSize = size_t{64} << 20;
constexpr size_t maxValues = size_t{2} << 20;
constexpr size_t maxDepth = 100;

// Values keep only a bare pointer to the file name, so the names are stored for the rest of the
// program. Entries of a set do not move when others are added, and the mutex lets several threads
// parse at once.
const char* Intern(std::string_view name) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    const std::lock_guard lock(mutex);
    return names.emplace(name).first->c_str();
}

// Adds the quotes and escapes. Invalid UTF-8 is replaced, where the library would otherwise throw.
void DumpString(const std::string& value, std::string& text) {
    text += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Real>
void DumpReal(Real value, std::string& text) {
    // JSON has no numbers for these, so they are written as texts that AsNumber turns back.
    if (!std::isfinite(value)) {
        text += std::isnan(value) ? "\"NaN\"" : (value > 0 ? "\"Infinity\"" : "\"-Infinity\"");
        return;
    }
    std::string digits = fmt::format("{}", value);
    // Numbers are read as doubles, and for a few floats rounding twice would miss.
    if (static_cast<Real>(std::strtod(digits.c_str(), nullptr)) != value) {
        digits = fmt::format("{}", static_cast<double>(value));
    }
    text += digits;
    // The ".0" keeps a real number from being read back as an integer: 3 becomes "3.0", while
    // "1e+20" is already clear.
    if (digits.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
}

}  // namespace

/// Receives the parser's events, so that the limits hold before anything large is built.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    static Json Build(std::string_view text, const char* contentFile) {
        if (text.size() > maxTextSize) {
            throw DataError("the JSON text is too large");
        }
        JsonBuilder builder;
        builder.file = contentFile;
        // The last two arguments refuse text after the value, and allow comments only in content.
        nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, contentFile != nullptr);
        return std::move(builder.root);
    }

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Integers too large for 64 signed bits, such as 9223372036854775808, are kept as doubles.
        return std::in_range<std::int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Members()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        // In text that is not content, repeated members are both kept, and Find returns the first.
        if (file && open.back().Find(name)) {
            throw DataError("the key \"{}\" is repeated", name);
        }
        // The member waits with a null value until the next Add or Close fills it in.
        open.back().AsObject().emplace_back(std::move(name), Json());
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view message = error.what();
        // Drops the library's bracketed error code, which ends at the first space. Without a
        // space, npos + 1 wraps to 0 and the whole message stays.
        throw DataError("{:.200}", message.substr(message.find(' ') + 1));
    }

private:
    bool Add(Json value) {
        // Containers are counted too, when they close, so [1, 2] makes three values.
        if (++valueCount > maxValues) {
            throw DataError("the JSON text has too many values");
        }
        value.file = file;
        if (open.empty()) {
            root = std::move(value);
        } else if (open.back().IsArray()) {
            open.back().Push(std::move(value));
        } else {
            open.back().AsObject().back().second = std::move(value);
        }
        return true;
    }

    bool Open(Json container) {
        // A hundred containers may be open at once, and the next is refused. This also bounds the
        // recursion of DumpTo over parsed values.
        if (open.size() == maxDepth) {
            throw DataError("the JSON text is nested too deeply");
        }
        open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        // The container is popped first, so that Add puts it into its parent, or makes it the root
        // if none is left.
        Json container = std::move(open.back());
        open.pop_back();
        return Add(std::move(container));
    }

    const char* file = nullptr;
    Json root;
    std::vector<Json> open;
    size_t valueCount = 0;
};

Json Json::Parse(std::string_view text) {
    return JsonBuilder::Build(text, nullptr);
}

Json Json::ParseContent(std::string_view text, std::string_view file) {
    try {
        // The name is interned because the values outlive this call's view of it.
        return JsonBuilder::Build(text, Intern(file));
    } catch (const DataError& error) {
        throw DataError("{}: {}", file, error.what());
    }
}

std::string Json::Dump() const {
    std::string text;
    DumpTo(text);
    return text;
}

void Json::DumpTo(std::string& text) const {
    const char* separator = "";
    if (IsObject()) {
        text += '{';
        for (const auto& [key, member] : AsObject()) {
            // The exchange yields nothing before the first member and a comma before each later
            // one.
            text += std::exchange(separator, ",");
            DumpString(key, text);
            text += ':';
            member.DumpTo(text);
        }
        text += '}';
    } else if (IsArray()) {
        text += '[';
        for (const Json& item : AsArray()) {
            text += std::exchange(separator, ",");
            item.DumpTo(text);
        }
        text += ']';
    } else if (IsString()) {
        DumpString(AsString(), text);
    } else if (IsInteger()) {
        text += std::to_string(AsInteger());
    } else if (Holds<float>()) {
        // Floats are not widened first, so 0.1f is written as 0.1 and not as 0.10000000149011612.
        DumpReal(std::get<float>(value), text);
    } else if (Holds<double>()) {
        DumpReal(std::get<double>(value), text);
    } else {
        text += IsNull() ? "null" : (AsBool() ? "true" : "false");
    }
}

template <class T>
const T& Json::Expect(std::string_view kind) const {
    if (!Holds<T>()) {
        // The message quotes the value itself, cut to 60 characters.
        throw DataError("expected {} but found {:.60}", kind, Dump());
    }
    return std::get<T>(value);
}

bool Json::AsBool() const {
    return Expect<bool>("true or false");
}

std::int64_t Json::AsInteger() const {
    if (IsNumber() && !IsInteger()) {
        const double number = AsNumber();
        // A real number passes if it is whole and below 2^53, up to where doubles hold whole
        // numbers exactly: 3.0 gives 3. For 2.5, NaN or infinity, Expect throws below.
        if (number == std::floor(number) && std::abs(number) < 0x1p53) {
            return static_cast<std::int64_t>(number);
        }
    }
    return Expect<std::int64_t>("a whole number");
}

double Json::AsNumber() const {
    if (IsInteger()) {
        return static_cast<double>(std::get<std::int64_t>(value));
    }
    if (Holds<float>()) {
        return std::get<float>(value);
    }
    // Reads back the texts that DumpReal writes for numbers that are not finite. Other texts fall
    // through to Expect and throw.
    if (IsString()) {
        using Limits = std::numeric_limits<double>;
        const std::string& text = AsString();
        if (text == "NaN") {
            return Limits::quiet_NaN();
        }
        if (text == "Infinity" || text == "-Infinity") {
            return text == "Infinity" ? Limits::infinity() : -Limits::infinity();
        }
    }
    return Expect<double>("a number");
}

const std::string& Json::AsString() const {
    return Expect<std::string>("a text");
}

const Json::Array& Json::AsArray() const {
    return Expect<Array>("a list");
}

Json::Array& Json::AsArray() {
    // The cast is sound because this overload is called on a value that is not const.
    return const_cast<Array&>(std::as_const(*this).AsArray());
}

const Json::Members& Json::AsObject() const {
    return Expect<Members>("an object");
}

Json::Members& Json::AsObject() {
    return const_cast<Members&>(std::as_const(*this).AsObject());
}

const Json* Json::Find(std::string_view key) const {
    // Null means either that the key is missing or that this is not an object, so callers need no
    // check of the kind first.
    if (!IsObject()) {
        return nullptr;
    }
    const auto found = std::ranges::find(AsObject(), key, &Member::first);
    return found == AsObject().end() ? nullptr : &found->second;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

Json& Json::operator[](std::string_view key) {
    // A null value becomes an object on first use, and a missing key is added with a null value.
    // On other kinds Find gives null and AsObject throws.
    if (IsNull()) {
        value = Members();
    }
    Json* member = Find(key);
    return member ? *member : AsObject().emplace_back(key, Json()).second;
}

void Json::Erase(std::string_view key) {
    // Removes repeated members as well, and does nothing if the key is missing. A value that is
    // not an object throws.
    std::erase_if(AsObject(), [&](const Member& member) { return member.first == key; });
}

void Json::Push(Json item) {
    // As with operator[], a null value takes on the kind that is needed, here a list.
    if (IsNull()) {
        value = Array();
    }
    AsArray().push_back(std::move(item));
}

bool Json::operator==(const Json& other) const {
    // Numbers are compared by amount and not by how they are stored, so 1 equals 1.0. The file
    // name plays no part.
    return IsNumber() && other.IsNumber() ? AsNumber() == other.AsNumber() : value == other.value;
}

}  // namespace Engine
