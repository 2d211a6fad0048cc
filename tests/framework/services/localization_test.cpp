/*
 * Exercises the localization service on a booted device, together with the language codes, the
 * check on text ids and the receivers that fetch assets. Deliver registers a table as content and
 * spawns the singleton that points to it, and Texts reads two ids back through Localize. The order
 * of calls matters: before a table arrives a lookup shows the id itself, and a language asked for
 * early has to wait for the delivery.
 */
#include "framework/services/localization/default_localization_service.h"
#include "framework/services/localization/iso.h"
#include "framework/services/quick_start.h"
#include "framework/services_test.h"

namespace {

using namespace Engine;
using namespace Vek::Services;
using namespace Vek::Tools;
using enum DeviceLanguage;

// The irregular entries matter: "pt" occurs twice and its first value is the one used, "de" is
// empty, and "Igen" has no language id. "no" exists in English alone and carries an extra member
// that must not stop the reading.
constexpr const char* table = R"({"localization": [
    {"id": "yes", "locales": [{"id": "en", "value": "Yes"}, {"id": "pt", "value": "Sim"}, {"id": "pt", "value": "2"},
                              {"id": "ko", "value": "예"}, {"id": "de", "value": ""}, {"value": "Igen"}]},
    {"id": "no", "note": 1, "locales": [{"id": "en", "value": "No"}]}]})";

struct Localization : Testing::ServicesTest {
    void Deliver(const std::string& text = table) {
        Content::AddFile("Localization/Localization.json", text);
        Spawn(R"({"LocalizationAssetSingleton": {"asset": "Localization/Localization"}})");
    }

    static std::string Texts() { return Localize("yes") + "/" + Localize("no"); }
};

TEST_F(Localization, TheDeviceLanguageIsTakenWholeOrNotAtAll) {
    // Portuguese has a usable text, so it is taken whole, and its missing "no" shows as empty
    // instead of falling back to English. The empty German value and the Hungarian one without an
    // id do not count, so both languages give way to English for the entire table.
    const std::pair<DeviceLanguage, const char*> cases[] = {
        {Portuguese, "Sim/"}, {German, "Yes/No"}, {Hungarian, "Yes/No"}, {Unknown, "Yes/No"}};
    for (const auto& [language, expected] : cases) {
        Restart();
        // The language has to be set between Restart and Boot, so that the new run starts with it.
        SystemInfo::Current().language = language;
        Boot();
        EXPECT_EQ(Texts(), "yes/no");
        EXPECT_TRUE(TakeWarning("Localization not found for text id: yes"));
        Deliver();
        EXPECT_EQ(Texts(), expected);
    }
}

TEST_F(Localization, EarlyWishesAreCarriedOutInOrderAndUselessOnesChangeNothing) {
    Boot();
    ILocalizationService& service = Services().Localization();
    std::vector<DeviceLanguage> changes;
    service.OnChanged().Add([&] { changes.push_back(service.Language()); });
    // No table is there yet, so this wish is kept until Deliver.
    service.SetLanguage(Portuguese);
    Deliver();
    for (const DeviceLanguage language : {Portuguese, Unknown, German, Hungarian, English}) {
        service.SetLanguage(language);
    }
    // Delivery first settles on English and then carries out the early wish for Portuguese. In the
    // loop Portuguese is already current, and Unknown, German and Hungarian have no usable text,
    // so the next report is the final English.
    EXPECT_THAT(changes, testing::ElementsAre(English, Portuguese, English));
}

TEST_F(Localization, ADamagedTableLeavesTheIdsOnShow) {
    Boot();
    // The JSON breaks off inside the list. The error names the asset, the language still becomes
    // English, and lookups go on returning ids.
    Deliver("{\"localization\": [");
    EXPECT_TRUE(TakeError("Localization/Localization"));
    EXPECT_EQ(Services().Localization().Language(), English);
    EXPECT_EQ(Texts(), "yes/no");
}

TEST_F(Localization, AQuickStartReadsTheTable) {
    Content::AddFile("Localization/Localization.json", table);
    // No singleton is spawned here, so the quick start has to find the table by its content path.
    BringServicesUp();
    EXPECT_EQ(Texts(), "Yes/No");
}

TEST_F(Localization, CodesLineUpWithTheirLanguages) {
    // Several codes differ from current ISO 639-1, which has "be", "he" and "id" for the first
    // three. Both directions must agree on them.
    for (const auto& [language, code] : {std::pair{Belarusian, "by"},
                                         {Hebrew, "iw"},
                                         {Indonesian, "in"},
                                         {SerboCroatian, "sh"},
                                         {ChineseTraditional, "zh-tr"}}) {
        EXPECT_EQ(Iso::GetIso(language), code);
        EXPECT_EQ(Iso::GetSystemLanguage(code), language);
    }
    EXPECT_EQ(Iso::GetSystemLanguage(""), Unknown);
    // Codes are matched with their case, so "EN" is not English.
    EXPECT_EQ(Iso::GetSystemLanguage("EN"), Unknown);
}

TEST_F(Localization, OnlyTheContentCheckRefusesAnUnknownTextId) {
    std::vector<Vek::TextId> ids;
    const auto read = [&] { ReadContent(Json::Parse(R"(["yes", "", "maybe"])"), ids); };
    // Without the check the same list is read without complaint, "maybe" included. After
    // RequireKnownTextIds the reading throws and names "maybe", although the empty id stands
    // before it.
    read();
    Content::AddFile("Localization/Localization.json", table);
    Vek::RequireKnownTextIds();
    EXPECT_THAT(Testing::MessageThrownBy(read), testing::HasSubstr("there is no text \"maybe\""));
}

TEST_F(Localization, ReceiversDeliverResourcesAndTheAssetsOfBundles) {
    Content::AddFile("note.txt", "hello");
    Content::AddFile("packs/notes", R"({"Note": "note.txt"})");
    std::vector<std::string> texts;
    // A weak pointer lets the test see when the asset is freed without keeping it alive itself.
    std::weak_ptr<TextAsset> last;
    const auto collect = [&](const std::shared_ptr<TextAsset>& asset) {
        texts.push_back(asset ? asset->Text() : "none");
        last = asset;
    };
    ResourceAssetReceiver<TextAsset>("absent").Request(collect);
    AssetBundleAssetReceiver<TextAsset>("absent", "Note").Request(collect);
    EXPECT_TRUE(TakeError("absent"));
    // The bundle was registered as "packs/notes", so both the backslash and the capitals have to
    // be normalised for it to be found.
    AssetBundleAssetReceiver<TextAsset> receiver("Packs\\Notes", "Note");
    receiver.Request(collect);
    // Two requests for absent things lead to a single "none", so one of them does not reach the
    // callback.
    EXPECT_THAT(texts, testing::ElementsAre("none", "hello"));
    receiver.Dispose();
    // The receiver held the last reference, and Dispose gives it up.
    EXPECT_TRUE(last.expired());
}

}  // namespace
