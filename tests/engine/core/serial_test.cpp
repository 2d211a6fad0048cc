/*
 * Checks that the data formats give back what was put in and refuse damage with a `DataError`.
 * Saved JSON is compact and forgiving of unknown keys, while content JSON accepts names and
 * comments but reports each fault with its file and place. Base64, GZip and PNG are tested by
 * round trips and by cut or altered input. The last tests keep file names within their folder and
 * damaged files from being stored twice.
 */
#include "engine/math/random.h"
#include "engine/serial/compression.h"
#include "engine/serial/image.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;
using testing::HasSubstr;
using Testing::MessageThrownBy;

// The values are negative, zero and far apart, so an enum cannot be handled by its position in the
// list.
enum class Gear : std::int8_t { Reverse = -1, Neutral, High = 40 };

struct Vehicle {
    static void Describe(Type<Vehicle>& type) { type.Field("name", &Vehicle::name); }

    std::string name = "none";
};

struct Lorry : Vehicle {
    static void Describe(Type<Lorry>& type) {
        // The base is named after "gear" on purpose of the test: its fields must still be written
        // first.
        type.Field("gear", &Lorry::gear)
            .Base<Vehicle>()
            .Field("axles", &Lorry::axles)
            .Field("place", &Lorry::place)
            .Field("loads", &Lorry::loads)
            .BeforeWrite(&Lorry::Pack)
            .AfterRead(&Lorry::Unpack);
    }

    // `wheels` is not a field, so it survives only through `axles`. Six wheels are saved as 3
    // axles and come back as 6, but an odd count loses one: 7 becomes 3 and then 6.
    void Pack() { axles = wheels / 2; }
    void Unpack() { wheels = axles * 2; }

    Gear gear = Gear::Neutral;
    std::uint8_t axles = 2;
    Vec3 place;
    std::vector<float> loads;
    int wheels = 4;
};

TEST(SavedJson, IsCompactWithBaseFieldsFirstAndEnumsAsNumbers) {
    // `axles` starts at 0 here, so the 3 in the text shows that `Pack` ran before the fields were
    // written.
    const Lorry lorry{{"a\"b"}, Gear::Reverse, 0, {1.0f, 0.1f, -2.5f}, {}, 6};
    EXPECT_EQ(WriteSaved(lorry),
              R"({"name":"a\"b","gear":-1,"axles":3,"place":{"x":1.0,"y":0.1,"z":-2.5},"loads":[]})");
}

TEST(SavedJson, KeepsDefaultsAndSkipsWhatItDoesNotKnow) {
    Lorry lorry;
    ReadSaved(R"({"axles":4,"wings":[1,{}],"name":null,"place":{"y":2,"q":1}})", lorry);
    EXPECT_EQ(lorry.name, "none");
    // Four axles were read, and `Unpack` made eight wheels of them.
    EXPECT_EQ(lorry.wheels, 8);
    EXPECT_EQ(lorry.place, Vec3(0, 2, 0));
}

TEST(SavedJson, FloatsComeBackExactly) {
    std::vector<float> written{lowestFloat, largestFloat, smallestFloat, infinity, -infinity, 7.038531e-26f, 1e10f};
    RandomStream random(1);
    while (written.size() < 5000) {
        // Random bits reach floats of all magnitudes. NaN is left out because it equals nothing,
        // itself included, and would fail the comparison of the lists; it is tested alone below.
        if (const auto value = std::bit_cast<float>(random.Next()); !std::isnan(value)) {
            written.push_back(value);
        }
    }
    std::vector<float> read;
    ReadSaved(WriteSaved(written), read);
    EXPECT_EQ(read, written);
    ReadSaved(WriteSaved(std::vector{std::nanf("")}), read);
    EXPECT_TRUE(std::isnan(read.at(0)));
}

