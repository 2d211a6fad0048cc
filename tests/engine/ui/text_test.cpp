/*
 * Checks how text is broken into lines, how tags and fallback fonts affect its letters, and how
 * placeholders are formatted. Most tests call Set, which shows a text of a given width, and then
 * read its lines, letter quads or bounds. Expected widths follow from the sizes of the few letters
 * used. The formatting test needs no canvas and compares plain strings.
 */
#include "engine/ui/text/text.h"

#include "engine/ui/text/format.h"
#include "ui_test.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

class UiText : public UiTest {
protected:
    /// At size 100, "m" is 88 wide, "i" 24 and a space 25.
    Ui::Text& Set(const std::string& words, float width = 1800, const std::string& fields = "") {
        // The extra fields go straight after the size, so they must begin with a comma. Earlier
        // canvases are not removed.
        Object& canvas = Show(fmt::format(
            R"({{"name": "Words", "Rect": {{"anchor": "BottomLeft", "size": [{}, 120]}}, "Text": {{"size": 100{}}}}})",
            width, fields));
        // Several objects may be called "Words" by now, so the text is looked up in the new canvas
        // and not by name.
        Ui::Text& text = *canvas.GetInChildren<Ui::Text>();
        text.SetText(words);
        return text;
    }
};

TEST_F(UiText, LinesBreakWhereTheyMay) {
    // Of the 400 units, "mm mm" takes 4 x 88 + 25 = 377, and a fifth "m" does not fit. A word that
    // is too long is cut after four letters, a hyphen allows a break behind it, and a carriage
    // return with its line feed counts as one break. At half size all three words take 289. An
    // empty text has no lines at all.
    const std::pair<std::string, Lines> cases[] = {
        {"mm mm mm", {"mm mm", "mm"}},
        {"mm <nobr>mm mm</nobr>", {"mm", "mm mm"}},
        {"mm-mmm", {"mm-", "mmm"}},
        {"mmmmmm", {"mmmm", "mm"}},
        {"i<br>i\r\n\ni", {"i", "i", "", "i"}},
        {"<size=50%>mm mm mm</size>", {"mm mm mm"}},
        {"", {}},
    };
    for (const auto& [words, lines] : cases) {
        EXPECT_EQ(Set(words, 400).Lines(), lines) << words;
    }
}

TEST_F(UiText, TagsVanishAndMalformedOnesShow) {
    // A closing tag with no partner vanishes, but a tag with an unknown name or a bad value stays
    // as written. An icon stands in the line as one U+FFFC. In the last case the stray byte and
    // the cut-off sequence each become one U+FFFD.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a<color=#EEEEEE>b</b>c</color><u>d</u>", "abcd"},
        {"<uppercase>grüß я</uppercase> я", "GRÜß Я я"},
        {"<sprite name=\"icon_fuel\"> 5", "\uFFFC 5"},
        {"a</b>", "a"},
        {"1 < 2 <b>and</b> 3 > 2", "1 < 2 and 3 > 2"},
        {"<color=mauve>a<size=big><size=0>", "<color=mauve>a<size=big><size=0>"},
        {"<blink><><sprite name=\"no_such\"><b", "<blink><><sprite name=\"no_such\"><b"},
        {"a\xff\xe4\xb8", "a\uFFFD\uFFFD"},
    };
    for (const auto& [words, shown] : cases) {
        // The width of 9000 keeps each case on one line.
        EXPECT_THAT(Set(words, 9000).Lines(), ElementsAre(shown));
    }
    EXPECT_THAT(Set("<b>a", 900, R"(, "rich": false)").Lines(), ElementsAre("<b>a"));
}

TEST_F(UiText, OverlappingTagsEachStyleTheirOwnStretch) {
    const Ui::Quads& quads = Set("<color=red>l<size=50%>l</color>l</size>l<b>l").UpToDateQuads();
    // The lines below index up to the fifth quad, so a wrong count must end the test.
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[1].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(quads[2].isTinted);
    // The colour has ended before this letter, but the half size that began inside it has not.
    EXPECT_FLOAT_EQ(quads[2].rect.size.y, quads[0].rect.size.y / 2);
    EXPECT_EQ(quads[3].rect.size, quads[0].rect.size);
    EXPECT_GT(quads[4].rect.size.x, quads[3].rect.size.x);
}

