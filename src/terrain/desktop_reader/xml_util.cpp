/*
 * Reads typed values out of XML attributes and fills elements out from named templates. The
 * getters share one path: a missing attribute gives the fallback, while a present one is parsed
 * and throws `DataError` when its text does not fit. Templates are sought in the document's own
 * `_templates` element first, then in the files which that element includes. A node is only a
 * handle into its document, so results from a loaded file carry the document along with the node.
 */
#include "terrain/desktop_reader/internal/xml_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Korvane::Lib::XmlUtil {

namespace {

constexpr const char* templateAttribute = "_template";
constexpr const char* templatesElement = "_templates";

// The result is a view into `text` and lives no longer than it does.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char character) { return character == ' ' || (character >= '\t' && character <= '\r'); };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole trimmed text must be the number: "12" parses, while "12px", an empty text and a value
// outside the range of `T` all throw.
template <class T>
T ParseNumber(std::string_view text) {
    const std::string_view number = Trimmed(text);
    std::string_view digits = number;
    // `std::from_chars` takes no leading plus, so one is dropped: "+5" is read as "5". "+-5" keeps
    // its plus and fails, where dropping it would have let -5 through.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    T value{};
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (fault != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        throw Engine::DataError("\"{}\" is not a number", text);
    }
    return value;
}

// The first and last characters are dropped as brackets, whatever they are: "(1;2;3)" is split as
// "1;2;3". Parts after the Nth are ignored.
template <int N>
glm::vec<N, float> ParseVector(std::string_view text) {
    if (text.size() < 2) {
        throw Engine::DataError("\"{}\" is not a vector", text);
    }
    std::string_view parts = text.substr(1, text.size() - 2);
    glm::vec<N, float> vector;
    for (int index = 0; index < N; ++index) {
        const size_t end = parts.find(';');
        // Only the last part may lack a separator after it. For N = 3, "(1;2)" stops here at index
        // 1.
        if (end == std::string_view::npos && index < N - 1) {
            throw Engine::DataError("\"{}\" has fewer than {} parts", text, N);
        }
        vector[index] = parseFloat(parts.substr(0, end));
        parts = end == std::string_view::npos ? std::string_view() : parts.substr(end + 1);
    }
    return vector;
}

// The fallback stands in for a missing attribute only. One that is present but empty still goes to
// `parse`, which throws for numbers, vectors and booleans.
template <class T, class Parse>
T Attribute(pugi::xml_node node, const char* name, T fallback, Parse&& parse) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? parse(std::string_view(attribute.value())) : fallback;
}

}  // namespace

XmlElement loadMultiRootXml(std::string_view text) {
    auto document = std::make_shared<pugi::xml_document>();
    // XML allows a single root element, so the text is wrapped in one. The offset in the error
    // below therefore counts the six characters of "<root>" too.
    const std::string wrapped = "<root>" + std::string(text) + "</root>";
    const pugi::xml_parse_result parsed = document->load_buffer(wrapped.data(), wrapped.size());
    if (!parsed) {
        throw Engine::DataError("not XML: {} at {}", parsed.description(), parsed.offset);
    }
    // Looked up before the return, where the move empties `document`.
    const pugi::xml_node root = document->child("root");
    return {std::move(document), root};
}

// Follows a chain of templates. If the element has a="1" and template T, and T has a="2", b="3"
// and template U, the element keeps a="1", gains b="3" and takes over U as its `_template`, which
// the next round resolves.
void buildTemplatedElement(pugi::xml_node element, pugi::xml_node root, const std::filesystem::path& mediaFolder) {
    std::set<std::string, std::less<>> used;
    while (const pugi::xml_attribute attribute = element.attribute(templateAttribute)) {
        const std::string name = attribute.value();
        // Must go before the copying below, or the template's own `_template` would count as
        // already present and the chain would end. The name is copied first because removal ends
        // the life of the value.
        element.remove_attribute(attribute);
        // A repeated name would loop for ever. The attributes gathered so far stay on the element.
        if (!used.insert(name).second) {
            Engine::Log::Error("XmlUtil template {} leads back to itself", name);
            return;
        }
        // The null document marks a node of the caller's own tree, which the caller keeps alive.
        XmlElement found{nullptr, findTemlpateInRoot(root, name)};
        if (!found) {
            found = findExternalTemplate(root, name, element.name(), mediaFolder);
        }
        if (!found) {
            Engine::Log::Warning("XmlUtils cannot find template {}", name);
            // With the attribute removed, the loop condition now fails and the chain ends here.
            continue;
        }
        addUniqueAttributes(element, found.node);
    }
}

