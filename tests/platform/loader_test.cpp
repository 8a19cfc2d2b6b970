#include "platform/loader.hpp"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/animator.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/reflect.hpp"
#include "platform/scene.hpp"

namespace ts {
namespace {

namespace fs = std::filesystem;

// --- Test component types, with a field of every kind the data can set ---------------------------------

enum class Mood { Calm = 0, Angry = 5 };
const EnumInfo mood_info{"Mood", {{"Calm", 0}, {"Angry", 5}}};

class Helper : public Component {
public:
    int Level = 0;
    int pokes = 0;
    void Poke() { ++pokes; }

    static void describe(TypeBuilder<Helper>& t) { t.field("Level", &Helper::Level).op("Poke", &Helper::Poke); }
};

class Probe : public Component {
public:
    bool Flag = false;
    int Number = 7;
    float Speed = 0;
    std::string Label = "default";
    Mood Temper = Mood::Calm;
    Vec2 Point{};
    Ref<Object> Target;
    Ref<Animator> Anim;
    Ref<TextElement> Caption;
    List<bool> Bools;
    List<int> Ints;
    List<float> Floats;
    List<std::string> Texts;
    List<Ref<Object>> Objects;
    List<Ref<Animator>> Anims;
    List<Ref<TextElement>> Captions;
    int Secret = 0;
    Ref<Helper> Peer;

    int enabled = -1;
    int pokes = 0;
    Mood mood = Mood::Calm;
    float scale = 0;
    std::string said;
    void Enable(int n) { enabled = n; }
    void Poke() { ++pokes; }
    void SetMood(Mood m) { mood = m; }
    void Scale(float f) { scale = f; }
    void Say(std::string s) { said = std::move(s); }

    static void describe(TypeBuilder<Probe>& t)
    {
        t.field("Flag", &Probe::Flag)
            .field("Number", &Probe::Number)
            .field("Speed", &Probe::Speed)
            .field("Label", &Probe::Label)
            .field("Temper", &Probe::Temper, mood_info)
            .field("Point", &Probe::Point)
            .field("Target", &Probe::Target)
            .field("Anim", &Probe::Anim)
            .field("Caption", &Probe::Caption)
            .field("Bools", &Probe::Bools)
            .field("Ints", &Probe::Ints)
            .field("Floats", &Probe::Floats)
            .field("Texts", &Probe::Texts)
            .field("Objects", &Probe::Objects)
            .field("Anims", &Probe::Anims)
            .field("Captions", &Probe::Captions)
            .private_field("Secret", &Probe::Secret)
            .private_field("Peer", &Probe::Peer)
            .op("Enable", &Probe::Enable)
            .op("Poke", &Probe::Poke)
            .op("SetMood", &Probe::SetMood, &mood_info)
            .op("Scale", &Probe::Scale)
            .op("Say", &Probe::Say);
    }
};

const Registry& registry()
{
    static const Registry r = [] {
        Registry x;
        x.add<Helper>("Helper");
        x.add<Probe>("Probe");
        return x;
    }();
    return r;
}

SceneLoad load(std::string_view text, std::string_view file = "scenes/Room.json")
{
    return load_scene_bytes(file, text, registry());
}

// A scene named Room holding the given objects.
std::string room(std::string_view objects) { return R"({"name": "Room", "objects": [)" + std::string(objects) + "]}"; }

template <class T> T& component_of(const Object& o)
{
    T* c = o.get_component<T>();
    if (!c)
        throw std::runtime_error("no such component on " + o.id());
    return *c;
}

// --- A valid scene -------------------------------------------------------------------------------------

// Every part and field kind, references that point forward and back, and buttons.
constexpr std::string_view valid_scene = R"({
  "name": "Room",
  "objects": [
    {"id": "Lever", "tag": "Switch", "position": [1, 2], "scale": [2, 3, 4],
     "collider": {"size": [2, 1], "offset": [0.5, -0.5], "trigger": true, "order": 3},
     "body": true,
     "components": [
       {"type": "Probe", "fields": {
         "Flag": true, "Number": -12, "Speed": 2, "Label": "hi", "Temper": "Angry", "Point": [1.5, -2],
         "Target": "Door", "Anim": "Door", "Caption": "Sign",
         "Bools": [true, false, true], "Ints": [1, 2, 3], "Floats": [0.5, 1], "Texts": ["a", ""],
         "Objects": ["Door", null, "Lever"], "Anims": ["Door", null], "Captions": [null, "Sign"]}},
       {"type": "Helper"}
     ],
     "button": {"call": "Enable", "arg": 2}},
    {"id": "Door", "name": "Front door", "active": false,
     "animator": {
       "states": {"Shut": {}, "Open": {"length": 0.8, "next": "Shut", "fade": [0, 1]},
                  "Walk": {"loop": true, "move": [1, 0]}},
       "flags": {"Walk": false, "Lit": true},
       "transitions": [{"from": "*", "to": "Walk", "when": {"Walk": true, "Lit": false}},
                       {"from": "Walk", "to": "Shut"}]},
     "components": [{"type": "Helper", "fields": {"Level": 4}}, {"type": "Probe", "fields": {"Temper": 5}}],
     "button": {"call": "Poke", "target": "Door"},
     "children": [
       {"id": "Sign", "position": [0, 1, -1],
        "text": {"value": "Welcome", "size": 0.5, "box": [4, 1]},
        "visual": {"shape": "ellipse", "size": [3, 2], "color": "#1A2b3C", "alpha": 0.25, "order": -2, "label": "sign"},
        "button": {"call": "SetMood", "arg": "Angry", "target": "Lever"},
        "children": [{"id": "Chime", "sound": {"tone": 220, "length": 1.5, "loop": true, "noise": true},
                      "button": {"call": "Scale", "arg": 2, "target": "Lever"}}]},
       {"id": "Eye", "camera": {"half_height": 3}, "button": {"call": "Say", "arg": "boo", "target": "Lever"},
        "animator": {"initial": "B", "states": {"A": {}, "B": {}}}}
     ]},
    {"id": "Plain", "components": [{"type": "Probe"}]}
  ]
})";

TEST(LoaderValidScene, BuildsHierarchyInSceneOrderWithDefaults)
{
    SceneLoad r = load(valid_scene);
    ASSERT_FALSE(r.error) << r.error->text();
    ASSERT_TRUE(r.scene);
    Scene& s = *r.scene;
    EXPECT_EQ(s.name(), "Room");

    std::vector<std::string> order;
    for (Object* o : s.objects())
        order.push_back(o->id());
    EXPECT_EQ(order, (std::vector<std::string>{"Lever", "Door", "Sign", "Chime", "Eye", "Plain"}));
    for (std::size_t i = 0; i < s.objects().size(); ++i)
        EXPECT_EQ(s.objects()[i]->index(), static_cast<int>(i));

    Object* door = s.find("Door");
    Object* sign = s.find("Sign");
    ASSERT_TRUE(door && sign);
    EXPECT_EQ(door->parent(), nullptr);
    ASSERT_EQ(door->children().size(), 2u);
    EXPECT_EQ(door->children()[0], sign);
    EXPECT_EQ(door->children()[1], s.find("Eye"));
    EXPECT_EQ(s.find("Chime")->parent(), sign);

    EXPECT_EQ(door->name(), "Front door");
    EXPECT_EQ(sign->name(), "Sign") << "name defaults to the id";
    EXPECT_EQ(s.find("Lever")->tag(), "Switch");
    EXPECT_EQ(door->tag(), "Untagged");
    EXPECT_FALSE(door->active_self());
    EXPECT_TRUE(sign->active_self()) << "own flag only; the parent is hidden";
    EXPECT_FALSE(sign->active_in_hierarchy());

    Object& lever = *s.find("Lever");
    EXPECT_EQ(lever.local_position, (Vec3{1, 2, 0}));
    EXPECT_EQ(lever.local_scale, (Vec3{2, 3, 4}));
    EXPECT_EQ(sign->local_position, (Vec3{0, 1, -1}));
    EXPECT_EQ(sign->local_scale, (Vec3{1, 1, 1}));
    EXPECT_EQ(s.find("Plain")->local_position, (Vec3{0, 0, 0}));
}