TEST_F(UiText, AFallbackFontSuppliesChineseAndKorean) {
    Ui::Text& text = Set("卡车한");
    const auto glyphsDiffer = [&] {
        const Ui::Quads& quads = text.UpToDateQuads();
        return quads.size() == 3 && quads[0].uv != quads[1].uv && quads[1].uv != quads[2].uv;
    };
    // Without a fallback at least two neighbours share the same picture in the font.
    EXPECT_FALSE(glyphsDiffer());
    Ui::SetFallbackFonts({Assets::Load<Ui::Font>("Sdf/Zh")});
    // The text was not set again, so it must notice the new font by itself.
    EXPECT_TRUE(glyphsDiffer());
    // Four characters of about 100 would fit, but the full stop may not begin a line and takes the
    // one before it along.
    EXPECT_THAT(Set("卡车陷入。泥", 410).Lines(), ElementsAre("卡车陷", "入。泥"));
}

TEST_F(UiText, ALinkIsFoundUnderItsLettersOnly) {
    // "mm " is 176 + 25 = 201 wide, so the link spans 201 to 377. The probes at 100 and 450 hit
    // the words beside it, and the one at a height of 130 is above the box of 120.
    const Ui::Text& text = Set("mm <link=\"https://example.org/?a=b\">mm</link> mm");
    EXPECT_EQ(text.LinkAt({300, 60}), "https://example.org/?a=b");
    EXPECT_EQ(text.LinkAt({100, 60}), std::nullopt);
    EXPECT_EQ(text.LinkAt({450, 60}), std::nullopt);
    EXPECT_EQ(text.LinkAt({300, 130}), std::nullopt);
}

TEST_F(UiText, ItShrinksToFitWhenAllowed) {
    // At full size this takes 6 x 88 + 25 = 553 units, so the letters shrink to about 72 to stay
    // on one line, well above the minimum of 20.
    const Ui::Text& text = Set("mmmm mm", 400, R"(, "minSize": 20, "align": "Right")");
    EXPECT_THAT(text.Lines(), ElementsAre("mmmm mm"));
    EXPECT_NEAR(text.TextBounds().size.x, 390, 10);
    EXPECT_FLOAT_EQ(text.TextBounds().Max().x, 400);
}

TEST_F(UiText, ADamagedFontOrAnUnknownIconIsReportedByName) {
    Content::AddFile("torn.ttf", "not a font");
    // The message has to name the file, so that the cause can be found among many assets.
    EXPECT_THAT(MessageThrownBy([&] { Set("", 1, R"(, "font": {"file": "torn.ttf"})"); }),
                testing::HasSubstr("torn.ttf"));
    EXPECT_THAT(MessageThrownBy([&] { Show(R"({"name": "A", "Image": {"sprite": "icon:no_such"}})"); }),
                testing::HasSubstr("no_such"));
}

TEST(UiFormat, FillsPlaceholdersAndRoundsHalvesAwayFromZero) {
    // Halves are judged by the decimal digits of the number: 1.005f is stored slightly below 1.005
    // and still gives 1.01. A result that rounds to zero loses its minus sign. Zeros in a pattern
    // are a minimum, so 125 keeps its three digits. Doubled braces give single ones, and a
    // placeholder with no argument, an unknown format or no end stays as written.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{1} {0} {1}", "a", 7), "7 a 7"},
        {Format("{0} {1}", 0.1f, 100000.0f), "0.1 100000"},
        {Format("{0:F0} {1:F0} {2:F0} {3:F0}", 2.5f, -2.5f, -0.4f, 999.5), "3 -3 0 1000"},
        {Format("{0:F2} {1:F2} {2:F2}", 1.005f, 3, 0.004f), "1.01 3.00 0.00"},
        {Format("{0:P0} {1:P0} {2:P0}", 0.285f, 1, 0.0f), "29% 100% 0%"},
        {Format("{0:00}:{1:00} {2:D3} {3:0.0}", 5, 125, -7, 0.25f), "05:125 -007 0.3"},
        {Format("{0:F0}", infinity), "Infinity"},
        {Format("{{0}} {{{0}}}", 1), "{0} {1}"},
        {Format("{1} {x} {0:Q} {0", 1), "{1} {x} {0:Q} {0"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

}  // namespace
}  // namespace Testing
