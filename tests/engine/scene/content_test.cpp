/*
 * Loads templates and data assets from JSON files added in memory and checks the objects that come
 * out. Switchboard and Catalogue describe their fields and methods by name, and the JSON sets
 * fields, links objects and binds event entries through those names. Templates stay asleep until
 * they are instantiated, which the probes' journal shows. The tests cover inheritance, cloning,
 * event lists, error messages and shared assets.
 */
#include "engine/scene/probe.h"

namespace {

using namespace Engine;
using namespace Testing;

// Has one field of each kind that loading and cloning must handle: a reference, a list of nested
// structs, a plain number and an event list.
struct Switchboard : Component {
    struct Line {
        static void Describe(Type<Line>& type) { type.Field("to", &Line::to).Field("gain", &Line::gain); }

        Ref<Object> to;
        float gain = 1.0f;
    };

    static void Describe(Type<Switchboard>& type) {
        type.Field("peer", &Switchboard::peer)
            .Field("lines", &Switchboard::lines)
            .Field("level", &Switchboard::level)
            .Field("onRing", &Switchboard::onRing)
            .Method("Add", &Switchboard::Add)
            .Method("Connect", &Switchboard::Connect);
    }

    void Add(float amount) { calls.push_back(amount); }
    void Connect(Ref<Switchboard> other) { peer = other; }

    Ref<Switchboard> peer;
    std::vector<Line> lines;
    float level = 0.0f;
    EventList<float> onRing;
    // Left out of Describe, so JSON can't set it and a clone starts with it empty.
    std::vector<float> calls;
};

struct Catalogue : Asset {
    static void Describe(Type<Catalogue>& type) {
        type.Field("price", &Catalogue::price).Field("next", &Catalogue::next).Field("model", &Catalogue::model);
    }

    int price = 0;
    std::shared_ptr<Catalogue> next;
    Ref<Switchboard> model;
};

struct SpecialCatalogue : Catalogue {};

// Types must be registered before a file names them. The second one is needed for the "type" entry
// in shop/second.json.
struct Templates : ProbeTest {
    Templates() { RegisterTypes<Switchboard, SpecialCatalogue>(); }
};

TEST_F(Templates, ExtendNestAndTakeParametersWithoutWaking) {
    Content::AddFile("constants/theme.json", R"({"levels": {"loud": 9}})");
    // "$level" takes the parameter's value, which is 1 unless the extending file passes another
    // through "with".
    Content::AddFile("post.json", R"({"params": {"level": 1}, "Probe": {}, "position": [0, 1, 0],
        "Switchboard": {"level": "$level", "lines": [{"to": "Cap"}]},
        "children": [{"name": "Cap", "children": [{"name": "Bolt"}, {"name": "Rust"}]}]})");
    // Null removes what was inherited: the Probe, and Rust wherever it sits below. "Switchboard#2"
    // gives Twin a second board next to the inherited one, so peer finds level 5 there and not the
    // first board's default of 1.
    Content::AddFile("gate.json", R"({"extends": "post", "with": {"level": "$theme.levels.loud"}, "Probe": null,
        "Switchboard": {"peer": "Twin:Switchboard#2"}, "override": {"Cap/Bolt": {"scale": 2}, "#Rust": null},
        "children": [{"name": "Twin", "extends": "post", "Switchboard#2": {"level": 5}}]})");

    const Object& gate = LoadTemplate("gate");
    const Switchboard& board = gate.Require<Switchboard>();
    EXPECT_EQ(gate.Get<Probe>(), nullptr);
    EXPECT_EQ(board.level, 9.0f);
    EXPECT_EQ(board.peer->level, 5.0f);
    EXPECT_EQ(board.lines.at(0).to->Path(), "gate/Cap");
    // Both objects inherit the line to "Cap", yet each finds the Cap below itself, since names are
    // resolved from the object that holds them.
    EXPECT_EQ(gate.Find("Twin")->Require<Switchboard>().lines.at(0).to->Path(), "gate/Twin/Cap");
    // Gate and Twin both inherit the position (0, 1, 0), and as parent and child they add up.
    EXPECT_EQ(gate.Find("Twin")->Position(), Vec3(0, 2, 0));
    EXPECT_EQ(gate.Find("Cap")->ChildCount(), 1);
    EXPECT_EQ(gate.Find("Cap/Bolt")->LocalScale(), Vec3(2));
    EXPECT_EQ(Written(), "");

    // The given position is in place before anything wakes: it replaces gate's own (0, 1, 0), and
    // Twin adds its 1 in y. Gate lost its Probe, so only Twin writes.
    When("Twin.wake", [] { EXPECT_EQ(Scenes::FindObject("gate/Twin")->Position(), Vec3(4, 1, 0)); });
    Instantiate(gate, {.position = Vec3(4, 0, 0)});
    EXPECT_EQ(Written(), "Twin.wake Twin.enable");
}