TEST(LoaderValidScene, FillsParts)
{
    SceneLoad r = load(valid_scene);
    ASSERT_FALSE(r.error) << r.error->text();
    Scene& s = *r.scene;
    Object& lever = *s.find("Lever");
    Object& door = *s.find("Door");
    Object& sign = *s.find("Sign");

    ASSERT_TRUE(lever.collider);
    EXPECT_EQ(lever.collider->size, (Vec2{2, 1}));
    EXPECT_EQ(lever.collider->offset, (Vec2{0.5f, -0.5f}));
    EXPECT_TRUE(lever.collider->trigger);
    EXPECT_EQ(lever.collider->order, 3);
    EXPECT_TRUE(lever.body);
    EXPECT_FALSE(door.body);
    EXPECT_FALSE(door.collider);

    ASSERT_TRUE(door.animator);
    const Animator& a = *door.animator;
    EXPECT_EQ(a.owner, &door);
    ASSERT_EQ(a.states.size(), 3u);
    EXPECT_EQ(a.states[0].name, "Shut") << "states keep the file's order";
    EXPECT_EQ(a.states[1].name, "Open");
    EXPECT_EQ(a.states[2].name, "Walk");
    EXPECT_EQ(a.initial, 0) << "without initial, the first state";
    EXPECT_FALSE(a.states[0].length);
    EXPECT_EQ(a.states[1].length, 0.8f);
    EXPECT_EQ(a.states[1].next, 0);
    EXPECT_EQ(a.states[0].next, -1);
    EXPECT_EQ(a.states[1].fade, (Vec2{0, 1}));
    EXPECT_TRUE(a.states[2].loop);
    EXPECT_EQ(a.states[2].move, (Vec2{1, 0}));
    EXPECT_EQ(a.flag_names, (std::vector<std::string>{"Walk", "Lit"}));
    EXPECT_EQ(a.flags, (std::vector<bool>{false, true}));
    ASSERT_EQ(a.transitions.size(), 2u);
    EXPECT_EQ(a.transitions[0].from, -1);
    EXPECT_EQ(a.transitions[0].to, 2);
    EXPECT_EQ(a.transitions[0].when, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
    EXPECT_EQ(a.transitions[1].from, 2);
    EXPECT_EQ(a.transitions[1].to, 0);
    EXPECT_TRUE(a.transitions[1].when.empty());
    EXPECT_EQ(s.find("Eye")->animator->initial, 1);

    ASSERT_TRUE(sign.text);
    EXPECT_EQ(sign.text->value, "Welcome");
    EXPECT_EQ(sign.text->size, 0.5f);
    EXPECT_EQ(sign.text->box, (Vec2{4, 1}));
    ASSERT_TRUE(sign.visual);
    EXPECT_EQ(sign.visual->shape, Shape::Ellipse);
    EXPECT_EQ(sign.visual->size, (Vec2{3, 2}));
    EXPECT_EQ(sign.visual->color, 0x1a2b3cu);
    EXPECT_EQ(sign.visual->alpha, 0.25f);
    EXPECT_EQ(sign.visual->order, -2);
    EXPECT_EQ(sign.visual->label, "sign");

    const Sound* chime = s.find("Chime")->sound.get();
    ASSERT_TRUE(chime);
    EXPECT_EQ(chime->tone, 220.0f);
    EXPECT_EQ(chime->length, 1.5f);
    EXPECT_TRUE(chime->loop);
    EXPECT_TRUE(chime->noise);

    ASSERT_TRUE(s.find("Eye")->camera);
    EXPECT_EQ(s.find("Eye")->camera->half_height, 3.0f);
    EXPECT_EQ(s.main_camera(), s.find("Eye"));
}

TEST(LoaderValidScene, SetsFieldsAndResolvesReferences)
{
    SceneLoad r = load(valid_scene);
    ASSERT_FALSE(r.error) << r.error->text();
    Scene& s = *r.scene;
    Object& lever = *s.find("Lever");
    Object& door = *s.find("Door");
    Object& sign = *s.find("Sign");
    ASSERT_EQ(lever.components().size(), 2u);
    EXPECT_EQ(&lever.components()[0]->object(), &lever);
    EXPECT_EQ(lever.components()[1]->type().name, "Helper");

    const Probe& p = component_of<Probe>(lever);
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Number, -12);
    EXPECT_EQ(p.Speed, 2.0f);
    EXPECT_EQ(p.Label, "hi");
    EXPECT_EQ(p.Temper, Mood::Angry);
    EXPECT_EQ(p.Point, (Vec2{1.5f, -2}));
    EXPECT_EQ(p.Target.get(), &door) << "a forward reference";
    EXPECT_EQ(p.Anim.get(), door.animator.get());
    EXPECT_EQ(p.Caption.get(), sign.text.get());
    EXPECT_EQ(p.Bools.items(), (List<bool>::Storage{true, false, true}));
    EXPECT_EQ(p.Ints.items(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.Floats.items(), (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p.Texts.items(), (std::vector<std::string>{"a", ""}));
    ASSERT_EQ(p.Objects.size(), 3);
    EXPECT_EQ(p.Objects.items()[0].get(), &door);
    EXPECT_EQ(p.Objects.items()[1].get(), nullptr) << "null is an unset entry";
    EXPECT_EQ(p.Objects.items()[2].get(), &lever);
    ASSERT_EQ(p.Anims.size(), 2);
    EXPECT_EQ(p.Anims.items()[0].get(), door.animator.get());
    EXPECT_EQ(p.Anims.items()[1].get(), nullptr);
    ASSERT_EQ(p.Captions.size(), 2);
    EXPECT_EQ(p.Captions.items()[1].get(), sign.text.get());

    EXPECT_EQ(component_of<Helper>(door).Level, 4);
    EXPECT_EQ(component_of<Probe>(door).Temper, Mood::Angry) << "an enum by number";

    const Probe& plain = component_of<Probe>(*s.find("Plain"));
    EXPECT_EQ(plain.Number, 7) << "fields the data leaves out keep the class defaults";
    EXPECT_EQ(plain.Label, "default");
    EXPECT_FALSE(plain.Target.is_set());
}

// Run-time configuration errors must name the field, also for references the data left unset.
TEST(LoaderValidScene, NamesEveryReferenceAndList)
{
    SceneLoad r = load(valid_scene);
    ASSERT_FALSE(r.error) << r.error->text();
    Probe& plain = component_of<Probe>(*r.scene->find("Plain"));
    Probe& lever = component_of<Probe>(*r.scene->find("Lever"));

    auto field_of = [](auto&& access) -> std::string {
        try {
            access();
        } catch (const ConfigError& e) {
            return e.field;
        }
        return "(no error)";
    };
    EXPECT_EQ(field_of([&] { (void)*plain.Target; }), "Target");
    EXPECT_EQ(field_of([&] { (void)*plain.Anim; }), "Anim");
    EXPECT_EQ(field_of([&] { (void)*plain.Caption; }), "Caption");
    EXPECT_EQ(field_of([&] { (void)plain.Ints.at(0); }), "Ints");
    EXPECT_EQ(field_of([&] { (void)plain.Bools.at(1); }), "Bools");
    EXPECT_EQ(field_of([&] { (void)plain.Texts.at(0); }), "Texts");
    EXPECT_EQ(field_of([&] { (void)plain.Floats.at(0); }), "Floats");
    EXPECT_EQ(field_of([&] { (void)plain.Objects.at(0); }), "Objects");
    EXPECT_EQ(field_of([&] { (void)lever.Captions.at(2); }), "Captions");
    // An unset entry of a list of references names its index.
    EXPECT_EQ(field_of([&] { (void)*lever.Objects.at(1); }), "Objects[1]");
    EXPECT_EQ(field_of([&] { (void)*lever.Anims.at(1); }), "Anims[1]");
    EXPECT_EQ(field_of([&] { (void)*lever.Captions.at(0); }), "Captions[0]");

    try {
        (void)*plain.Target;
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.owner, &plain);
    }
}

TEST(LoaderValidScene, BindsButtonsToTheFirstComponentWithTheOperation)
{
    SceneLoad r = load(valid_scene);
    ASSERT_FALSE(r.error) << r.error->text();
    Scene& s = *r.scene;
    Probe& lever = component_of<Probe>(*s.find("Lever"));
    auto press = [&](const char* id) {
        const ButtonBinding* b = s.find(id)->button.get();
        ASSERT_TRUE(b && b->target && b->operation) << id;
        b->operation->invoke(*b->target, b->arg);
    };

    const ButtonBinding& own = *s.find("Lever")->button;
    EXPECT_EQ(own.target, &lever) << "target defaults to this object";
    EXPECT_EQ(own.operation->name, "Enable");
    EXPECT_EQ(own.arg.kind, OperationArg::Kind::Int);
    press("Lever");
    EXPECT_EQ(lever.enabled, 2);

    // Door's first component is a Helper, which has Poke as well as the Probe after it.
    Helper& door_helper = component_of<Helper>(*s.find("Door"));
    EXPECT_EQ(s.find("Door")->button->target, &door_helper);
    press("Door");
    EXPECT_EQ(door_helper.pokes, 1);
    EXPECT_EQ(component_of<Probe>(*s.find("Door")).pokes, 0);

    press("Sign");
    EXPECT_EQ(lever.mood, Mood::Angry) << "an enum argument by name";
    press("Chime");
    EXPECT_EQ(lever.scale, 2.0f) << "an integer literal for a float argument";
    press("Eye");
    EXPECT_EQ(lever.said, "boo");
    EXPECT_FALSE(s.find("Plain")->button);
}

// --- Mistakes ------------------------------------------------------------------------------------------

struct BadCase {
    const char* what;
    std::string text;
    std::string path;    // exact JSON pointer
    std::string message; // a part of the message
};

std::string probe_fields(std::string_view fields)
{
    return room(R"({"id": "a", "components": [{"type": "Probe", "fields": {)" + std::string(fields) + "}}]}," +
                R"({"id": "plain"}, {"id": "anim", "animator": {"states": {"S": {}}}}, {"id": "txt", "text": {}})");
}

std::string animator(std::string_view body) { return room(R"({"id": "a", "animator": )" + std::string(body) + "}"); }

std::string button(std::string_view body)
{
    return room(R"({"id": "a", "components": [{"type": "Helper"}, {"type": "Probe"}], "button": )" + std::string(body) +
                R"(}, {"id": "bare"})");
}

std::string nested(int levels)
{
    std::string text = R"({"name": "Room", "objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"id": "n)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

std::string nested_path(int levels)
{
    std::string p = "/objects/0";
    for (int i = 1; i < levels; ++i)
        p += "/children/0";
    return p;
}

std::string repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::vector<BadCase> bad_cases()
{
    const std::string long_text(500, 'x');
    return {
        // The file as a whole
        {"empty file", "", "", "not valid JSON"},
        {"cut short", R"({"name": "Room", "objects": [)", "", "not valid JSON (line 1, column"},
        {"syntax error on a later line", "{\"name\": \"Room\",\n  \"objects\": [}\n", "", "line 2"},
        {"trailing garbage", R"({"name": "Room"} x)", "", "not valid JSON"},
        {"invalid UTF-8", "{\"name\": \"Ro\xff\"}", "", "not valid JSON"},
        {"number overflow", room(R"({"id": "a", "position": [1e999, 0]})"), "", "number 1e999 is too large"},
        {"duplicate key", room(R"({"id": "a", "tag": "x", "id": "b"})"), "/objects/0/id", "duplicate key \"id\""},
        {"JSON nested absurdly deep", std::string(100000, '['), repeat("/0", 1024), "nested deeper than 1024 levels"},
        {"root not an object", "[1, 2]", "", "expected an object (scene), found [1, 2]"},
        {"name missing", R"({"objects": []})", "", "missing \"name\""},
        {"name not the stem", R"({"name": "Hall", "objects": []})", "/name",
         "expected \"Room\" (the file's name), found \"Hall\""},
        {"name not a text", R"({"name": 3})", "/name", "found 3"},
        {"unknown root key", R"({"name": "Room", "objets": []})", "/objets", "unknown key \"objets\""},
        {"objects not an array", R"({"name": "Room", "objects": {}})", "/objects",
         "expected an array of objects, found {}"},

        // Objects
        {"object not an object", room("3"), "/objects/0", "expected an object (scene object), found 3"},
        {"id missing", room(R"({"name": "x"})"), "/objects/0", "missing \"id\""},
        {"id not a text", room(R"({"id": 5})"), "/objects/0/id", "expected a text, found 5"},
        {"id empty", room(R"({"id": ""})"), "/objects/0/id", "expected a non-empty id"},
        {"duplicate id", room(R"({"id": "a"}, {"id": "b", "children": [{"id": "a"}]})"), "/objects/1/children/0/id",
         "duplicate id \"a\" (first used at /objects/0)"},
        {"unknown object key", room(R"({"id": "a", "colider": {}})"), "/objects/0/colider", "unknown key \"colider\""},
        {"name not a text", room(R"({"id": "a", "name": 1})"), "/objects/0/name", "expected a text, found 1"},
        {"tag not a text", room(R"({"id": "a", "tag": null})"), "/objects/0/tag", "expected a text, found null"},
        {"active not a bool", room(R"({"id": "a", "active": "yes"})"), "/objects/0/active",
         "expected true or false, found \"yes\""},
        {"body not a bool", room(R"({"id": "a", "body": 1})"), "/objects/0/body", "expected true or false, found 1"},
        {"position a text", room(R"({"id": "a", "position": "a"})"), "/objects/0/position",
         "expected [x, y] or [x, y, z], found \"a\""},
        {"position too short", room(R"({"id": "a", "position": [1]})"), "/objects/0/position", "found [1]"},
        {"position too long", room(R"({"id": "a", "position": [1, 2, 3, 4]})"), "/objects/0/position",
         "found [1, 2, 3, 4]"},
        {"scale element not a number", room(R"({"id": "a", "scale": ["x", 1]})"), "/objects/0/scale/0",
         "expected a number, found \"x\""},
        {"number beyond float", room(R"({"id": "a", "position": [0, 1e39]})"), "/objects/0/position/1", "float range"},
        {"number beyond float, written long", room(R"({"id": "a", "position": [0, 1.7976931348623157e308]})"),
         "/objects/0/position/1", "float range, found 1.7976931348623157e308"},
        {"children not an array", room(R"({"id": "a", "children": {}})"), "/objects/0/children",
         "expected an array of objects"},
        {"child not an object", room(R"({"id": "a", "children": [{"id": "b"}, "c"]})"), "/objects/0/children/1",
         "found \"c\""},
        {"children nested too deep", nested(257), nested_path(257), "nested deeper than 256"},

        // Collider, text, sound, visual, camera
        {"unknown collider key", room(R"({"id": "a", "collider": {"sise": [1, 1]}})"), "/objects/0/collider/sise",
         "unknown key \"sise\" in collider"},
        {"collider not an object", room(R"({"id": "a", "collider": true})"), "/objects/0/collider",
         "expected an object (collider), found true"},
        {"collider size of three", room(R"({"id": "a", "collider": {"size": [1, 2, 3]}})"), "/objects/0/collider/size",
         "expected [w, h], found [1, 2, 3]"},
        {"collider size negative", room(R"({"id": "a", "collider": {"size": [-1, 2]}})"), "/objects/0/collider/size/0",
         "not negative"},
        {"collider order not integral", room(R"({"id": "a", "collider": {"order": 1.5}})"), "/objects/0/collider/order",
         "expected an integer, found 1.5"},
        {"collider order too big", room(R"({"id": "a", "collider": {"order": 2147483648}})"),
         "/objects/0/collider/order", "fits 32 bits"},
        {"collider trigger not a bool", room(R"({"id": "a", "collider": {"trigger": "no"}})"),
         "/objects/0/collider/trigger", "true or false"},
        {"unknown text key", room(R"({"id": "a", "text": {"valeu": ""}})"), "/objects/0/text/valeu",
         "unknown key \"valeu\" in text"},
        {"text value not a text", room(R"({"id": "a", "text": {"value": 3}})"), "/objects/0/text/value",
         "expected a text, found 3"},
        {"text box of one", room(R"({"id": "a", "text": {"box": [1]}})"), "/objects/0/text/box", "expected [w, h]"},
        {"unknown sound key", room(R"({"id": "a", "sound": {"pitch": 3}})"), "/objects/0/sound/pitch",
         "unknown key \"pitch\" in sound"},
        {"sound loop not a bool", room(R"({"id": "a", "sound": {"loop": 0}})"), "/objects/0/sound/loop",
         "true or false"},
        {"sound tone a text", room(R"({"id": "a", "sound": {"tone": "A"}})"), "/objects/0/sound/tone",
         "expected a number"},
        {"unknown visual key", room(R"({"id": "a", "visual": {"colour": "#000000"}})"), "/objects/0/visual/colour",
         "unknown key \"colour\" in visual"},
        {"color a name", room(R"({"id": "a", "visual": {"color": "red"}})"), "/objects/0/visual/color",
         "expected a color \"#rrggbb\", found \"red\""},
        {"color not hex", room(R"({"id": "a", "visual": {"color": "#12345g"}})"), "/objects/0/visual/color", "#rrggbb"},
        {"color too long", room(R"({"id": "a", "visual": {"color": "#1234567"}})"), "/objects/0/visual/color",
         "#rrggbb"},
        {"color with a sign", room(R"({"id": "a", "visual": {"color": "#-12345"}})"), "/objects/0/visual/color",
         "#rrggbb"},
        {"color a number", room(R"({"id": "a", "visual": {"color": 255}})"), "/objects/0/visual/color", "#rrggbb"},
        {"unknown shape", room(R"({"id": "a", "visual": {"shape": "circle"}})"), "/objects/0/visual/shape",
         "expected \"rect\" or \"ellipse\", found \"circle\""},
        {"alpha above one", room(R"({"id": "a", "visual": {"alpha": 2}})"), "/objects/0/visual/alpha",
         "alpha from 0 to 1"},
        {"visual order a text", room(R"({"id": "a", "visual": {"order": "1"}})"), "/objects/0/visual/order",
         "expected an integer"},
        {"unknown camera key", room(R"({"id": "a", "camera": {"size": 5}})"), "/objects/0/camera/size",
         "unknown key \"size\" in camera"},
        {"camera height zero", room(R"({"id": "a", "camera": {"half_height": 0}})"), "/objects/0/camera/half_height",
         "positive"},
        {"two cameras", room(R"({"id": "a", "camera": {}}, {"id": "b", "children": [{"id": "c", "camera": {}}]})"),
         "/objects/1/children/0/camera", "a second camera (the scene's camera is on \"a\")"},

        // Animators
        {"unknown animator key", animator(R"({"states": {"S": {}}, "flag": {}})"), "/objects/0/animator/flag",
         "unknown key \"flag\" in animator"},
        {"animator without states", animator(R"({"flags": {}})"), "/objects/0/animator", "missing \"states\""},
        {"animator with no state", animator(R"({"states": {}})"), "/objects/0/animator/states", "at least one state"},
        {"states an array", animator(R"({"states": ["S"]})"), "/objects/0/animator/states",
         "expected an object of named states"},
        {"unknown state key", animator(R"({"states": {"S": {"lenght": 1}}})"), "/objects/0/animator/states/S/lenght",
         "unknown key \"lenght\" in animator state"},
        {"state named any", animator(R"({"states": {"*": {}}})"), "/objects/0/animator/states/*",
         "cannot be named \"*\""},
        {"state length negative", animator(R"({"states": {"S": {"length": -1}}})"),
         "/objects/0/animator/states/S/length", "not negative"},
        {"state loop a number", animator(R"({"states": {"S": {"loop": 1}}})"), "/objects/0/animator/states/S/loop",
         "true or false"},
        {"fade alpha out of range", animator(R"({"states": {"S": {"fade": [0, 2]}}})"),
         "/objects/0/animator/states/S/fade/1", "alpha from 0 to 1"},
        {"move of one", animator(R"({"states": {"S": {"move": [1]}}})"), "/objects/0/animator/states/S/move",
         "expected [x, y]"},
        {"next unknown", animator(R"({"states": {"S": {"length": 1, "next": "T"}}})"),
         "/objects/0/animator/states/S/next", "expected the name of a state of this animator (S), found \"T\""},
        {"next any", animator(R"({"states": {"S": {"next": "*"}}})"), "/objects/0/animator/states/S/next",
         "found \"*\""},
        {"initial unknown", animator(R"({"initial": "Run", "states": {"S": {}}})"), "/objects/0/animator/initial",
         "found \"Run\""},
        {"initial not a text", animator(R"({"initial": 0, "states": {"S": {}}})"), "/objects/0/animator/initial",
         "found 0"},
        {"state key with a slash", animator(R"({"states": {"a/b~": {"loop": 3}}})"),
         "/objects/0/animator/states/a~1b~0/loop", "true or false"},
        {"flag not a bool", animator(R"({"states": {"S": {}}, "flags": {"F": 1}})"), "/objects/0/animator/flags/F",
         "expected true or false, found 1"},
        {"transitions not an array", animator(R"({"states": {"S": {}}, "transitions": {}})"),
         "/objects/0/animator/transitions", "expected an array of transitions"},
        {"unknown transition key",
         animator(R"({"states": {"S": {}}, "transitions": [{"from": "S", "to": "S", "if": {}}]})"),
         "/objects/0/animator/transitions/0/if", "unknown key \"if\" in transition"},
        {"transition without to", animator(R"({"states": {"S": {}}, "transitions": [{"from": "S"}]})"),
         "/objects/0/animator/transitions/0", "missing \"to\""},
        {"transition from unknown", animator(R"({"states": {"S": {}}, "transitions": [{"from": "X", "to": "S"}]})"),
         "/objects/0/animator/transitions/0/from", "or \"*\" (S), found \"X\""},
        {"transition to any", animator(R"({"states": {"S": {}}, "transitions": [{"from": "S", "to": "*"}]})"),
         "/objects/0/animator/transitions/0/to", "found \"*\""},
        {"when on an unknown flag",
         animator(
             R"({"states": {"S": {}}, "flags": {"Walk": false}, "transitions": [{"from": "*", "to": "S", "when": {"Run": true}}]})"),
         "/objects/0/animator/transitions/0/when/Run", "unknown flag \"Run\" (flags: Walk)"},
        {"when not a bool",
         animator(
             R"({"states": {"S": {}}, "flags": {"Walk": false}, "transitions": [{"from": "*", "to": "S", "when": {"Walk": "yes"}}]})"),
         "/objects/0/animator/transitions/0/when/Walk", "expected true or false, found \"yes\""},

        // Components and fields
        {"components not an array", room(R"({"id": "a", "components": {"type": "Probe"}})"), "/objects/0/components",
         "expected an array of components"},
        {"unknown component type", room(R"({"id": "a", "components": [{"type": "Nope"}]})"),
         "/objects/0/components/0/type", "unknown component type \"Nope\""},
        {"component type missing", room(R"({"id": "a", "components": [{"fields": {}}]})"), "/objects/0/components/0",
         "missing \"type\""},
        {"unknown component key", room(R"({"id": "a", "components": [{"type": "Probe", "feilds": {}}]})"),
         "/objects/0/components/0/feilds", "unknown key \"feilds\" in component"},
        {"fields not an object", room(R"({"id": "a", "components": [{"type": "Probe", "fields": []}]})"),
         "/objects/0/components/0/fields", "expected an object of field values"},
        {"unknown field", probe_fields(R"("Numbr": 1)"), "/objects/0/components/0/fields/Numbr",
         "unknown field \"Numbr\" of Probe (fields: Flag, Number"},
        {"private field", probe_fields(R"("Secret": 1)"), "/objects/0/components/0/fields/Secret", "is private"},
        {"component reference field", probe_fields(R"("Peer": "a")"), "/objects/0/components/0/fields/Peer",
         "is private"},
        {"bool from a number", probe_fields(R"("Flag": 1)"), "/objects/0/components/0/fields/Flag",
         "expected true or false, found 1"},
        {"int from a text", probe_fields(R"("Number": "1")"), "/objects/0/components/0/fields/Number",
         "expected an integer, found \"1\""},
        {"int from a fraction", probe_fields(R"("Number": 2.5)"), "/objects/0/components/0/fields/Number",
         "expected an integer, found 2.5"},
        {"int too big", probe_fields(R"("Number": 3000000000)"), "/objects/0/components/0/fields/Number",
         "fits 32 bits, found 3000000000"},
        {"int too small", probe_fields(R"("Number": -2147483649)"), "/objects/0/components/0/fields/Number",
         "fits 32 bits"},
        {"float from a text", probe_fields(R"("Speed": "fast")"), "/objects/0/components/0/fields/Speed",
         "expected a number, found \"fast\""},
        {"float from null", probe_fields(R"("Speed": null)"), "/objects/0/components/0/fields/Speed", "found null"},
        {"text from a number", probe_fields(R"("Label": 3)"), "/objects/0/components/0/fields/Label",
         "expected a text, found 3"},
        {"enum unknown name", probe_fields(R"("Temper": "Sad")"), "/objects/0/components/0/fields/Temper",
         "one of Calm, Angry (Mood)"},
        {"enum number not a value", probe_fields(R"("Temper": 3)"), "/objects/0/components/0/fields/Temper", "found 3"},
        {"enum from a bool", probe_fields(R"("Temper": true)"), "/objects/0/components/0/fields/Temper", "found true"},
        {"vec2 of one", probe_fields(R"("Point": [1])"), "/objects/0/components/0/fields/Point",
         "expected [x, y], found [1]"},
        {"vec2 element a text", probe_fields(R"("Point": [1, "a"])"), "/objects/0/components/0/fields/Point/1",
         "expected a number"},
        {"reference to an unknown id", probe_fields(R"("Target": "Ghost")"), "/objects/0/components/0/fields/Target",
         "expected the id of an object of this scene, found \"Ghost\""},
        {"reference not a text", probe_fields(R"("Target": 3)"), "/objects/0/components/0/fields/Target",
         "expected an object id or null, found 3"},
        {"animator reference without animator", probe_fields(R"("Anim": "plain")"),
         "/objects/0/components/0/fields/Anim", "with an animator, found \"plain\""},
        {"animator reference unknown", probe_fields(R"("Anim": "Ghost")"), "/objects/0/components/0/fields/Anim",
         "found \"Ghost\""},
        {"text reference without text", probe_fields(R"("Caption": "anim")"), "/objects/0/components/0/fields/Caption",
         "with a text element, found \"anim\""},
        {"bool list not an array", probe_fields(R"("Bools": true)"), "/objects/0/components/0/fields/Bools",
         "expected an array of true/false"},
        {"bool list element", probe_fields(R"("Bools": [true, null])"), "/objects/0/components/0/fields/Bools/1",
         "expected true or false, found null"},
        {"int list element", probe_fields(R"("Ints": [1, "a"])"), "/objects/0/components/0/fields/Ints/1",
         "expected an integer"},
        {"float list element", probe_fields(R"("Floats": [true])"), "/objects/0/components/0/fields/Floats/0",
         "expected a number"},
        {"text list element null", probe_fields(R"("Texts": ["a", null])"), "/objects/0/components/0/fields/Texts/1",
         "expected a text, found null"},
        {"object list unknown id", probe_fields(R"("Objects": ["a", "Ghost"])"),
         "/objects/0/components/0/fields/Objects/1", "found \"Ghost\""},
        {"object list not an array", probe_fields(R"("Objects": "a")"), "/objects/0/components/0/fields/Objects",
         "expected an array of object ids"},
        {"animator list without animator", probe_fields(R"("Anims": ["anim", "plain"])"),
         "/objects/0/components/0/fields/Anims/1", "with an animator"},
        {"text list element a number", probe_fields(R"("Captions": [3])"), "/objects/0/components/0/fields/Captions/0",
         "expected an object id or null"},
        {"long value shortened", probe_fields(R"("Label": [")" + long_text + R"("])"),
         "/objects/0/components/0/fields/Label", "xxx..."},

        // Buttons
        {"unknown button key", button(R"({"call": "Poke", "args": 1})"), "/objects/0/button/args",
         "unknown key \"args\" in button"},
        {"button without call", button(R"({"arg": 1})"), "/objects/0/button", "missing \"call\""},
        {"call not a text", button(R"({"call": 1})"), "/objects/0/button/call", "expected a text, found 1"},
        {"call unknown", button(R"({"call": "Fly"})"), "/objects/0/button/call",
         "no component of \"a\" has an operation \"Fly\" (it has: Poke, Enable"},
        {"call on an object without components", button(R"({"call": "Poke", "target": "bare"})"),
         "/objects/0/button/call", "it has no operations"},
        {"target unknown", button(R"({"call": "Poke", "target": "Ghost"})"), "/objects/0/button/target",
         "found \"Ghost\""},
        {"target not a text", button(R"({"call": "Poke", "target": 1})"), "/objects/0/button/target",
         "expected an object id"},
        {"arg for an operation without one", button(R"({"call": "Poke", "arg": 1})"), "/objects/0/button/arg",
         "\"Poke\" takes no argument, found 1"},
        {"null arg for an operation without one", button(R"({"call": "Poke", "arg": null})"), "/objects/0/button/arg",
         "takes no argument"},
        {"int arg missing", button(R"({"call": "Enable"})"), "/objects/0/button",
         "missing \"arg\": \"Enable\" takes an integer"},
        {"int arg a text", button(R"({"call": "Enable", "arg": "2"})"), "/objects/0/button/arg",
         "expected an integer, found \"2\""},
        {"int arg a fraction", button(R"({"call": "Enable", "arg": 2.5})"), "/objects/0/button/arg",
         "expected an integer"},
        {"enum arg unknown name", button(R"({"call": "SetMood", "arg": "Sad"})"), "/objects/0/button/arg",
         "one of Calm, Angry (Mood)"},
        {"enum arg not a value", button(R"({"call": "SetMood", "arg": 4})"), "/objects/0/button/arg", "found 4"},
        {"float arg a text", button(R"({"call": "Scale", "arg": "big"})"), "/objects/0/button/arg",
         "expected a number"},
        {"float arg missing", button(R"({"call": "Scale"})"), "/objects/0/button", "missing \"arg\""},
        {"text arg a number", button(R"({"call": "Say", "arg": 3})"), "/objects/0/button/arg",
         "expected a text, found 3"},
    };
}

TEST(LoaderMistakes, EachIsReportedWithItsPathAndWhatWasFound)
{
    for (const BadCase& c : bad_cases()) {
        SCOPED_TRACE(c.what);
        SceneLoad r = load(c.text);
        EXPECT_FALSE(r.scene) << "the scene must not be built";
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->file, "scenes/Room.json");
        EXPECT_EQ(r.error->path, c.path) << r.error->message;
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
        EXPECT_LT(r.error->message.size(), 400u) << "values are shortened";
    }
}

// The reader takes strict JSON: every text below is set as a field value of a Probe.
TEST(LoaderJson, DecodesTexts)
{
    struct Case {
        const char* json;
        std::string decoded;
    };
    const std::vector<Case> cases = {
        {R"("plain")", "plain"},
        {R"("caf\u00e9")", "caf\xc3\xa9"},
        {R"("\u20AC")", "\xe2\x82\xac"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {R"("a\/b\\c\"d\n\t\b\f\r")", "a/b\\c\"d\n\t\b\f\r"},
        {R"("x\u0000y")", std::string("x\0y", 3)},
        {"\"caf\xc3\xa9 \xf0\x9f\x98\x80 \xe2\x82\xac\"", "caf\xc3\xa9 \xf0\x9f\x98\x80 \xe2\x82\xac"},
        {R"("")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SceneLoad r = load(probe_fields(std::string(R"("Label": )") + c.json));
        ASSERT_FALSE(r.error) << r.error->text();
        EXPECT_EQ(component_of<Probe>(*r.scene->find("a")).Label, c.decoded);
    }
}

TEST(LoaderJson, ReadsNumbers)
{
    struct Case {
        const char* json;
        float value;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {"-0", 0},
        {"12", 12},
        {"-3.25", -3.25f},
        {"1E2", 100},
        {"2.5e+1", 25},
        {"5e-1", 0.5f},
        {"1e-999", 0},
        {"100000000000000000000.0", 1e20f},
        {"1e20", 1e20f},
        {"0.000001", 0.000001f},
        {"0.1", 0.1f},
        {"123.456", 123.456f},
        {"-0.5E-3", -0.0005f},
        {"1e22", 1e22f},
        {"1e23", 1e23f},
        {"12345678901234567890.5", 12345678901234567890.5f},
        {"0.30000000000000004", 0.30000000000000004f},
        {"3.4028234e38", 3.4028234e38f},
        {"1.4e-45", 1.4e-45f},
        {"4.9e-324", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SceneLoad r = load(probe_fields(std::string(R"("Speed": )") + c.json));
        ASSERT_FALSE(r.error) << r.error->text();
        EXPECT_EQ(component_of<Probe>(*r.scene->find("a")).Speed, c.value);
    }
    SceneLoad big = load(probe_fields(R"("Number": 10000000000)"));
    ASSERT_TRUE(big.error);
    EXPECT_NE(big.error->message.find("fits 32 bits, found 10000000000"), std::string::npos) << big.error->message;
    // An integer beyond 64 bits is refused by the reader, whatever the field, with a way out.
    for (const char* field : {"Number", "Speed"}) {
        SceneLoad huge = load(probe_fields(std::string("\"") + field + "\": 100000000000000000000"));
        ASSERT_TRUE(huge.error);
        EXPECT_NE(huge.error->message.find("integer 100000000000000000000 does not fit 64 bits (write it with a "
                                           "decimal point)"),
                  std::string::npos)
            << huge.error->message;
    }
}

TEST(LoaderJson, RefusesWhatIsNotStrictJson)
{
    const std::vector<std::string> values = {
        // texts
        R"("\ud800")",
        R"("\udc00x")",
        R"("\ud800\u0041")",
        R"("\x")",
        "\"a\tb\"",
        R"("\u12")",
        R"("\u12G4")",
        "\"\xc0\x80\"",
        "\"\xed\xa0\x80\"",
        "\"\xf5\x80\x80\x80\"",
        "\"\xe2\x82\"",
        "\"\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe0\x80\xaf\"",
        "\"\xf0\x80\x80\xaf\"",
        R"("open)",
        R"('single')",
        // numbers
        "01",
        "1.",
        ".5",
        "+1",
        "-",
        "1e",
        "1e+",
        "NaN",
        "Infinity",
        "-Infinity",
        "0x10",
        "--1",
        "1.e2",
        // literals and structure
        "tru",
        "nul",
        "True",
        "[1,]",
        "[1 2]",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"({a: 1})",
        "// x\n1",
        "[1]]",
    };
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        SceneLoad r = load(probe_fields(R"("Label": )" + v));
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->path, "");
        EXPECT_NE(r.error->message.find("not valid JSON (line 1, column"), std::string::npos) << r.error->message;
    }
    EXPECT_TRUE(load(R"({"name": "Room"} {})").error);
    EXPECT_TRUE(load("\xef\xbb\xbf{\"name\": \"Room\"}").scene) << "a leading byte-order mark is skipped";
    EXPECT_TRUE(load(" \t\r\n{\"name\":\t\"Room\"}\r\n").scene);

    SceneLoad r = load("{\"name\": \"Room\",\n  \"objects\": [}\n");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "not valid JSON (line 2, column 15): expected a value, found '}'");
}

TEST(LoaderMistakes, NestingUpToTheLimitLoads)
{
    SceneLoad r = load(nested(256));
    ASSERT_FALSE(r.error) << r.error->text();
    EXPECT_EQ(r.scene->objects().size(), 256u);
    EXPECT_EQ(r.scene->find("n255")->parent(), r.scene->find("n254"));
}

TEST(LoaderMistakes, NameIsComparedWithTheStemWhateverTheFolder)
{
    EXPECT_FALSE(load(R"({"name": "Room"})", "Room.json").error);
    EXPECT_FALSE(load(R"({"name": "Room"})", "a/b/Room.json").error);
    EXPECT_FALSE(load(R"({"name": "Room.old"})", "scenes/Room.old.json").error);
    SceneLoad r = load(R"({"name": "Room"})", "scenes/Hall.json");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->file, "scenes/Hall.json");
    EXPECT_EQ(r.error->path, "/name");
}

TEST(LoaderMistakes, ErrorTextIsOneLine)
{
    EXPECT_EQ((LoadError{"scenes/A.json", "/objects/0/id", "bad"}.text()), "scenes/A.json: /objects/0/id: bad");
    EXPECT_EQ((LoadError{"scenes/A.json", "", "not valid JSON"}.text()), "scenes/A.json: not valid JSON");
    EXPECT_EQ((LoadError{"a\nb", "", "x\ry"}.text()), "a b: x y");
    SceneLoad r = load(room(R"({"id": "a", "name": "line\nbreak", "tag": 1})"));
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->text().find('\n'), std::string::npos);
}

// --- Robustness ----------------------------------------------------------------------------------------

// Splits JSON text into tokens so that mutations mostly keep it JSON and reach the checks behind the parser.
std::vector<std::string> tokens_of(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\n') {
            ++i;
        } else if (c == '"') {
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"')
                j += text[j] == '\\' ? 2 : 1;
            out.emplace_back(text.substr(i, j + 1 - i));
            i = j + 1;
        } else if (std::string_view("{}[],:").find(c) != std::string_view::npos) {
            out.emplace_back(1, c);
            ++i;
        } else {
            std::size_t j = i;
            while (j < text.size() && std::string_view("{}[],: \n\"").find(text[j]) == std::string_view::npos)
                ++j;
            out.emplace_back(text.substr(i, j - i));
            i = j;
        }
    }
    return out;
}

