/*
 * Reads text one step at a time: either a whole tag, which changes the current style, or one
 * character, which becomes a letter with a copy of that style. Tags in force are kept in a list in
 * the order they were opened, so that closing one can rebuild the style from the base. Whatever is
 * refused as a tag is shown as plain text. Sprites come from a table read once per run, or else
 * from the icon font.
 */
#include "engine/ui/text/internal/markup.h"

#include <bit>
#include <charconv>
#include <locale>

#include "engine/core/per_run.h"
#include "engine/ui/text/internal/icons.h"

namespace Engine::Ui {
namespace {

constexpr char32_t replacementCharacter = U'\uFFFD';

const std::map<std::string_view, std::string_view> namedColors = {
    {"white", "#ffffff"}, {"black", "#000000"},  {"grey", "#808080"},   {"red", "#ff0000"},    {"green", "#00ff00"},
    {"blue", "#0000ff"},  {"yellow", "#ffeb04"}, {"orange", "#ff8000"}, {"purple", "#a020f0"},
};

/// The tags that only switch something on.
const std::map<std::string_view, bool LetterStyle::*> switches = {
    {"b", &LetterStyle::isBold},
    {"u", &LetterStyle::isUnderlined},
    {"uppercase", &LetterStyle::isUppercase},
    {"nobr", &LetterStyle::isUnbreakable},
};

struct SpritesInText {
    SpritesInText() { ReadContent(Content::ReadJson("sprites/in_text"), byName); }

    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> byName;
};

// `text` must not be empty. The leading ones of the first byte give the length, and none means
// ASCII. For C3 A9 that is 2: the lead leaves 3, and 3 << 6 | 0x29 is U+00E9.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    const int length = std::countl_one(lead);
    text.remove_prefix(1);
    // A single leading one marks a continuation byte, which can't start a character.
    if (length == 1 || length > 4) {
        return replacementCharacter;
    }
    char32_t character = lead & (0x7f >> length);
    for (int index = 1; index < length; ++index) {
        if (text.empty() || (text.front() & 0xc0) != 0x80) {
            // The byte that doesn't fit is left in `text`, so that it can start the next
            // character.
            return replacementCharacter;
        }
        character = character << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    return character;
}

char32_t ToUpper(char32_t character) {
    // Made once, as looking up a locale by name is slow.
    static const std::locale unicode("C.UTF-8");
    return std::toupper(static_cast<wchar_t>(character), unicode);
}

std::optional<Color> ParseTagColor(std::string_view value) {
    const auto named = namedColors.find(value);
    return ParseColor(named == namedColors.end() ? value : named->second);
}

/// "24", "60%", "+4" or "-4"; the last three are relative to `base`.
std::optional<float> ParseTagSize(std::string_view value, float base) {
    // With a base of 20, "+4" gives 24, "-4" gives 16, "60%" gives 12 and "+50%" gives 30.
    const bool isOffset = value.starts_with('+') || value.starts_with('-');
    const bool isPercentage = value.ends_with('%');
    const char* last = value.data() + value.size() - isPercentage;
    float number = 0.0f;
    // from_chars takes a minus but no plus, so the plus is skipped. It must also read up to
    // `last`, which refuses "24px".
    const auto [end, error] = std::from_chars(value.data() + value.starts_with('+'), last, number);
    const float size = (isPercentage ? number * base / 100.0f : number) + (isOffset ? base : 0.0f);
    return error == std::errc() && end == last && size > 0.0f && std::isfinite(size) ? std::optional(size)
                                                                                     : std::nullopt;
}

// The table goes before the icons, so an entry there can replace an icon of the same name. Null
// makes the caller show the tag as text.
std::shared_ptr<Sprite> FindSprite(std::string_view name) {
    const auto& listed = PerRun<SpritesInText>().byName;
    if (const auto found = listed.find(name); found != listed.end()) {
        return found->second;
    }
    return Icons::Exists(name) ? Sprite::Named(fmt::format("icon:{}", name)) : nullptr;
}

class Parser {
public:
    explicit Parser(const LetterStyle& base) : base(base), style(base) {}

