/*
 * Builds objects from XML templates and checks the wiring: fields, lists, events, parameters,
 * nested templates and references by name. Small components describe their members for the reader,
 * and an in-memory package supplies the presets that some tests include. A template is read from
 * text and instantiated, and the tests then raise events or follow references to see which object
 * each one reached. The last test checks the message for each kind of mistake.
 */
#include "engine/scene/Template.h"
#include "engine/io/Assets.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// Templates write the values in lower case with hyphens, so VeryCross is read from "very-cross".
enum class Mood
{
    Calm,
    VeryCross
};
ENUM_NAMES(Mood, Calm, VeryCross)

struct Knob : Component
{
    static void Describe(Members<Knob>& m) { m.Optional("turns", &Knob::Turns).Optional("onTurn", &Knob::Turned); }

    int Turns = 0;
    Event<int> Turned;
};

struct Dial
{
    static void Describe(Members<Dial>& m) { m.Optional(NAMED(Handle)).Optional(NAMED(Feel)); }

    Ref<Knob> Handle;
    Mood Feel = Mood::Calm;
};

struct Machine : Component
{
    static void Describe(Members<Machine>& m)
    {
        // Main is the one member that a template must bind; without it building fails with
        // "Machine needs its field". Action makes OnTurn available to event attributes such as
        // onTurn="OnTurn".
        m.Field(NAMED(Main)).Optional(NAMED(Knobs)).Optional(NAMED(Dials)).Optional(NAMED(Spare)).Action(NAMED(OnTurn));
    }

    void OnTurn(int amount) { Turns.push_back(amount); }

    Ref<Knob> Main;
    std::vector<Ref<Knob>> Knobs;
    std::vector<Dial> Dials;
    Ref<Knob> Spare;
    std::vector<int> Turns;
};

// A class of a lower layer, and the kind of it that a layer above makes wherever a template names it.
struct Hinge : Component
{
    static void Describe(Members<Hinge>& m) { m.Optional(NAMED(Swing)); }

    float Swing = 0;
};

struct CreakingHinge : Hinge
{
    // Taking in the base's members first is what lets a template set Swing on the derived class as
    // well.
    static void Describe(Members<CreakingHinge>& m) { m.Base<Hinge>().Optional(NAMED(Creak)); }

    int Creak = 0;
};

// In Boxed, the chosen size supplies a value for turns (1 for small, 9 for large), and turns given
// outright wins over it. Children marks where the user's nested elements go. Loop includes itself
// on purpose, for the error test.
void OpenPresets()
{
    Assets::Open(Package::InMemory("presets", {{"Boxed.xml", R"(
        <Object>
          <Param name="size" default="small"><Case is="small" turns="1"/><Case is="large" turns="9"/></Param>
          <Param name="turns"/>
          <Param name="onTurn"/>
          <Param name="lid" default="false"/>
          <Knob name="Inner" turns="$turns" onTurn="$onTurn"/>
          <Object name="Lid" if="$lid"/>
          <Object name="Content"><Children/></Object>
        </Object>)"},
                                               {"Loose.xml", R"(<Knob turns="3"/>)"},
                                               {"Loop.xml", R"(<Object><Include template="Loop"/></Object>)"}}));
}
} // namespace

REGISTER_COMPONENT(Knob);
REGISTER_COMPONENT(Machine);
REGISTER_COMPONENT(Hinge);
REGISTER_COMPONENT(CreakingHinge);
// The variable exists just to run the call during static initialisation. The replacement holds for
// the whole test program, so every Hinge that a template names here becomes a CreakingHinge.
[[maybe_unused]] static const bool kCreakingHinges = ComponentType::MakeInstead<Hinge, CreakingHinge>();

TEST(Templates, EachCopyIsWiredToItself)
{
    OpenPresets();
    // $index counts from 0 and $number from 1, so K0 has 1 turn and calls OnTurn(10), while K1 has
    // 2 and calls OnTurn(11). Last goes to Dials[1], one past the single item that Set made, so
    // the list grows to take it.
    const auto source = Template::FromText("Engine", R"xml(
        <Machine Spare="template:Loose">
          <Set member="Dials"><Item Handle="K1" Feel="very-cross"/></Set>
          <Knob field="Main" onTurn="OnTurn"/>
          <Knob name="K$index" repeat="2" field="Knobs" turns="$number" onTurn="OnTurn(1$index)"/>
          <Knob name="Last" field="Dials[1].Handle"/>
        </Machine>)xml");
    const Ref<Machine> first = source->Instantiate<Machine>();
    // If copying carried this handler along, raising the event on the second machine would fail
    // the test.
    first->Main->Turned.Subscribe([] { ADD_FAILURE() << "Handlers added by code are not copied"; });
    const Ref<Machine> second = Instantiate(*first);

    second->Main->Turned(5);
    second->Knobs.at(1)->Turned(5);

    // Main passes on the event's own 5; the knob K1 ignores it and passes the 11 fixed in its
    // attribute.
    EXPECT_THAT(second->Turns, ElementsAre(5, 11));
    EXPECT_TRUE(first->Turns.empty());
    EXPECT_EQ(first->Owner().Name(), "Engine(Clone)");
    // The copy's reference leads to the copy's own knob and not back to the first machine's.
    EXPECT_EQ(second->Dials.at(0).Handle, second->Knobs.at(1));
    EXPECT_EQ(second->Dials.at(0).Handle->Turns, 2);
    EXPECT_EQ(second->Dials.at(0).Feel, Mood::VeryCross);
    EXPECT_EQ(second->Dials.at(1).Handle->Owner().Path(), "Engine(Clone)(Clone)/Last");
    // Spare refers to a template rather than a part of the machine, so it has to be instantiated
    // before use.
    EXPECT_EQ(Instantiate(*second->Spare)->Turns, 3);
}

