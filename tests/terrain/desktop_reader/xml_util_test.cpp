/*
 * Checks how XML elements take over attributes from named templates, and how attribute text turns
 * into typed values. The template tests write their input inline, have one element filled in
 * place, and compare its attributes as a single string, so order counts as well as content.
 * Template text comes either from the document itself or from files written to the temporary
 * folder. Expected log messages are taken after the call that causes them.
 */
#include "terrain/desktop_reader/internal/xml_util.h"

#include "engine/core/files.h"
#include "support/engine_test.h"

namespace {

using namespace Korvane::Lib;
using namespace Testing;
using Engine::DataError;

class XmlTemplates : public EngineTest {
protected:
    /// Resolves the first element called `name` of `text` and returns its attributes as "name=value ...".
    std::string Resolve(const std::string& text, const char* name = "Truck") {
        // Stays a local until the attributes have been read, because pugi nodes are handles that
        // do not own the tree they point into.
        const XmlUtil::XmlElement document = XmlUtil::loadMultiRootXml(text);
        const pugi::xml_node element = document.node.child(name);
        // Changes the element in place. The expected strings show that its own attributes come
        // first, inherited ones follow in the order found, and _template itself is gone.
        XmlUtil::buildTemplatedElement(element, document.node, TemporaryFolder());
        std::string attributes;
        for (const pugi::xml_attribute attribute : element.attributes()) {
            attributes += fmt::format("{}{}={}", attributes.empty() ? "" : " ", attribute.name(), attribute.value());
        }
        return attributes;
    }