pugi::xml_node findTemlpateInRoot(pugi::xml_node root, std::string_view name) {
    if (!root.child(templatesElement)) {
        Engine::Log::Warning("XmlUtil _templates not found");
    }
    return findTemplateInRoot(root, name);
}

pugi::xml_node findTemplateInRoot(pugi::xml_node root, std::string_view name) {
    // Searches at any depth below `_templates` and takes the first match. On a null node pugixml
    // returns null, so a root without templates needs no check.
    return root.child(templatesElement).find_node([&](pugi::xml_node node) { return node.name() == name; });
}

// Tries the included files in their listed order. The first that has a group named after the
// element decides the result, even if the template is not in that group. A file that cannot be
// read ends the search.
XmlElement findExternalTemplate(pugi::xml_node root, std::string_view name, std::string_view elementName,
                                const std::filesystem::path& mediaFolder) {
    std::string_view files = root.child(templatesElement).attribute("Include").value();
    while (!files.empty()) {
        const size_t comma = files.find(',');
        const std::string_view file = files.substr(0, comma);
        // For "a,b" the first round takes "a" and leaves "b"; the second finds no comma and leaves
        // nothing.
        files = comma == std::string_view::npos ? std::string_view() : files.substr(comma + 1);
        XmlElement included;
        try {
            const std::filesystem::path path =
                Engine::Files::Inside(mediaFolder / "_templates", std::string(file) + ".xml");
            included = loadMultiRootXml(Engine::Files::ReadText(path));
        } catch (const Engine::Error& error) {
            Engine::Log::Warning("Cannot open _template xml - {}", file);
            Engine::Log::Info("{}", error.what());
            return {};
        }
        if (const pugi::xml_node holder =
                included.node.child(templatesElement).child(std::string(elementName).c_str())) {
            return {included.document, holder.child(std::string(name).c_str())};
        }
    }
    return {};
}

// Attributes already on the element win, so nearer templates override those further up the chain.
void addUniqueAttributes(pugi::xml_node element, pugi::xml_node from) {
    for (const pugi::xml_attribute attribute : from.attributes()) {
        if (!element.attribute(attribute.name())) {
            element.append_copy(attribute);
        }
    }
}

float parseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

Engine::Vec2 parseVector2(std::string_view text) {
    return ParseVector<2>(text);
}

Engine::Vec3 parseVector3(std::string_view text) {
    return ParseVector<3>(text);
}

Engine::Vec4 parseVector4(std::string_view text) {
    return ParseVector<4>(text);
}

// Case and surrounding white space do not matter: " TRUE " is true. Numbers such as "1" throw.
bool getBool(pugi::xml_node node, const char* name, bool fallback) {
    return Attribute(node, name, fallback, [](std::string_view text) {
        const std::string_view word = Trimmed(text);
        const auto is = [&](std::string_view expected) {
            return std::ranges::equal(word, expected, [](char a, char b) { return std::tolower(a) == b; });
        };
        if (is("true") || is("false")) {
            return is("true");
        }
        throw Engine::DataError("\"{}\" is neither True nor False", text);
    });
}

// Whole numbers only: "1.5" throws, because parsing stops at the point.
int getInt(pugi::xml_node node, const char* name, int fallback) {
    return Attribute(node, name, fallback, ParseNumber<int>);
}

float getFloat(pugi::xml_node node, const char* name, float fallback) {
    return Attribute(node, name, fallback, parseFloat);
}

// The text is taken as it stands, untrimmed, and an empty attribute gives an empty string.
std::string getString(pugi::xml_node node, const char* name, std::string fallback) {
    return Attribute(node, name, std::move(fallback), [](std::string_view text) { return std::string(text); });
}

Engine::Vec2 getVector2(pugi::xml_node node, const char* name, Engine::Vec2 fallback) {
    return Attribute(node, name, fallback, parseVector2);
}

Engine::Vec3 getVector3(pugi::xml_node node, const char* name, Engine::Vec3 fallback) {
    return Attribute(node, name, fallback, parseVector3);
}

Engine::Vec4 getVector4(pugi::xml_node node, const char* name, Engine::Vec4 fallback) {
    return Attribute(node, name, fallback, parseVector4);
}

}  // namespace Korvane::Lib::XmlUtil