TEST(SavedJson, DamagedTextIsAnError) {
    // This text is well formed, but its 3,000,001 items sit under a key that `Lorry` lacks. It
    // must be refused for its size, just as the 100,000 open brackets must be for their depth.
    std::string wide = R"({"x":[0)";
    for (int item = 0; item < 3'000'000; ++item) {
        wide += ",0";
    }
    const std::string cases[] = {
        "",
        "null",
        R"({"name":"cut)",
        R"({"axles":300})",
        R"({"axles":"two"})",
        "{}x",
        std::string(100'000, '['),
        wide + "]}",
    };
    for (const std::string& text : cases) {
        Lorry lorry;
        EXPECT_THROW(ReadSaved(text, lorry), DataError) << text.substr(0, 20);
    }
}

TEST(ContentJson, TakesNamesAndCommentsAndLocatesFaults) {
    Lorry lorry;
    const auto read = [&](const char* text) {
        return MessageThrownBy([&] { ReadContent(Json::ParseContent(text, "lorry.json"), lorry); });
    };
    // An empty message means that nothing was thrown.
    EXPECT_EQ(read(R"({"gear": "High", /* metres */ "place": [1, 2, 3]})"), "");
    EXPECT_EQ(EnumName(lorry.gear), "High");
    EXPECT_EQ(lorry.place, Vec3(1, 2, 3));

    EXPECT_EQ(read(R"({"gear": "Hihg"})"), R"(lorry.json: gear: "Hihg" is not one of Reverse, Neutral, High)");
    EXPECT_EQ(read(R"({"loads": [1, true]})"), "lorry.json: loads[1]: expected a number but found true");
    EXPECT_EQ(read(R"({"axels": 1})"), "lorry.json: axels: unknown field");
    EXPECT_EQ(read(R"({"axles": 1, "axles": 2})"), R"(lorry.json: the key "axles" is repeated)");
    EXPECT_THAT(read("{\n\n,"), HasSubstr("lorry.json: parse error at line 3"));
}

TEST(Base64, MatchesTheStandardAndRefusesDamage) {
    for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), coded);
        EXPECT_EQ(AsText(FromBase64(coded)), plain);
    }
    // In turn: too little padding, a stray fifth character, a character outside the alphabet, data
    // after the padding, and too much padding.
    for (const char* damaged : {"Zg=", "Zm9vY", "Zm*v", "Zg==Zg==", "Z==="}) {
        EXPECT_THROW(FromBase64(damaged), DataError) << damaged;
    }
}

TEST(GZipData, ComesBackWholeOrNotAtAll) {
    const Bytes plain(1 << 20, 7);
    const Bytes packed = GZip(plain);
    EXPECT_EQ(GUnzip(packed), plain);
    EXPECT_TRUE(GUnzip(GZip({})).empty());
    // The data is sound, but it unpacks to 1,048,576 bytes, over the limit of 1000 given here.
    EXPECT_THROW(GUnzip(packed, 1000), DataError);
    for (const size_t length : {size_t{0}, size_t{5}, packed.size() / 2, packed.size() - 1}) {
        EXPECT_THROW(GUnzip(std::span(packed).first(length)), DataError) << length;
    }
}

TEST(PngData, IsLosslessAndRefusesDamage) {
    Image image(7, 5);
    RandomStream random(2);
    std::ranges::generate(image.pixels, [&] { return std::bit_cast<Color32>(random.Next()); });
    // A fully transparent pixel must keep its colour too, which an encoder that premultiplies by
    // alpha would lose.
    image.At(0, 0) = {200, 100, 50, 0};
    Bytes png = EncodePng(image);
    EXPECT_EQ(DecodePng(png), image);

    // The limit of 6 is just under the image's width of 7.
    EXPECT_THROW(DecodePng(png, 6), DataError);
    for (size_t length = 0; length < png.size(); ++length) {
        EXPECT_THROW(DecodePng(std::span(png).first(length)), DataError) << length;
    }
    png[png.size() / 2] ^= 1;
    EXPECT_THROW(DecodePng(png), DataError);
}

using FileTest = Testing::EngineTest;

TEST_F(FileTest, ANameCannotLeaveItsFolder) {
    // Dots within a name are allowed; only ".." as a whole part of the path climbs out.
    EXPECT_EQ(Files::Inside("saves", "a/b..c"), "saves/a/b..c");
    for (const char* name : {"", "..", "../x", "a/../../x", "/etc/passwd", "."}) {
        EXPECT_THROW(Files::Inside("saves", name), DataError) << name;
    }
}

TEST_F(FileTest, EachDamagedVersionIsKeptOnce) {
    const auto file = TemporaryFolder() / "save";
    const auto first = Files::KeepDamaged(file, AsBytes("one"));
    const auto second = Files::KeepDamaged(file, AsBytes("two"));
    // The same contents give the same path again, even after another version was kept in between.
    EXPECT_EQ(Files::KeepDamaged(file, AsBytes("one")), first);
    EXPECT_EQ(Files::ReadText(first), "one");
    EXPECT_EQ(Files::ReadText(second), "two");
}

}  // namespace