    std::vector<Letter> Parse(std::string_view text, bool readsTags) {
        while (!text.empty()) {
            const size_t close = readsTags && text.starts_with('<') ? text.find('>') : std::string_view::npos;
            // If the tag is refused, only its "<" is taken as a letter, and what follows is read
            // afresh.
            if (close != std::string_view::npos && TakeTag(text.substr(1, close - 1))) {
                // Carriage returns are dropped, so a Windows line end gives one line break.
                text.remove_prefix(close + 1);
            } else if (const char32_t character = TakeCharacter(text); character != '\r') {
                letters.push_back({style.isUppercase ? ToUpper(character) : character, style});
            }
        }
        return std::move(letters);
    }

private:
    // Both view the text that is being parsed, so they must not outlive it.
    struct Tag {
        std::string_view name;
        std::string_view value;
    };

    // Splits at the first "=", so a value may contain others. One pair of quotes around the value
    // is removed; without "=" the value is empty.
    static Tag Split(std::string_view text) {
        const size_t equals = std::min(text.find('='), text.size());
        Tag tag{text.substr(0, equals), text.substr(std::min(equals + 1, text.size()))};
        if (tag.value.size() >= 2 && tag.value.starts_with('"') && tag.value.ends_with('"')) {
            tag.value = tag.value.substr(1, tag.value.size() - 2);
        }
        return tag;
    }

    /// False if `text`, which stood between angle brackets, is no tag.
    bool TakeTag(std::string_view text) {
        const Tag tag = Split(text);
        if (text == "br") {
            letters.push_back({U'\n', style});
            return true;
        }
        // The space belongs to the name, because `sprite name="coin"` is split only at its "=".
        if (tag.name == "sprite name") {
            const std::shared_ptr<Sprite> sprite = FindSprite(tag.value);
            if (sprite) {
                letters.push_back({Letter::spriteCharacter, style, sprite});
            }
            return sprite != nullptr;
        }
        if (text.starts_with('/')) {
            return Close(text.substr(1));
        }
        // In "1 < 2 <b>" the first bracket reaches as far as the last one. Refusing the inner "<"
        // shows the first as text and lets the real tag be read later.
        if (text.find('<') != std::string_view::npos || !Apply(tag)) {
            return false;
        }
        open.push_back(tag);
        return true;
    }

    /// Tags need not nest: the others that are open stay in force.
    bool Close(std::string_view name) {
        // Searches from the back, so the tag opened last is closed first. `base()` points one past
        // the element found, hence the step back.
        if (const auto last = std::ranges::find(open.rbegin(), open.rend(), name, &Tag::name); last != open.rend()) {
            open.erase(last.base() - 1);
            // A style can't be undone piece by piece, so it is built again from the tags left.
            // After <size=30><size=+4></size> the size is 30 again.
            style = base;
            std::ranges::for_each(open, [&](const Tag& tag) { Apply(tag); });
        }
        // A known closing tag with nothing to close vanishes; an unknown one is shown.
        return switches.contains(name) || name == "color" || name == "size" || name == "link";
    }

    // Changes nothing if it returns false. Sizes are relative to the base and not to the tag
    // around them: with a base of 20, one "+4" inside another still gives 24.
    bool Apply(const Tag& tag) {
        if (const auto found = switches.find(tag.name); found != switches.end() && tag.value.empty()) {
            style.*found->second = true;
        } else if (tag.name == "color" && ParseTagColor(tag.value)) {
            style.color = ParseTagColor(tag.value);
        } else if (tag.name == "size" && ParseTagSize(tag.value, base.size)) {
            style.size = *ParseTagSize(tag.value, base.size);
        } else if (tag.name == "link" && !tag.value.empty()) {
            style.link = tag.value;
        } else {
            return false;
        }
        return true;
    }

    // A reference, so the base style must live as long as the parser.
    const LetterStyle& base;
    LetterStyle style;
    std::vector<Tag> open;
    std::vector<Letter> letters;
};

}  // namespace

std::vector<Letter> ParseMarkup(std::string_view text, const LetterStyle& base, bool readsTags) {
    return Parser(base).Parse(text, readsTags);
}

// The reverse of TakeCharacter. U+20AC needs two trailing bytes: E2 holds its top four bits, then
// 82 and AC hold six each.
void AppendUtf8(std::string& text, char32_t character) {
    constexpr std::array leadBits{0x00, 0xc0, 0xe0, 0xf0};
    const int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += static_cast<char>(leadBits[trailing] | character >> (6 * trailing));
    for (int index = trailing - 1; index >= 0; --index) {
        text += static_cast<char>(0x80 | (character >> (6 * index) & 0x3f));
    }
}

}  // namespace Engine::Ui
