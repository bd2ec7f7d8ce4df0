/*
 * Builds objects from JSON text and checks the fields, places, references and actions that come
 * out, and the messages for faulty input. One sample component has a field for each of several
 * kinds of value, so a short text can exercise any of them. Templates and records are written as
 * data before the text that uses them is made, except where late loading is the point. References
 * to templates and records are checked by separate calls after an object is made, so a wrong name
 * may surface only there.
 */
#include <gmock/gmock.h>

#include "engine/core/records.h"
#include "engine/scene/action.h"
#include "engine/scene/registry.h"
#include "engine/scene/template_ref.h"
#include "support/scene_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Left is 1 and Right is 2, so no named side has the value 0. Files and messages use the names.
NAMED_ENUM(Side, Left = 1, Right);

struct Spell {
    int power = 0;
    void Fields(auto& field) { field("power", power); }
};

// What Fields passes on can be set from a file under the given name. The list of calls is left out
// of it, as only Pick writes there.
struct Sample : Component {
    int count = 0;
    std::string text;
    Side side = Side::Left;
    Handle<Object> other;
    Action action;
    TemplateRef copied;
    Ref<Spell> spell;
    std::vector<std::string> calls;

    void Fields(auto& field) {
        field("count", count);
        field("text", text);
        field("side", side);
        field("other", other);
        field("action", action);
        field("copied", copied);
        field("spell", spell);
    }
    // Makes Pick reachable by name, so that "Sample.Pick(Right)" in a file can be bound to it.
    static void Handlers(auto& handler) { handler("Pick", &Sample::Pick); }

    // Writes the side's name and the amount together, such as "Right7", so a test sees both
    // arguments and the order of calls.
    void Pick(Side picked, int amount) { calls.push_back(std::string(EnumName(picked)) + std::to_string(amount)); }
};
REGISTER_COMPONENT(Sample);

using ObjectFile = SceneTest;

TEST_F(ObjectFile, IncludesTakeParametersOverlaysAndRepeats) {
    WriteData("templates/row.json", R"({"parameters": {"count": 1, "label": "none"}, "size": [40, 10],
        "Sample": {"count": "$count", "text": "row ${label}"}, "children": [{"name": "Icon", "angle": 5, "scale": 2}]})");
    Object& grid = Make(R"({"children": [{"repeat": 4, "step": [50, -20], "columns": 3, "position": [1, 2],
        "name": "Row${number}", "include": "templates/row", "with": {"count": "$index", "label": "${number}"},
        "Sample": {"side": "Right"}, "children": [{"name": "Icon", "angle": 9}, {"name": "Extra"}]}]})");

    // Row4 has index 3, which with three columns is column 0 of the second line: x is 1 and y is 2
    // - 20 = -18. Row3 is in column 2 of the first line, so its x is 1 + 2 * 50 = 101.
    const Object& last = grid.At("Row4");
    EXPECT_EQ(grid.At("Row3").Position(), Vec2(101, 2));
    EXPECT_EQ(last.Position(), Vec2(1, -18));
    EXPECT_EQ(last.Require<Sample>().count, 3);
    // The label goes through two substitutions: "${number}" becomes "4" for this copy, and the
    // template then puts that into its own text.
    EXPECT_EQ(last.Require<Sample>().text, "row 4");
    EXPECT_EQ(last.Require<Sample>().side, Side::Right);
    // The child named Icon is laid over the template's Icon and not added beside it: its angle
    // becomes 9 and its scale stays 2. Extra matches nothing and is added.
    EXPECT_EQ(last.Children().size(), 2u);
    EXPECT_EQ(last.At("Icon").Angle(), 9);
    EXPECT_EQ(last.At("Icon").Scale(), Vec2(2, 2));
}