    // Writes below the same folder that Resolve passes on, so an Include of "trucks" finds
    // _templates/trucks.xml.
    void WriteTemplates(const std::string& file, const std::string& text) {
        Engine::Files::WriteSafely(TemporaryFolder() / "_templates" / (file + ".xml"), Engine::AsBytes(text));
    }
};

// The nearest value wins: mass stays 7 against the 9 of Heavy and the 1 of Wide. Wheels come from
// Heavy and width from Wide, though the two sit in different groups.
TEST_F(XmlTemplates, AChainOfTemplatesFillsWhatTheElementLacks) {
    EXPECT_EQ(Resolve(R"(<_templates><Base><Heavy mass="9" wheels="6" _template="Wide"/></Base>
                          <Other><Wide width="3" mass="1"/></Other></_templates>
                         <Truck mass="7" _template="Heavy"/>)"),
              "mass=7 wheels=6 width=3");
}

// Attributes gathered before the loop closes are kept. In the second case A gives a, B gives b,
// and the step back to A is refused, so the error names A.
TEST_F(XmlTemplates, TemplatesThatLeadBackToThemselvesStopWithALoggedError) {
    EXPECT_EQ(Resolve(R"(<_templates><Self a="1" _template="Self"/></_templates><Truck _template="Self"/>)"), "a=1");
    EXPECT_TRUE(TakeError("XmlUtil template Self leads back to itself"));
    EXPECT_EQ(Resolve(R"(<_templates><A a="1" _template="B"/><B b="2" _template="A"/></_templates>
                         <Truck _template="A"/>)"),
              "a=1 b=2");
    EXPECT_TRUE(TakeError("XmlUtil template A leads back to itself"));
}

TEST_F(XmlTemplates, MissingTemplatesAreLogged) {
    EXPECT_EQ(Resolve(R"(<_templates/><Truck mass="1" _template="Nowhere"/>)"), "mass=1");
    EXPECT_TRUE(TakeWarning("XmlUtils cannot find template Nowhere"));
    // Without a _templates element both warnings appear, and the unresolved _template attribute is
    // still removed, which leaves no attributes.
    EXPECT_EQ(Resolve(R"(<Truck _template="Nowhere"/>)"), "");
    EXPECT_TRUE(TakeWarning("XmlUtil _templates not found"));
    EXPECT_TRUE(TakeWarning("XmlUtils cannot find template Nowhere"));
    EXPECT_THROW(XmlUtil::loadMultiRootXml("<Truck>"), DataError);
}

// The file trailers is passed over, since its Heavy stands under Trailer; trucks supplies axles=3,
// so the 4 in late is not used. Heavy's own template, Local, is then found in the including
// document.
TEST_F(XmlTemplates, IncludedFilesAreSearchedInOrderUntilOneHoldsTheElementsKind) {
    WriteTemplates("trailers", R"(<_templates><Trailer><Heavy axles="2"/></Trailer></_templates>)");
    WriteTemplates("trucks", R"(<_templates><Truck><Heavy axles="3" _template="Local"/></Truck></_templates>)");
    WriteTemplates("late", R"(<_templates><Truck><Heavy axles="4"/></Truck></_templates>)");
    const std::string local = R"(<Local paint="red"/>)";
    EXPECT_EQ(Resolve(R"(<_templates Include="trailers,trucks,late">)" + local + R"(</_templates>
                         <Truck _template="Heavy"/>)"),
              "axles=3 paint=red");

    // A file that cannot be read, or that lies outside the folder, ends the search.
    for (const std::string& include : {"absent,trucks", "../_templates/trucks,trucks", "/etc/passwd,trucks"}) {
        // The file trucks exists and could supply axles, so the empty result proves that the
        // search stopped at the first name. The warning quotes just that name, the part before the
        // comma.
        EXPECT_EQ(Resolve(R"(<_templates Include=")" + include + R"("/><Truck _template="Heavy"/>)"), "") << include;
        EXPECT_TRUE(TakeWarning("Cannot open _template xml - " + include.substr(0, include.find(',')))) << include;
        EXPECT_TRUE(TakeWarning("XmlUtils cannot find template Heavy"));
    }
}

TEST(XmlValues, ReadTheSameInEveryLanguageAndFallBackWhenAbsent) {
    EXPECT_EQ(XmlUtil::parseFloat("-1.5e2"), -150.0f);
    EXPECT_EQ(XmlUtil::parseFloat(" +0.25 "), 0.25f);
    EXPECT_EQ(XmlUtil::parseVector2("(1;2)"), Engine::Vec2(1, 2));
    EXPECT_EQ(XmlUtil::parseVector3("[1;2.5;-3]"), Engine::Vec3(1, 2.5f, -3));
    EXPECT_EQ(XmlUtil::parseVector4("(1;2;3;4)"), Engine::Vec4(1, 2, 3, 4));
    // The whole text must be a number: a decimal comma, empty text, a trailing letter and a
    // doubled sign are each refused.
    for (const char* bad : {"1,5", "", "1.5x", "--1"}) {
        EXPECT_THROW(XmlUtil::parseFloat(bad), DataError) << bad;
    }
    // The number of components must match the vector too; two values do not make a Vec3.
    EXPECT_THROW(XmlUtil::parseVector3("(1;2)"), DataError);
    EXPECT_THROW(XmlUtil::parseVector2("("), DataError);

    // The raw string needs the delimiter x, because the tint value contains a parenthesis followed
    // by a quote, which would end a plain one.
    const XmlUtil::XmlElement document =
        XmlUtil::loadMultiRootXml(R"x(<Lamp on="TRUE" off="false" count="-3" glow="0.5" tint="(1;0;0;1)" name="x"/>
                                       <Bad on="yes" count="1.5"/>)x");
    const pugi::xml_node lamp = document.node.child("Lamp");
    EXPECT_TRUE(XmlUtil::getBool(lamp, "on", false));
    EXPECT_FALSE(XmlUtil::getBool(lamp, "off", true));
    EXPECT_TRUE(XmlUtil::getBool(lamp, "absent", true));
    EXPECT_EQ(XmlUtil::getInt(lamp, "count", 0), -3);
    EXPECT_EQ(XmlUtil::getFloat(lamp, "glow", 0), 0.5f);
    EXPECT_EQ(XmlUtil::getVector4(lamp, "tint", {}), Engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(XmlUtil::getString(lamp, "name", ""), "x");
    EXPECT_EQ(XmlUtil::getVector3(lamp, "absent", Engine::Vec3(7)), Engine::Vec3(7));
    const pugi::xml_node bad = document.node.child("Bad");
    // The fallback serves absent attributes alone. One that is present but malformed throws, so
    // "yes" is not quietly read as false.
    EXPECT_THROW(XmlUtil::getBool(bad, "on", false), DataError);
    EXPECT_THROW(XmlUtil::getInt(bad, "count", 0), DataError);
}

}  // namespace