std::string join_tokens(const std::vector<std::string>& tokens)
{
    std::string out;
    for (const std::string& t : tokens)
        out += t + ' ';
    return out;
}

TEST(LoaderRobustness, RandomMutationsNeverCrash)
{
    const std::vector<std::string> tokens = tokens_of(valid_scene);
    ASSERT_FALSE(load(join_tokens(tokens)).error) << "the token round trip must stay valid";
    const std::vector<std::string> palette = {"null",        "true",
                                              "false",       "0",
                                              "-1",          "2.5",
                                              "1e39",        "1e999",
                                              "2147483648",  "-0",
                                              "\"\"",        "\"*\"",
                                              "\"Door\"",    "\"Lever\"",
                                              "\"Sign\"",    "\"Probe\"",
                                              "\"Helper\"",  "\"Angry\"",
                                              "\"#ffffff\"", "\"rect\"",
                                              "[]",          "{}",
                                              "[1]",         "[1, 2]",
                                              "[1, 2, 3]",   "{\"id\": \"Door\"}",
                                              "\"\\u0000\"", "\"\xc3\xa9\"",
                                              "[[[[",        "]]",
                                              "{",           "}",
                                              ",",           ":"};

    std::mt19937 rng(20240601);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string base(valid_scene);
    int built = 0;
    std::set<std::string> error_paths;
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        if (round % 3 == 0) {
            // Bytes: flips, cuts and insertions.
            text = base;
            int edits = 1 + static_cast<int>(pick(4));
            for (int e = 0; e < edits && !text.empty(); ++e) {
                std::size_t at = pick(text.size());
                switch (pick(4)) {
                case 0:
                    text[at] = static_cast<char>(pick(256));
                    break;
                case 1:
                    text.resize(at);
                    break;
                case 2:
                    text.erase(at, 1 + pick(8));
                    break;
                default:
                    text.insert(at, 1, "{}[],:\"\\0e-."[pick(13)]);
                    break;
                }
            }
        } else {
            // Tokens: replacements, deletions, duplications, swaps.
            std::vector<std::string> t = tokens;
            int edits = 1 + static_cast<int>(pick(3));
            for (int e = 0; e < edits && !t.empty(); ++e) {
                std::size_t at = pick(t.size());
                switch (pick(4)) {
                case 0:
                    t[at] = palette[pick(palette.size())];
                    break;
                case 1:
                    t.erase(t.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 2:
                    t.insert(t.begin() + static_cast<std::ptrdiff_t>(at), t[at]);
                    break;
                default:
                    std::swap(t[at], t[pick(t.size())]);
                    break;
                }
            }
            text = join_tokens(t);
        }
        SceneLoad r = load(text);
        ASSERT_NE(static_cast<bool>(r.scene), static_cast<bool>(r.error)) << text;
        if (r.error) {
            error_paths.insert(r.error->path);
            EXPECT_EQ(r.error->file, "scenes/Room.json");
            EXPECT_FALSE(r.error->message.empty()) << text;
            EXPECT_TRUE(r.error->path.empty() || r.error->path[0] == '/') << r.error->path;
            EXPECT_EQ(r.error->text().find('\n'), std::string::npos);
        } else {
            ++built;
        }
    }
    // Both outcomes, and mistakes found at many different places, or the mutations are not reaching the checks.
    EXPECT_GT(built, 20);
    EXPECT_GT(error_paths.size(), 80u);
}