TEST_F(ObjectFile, RectanglesFollowTheirParents) {
    Object& panel = Make(R"({"position": [100, 0], "size": [200, 100], "scale": 2, "children": [
        {"name": "Fill", "stretch": [10, 5]}, {"name": "Corner", "anchor": [0, 1], "pivot": [0, 1], "size": 20}]})");
    // The stretch is a margin on both sides: 200 - 2 * 10 = 180 and 100 - 2 * 5 = 90. The parent's
    // scale does not enter into it.
    EXPECT_EQ(panel.At("Fill").Size(), Vec2(180, 90));
    panel.SetSize({400, 100});
    EXPECT_EQ(panel.At("Fill").Size(), Vec2(380, 90));
    // The panel, now 400 wide, reaches from -200 to 200 and from -50 to 50 around its centre. The
    // corner's lowest point is (-200, 50 - 20), which doubled and moved by 100 is (-300, 60).
    EXPECT_EQ(panel.At("Corner").WorldRect().min, Vec2(-300, 60));
    panel.At("Corner").SetPosition({7, 8});
    EXPECT_EQ(panel.At("Corner").Position(), Vec2(7, 8));
}

TEST_F(ObjectFile, ReferencesAndActionsFindTheNearestMatch) {
    Object& top = Make(R"json({"children": [{"name": "Title"}, {"name": "Panel", "children": [{"name": "Title"},
        {"name": "Slider", "Sample": {"other": "#Title", "action": "Sample.Pick(Right)"}}]}]})json");
    Sample& slider = top.At("Panel/Slider").Require<Sample>();
    // Both the panel and the top have a Title. The one beside the slider is nearer and is taken.
    EXPECT_EQ(slider.other, &top.At("Panel/Title"));
    // The file gives the first argument and the call supplies the rest. The action built in code
    // below holds both, so it is called with none.
    slider.action(7);
    Action(&slider, "Pick", Side::Left, 2)();
    EXPECT_THAT(slider.calls, ElementsAre("Right7", "Left2"));
}

TEST_F(ObjectFile, ARecordMayBeNamedBeforeItIsLoaded) {
    WriteData("Spells/Spark.json", R"({"power": 3})");
    const Sample& sample = Make(R"({"Sample": {"spell": "Spark"}})").Require<Sample>();
    Records<Spell>::Load("Spells/Spark");
    // The name is still unresolved when the sample is made. This check throws for a record that
    // has not been loaded by now, so it has to follow the loading.
    CheckRecordReferences();
    EXPECT_EQ(sample.spell->power, 3);
}

TEST_F(ObjectFile, AFaultNamesTheFileTheFieldAndTheReason) {
    WriteData("templates/loop.json", R"({"include": "templates/loop"})");
    WriteData("templates/plain.json", "{}");
    WriteData("templates/bad.json", R"({"Sample": {"cuont": 1}})");
    // Each message is matched as a part of the whole. Those with a path show how it is built: the
    // source, then the children by index, then the component and its field.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": )", "test: parse error at line 1"},
        {R"({"name": "a", "name": "b"})", "test: name: given twice"},
        {std::string(1000, '['), "test: nested too deeply"},
        {R"({"children": [{"sise": 1}]})", "test: children[0].sise: unknown field"},
        {R"({"Smaple": {}})", "Smaple: unknown component"},
        {R"({"Sample": {"count": 1.5}})", "Sample.count: expected a whole number"},
        {R"({"Sample": {"side": "Up"}})", "\"Up\" is none of Left, Right"},
        {R"({"Sample": {"other": "#A"}, "children": [{"name": "A"}, {"name": "A"}]})", "equally near"},
        {R"json({"Sample": {"action": "Sample.Pick(Up)"}})json", "has no handler Pick(Up)"},
        {R"({"Sample": {"copied": "nothing"}})", "there is no template \"nothing\""},
        {R"({"include": "templates/loop"})", "includes itself"},
        {R"({"include": "templates/plain", "with": {"x": 1}})", "with.x: unknown parameter"},
        {R"({"Sample": {"spell": "Fizzle"}})", "Sample.spell: there is no record named \"Fizzle\""},
        {R"({"Sample": {"copied": "bad"}})", "templates/bad.json: Sample.cuont: unknown field"},
    };
    for (const auto& [json, message] : cases) {
        // A fault may come from making the object or from either later check, so all three run in
        // one callable and whichever throws first is matched.
        const auto load = [this, json = json] {
            Make(json);
            CheckTemplates();
            CheckRecordReferences();
        };
        EXPECT_THAT(load, ThrowsMessage<DataError>(HasSubstr(message)));
    }
}

}  // namespace
