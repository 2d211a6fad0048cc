/*
 * Turns a shader file into one source text plus the facts the renderer needs before compiling:
 * passes, queue, defaults and an index of words. ShaderParser reads line by line, follows includes
 * recursively, and replaces its own directives with #line markers so that compiler messages still
 * point at the right file and line. The word index is built last, from the finished text, and
 * Mentions searches it.
 */
#include "engine/render/assets/shader.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Engine {
namespace {

template <class E>
E ParseEnum(const std::string& name) {
    const std::optional<E> value = EnumFromName<E>(name);
    if (!value) {
        throw DataError("\"{}\" is not a {}", name, ShortTypeName(typeid(E)));
    }
    return *value;
}

// Gives the on and off settings names that ParseEnum can look up.
enum class Switch { Off, On };

std::array<bool, 4> ParseColorMask(const std::string& letters) {
    // "RGB" gives true, true, true, false. "0" contains none of the letters and so masks every
    // channel, while an empty mask is an error rather than a second way to say that.
    if (letters != "0" && (letters.empty() || letters.find_first_not_of("RGBA") != std::string::npos)) {
        throw DataError("a colour mask is 0 or some of RGBA, not \"{}\"", letters);
    }
    const auto has = [&](char channel) { return letters.find(channel) != std::string::npos; };
    return {has('R'), has('G'), has('B'), has('A')};
}

void ParseSetting(const std::string& setting, RenderState& state) {
    const size_t equals = setting.find('=');
    const std::string key = setting.substr(0, equals);
    // Without an equals sign the whole setting is the key and the value is empty, which the
    // parsers below then have to judge.
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    if (key == "blend") {
        state.blend = ParseEnum<Blend>(value);
    } else if (key == "cull") {
        state.cull = ParseEnum<Cull>(value);
    } else if (key == "depthTest") {
        state.depthTest = ParseEnum<DepthTest>(value);
    } else if (key == "depthWrite") {
        state.depthWrite = ParseEnum<Switch>(value) == Switch::On;
    } else if (key == "depthOffset") {
        state.depthOffset = ParseEnum<Switch>(value) == Switch::On;
    } else if (key == "colorMask") {
        state.colorMask = ParseColorMask(value);
    } else {
        throw DataError("unknown setting \"{}\"", key);
    }
}

std::vector<std::string> WordsOf(const std::string& line) {
    // A trailing comment is cut off first, so that its words do not count as arguments.
    std::istringstream stream(line.substr(0, line.find("//")));
    return {std::istream_iterator<std::string>(stream), {}};
}

}  // namespace

/// Pastes the included files together and takes out the directives that are ours.
class ShaderParser {
public:
    explicit ShaderParser(Shader& shader) : shader(shader) {}

    void Parse(const std::string& path) {
        Include(path);
        if (shader.passes.empty()) {
            // Passes() promises at least one pass, so a file that names none gets one with the
            // default state.
            shader.passes.push_back({"Forward"});
        }
        IndexWords();
    }

private:
    void Include(const std::string& path) {
        if (std::ranges::find(shader.files, path) != shader.files.end()) {
            return;
        }
        const size_t fileNumber = shader.files.size();
        // Listed before it is read, so that files which include each other come to an end. The
        // position in the list is the number used in #line.
        shader.files.push_back(path);
        shader.source += fmt::format("#line 1 {}\n", fileNumber);
        std::istringstream text(Content::ReadText(path));
        int lineNumber = 1;
        for (std::string line; std::getline(text, line); ++lineNumber) {
            try {
                const bool isOurs = line.find('#') != std::string::npos && TakeDirective(WordsOf(line));
                shader.source += isOurs ? fmt::format("#line {} {}\n", lineNumber + 1, fileNumber) : line + "\n";
            } catch (const Error& error) {
                throw DataError("{}:{}: {}", path, lineNumber, error.what());
            }
        }
    }

    // Returns true if the line is ours and must not reach the compiler. Lines such as #ifdef give
    // false and pass through. Conditions are not evaluated here, so a directive inside an #ifdef
    // counts whichever branch is compiled.
    bool TakeDirective(const std::vector<std::string>& words) {
        if (words.size() == 2 && words[0] == "#include" && words[1].size() > 2) {
            // Drops the first and last character, which are the quotes.
            Include(words[1].substr(1, words[1].size() - 2));
            return true;
        }
        if (words.empty() || words[0] != "#pragma") {
            return false;
        }
        if (words.size() == 3 && words[1] == "queue") {
            shader.queue = ParseEnum<RenderQueue>(words[2]);
        } else if (words.size() >= 3 && words[1] == "pass") {
            // Passes keep the order of the text, includes among them, and that order decides which
            // is first.
            Shader::Pass& pass = shader.passes.emplace_back(Shader::Pass{words[2]});
            for (const std::string& setting : std::span(words).subspan(3)) {
                ParseSetting(setting, pass.state);
            }
        } else if (words.size() >= 4 && words[1] == "default") {
            TakeDefault(words[2], std::span(words).subspan(3));
        } else {
            throw DataError("a pragma is \"queue <name>\", \"pass <name> <settings>\" or \"default <name> <value>\"");
        }
        return true;
    }

    void TakeDefault(const std::string& name, std::span<const std::string> values) {
        Json property;
        for (const std::string& value : values) {
            // The first character decides, so a number starts with a digit or a minus sign: 0.5
            // and not .5. WordsOf yields no empty words, so front() is valid.
            const bool isNumber = std::isdigit(static_cast<unsigned char>(value.front())) || value.front() == '-';
            property.Push(isNumber ? Json::Parse(value) : Json(value));
        }
        // A single value is unwrapped: "1 1 1 1" is read as an array, but "builtin:black" as a
        // plain string, which makes it a texture.
        ReadContent(Json::Members{{name, values.size() == 1 ? property.AsArray().front() : property}}, shader.defaults);
    }

    // Collects the hash of each run of letters, digits and underscores. Comments still in the
    // source count too, but the directives taken out do not, so a name that stands only in a
    // default is not mentioned.
    void IndexWords() {
        const auto isLetter = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
        const std::string& text = shader.source;
        for (auto end = text.begin(); end != text.end();) {
            const auto begin = std::find_if(end, text.end(), isLetter);
            end = std::find_if_not(begin, text.end(), isLetter);
            shader.words.push_back(PropertyId(std::string_view(begin, end)).hash);
        }
        // unique drops only neighbouring duplicates, and Mentions needs the order for its binary
        // search.
        std::ranges::sort(shader.words);
        shader.words.erase(std::unique(shader.words.begin(), shader.words.end()), shader.words.end());
    }

    Shader& shader;
};

std::shared_ptr<Shader> Shader::Load(const std::string& path) {
    auto shader = std::make_shared<Shader>();
    ShaderParser(*shader).Parse(path);
    return shader;
}

// Gives the index into Passes(), and the first one if a name occurs twice.
std::optional<int> Shader::FindPass(std::string_view name) const {
    const auto found = std::ranges::find(passes, name, &Pass::name);
    return found == passes.end() ? std::nullopt : std::optional<int>(found - passes.begin());
}

bool Shader::Mentions(PropertyId word) const {
    return std::ranges::binary_search(words, word.hash);
}

}  // namespace Engine
