// The XML of the desktop terrain file: documents with templates, and the values of their attributes.
#include "engine/core/log.h"
#include "fuzz_target.h"
#include "terrain/desktop_reader/internal/xml_util.h"

using namespace Korvane::Lib;

namespace {

// Two root elements, a template list and a truck that names a template from it, which is why the
// text is loaded with loadMultiRootXml.
constexpr std::string_view sample =
    R"x(<_templates Include="Parts"><Wheel radius="0.6" tint="(1;0.5;0;1)"/></_templates>
<Truck _template="Wheel" mass="9000" axles="3" driven="True" centre="(0;1.2;-0.5)"/>)x";

// Walks the tree depth first. The root is passed down unchanged, so a template reference at any
// level is resolved against the whole document.
void Visit(pugi::xml_node node, pugi::xml_node root, int depth) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // External templates would be read from an empty folder: only the text itself counts.
        XmlUtil::buildTemplatedElement(child, root, Fuzz::ScratchFolder());
        // Runs after the template step, so it reads the attributes as that step left them.
        for (const pugi::xml_attribute attribute : child.attributes()) {
            // Every attribute goes through all six getters, whatever its text looks like: "9000"
            // is also read as a bool and as a vector. Separate Expect calls let the later getters
            // run when an earlier one refuses the value.
            Fuzz::Expect([&] { XmlUtil::getBool(child, attribute.name(), false); });
            Fuzz::Expect([&] { XmlUtil::getInt(child, attribute.name(), 0); });
            Fuzz::Expect([&] { XmlUtil::getFloat(child, attribute.name(), 0.0f); });
            Fuzz::Expect([&] { XmlUtil::getVector2(child, attribute.name(), {}); });
            Fuzz::Expect([&] { XmlUtil::getVector3(child, attribute.name(), {}); });
            Fuzz::Expect([&] { XmlUtil::getVector4(child, attribute.name(), {}); });
        }
        // Bounds the recursion, so deeply nested input can't exhaust the stack. Depth starts at 0,
        // so elements up to 65 levels down are handled and anything deeper is skipped.
        if (depth < 64) {
            Visit(child, root, depth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    Fuzz::PlantSeed(*count, *arguments, Engine::AsBytes(sample));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return Fuzz::Expect([&] {
        const XmlUtil::XmlElement document = XmlUtil::loadMultiRootXml(Fuzz::AsText(data, size));
        Visit(document.node, document.node, 0);
    });
}