TEST_F(Templates, CloningRemapsInnerReferencesKeepsOuterOnesAndResetsTheRest) {
    // Board "a" points inward to b and outward to the root, as ".." and "/". The first entry has
    // no "with" and passes on the raised value; the others pass 7 and the board itself.
    Object& root = Spawn(R"({"name": "r", "Switchboard": {}, "children": [{"name": "a", "active": false,
        "Switchboard": {"peer": "b", "lines": [{"to": "b", "gain": 3}, {"to": "/"}], "onRing": [
            "b:Switchboard.Add", {"call": "..:Switchboard.Add", "with": 7}, {"call": "b:Switchboard.Connect", "with": "."}]},
        "children": [{"name": "b", "Switchboard": {}}]}]})");
    Switchboard& source = root.Find("a")->Require<Switchboard>();
    // Changes made after loading: level is a described field and gets cloned, while the recorded
    // call and the listener added in code do not.
    source.level = 2.0f;
    source.Add(1.0f);
    source.onRing.Add(&source, &Switchboard::Add);

    // Instantiating a component clones its whole object with the children and returns the matching
    // component of the clone.
    Switchboard& clone = Instantiate(source);
    Object* inner = clone.Owner().Find("b");
    EXPECT_EQ(clone.Owner().Name(), "a");
    EXPECT_EQ(clone.level, 2.0f);
    EXPECT_EQ(&clone.peer->Owner(), inner);
    EXPECT_TRUE(clone.lines.at(0).to == inner && clone.lines.at(0).gain == 3.0f);
    EXPECT_TRUE(clone.lines.at(1).to == &root);

    // Raising 4 sends 4 to the clone's own b, 7 to the original root, and links b back to the
    // clone. The source and its b hear nothing.
    clone.onRing.Raise(4.0f);
    EXPECT_EQ(clone.peer->calls, std::vector{4.0f});
    EXPECT_TRUE(clone.peer->peer == &clone);
    EXPECT_EQ(root.Require<Switchboard>().calls, std::vector{7.0f});
    EXPECT_TRUE(clone.calls.empty() && source.peer->calls.empty() && source.calls.size() == 1);
}

TEST_F(Templates, BoundEntriesRunFirstAndSurviveRemoval) {
    auto& board =
        Spawn(R"({"Switchboard": {"onRing": [{"call": "Switchboard.Add", "with": 7}]}})").Require<Switchboard>();
    board.onRing.Add(&board, &Switchboard::Add);
    board.onRing.Add(&board, &Switchboard::Add);
    // Gives 7, 1, 1: the bound entry first, then the listener once for each time it was added.
    // Remove takes both of them out, so raising 2 and 3 adds only a 7 each.
    board.onRing.Raise(1.0f);
    board.onRing.Remove(&board, &Switchboard::Add);
    board.onRing.Raise(2.0f);
    board.onRing.Add(&board, &Switchboard::Add);
    board.onRing.RemoveAll();
    board.onRing.Raise(3.0f);
    EXPECT_EQ(board.calls, (std::vector<float>{7, 1, 1, 7, 7}));
    EXPECT_EQ(board.onRing.BoundCount(), 1u);
}