TEST(Templates, PresetsTakeParametersChildrenAndChanges)
{
    OpenPresets();
    // The large size gives Inner 9 turns, and Change binds that part to the machine's Main. The
    // nested box lands under Content and keeps the default size, but its own turns="4" beats the 1
    // that small would give.
    const Ref<Machine> machine = Template::FromText("Engine", R"(
        <Boxed component="Machine" size="large" onTurn="OnTurn">
          <Change part="Inner" field="Main"/>
          <Boxed name="Nested" lid="true" turns="4"/>
        </Boxed>)")
                                     ->Instantiate<Machine>();

    machine->Main->Turned(2);

    EXPECT_THAT(machine->Turns, ElementsAre(2));
    EXPECT_EQ(machine->Main->Turns, 9);
    EXPECT_FALSE(machine->Owner().Find("Lid"));
    EXPECT_TRUE(machine->Owner().Find("Content/Nested/Lid"));
    EXPECT_EQ(machine->Owner().Find("Content/Nested/Inner")->Get<Knob>()->Turns, 4);
}

TEST(Templates, ALayerAboveMakesItsOwnKindWhereATemplateNamesALowerClass)
{
    const Ref<Object> door = Template::FromText("Door", R"(
        <Object component="Hinge" Hinge.Swing="90" Creak="3"><Hinge name="Upper"/></Object>)")
                                 ->Instantiate();

    const Ref<Hinge> hinge = door->Get<Hinge>();
    ASSERT_TRUE(hinge);
    EXPECT_EQ(&hinge->Class(), &ComponentType::Of<CreakingHinge>());
    EXPECT_EQ(hinge->Swing, 90);
    EXPECT_EQ(hinge.As<CreakingHinge>()->Creak, 3);
    // The derived kind takes the place of the lower one and is not added beside it.
    EXPECT_EQ(door->Components().size(), 1u);
    EXPECT_TRUE(door->Find("Upper")->Get<CreakingHinge>());
}

// A name is sought below the object, then below each ancestor in turn; a path from an ancestor may lead back down
// through the way up.
TEST(Templates, AReferenceFindsTheNearestObjectOfItsName)
{
    // For Near, "Twin" is found below itself (2), while "Far" is found only from the top (3). For
    // Up, "Box/Twin" matches nothing until the search reaches the top, from where the path leads
    // down through Box again (1). From the top, "Twin" has two matches, and the one nearer to it
    // wins (1).
    const Ref<Machine> top = Template::FromText("Engine", R"(
        <Machine Main="Box/Twin" Spare="Twin">
          <Object name="Box">
            <Knob name="Twin" turns="1"/>
            <Machine name="Near" Main="Twin" Spare="Far"><Object><Knob name="Twin" turns="2"/></Object></Machine>
            <Machine name="Up" Main="Box/Twin" Spare="Twin"/>
          </Object>
          <Knob name="Far" turns="3"/>
        </Machine>)")
                                 ->Instantiate<Machine>();
    const Ref<Machine> near = top->Owner().Find("Box/Near")->Get<Machine>();
    const Ref<Machine> up = top->Owner().Find("Box/Up")->Get<Machine>();

    EXPECT_EQ(top->Main->Turns, 1);
    EXPECT_EQ(top->Spare->Turns, 1);
    EXPECT_EQ(near->Main->Turns, 2);
    EXPECT_EQ(near->Spare->Turns, 3);
    EXPECT_EQ(up->Main->Turns, 1);
    EXPECT_EQ(up->Spare->Turns, 1);
    EXPECT_TRUE(top->Main->Owner().IsInside(top->Owner()));
}

TEST(Templates, AnErrorNamesItsFileAndLine)
{
    OpenPresets();
    const std::pair<std::string, std::string> cases[] = {
        {"<Object>\n<Knob></Object>", "Bad:2: "},
        {"<Object>\n<Nonsense/></Object>", "Bad:2: there is no component or template \"Nonsense\""},
        {"<Knob\n\ncolour='red'/>", "Bad:3: colour: no component"},
        {"<Knob turns='many'/>", "Bad:1: turns: \"many\" is not a whole number"},
        {"<Object>\n<Knob field='Main'/></Object>", "Bad:2: field: no enclosing component has a field"},
        {"<Machine>\n<Object field='Main'/></Machine>", "Bad:2: field: \"Object\" has nothing"},
        {"<Machine><Knob field='Main'/>\n<Knob field='Main'/></Machine>", "Bad:2: field: \"Main\" is bound twice"},
        {"<Object>\n<Boxed onTurn='OnTap'/></Object>", "Bad:2: onTurn: no enclosing component has an action"},
        {"<Object>\n<Boxed component='Machine'/></Object>", "Bad:2: Boxed: Machine needs its field \"Main\""},
        {"<Boxed size='huge'/>", "Bad:1: Boxed has no size \"huge\""},
        {"<Knob turns='$count'/>", "Bad:1: there is no parameter \"count\""},
        {"<Loop/>", "Loop includes itself"},
    };
    for (const auto& [xml, expected] : cases)
    {
        // Reading and building both happen inside the lambda, so a mistake counts whichever of the
        // two steps finds it.
        EXPECT_THAT([&] { Template::FromText("Bad", xml)->Prototype(); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr(expected)));
    }
}