// A large scene: objects with children, components and references in both directions.
std::string big_scene(int count)
{
    std::string text = R"({"name": "Big", "objects": [)";
    text.reserve(static_cast<std::size_t>(count) * 200);
    auto add = [&](std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces)
            text += piece;
    };
    auto id_of = [](int n) {
        std::string id = "o";
        id += std::to_string(n);
        return id;
    };
    for (int i = 0; i < count; i += 2) {
        std::string id = id_of(i);
        std::string child = id_of(i + 1);
        std::string later = id_of((i + 7) % count);
        std::string number = std::to_string(i);
        add({i > 0 ? "," : "", R"({"id": ")", id, R"(", "tag": "T", "position": [1, 2], "collider": {"size": [1, 1]},)",
             R"( "components": [{"type": "Probe", "fields": {"Number": )", number, R"(, "Target": ")", later,
             R"(", "Objects": [")", child, R"(", null]}}], "button": {"call": "Poke"}, "children": [{"id": ")", child,
             R"(", "visual": {"color": "#102030"}}]})"});
    }
    return text + "]}";
}

// Its speed is measured by the loader benchmark; here only that a big scene loads whole and right.
TEST(LoaderRobustness, LoadsTenThousandObjects)
{
    const std::string text = big_scene(10000);
    SceneLoad r = load_scene_bytes("scenes/Big.json", text, registry());
    ASSERT_FALSE(r.error) << r.error->text();
    ASSERT_EQ(r.scene->objects().size(), 10000u);
    const Probe& last = component_of<Probe>(*r.scene->find("o9998"));
    EXPECT_EQ(last.Number, 9998);
    EXPECT_EQ(last.Target.get(), r.scene->find("o5"));
    EXPECT_EQ(component_of<Probe>(*r.scene->find("o0")).Target.get(), r.scene->find("o7"));
    EXPECT_EQ(r.scene->find("o9999")->parent(), r.scene->find("o9998"));
}

