// Loading scenes from their bytes: a valid scene in full, and each mistake with its path and message.

#include "loader_fixture.hpp"

#include <gtest/gtest.h>

namespace ts {
namespace {

using namespace loader_fixture;
namespace fs = std::filesystem;

// Objects come out parent first, then the whole subtree, then the next sibling: Door is followed
// by its child Sign, Sign's child Chime and only then Door's second child Eye. Later checks lean
// on this order, since an object's index is its place in it.
TEST(LoaderValidScene, BuildsHierarchyInSceneOrderWithDefaults)
{
    SceneLoad r = load(valid_scene);
    // The streamed text is evaluated only when the assertion fails, which is exactly when there is
    // an error to dereference. It has to be an ASSERT, because the lines below use the scene and
    // would dereference null after a failed load.
    ASSERT_FALSE(r.error) << r.error->text();
    ASSERT_TRUE(r.scene);
    Scene& s = *r.scene;
    EXPECT_EQ(s.name(), "Room");

    // Ids are collected into a plain vector so that one comparison covers both count and order,
    // and a failure prints the two lists side by side.
    std::vector<std::string> order;
    for (Object* o : s.objects())
        order.push_back(o->id());
    // The extra parentheses around the braced value are needed: the preprocessor does not treat
    // braces as grouping, so without them each comma inside would start another macro argument.
    // The same holds for the Vec2, Vec3 and vector values below.
    EXPECT_EQ(order, (std::vector<std::string>{"Lever", "Door", "Sign", "Chime", "Eye", "Plain"}));
    for (std::size_t i = 0; i < s.objects().size(); ++i)
        EXPECT_EQ(s.objects()[i]->index(), static_cast<int>(i));

    Object* door = s.find("Door");
    Object* sign = s.find("Sign");
    // Both pointers are dereferenced from here on, so a lookup that came back null must end the
    // test at this point.
    ASSERT_TRUE(door && sign);
    EXPECT_EQ(door->parent(), nullptr);
    // Only direct children count. Chime sits below Door too, but under Sign, so the size is two
    // and not three. The size is asserted because the next two lines index into the list.
    ASSERT_EQ(door->children().size(), 2u);
    EXPECT_EQ(door->children()[0], sign);
    EXPECT_EQ(door->children()[1], s.find("Eye"));
    EXPECT_EQ(s.find("Chime")->parent(), sign);

    EXPECT_EQ(door->name(), "Front door");
    EXPECT_EQ(sign->name(), "Sign") << "name defaults to the id";
    EXPECT_EQ(s.find("Lever")->tag(), "Switch");
    EXPECT_EQ(door->tag(), "Untagged");
    // These three lines separate an object's own flag from the effective one. Door is switched off
    // itself, Sign is not, and Sign still counts as inactive because the effective state also
    // takes in its parents.
    EXPECT_FALSE(door->active_self());
    EXPECT_TRUE(sign->active_self()) << "own flag only; the parent is hidden";
    EXPECT_FALSE(sign->active_in_hierarchy());

    Object& lever = *s.find("Lever");
    EXPECT_EQ(lever.local_position, (Vec3{1, 2, 0}));
    EXPECT_EQ(lever.local_scale, (Vec3{2, 3, 4}));
    EXPECT_EQ(sign->local_position, (Vec3{0, 1, -1}));
    // A scale the data leaves out must become one on each axis, whereas a position left out
    // becomes zero, as Plain shows below. A zero scale would collapse the object.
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
    // Halves are exact in binary floating point, so comparing with plain equality involves no
    // rounding here.
    EXPECT_EQ(lever.collider->offset, (Vec2{0.5f, -0.5f}));
    EXPECT_TRUE(lever.collider->trigger);
    EXPECT_EQ(lever.collider->order, 3);
    EXPECT_TRUE(lever.body);
    EXPECT_FALSE(door.body);
    EXPECT_FALSE(door.collider);

    ASSERT_TRUE(door.animator);
    const Animator& a = *door.animator;
    // The animator keeps a pointer back to the object that holds it, so it must be the address of
    // the object inside the scene and not of some temporary used while loading.
    EXPECT_EQ(a.owner, &door);
    ASSERT_EQ(a.states.size(), 3u);
    EXPECT_EQ(a.states[0].name, "Shut") << "states keep the file's order";
    EXPECT_EQ(a.states[1].name, "Open");
    EXPECT_EQ(a.states[2].name, "Walk");
    EXPECT_EQ(a.initial, 0) << "without initial, the first state";
    EXPECT_FALSE(a.states[0].length);
    EXPECT_EQ(a.states[1].length, 0.8f);
    // States refer to each other by index into the states list, not by name: 0 means Open goes on
    // to Shut, and -1 on Shut means no next state. Reordering the states without adjusting these
    // numbers would redirect them.
    EXPECT_EQ(a.states[1].next, 0);
    EXPECT_EQ(a.states[0].next, -1);
    EXPECT_EQ(a.states[1].fade, (Vec2{0, 1}));
    EXPECT_TRUE(a.states[2].loop);
    EXPECT_EQ(a.states[2].move, (Vec2{1, 0}));
    // Flag names and flag values are two parallel lists joined by index: Walk is entry 0 and
    // starts false, Lit is entry 1 and starts true. Both must keep the same length and order.
    EXPECT_EQ(a.flag_names, (std::vector<std::string>{"Walk", "Lit"}));
    EXPECT_EQ(a.flags, (std::vector<bool>{false, true}));
    ASSERT_EQ(a.transitions.size(), 2u);
    // A transition's from is also a state index, and -1 matches no state. It stands for the "*" of
    // the scene data, which is allowed for from but refused for to, so a to always names a real
    // state.
    EXPECT_EQ(a.transitions[0].from, -1);
    EXPECT_EQ(a.transitions[0].to, 2);
    // Each pair is a flag's index and the value it must have. With Walk at 0 and Lit at 1, this
    // condition reads: Walk is true and Lit is false.
    EXPECT_EQ(a.transitions[0].when, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
    EXPECT_EQ(a.transitions[1].from, 2);
    EXPECT_EQ(a.transitions[1].to, 0);
    // A transition with no conditions loads as an empty list and is not a mistake.
    EXPECT_TRUE(a.transitions[1].when.empty());
    // Door showed the default of 0. An initial of 1 can only come from the data naming a state,
    // which the loader turns into its index.
    EXPECT_EQ(s.find("Eye")->animator->initial, 1);

    ASSERT_TRUE(sign.text);
    EXPECT_EQ(sign.text->value, "Welcome");
    EXPECT_EQ(sign.text->size, 0.5f);
    EXPECT_EQ(sign.text->box, (Vec2{4, 1}));
    ASSERT_TRUE(sign.visual);
    EXPECT_EQ(sign.visual->shape, Shape::Ellipse);
    EXPECT_EQ(sign.visual->size, (Vec2{3, 2}));
    // The text form is "#rrggbb", packed into one integer with red in the highest of the three
    // bytes: 0x1a red, 0x2b green, 0x3c blue.
    EXPECT_EQ(sign.visual->color, 0x1a2b3cu);
    EXPECT_EQ(sign.visual->alpha, 0.25f);
    EXPECT_EQ(sign.visual->order, -2);
    EXPECT_EQ(sign.visual->label, "sign");

    // The raw pointer only borrows the sound from its object, so it stays usable no longer than
    // the scene held by r.
    const Sound* chime = s.find("Chime")->sound.get();
    ASSERT_TRUE(chime);
    EXPECT_EQ(chime->tone, 220.0f);
    EXPECT_EQ(chime->length, 1.5f);
    EXPECT_TRUE(chime->loop);
    EXPECT_TRUE(chime->noise);

    ASSERT_TRUE(s.find("Eye")->camera);
    EXPECT_EQ(s.find("Eye")->camera->half_height, 3.0f);
    // The scene hands out the object that carries the camera, not the camera part itself. A scene
    // may have one at most: a second is a load error, covered by the mistakes further down.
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
    // The count is asserted before the list is indexed. Components keep the order of the data,
    // which matters beyond this test, because a button picks the first one that has its operation.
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
    // Lever is object 0 and Door is object 1, so Door is not there yet when Lever is met.
    // References can therefore be filled in only after the objects have been created.
    EXPECT_EQ(p.Target.get(), &door) << "a forward reference";
    // The data names an object's id, but the field ends up pointing at that object's animator.
    // Comparing addresses proves that it is the very part the object owns and not a copy. Caption
    // does the same with the text part.
    EXPECT_EQ(p.Anim.get(), door.animator.get());
    EXPECT_EQ(p.Caption.get(), sign.text.get());
    EXPECT_EQ(p.Bools.items(), (List<bool>::Storage{true, false, true}));
    EXPECT_EQ(p.Ints.items(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.Floats.items(), (std::vector<float>{0.5f, 1}));
    // An empty text is a value like any other and keeps its place in the list.
    EXPECT_EQ(p.Texts.items(), (std::vector<std::string>{"a", ""}));
    ASSERT_EQ(p.Objects.size(), 3);
    // Reading through items() and get() yields a null pointer for an unset entry, where
    // dereferencing the reference would throw. That is why this test can look at entry 1 at all.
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
    // Unset is a normal state after loading. It becomes an error only once something dereferences
    // the reference, which the next test exercises.
    EXPECT_FALSE(plain.Target.is_set());
}

// Run-time configuration errors must name the field, also for references the data left unset.
TEST(LoaderValidScene, NamesEveryReferenceAndList)
{
    SceneLoad r = load(valid_scene);
    ASSERT_FALSE(r.error) << r.error->text();
    Probe& plain = component_of<Probe>(*r.scene->find("Plain"));
    Probe& lever = component_of<Probe>(*r.scene->find("Lever"));

    // Runs one access and turns the outcome into a text: the field named by the ConfigError, or a
    // marker when nothing was thrown. The marker equals no field name, so a missing throw shows up
    // as a readable mismatch. An exception of another type is not caught and fails the test.
    auto field_of = [](auto&& access) -> std::string {
        try {
            access();
        } catch (const ConfigError& e) {
            return e.field;
        }
        return "(no error)";
    };
    // The cast to void only discards the result, since the dereference is done for its exception.
    // Plain sets none of its references, so the name cannot have come from the data that filled
    // them.
    EXPECT_EQ(field_of([&] { (void)*plain.Target; }), "Target");
    EXPECT_EQ(field_of([&] { (void)*plain.Anim; }), "Anim");
    EXPECT_EQ(field_of([&] { (void)*plain.Caption; }), "Caption");
    // An index past the end of a list must name the list's field as well, here for lists that the
    // data does not mention.
    EXPECT_EQ(field_of([&] { (void)plain.Ints.at(0); }), "Ints");
    EXPECT_EQ(field_of([&] { (void)plain.Bools.at(1); }), "Bools");
    EXPECT_EQ(field_of([&] { (void)plain.Texts.at(0); }), "Texts");
    EXPECT_EQ(field_of([&] { (void)plain.Floats.at(0); }), "Floats");
    EXPECT_EQ(field_of([&] { (void)plain.Objects.at(0); }), "Objects");
    // Captions has two entries on Lever, so index 2 is the first one past the end. The list itself
    // is at fault and the name carries no index. Entry 0 exists but is unset, which is why the
    // check further down expects "Captions[0]".
    EXPECT_EQ(field_of([&] { (void)lever.Captions.at(2); }), "Captions");
    // An unset entry of a list of references names its index.
    EXPECT_EQ(field_of([&] { (void)*lever.Objects.at(1); }), "Objects[1]");
    // Here at() succeeds, because the entry exists, and it is the dereference that throws. The
    // entry has to know its own place in the list to report it.
    EXPECT_EQ(field_of([&] { (void)*lever.Anims.at(1); }), "Anims[1]");
    EXPECT_EQ(field_of([&] { (void)*lever.Captions.at(0); }), "Captions[0]");

    // That this access throws is already established above. What matters now is that the error
    // also points at the component owning the field, so that two Probes with the same unset field
    // can be told apart.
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
    // Invokes the bound operation directly, with the target and argument that the loader stored,
    // so no input or drawing is involved. An ASSERT inside a lambda leaves only the lambda, so
    // after a failed press the test carries on with its next line; the id in the message tells
    // which button it was.
    auto press = [&](const char* id) {
        const ButtonBinding* b = s.find(id)->button.get();
        ASSERT_TRUE(b && b->target && b->operation) << id;
        b->operation->invoke(*b->target, b->arg);
    };

    const ButtonBinding& own = *s.find("Lever")->button;
    // The target is a component, although the data can only name an object. The loader looks
    // through that object's components for the operation and stores the one it found.
    EXPECT_EQ(own.target, &lever) << "target defaults to this object";
    EXPECT_EQ(own.operation->name, "Enable");
    // The argument is converted to the kind the operation takes while loading, so a wrong kind is
    // refused as a load error and not found out when the button is pressed.
    EXPECT_EQ(own.arg.kind, OperationArg::Kind::Int);
    press("Lever");
    EXPECT_EQ(lever.enabled, 2);

    // Door's first component is a Helper, which has Poke as well as the Probe after it.
    Helper& door_helper = component_of<Helper>(*s.find("Door"));
    // Both components could answer the call, so the order in the data decides. Swapping Door's two
    // components would move the binding to the Probe and change what the button does.
    EXPECT_EQ(s.find("Door")->button->target, &door_helper);
    press("Door");
    EXPECT_EQ(door_helper.pokes, 1);
    EXPECT_EQ(component_of<Probe>(*s.find("Door")).pokes, 0);

    // Sign's button changes Lever's Probe, which shows a target on another object. The checks
    // after each press look at Lever for the same reason.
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
    // Shown with each failure through the trace, so that one row can be found among many that
    // share the same checks.
    const char* what;
    // The complete bytes of a scene, held as an owning string because most rows are put together
    // at run time by the helpers.
    std::string text;
    std::string path;    // exact JSON pointer
    std::string message; // a part of the message
};

// Wraps an animator's JSON in a scene with the single object "a", so paths in these rows start
// with /objects/0/animator. The view is copied into a string because a string literal and a
// string_view cannot be joined with a plus.
std::string animator(std::string_view body) { return room(R"({"id": "a", "animator": )" + std::string(body) + "}"); }

// Object "a" has a Helper followed by a Probe, so both an operation they share and one found only
// on the second can be called. Object "bare" has no components and serves as the target that
// offers no operations at all.
std::string button(std::string_view body)
{
    return room(R"({"id": "a", "components": [{"type": "Helper"}, {"type": "Probe"}], "button": )" + std::string(body) +
                R"(}, {"id": "bare"})");
}

// Builds a chain in which each object is the only child of the one before. For two levels that is
// n0 with n1 in its children, and n1 with an empty children array, so the deepest id is always one
// less than the number of levels.
std::string nested(int levels)
{
    std::string text = R"({"name": "Room", "objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"id": "n)" + std::to_string(i) + R"(", "children": [)";
    // Each level opened one object and one array, so the same number of rounds must close them,
    // array first.
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// Gives the path of the deepest object that nested() builds. The loop starts at 1 because the
// first level is already "/objects/0": three levels give "/objects/0/children/0/children/0", and
// 257 levels give 256 repeats.
std::string nested_path(int levels)
{
    std::string p = "/objects/0";
    for (int i = 1; i < levels; ++i)
        p += "/children/0";
    return p;
}

// Spells the path into arrays nested in each other. The outermost bracket is the root with an
// empty path and every further one adds "/0", so 1024 repeats point at bracket 1025, the first
// beyond the limit. A count of zero gives an empty text.
std::string repeat(std::string_view s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Each row holds exactly one mistake, since the test below demands exactly one error. The path
// points at the wrong value itself; for an unknown key at that key, for a missing key at the
// object that lacks it, and for text that does not parse it is empty. In a path, "~" is written
// "~0" and "/" is written "~1", so the state "a/b~" appears as "a~1b~0".
std::vector<BadCase> bad_cases()
{
    // Longer than the 400 characters the test allows for a whole message, so the row using it can
    // pass only if the loader cuts the value short.
    const std::string long_text(500, 'x');
    // Limits are tested one step outside: 2147483648 and -2147483649 just miss the 32-bit range,
    // and 257 levels just miss 256. The two oversized numbers differ in kind. 1e39 fits a double
    // but no float, so it parses and is refused at its own path, while 1e999 fits no double and
    // the file is refused as a whole, with an empty path.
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
        {"reference to a misspelt id", probe_fields(R"("Target": "plian")"), "/objects/0/components/0/fields/Target",
         "expected the id of an object of this scene, found \"plian\"; did you mean \"plain\"?"},
        {"animator reference misspelt", probe_fields(R"("Anim": "Anim")"), "/objects/0/components/0/fields/Anim",
         "found \"Anim\"; did you mean \"anim\"?"},
        {"object list id misspelt", probe_fields(R"("Objects": ["a", "txet"])"),
         "/objects/0/components/0/fields/Objects/1", "found \"txet\"; did you mean \"txt\"?"},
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

// An id near none of the scene's is not guessed at.
TEST(LoaderMistakes, AnIdFarFromEveryOtherNamesNone)
{
    // The table only searches for a part of the message and would accept a suggestion added behind
    // it. This compares the entire text, so any "did you mean" at the end fails.
    SceneLoad r = load(probe_fields(R"("Target": "Ghost")"));
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "expected the id of an object of this scene, found \"Ghost\"");
}

// Puts every row through both entry points: the game's load, which must refuse the scene, and the
// reading that goes on past mistakes. The two must agree on path and message.
TEST(LoaderMistakes, EachIsReportedWithItsPathAndWhatWasFound)
{
    for (const BadCase& c : bad_cases()) {
        // The trace lasts for one round of the loop and adds the row's name to each failure in it.
        SCOPED_TRACE(c.what);
        SceneLoad r = load(c.text);
        EXPECT_FALSE(r.scene) << "the scene must not be built";
        // The error is dereferenced below. A failed ASSERT ends the whole test, so rows after this
        // one are then not tried.
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->file, "scenes/Room.json");
        EXPECT_EQ(r.error->path, c.path) << r.error->message;
        // Only a part has to match, so the wording around it may change without touching the
        // table. The path above is compared in full.
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
        EXPECT_LT(r.error->message.size(), 400u) << "values are shortened";
        // Read on past it, one mistake is one error, and nothing that depends on it adds another.
        SceneReading all = read_scene_bytes("scenes/Room.json", c.text, registry());
        ASSERT_EQ(all.errors.size(), 1u) << all.errors.back().text();
        EXPECT_EQ(all.errors[0].path, r.error->path);
        // The messages are equal only because there is a single mistake. With more, load adds a
        // count at the end, as the test of several mistakes shows.
        EXPECT_EQ(all.errors[0].message, r.error->message);
    }
}

struct Found {
    std::string path;
    // The id of the object that contains the mistake, or empty when no id could be read or the
    // reading stopped.
    std::string object;
    std::string message; // a part of the message
};

struct ManyCase {
    const char* what;
    std::string text;
    std::vector<Found> errors; // in the order reported
    // True by default, so only the rows whose mistake ends the reading have to say otherwise. It
    // also tells whether a scene is handed back.
    bool walked = true;        // the scene read past them
};

// Read for the content check, a scene goes on past each mistake inside an object and reports them all, with
// the object's id; the game's load still refuses it, with the first mistake's message.
TEST(LoaderMistakes, ReadingGoesOnPastEachMistakeInsideAnObject)
{
    // One component with one wrong field, spliced into several rows. Where it turns up in the
    // errors shows whether the reader got past an earlier mistake and still counted places
    // correctly.
    const std::string bad_number = R"({"type": "Probe", "fields": {"Number": "x"}})";
    // The expected order is not simply that of the text. Unknown keys of an object come before its
    // known ones, so "colour" precedes "tag" and "scale" although "scale" is written first. Fields
    // and buttons wait until all objects are read, so the bad scale on object 1 precedes the bad
    // button on object 0. A duplicate id or key ends the reading: errors found before it stay, and
    // the bad scale or field behind it goes unmentioned.
    const std::vector<ManyCase> cases = {
        {"a field of two objects",
         room(R"({"id": "a", "components": [)" + bad_number + R"(]},
                 {"id": "b", "components": [{"type": "Probe", "fields": {"Flag": 1, "Speed": 2}}]})"),
         {{"/objects/0/components/0/fields/Number", "a", "expected an integer"},
          {"/objects/1/components/0/fields/Flag", "b", "expected true or false"}}},
        {"a component of an unknown type, before another",
         room(R"({"id": "a", "components": [{"type": "Nope"}, )" + bad_number + "]}"),
         {{"/objects/0/components/0/type", "a", "unknown component type \"Nope\""},
          {"/objects/0/components/1/fields/Number", "a", "expected an integer"}}},
        {"keys of an object: unknown, then in the table's order",
         room(R"({"id": "a", "scale": "big", "colour": 1, "tag": 3})"),
         {{"/objects/0/colour", "a", "unknown key \"colour\""},
          {"/objects/0/tag", "a", "expected a text"},
          {"/objects/0/scale", "a", "found \"big\""}}},
        {"objects without a readable id keep the others' places",
         room(R"(7, {"id": "", "children": [{"id": "lost"}]}, {"id": "b", "components": [)" + bad_number + "]}"),
         {{"/objects/0", "", "expected an object (scene object), found 7"},
          {"/objects/1/id", "", "expected a non-empty id"},
          {"/objects/2/components/0/fields/Number", "b", "expected an integer"}}},
        {"a reference to a part that did not read is not reported again",
         room(R"({"id": "a", "animator": {"initial": "Nope", "states": {"Idle": {}}}},
                 {"id": "t", "text": {"value": 3}},
                 {"id": "b", "components": [{"type": "Probe", "fields": {"Anim": "a", "Caption": "t",
                  "Anims": ["a"], "Target": "a"}}]})"),
         {{"/objects/0/animator/initial", "a", "Nope"}, {"/objects/1/text/value", "t", "expected a text"}}},
        {"buttons and fields are read once every object is",
         room(R"({"id": "a", "components": [{"type": "Helper"}], "button": {"call": "Nope"}},
                 {"id": "b", "scale": 1})"),
         {{"/objects/1/scale", "b", "found 1"}, {"/objects/0/button/call", "a", "no component of \"a\""}}},
        {"a duplicate id stops the reading",
         room(R"({"id": "a", "scale": 1}, {"id": "a"}, {"id": "b", "scale": 1})"),
         {{"/objects/0/scale", "a", "found 1"}, {"/objects/1/id", "", "duplicate id \"a\""}},
         false},
        {"a duplicate key stops the reading",
         room(R"({"id": "a", "tag": 1}, {"id": "b", "tag": "x", "tag": "y"}, {"id": "c", "scale": 1})"),
         {{"/objects/0/tag", "a", "expected a text"}, {"/objects/1/tag", "", "duplicate key \"tag\""}},
         false},
        {"a syntax error is the one error",
         R"({"name": "Room", "objects": [{"id": "a", "tag": 1},]})",
         {{"", "", "not valid JSON"}},
         false},
    };
    for (const ManyCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneReading all = read_scene_bytes("scenes/Room.json", c.text, registry());
        // Collects all reported errors, one per line, to print with any failure below. A wrong
        // count alone would not tell which error is extra or absent.
        std::string got;
        for (const LoadError& e : all.errors)
            got += "\n  " + e.text();
        // The loop indexes both lists by the expected count, so unequal sizes must end the test
        // before it reads past the end of one.
        ASSERT_EQ(all.errors.size(), c.errors.size()) << got;
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(all.errors[i].file, "scenes/Room.json");
            EXPECT_EQ(all.errors[i].path, c.errors[i].path) << got;
            EXPECT_EQ(all.errors[i].object, c.errors[i].object) << got;
            EXPECT_NE(all.errors[i].message.find(c.errors[i].message), std::string::npos) << got;
        }
        // A scene with mistakes is still returned as long as the reader got through it. It is null
        // only where the reading broke off.
        EXPECT_EQ(all.scene != nullptr, c.walked);

        // The game refuses the scene with the first mistake, as it always named it, and says how many follow.
        SceneLoad refused = load(c.text);
        EXPECT_FALSE(refused.scene);
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->path, all.errors[0].path);
        // The id belongs to the content check alone; the game's error leaves it empty even where
        // the reading knows it.
        EXPECT_EQ(refused.error->object, "");
        // Each row lists at least one error. The size is unsigned, so an empty list would wrap
        // round to a huge number here instead of giving -1.
        const std::size_t more = c.errors.size() - 1;
        // One error keeps its message unchanged, two give " (and 1 more error)" and three give "
        // (and 2 more errors)". The first error itself is not part of the count.
        EXPECT_EQ(refused.error->message,
                  all.errors[0].message + (more == 0   ? ""
                                           : more == 1 ? " (and 1 more error)"
                                                       : " (and " + std::to_string(more) + " more errors)"));
    }
}

TEST(LoaderMistakes, ReadingPastMistakesKeepsWhatDidRead)
{
    // Three mistakes stand next to values that are fine: a scale that is a text, an unknown
    // component type and a text for Number. The tag, Speed and Target around them must come
    // through untouched.
    SceneReading r = read_scene_bytes(
        "scenes/Room.json", room(R"({"id": "a", "tag": "Lamp", "scale": "big", "components": [{"type": "Nope"},
                 {"type": "Probe", "fields": {"Number": "x", "Speed": 2, "Target": "b"}}]}, {"id": "b"})"),
        registry());
    ASSERT_TRUE(r.scene);
    ASSERT_EQ(r.errors.size(), 3u);
    const Object* a = r.scene->find("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tag(), "Lamp");
    EXPECT_EQ(a->local_scale.x, 1.0f) << "a bad value stays at its default";
    ASSERT_EQ(a->components().size(), 2u) << "an unreadable component keeps its place";
    // The unknown component is replaced by one whose type has no fields. Dropping it would move
    // the Probe from index 1 to 0, and paths would no longer match positions in the scene.
    EXPECT_TRUE(a->components()[0]->type().fields.empty());
    // The cast gives null if anything but a Probe ended up in this place, which the assertion
    // turns into a failure before the fields are read.
    const auto* probe = dynamic_cast<const Probe*>(a->components()[1].get());
    ASSERT_TRUE(probe);
    // 7 is the default of the class, which stays because the text "x" could not be converted. The
    // neighbouring Speed is still set, so one bad field does not cost the component the others.
    EXPECT_EQ(probe->Number, 7);
    EXPECT_EQ(probe->Speed, 2.0f);
    // References are resolved even in an object that has mistakes of its own.
    EXPECT_EQ(probe->Target.get(), r.scene->find("b"));
    // Lists what did not make it into the scene. For the unknown type this is the path of the
    // whole component, whereas the error itself points at the "type" inside it, because nothing of
    // that component was read.
    EXPECT_EQ(r.unread, (std::vector<std::string>{"/objects/0/scale", "/objects/0/components/0",
                                                  "/objects/0/components/1/fields/Number"}));
}
TEST(LoaderMistakes, NestingUpToTheLimitLoads)
{
    // 256 levels is the deepest chain accepted; the table of mistakes has the same chain with one
    // level more. Together they pin the limit from both sides.
    SceneLoad r = load(nested(256));
    ASSERT_FALSE(r.error) << r.error->text();
    EXPECT_EQ(r.scene->objects().size(), 256u);
    // Ids count from 0, so the 256th object is n255. Checking its parent shows that the chain is
    // intact down to the last link.
    EXPECT_EQ(r.scene->find("n255")->parent(), r.scene->find("n254"));
}

TEST(LoaderMistakes, NameIsComparedWithTheStemWhateverTheFolder)
{
    // The objects key is left out in these scenes, which is not an error. Only the name is under
    // test.
    EXPECT_FALSE(load(R"({"name": "Room"})", "Room.json").error);
    EXPECT_FALSE(load(R"({"name": "Room"})", "a/b/Room.json").error);
    // Just the last extension is taken off: "Room.old.json" leaves "Room.old", so a dot within the
    // name belongs to it.
    EXPECT_FALSE(load(R"({"name": "Room.old"})", "scenes/Room.old.json").error);
    // The name is right for another file and wrong for this one, so the same bytes can load or
    // fail depending on the path passed along with them.
    SceneLoad r = load(R"({"name": "Room"})", "scenes/Hall.json");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->file, "scenes/Hall.json");
    EXPECT_EQ(r.error->path, "/name");
}

TEST(LoaderMistakes, ErrorTextIsOneLine)
{
    // File, path and message are joined with a colon and a space. An empty path is left out
    // together with its separator, so the next line has two parts and no gap between them.
    EXPECT_EQ((LoadError{"scenes/A.json", "/objects/0/id", "bad"}.text()), "scenes/A.json: /objects/0/id: bad");
    EXPECT_EQ((LoadError{"scenes/A.json", "", "not valid JSON"}.text()), "scenes/A.json: not valid JSON");
    // A line feed and a carriage return each become one space, in the file name as well as in the
    // message, so that an error can never spread over several lines of a log.
    EXPECT_EQ((LoadError{"a\nb", "", "x\ry"}.text()), "a b: x y");
    // In a raw string the backslash and n reach the JSON parser as written, which turns them into
    // a real line break in the name. The name is valid; it is the number given as tag that raises
    // the error.
    SceneLoad r = load(room(R"({"id": "a", "name": "line\nbreak", "tag": 1})"));
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->text().find('\n'), std::string::npos);
}

} // namespace
} // namespace ts
