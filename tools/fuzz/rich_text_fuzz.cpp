// Rich text: its tags, the lines it is set into, and the placeholders of translated patterns.
#include "engine/core/log.h"
#include "engine/render/register.h"
#include "engine/scene/content.h"
#include "engine/ui/register.h"
#include "engine/ui/text/format.h"
#include "engine/ui/text/internal/paragraph.h"
#include "fuzz_target.h"

namespace {

using namespace Engine;

constexpr std::string_view sample =
    R"(<b>Fuel</b> <color=#ff8800>{0:F1}</color> <size=60%>of</size> <sprite name="star"> {1:P0}<br>)"
    R"(<link="store"><u>Rate</u></link> <nobr><uppercase>now</uppercase></nobr> {{2}} <size=24>{2:D3})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    Log::SetSink([](Log::Level, std::string_view) {});
    RegisterRenderTypes();
    RegisterUiTypes();
    Content::AddFolder(KORVANE_CONTENT_FOLDER);
    // The fonts come from their packages, which the bake would copy in. Two icons stand for the icon table that the
    // bake makes, and the sprites made for texts are left out, since they name icons of that table.
    const Json packaged = Content::ReadJson("fonts/debian.fonts");
    for (const Json& file : packaged.Find("files")->AsArray()) {
        const std::filesystem::path path = file.AsString();
        const Bytes bytes = Files::Read(path);
        Content::AddFile("fonts/" + path.filename().string(), std::string(AsText(bytes)));
    }
    Content::AddFile("fonts/icons.json", R"({"local_gas_station": 58724, "star": 59448})");
    Content::AddFile("sprites/in_text.json", "{}");
    Fuzz::PlantSeed(*count, *arguments, AsBytes(sample));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::shared_ptr<Ui::Font> font = Ui::Font::Default();
    const std::string_view text = Fuzz::AsText(data, size);
    const std::string formatted = Format(text, "Tank", 12.5f, 200);
    std::vector<Ui::Letter> letters = Ui::ParseMarkup(formatted, {.size = 30.0f}, true);
    const size_t count = letters.size();
    const Ui::Paragraph paragraph(std::move(letters), *font, {.width = 400.0f});
    size_t end = 0;
    for (const Ui::Paragraph::Line& line : paragraph.lines) {
        if (line.begin < end || line.end < line.begin || line.end > count) {
            __builtin_trap();
        }
        paragraph.LettersOf(line);
        end = line.end;
    }
    return 0;
}