// --- game.json and content folders ---------------------------------------------------------------------

struct GameCase {
    const char* what;
    std::string text;
    std::string path;
    std::string message;
};

TEST(LoaderGameInfo, ReadsKeysAndDefaults)
{
    LoadError error;
    auto info = parse_game_info("game.json", R"({"title": "T", "first_scene": "Splash"})", error);
    ASSERT_TRUE(info) << error.text();
    EXPECT_EQ(info->title, "T");
    EXPECT_EQ(info->first_scene, "Splash");
    EXPECT_EQ(info->screen_width, 1280);
    EXPECT_EQ(info->screen_height, 720);
    EXPECT_EQ(info->scenes, "scenes");

    info = parse_game_info(
        "game.json", R"({"first_scene": "A", "screen": {"width": 640, "height": 480}, "scenes": "levels/all"})", error);
    ASSERT_TRUE(info) << error.text();
    EXPECT_EQ(info->screen_width, 640);
    EXPECT_EQ(info->screen_height, 480);
    EXPECT_EQ(info->scenes, "levels/all");

    // The largest screens that may be asked for.
    for (auto [w, h] : {std::pair{8192, 4096}, std::pair{4096, 8192}, std::pair{7680, 4320}, std::pair{1, 1}}) {
        std::string text = R"({"first_scene": "A", "screen": {"width": )" + std::to_string(w) + R"(, "height": )" +
                           std::to_string(h) + "}}";
        info = parse_game_info("game.json", text, error);
        ASSERT_TRUE(info) << error.text();
        EXPECT_EQ(info->screen_width, w);
        EXPECT_EQ(info->screen_height, h);
    }
}