// Each case holds the members of part.json and a piece of the message they must cause. The fault
// lies one file below the one being loaded, so the message has to name the inner file and the path
// of the object.
TEST_F(Templates, AFaultIsReportedWithItsFileAndPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("Switchbored": {})", "part.json: /whole/Part:Switchbored: unknown type"},
        {R"("postion": [0, 0, 0])", "part.json: /whole/Part:postion: unknown property"},
        {R"("layer": "Trukc")", R"(part.json: /whole/Part:layer: unknown layer "Trukc")"},
        {R"("Switchboard": {"lines": [{}, {"gian": 1}]})",
         "part.json: whole/Part:Switchboard.lines[1].gian: unknown field"},
        {R"("Switchboard": {"peer": "Nobody"})",
         R"(part.json: whole/Part:Switchboard.peer: there is no object "Nobody")"},
        {R"("Switchboard": {"peer": ".."})", R"(Switchboard.peer: there is no Switchboard at "..")"},
        {R"("Switchboard": {"peer": "@gone"})", R"(Switchboard.peer: there is no content file "gone.json")"},
        {R"("Switchboard": {"onRing": ["Switchboard.Ad"]})",
         R"(Switchboard.onRing[0]: unknown method "Switchboard.Ad")"},
        {R"("Switchboard": {"onRing": ["Object.SetActive"]})", "onRing[0]: SetActive needs a bool"},
        {R"("Switchboard": {"level": "$loud"})", R"(part.json: "$loud" is not among)"},
        {R"("Switchboard": {"level": "$theme.loud"})", R"(part.json: the constant "$theme.loud" does not exist)"},
        {R"("override": {"Cap": {}})", R"(there is no object "Cap" to override)"},
        {R"("extends": "part")", R"("part" extends or contains itself)"},
    };
    Content::AddFile("whole.json", R"({"children": [{"name": "Part", "extends": "part"}]})");
    for (const auto& [members, message] : cases) {
        // Doubled braces print as single ones, so the members become a JSON object. Adding the
        // file again under the same name must replace the last case's text.
        Content::AddFile("part.json", fmt::format("{{{}}}", members));
        EXPECT_THAT(MessageThrownBy([] { LoadTemplate("whole"); }), testing::HasSubstr(message));
    }
}

TEST_F(Templates, DataAssetsAreSharedAndMayFormRings) {
    Content::AddFile("board.json", R"({"Switchboard": {"level": 3}})");
    Content::AddFile("shop/first.json", R"({"price": 5, "next": "shop/second", "model": "@board"})");
    // Inherits price and model from first but points next back at it, which closes the ring.
    Content::AddFile("shop/second.json",
                     R"({"type": "SpecialCatalogue", "extends": "shop/first", "next": "shop/first"})");

    const auto first = Assets::Load<Catalogue>("shop/first");
    EXPECT_EQ(first->next->next, first);
    EXPECT_EQ(first->next->Name(), "second");
    EXPECT_EQ(first->next->price, 5);
    EXPECT_EQ(first->model->level, 3.0f);
    // The local pointer keeps first in use, and first keeps second. So unloading spares both, and
    // the later load returns the changed object instead of reading 5 from the file again.
    first->next->price = 6;
    Assets::UnloadUnused();
    EXPECT_EQ(Assets::Load<SpecialCatalogue>("shop/second")->price, 6);
    // The file names no type, so it was loaded as a plain Catalogue and can't be handed out as the
    // derived one.
    EXPECT_THROW(Assets::Load<SpecialCatalogue>("shop/first"), DataError);
}

}  // namespace