TEST(LoaderGameInfo, MistakesAreReported)
{
    const std::vector<GameCase> cases = {
        {"not JSON", "{", "", "not valid JSON"},
        {"root an array", "[]", "", "expected an object"},
        {"first scene missing", R"({"title": "T"})", "", "missing \"first_scene\""},
        {"first scene empty", R"({"first_scene": ""})", "/first_scene", "expected the name of a scene"},
        {"first scene a number", R"({"first_scene": 1})", "/first_scene", "expected a text, found 1"},
        {"title a number", R"({"first_scene": "A", "title": 1})", "/title", "expected a text"},
        {"unknown key", R"({"first_scene": "A", "scene": "x"})", "/scene", "unknown key \"scene\""},
        {"unknown screen key", R"({"first_scene": "A", "screen": {"w": 1}})", "/screen/w", "unknown key \"w\""},
        {"width zero", R"({"first_scene": "A", "screen": {"width": 0}})", "/screen/width", "positive"},
        {"width past the largest side", R"({"first_scene": "A", "screen": {"width": 8193}})", "/screen/width",
         "expected a positive number of pixels, at most 8192, found 8193"},
        {"screen no surface can hold", R"({"first_scene": "A", "screen": {"width": 46341, "height": 46341}})",
         "/screen/width", "at most 8192, found 46341"},
        {"height negative", R"({"first_scene": "A", "screen": {"height": -720}})", "/screen/height", "found -720"},
        {"too many pixels in all", R"({"first_scene": "A", "screen": {"width": 8192, "height": 8192}})", "/screen",
         "a screen of 8192 x 8192 is 67108864 pixels, more than the 33554432 a screen may have"},
        {"height a text", R"({"first_scene": "A", "screen": {"height": "720"}})", "/screen/height",
         "expected an integer"},
        {"height a fraction", R"({"first_scene": "A", "screen": {"height": 7.5}})", "/screen/height",
         "expected an integer"},
        {"scenes outside", R"({"first_scene": "A", "scenes": "../x"})", "/scenes", "inside the content folder"},
        {"scenes absolute", R"({"first_scene": "A", "scenes": "/etc"})", "/scenes", "inside the content folder"},
        {"scenes empty", R"({"first_scene": "A", "scenes": ""})", "/scenes", "inside the content folder"},
    };
    for (const GameCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadError error;
        EXPECT_FALSE(parse_game_info("game.json", c.text, error));
        EXPECT_EQ(error.file, "game.json");
        EXPECT_EQ(error.path, c.path) << error.message;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

class TempDir {
public:
    TempDir()
    {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("tapstage_loader_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

    void write(const fs::path& relative, std::string_view text) const
    {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    fs::path path_;
};

TEST(LoaderContent, OpenFailsWithoutGameJson)
{
    TempDir dir;
    LoadError error;
    EXPECT_FALSE(Content::open(dir.path(), registry(), error));
    EXPECT_EQ(error.file, "game.json");
    EXPECT_NE(error.message.find("cannot read"), std::string::npos) << error.message;
}

TEST(LoaderContent, OpenChecksGameJsonAndItsScenes)
{
    struct Case {
        const char* what;
        std::string game;
        bool make_folder;
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"malformed", R"({"first_scene": 3})", true, "/first_scene", "expected a text"},
        {"first scene not a scene", R"({"first_scene": "Nowhere"})", true, "/first_scene", "found \"Nowhere\""},
        {"first scene names a path", R"({"first_scene": "../game"})", true, "/first_scene", "found \"../game\""},
        {"no scenes folder", R"({"first_scene": "A", "scenes": "levels"})", false, "/scenes", "no folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("game.json", c.game);
        if (c.make_folder)
            dir.write("scenes/A.json", R"({"name": "A"})");
        LoadError error;
        EXPECT_FALSE(Content::open(dir.path(), registry(), error));
        EXPECT_EQ(error.file, "game.json");
        EXPECT_EQ(error.path, c.path) << error.message;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(LoaderContent, ListsScenesAndLoadsThemOnlyByName)
{
    TempDir dir;
    dir.write("game.json", R"({"title": "Demo", "first_scene": "A", "scenes": "levels"})");
    dir.write("levels/A.json", R"({"name": "A", "objects": [{"id": "x"}]})");
    dir.write("levels/B.json", R"({"name": "Bee", "objects": []})");
    dir.write("levels/C.json", R"({"name": "C", "objects": [{"id": "y", "tags": "t"}]})");
    dir.write("levels/.D.json", R"({"name": ".D"})");
    dir.write("levels/notes.txt", "not a scene");
    fs::create_directories(dir.path() / "levels" / "E.json");
    dir.write("x.json", R"({"name": "x"})");

    LoadError error;
    auto content = Content::open(dir.path(), registry(), error);
    ASSERT_TRUE(content) << error.text();
    EXPECT_EQ(content->info().title, "Demo");
    EXPECT_EQ(content->scene_names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(content->has_scene("A"));
    EXPECT_FALSE(content->has_scene("../x"));
    EXPECT_FALSE(content->has_scene("levels/A"));
    EXPECT_FALSE(content->has_scene(".D"));
    EXPECT_FALSE(content->has_scene("E"));
    EXPECT_FALSE(content->has_scene(""));

    std::string message;
    auto a = content->load("A", message);
    ASSERT_TRUE(a) << message;
    EXPECT_EQ(a->name(), "A");
    EXPECT_TRUE(a->find("x"));

    EXPECT_FALSE(content->load("../x", message));
    EXPECT_NE(message.find("no scene \"../x\""), std::string::npos) << message;

    EXPECT_FALSE(content->load("B", message));
    EXPECT_EQ(message, "levels/B.json: /name: expected \"B\" (the file's name), found \"Bee\"");

    std::vector<LoadError> errors;
    EXPECT_FALSE(content->check_all(errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "levels/B.json");
    EXPECT_EQ(errors[0].path, "/name");
    EXPECT_EQ(errors[1].file, "levels/C.json");
    EXPECT_EQ(errors[1].path, "/objects/0/tags");

    // A scene file that went away after the listing is reported, not crashed on.
    fs::remove(dir.path() / "levels" / "A.json");
    EXPECT_FALSE(content->load("A", message));
    EXPECT_NE(message.find("levels/A.json"), std::string::npos) << message;
}

TEST(LoaderContent, CheckAllPassesOnGoodContent)
{
    TempDir dir;
    dir.write("game.json", R"({"first_scene": "Room"})");
    dir.write("scenes/Room.json", valid_scene);
    dir.write("scenes/Hall.json", R"({"name": "Hall", "objects": []})");
    LoadError error;
    auto content = Content::open(dir.path(), registry(), error);
    ASSERT_TRUE(content) << error.text();
    std::vector<LoadError> errors;
    EXPECT_TRUE(content->check_all(errors));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace ts
