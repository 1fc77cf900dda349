// SPDX-License-Identifier: MIT
// Templates: binding of every field kind, hook lists, scenes, and one clear line
// for each way a template can be broken.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "tests/support/probe.h"
#include "tests/support/run_game.h"

namespace paw {
namespace {

namespace fs = std::filesystem;

// A small content folder made for tests. Its scene indices and the objects in probe_screen are
// written into the checks below, so the two must change together.
const std::string kFixtures = std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content";

TEST(Template, InstanceBindsEveryFieldKindAndHooks) {
    World w;
    auto content = std::make_shared<Content>(kFixtures);
    w.setContent(content);
    // Scene 0 has to be loaded before the hook runs, because it brings in the Keeper that the
    // global hook looks up.
    w.loadSceneNow(0);
    GameObject* screen = w.instantiate(*content->templateNamed("probe_screen"));
    ASSERT_EQ(screen->name(), "ProbeScreen");
    auto* p = screen->getComponent<test::Probe>();
    ASSERT_NE(p, nullptr);
    // A slash steps down through children, starting below the screen itself.
    GameObject* spot = screen->findChild("Room/Spot");
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->target, spot);
    // The field's type decides what is bound: target takes the object, while image takes the Image
    // component on that same object.
    EXPECT_EQ(p->image, spot->getComponent<Image>());
    // Colour channels are stored as fractions of 255, so an alpha byte of 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(p->image->color.a, 128.0f / 255.0f);
    ASSERT_EQ(p->spots.size(), 2u);
    EXPECT_EQ(p->spots[1], screen->findChild("Room"));
    ASSERT_TRUE(p->effect);
    // The field holds the template itself, not an instance, so its root can be inspected before
    // anything is created from it.
    EXPECT_EQ(p->effect.tmpl->root.name, "Spark");
    // World position composes the parents' transforms.
    EXPECT_FLOAT_EQ(spot->position().x, 110);
    EXPECT_FLOAT_EQ(spot->position().y, 70);

    p->onDone.invoke();
    // The probe notes each call with the kind of its argument, so this checks the order of the
    // hooks as well as what was passed to them.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"int:7", "obj:Spot"}));
    // The global hook found the scene's persistent keeper by name at call time.
    auto* keeper = w.find("Keeper")->getComponent<test::Probe>();
    EXPECT_EQ(keeper->calls, std::vector<std::string>{"stepA"});
    EXPECT_EQ(keeper->target, w.find("Keeper/Child"));
}

// One faulty template and a piece of the message it must give. The first field also becomes the
// test's name, so it must stay unique once spaces are turned into underscores.
struct BrokenCase {
    const char* what;
    const char* text;
    const char* expectInError;
};

// GoogleTest finds this by argument type and prints the short label in place of the struct's
// contents.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.what; }

class BrokenTemplate : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTemplate, GivesOneLineNamingFileAndPlace) {
    // A fresh Content for each case, so nothing from one failed parse can affect another.
    Content content(kFixtures);
    const BrokenCase& c = GetParam();
    try {
        // The second argument is the file name that has to open the error message; the text is
        // passed in directly.
        content.parse("broken", "broken.json", c.text);
        FAIL() << c.what << ": loaded without error";
    } catch (const ContentError& e) {
        const std::string msg = e.what();
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
        // Position 0 lets rfind match only at the start, so the file name must come first.
        EXPECT_EQ(msg.rfind("broken.json", 0), 0u) << msg;
        EXPECT_NE(msg.find(c.expectInError), std::string::npos) << c.what << ": " << msg;
    }
}

// Text and number-size faults are named by line, the others by a path into the template, such as
// /components/0/type with indices from 0. The size limits differ by field: 1e309 is too large for
// a double, 1e300 fits a double but not a float, and 1099511627776 is 2^40, past a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplate,
    ::testing::Values(
        BrokenCase{"bad json", "{\n \"name\": \"A\",\n \"components\": [\n}", "broken.json:4"},
        BrokenCase{"no name", R"({"components": []})", "/name: expected a non-empty name"},
        BrokenCase{"unknown key", R"({"name": "A", "colour": 1})", "/colour: unknown key"},
        BrokenCase{"unknown class", R"({"name": "A", "components": [{"type": "Imag"}]})", "/components/0/type: unknown component class \"Imag\""},
        BrokenCase{"unknown field", R"({"name": "A", "components": [{"type": "Image", "colr": "#fff"}]})", "class Image has no field \"colr\""},
        BrokenCase{"wrong type", R"({"name": "A", "components": [{"type": "Image", "fillAmount": "full"}]})", "/components/0/fillAmount: expected a number"},
        BrokenCase{"bad colour", R"({"name": "A", "components": [{"type": "Image", "color": "#GG0000"}]})", "expected a colour"},
        BrokenCase{"required missing", R"({"name": "A", "components": [{"type": "Probe"}]})", "/components/0/target: required field of Probe not bound"},
        BrokenCase{"path not found", R"({"name": "A", "components": [{"type": "Probe", "target": "Nowhere"}]})", "no object at \"Nowhere\""},
        BrokenCase{"component missing", R"({"name": "A", "components": [{"type": "Probe", "target": "", "image": ""}]})", "has no Image"},
        BrokenCase{"hook method", R"({"name": "A", "components": [{"type": "Probe", "target": "", "onDone": [{"target": "", "component": "Probe", "method": "stepC"}]}]})", "class Probe has no method \"stepC\""},
        BrokenCase{"hook argument", R"({"name": "A", "components": [{"type": "Probe", "target": "", "onDone": [{"target": "", "component": "Probe", "method": "takeInt", "arg": "seven"}]}]})", "takeInt: argument must be an integer"},
        BrokenCase{"hook class", R"({"name": "A", "components": [{"type": "Probe", "target": "", "onDone": [{"target": "/X", "component": "Nope", "method": "a"}]}]})", "unknown class \"Nope\""},
        BrokenCase{"missing template", R"({"name": "A", "components": [{"type": "Probe", "target": "", "effect": "no_such"}]})", "/components/0/effect: expected the name of a template in content/templates; no template \"no_such\""},
        BrokenCase{"enum name", R"({"name": "A", "components": [{"type": "Image", "fillMethod": "diagonal"}]})", "/components/0/fillMethod"},
        BrokenCase{"duplicate child", R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})", "two children named \"B\""},
        BrokenCase{"number past a double", "{\"name\": \"A\",\n \"rotation\": 1e309}", "broken.json:2: number 1e309 is too large for a double"},
        BrokenCase{"number past a float", R"({"name": "A", "position": [1e300, 0]})", "/position: expected [x, y] or [x, y, z]"},
        BrokenCase{"integer past an int", R"({"name": "A", "components": [{"type": "Canvas", "sortingOrder": 1099511627776}]})", "/components/0/sortingOrder: expected an integer; outside the range"},
        BrokenCase{"enum number", R"({"name": "A", "components": [{"type": "Image", "fillMethod": 9}]})", "/components/0/fillMethod: expected one of \"none\", \"horizontal\""},
        BrokenCase{"shape kind", R"({"name": "A", "components": [{"type": "Image", "shape": "star"}]})", "/components/0/shape: expected one of \"rect\", \"roundRect\", \"circle\""},
        BrokenCase{"fill amount range", R"({"name": "A", "components": [{"type": "Image", "fillAmount": 1.5}]})", "/components/0/fillAmount: expected a number in 0..1; found 1.5"},
        BrokenCase{"volume range", R"({"name": "A", "components": [{"type": "AudioSource", "volume": -0.5}]})", "/components/0/volume: expected a number in 0..1"},
        BrokenCase{"hook enum argument", R"({"name": "A", "components": [{"type": "Probe", "target": "", "onDone": [{"target": "", "component": "Probe", "method": "takeFill", "arg": 7}]}]})", "takeFill: argument must be one of \"none\", \"horizontal\""},
        BrokenCase{"alpha range", R"({"name": "A", "components": [{"type": "Image", "color": [1, 1, 1, 2]}]})", "/components/0/color: expected a colour"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "bad json" becomes
        // "bad_json". The cast matters because isalnum is undefined for a negative char. The loop
        // variable is a reference, so the name is edited in place.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Template, RangedAndEnumFieldsBindThroughTheirSetters) {
    Content content(kFixtures);
    // An enum field accepts a number as well as a name: 3 must give radial, and the hook's
    // "vertical" must arrive as 2.
    auto t = content.parse("ok", "ok.json", R"({"name": "A", "components": [
        {"type": "Image", "fillAmount": 0.25, "fillMethod": 3, "shape": "circle"},
        {"type": "Probe", "target": "", "onDone": [{"target": "", "component": "Probe", "method": "takeFill", "arg": "vertical"}]},
        {"type": "AudioSource", "volume": 0.5}]})");
    World w;
    GameObject* o = w.instantiate(*t);
    auto* img = o->getComponent<Image>();
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_EQ(img->fillMethod, FillMethod::radial);
    EXPECT_EQ(img->shape, ShapeKind::circle);
    EXPECT_FLOAT_EQ(o->getComponent<AudioSource>()->volume(), 0.5f);
    auto* probe = o->getComponent<test::Probe>();
    probe->onDone.invoke();
    // The name in the hook was turned into the enum before the call, so the probe records the
    // number.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"fill:2"});
    // At run time the same setters keep the values in range.
    img->setFillAmount(3);
    o->getComponent<AudioSource>()->setVolume(-1);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(o->getComponent<AudioSource>()->volume(), 0.0f);
}

// Files built to break a recursive reader: each must give one short line.
TEST(Template, DeepFilesGiveOneShortLine) {
    Content content(kFixtures);
    std::string children;
    // Each round opens an object and an array, so 10000 rounds nest 20000 levels deep, and the
    // second loop closes them in matching pairs.
    for (int i = 0; i < 10000; ++i) children += "{\"name\": \"N\", \"children\": [";
    children += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < 10000; ++i) children += "]}";
    const std::string arrays = std::string(100000, '[') + std::string(100000, ']');
    // The same fault reached in three ways: through child objects, through bare arrays at the root
    // and through arrays inside a known key.
    for (const std::string& text : {children, arrays, "{\"name\": \"A\", \"components\": " + arrays + "}"}) {
        try {
            content.parse("deep", "deep.json", text);
            FAIL() << "a deep file loaded";
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            // The message must stay short however long the input is. On failure only its first 300
            // characters are printed, for the same reason.
            EXPECT_LT(msg.size(), 200u) << msg.substr(0, 300);
            EXPECT_NE(msg.find("deep.json:1: nested deeper than 128 levels"), std::string::npos) << msg.substr(0, 300);
        }
    }
    // A long bad value is quoted as a short excerpt.
    try {
        // The fault is a string where a number belongs; its 100000 characters must not all end up
        // in the message.
        content.parse("wide", "wide.json", "{\"name\": \"A\", \"scale\": [\"" + std::string(100000, 'x') + std::string("\", 2]}"));
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
        EXPECT_NE(std::string(e.what()).find("/scale: expected [x, y] or [x, y, z], found [\"xxx"), std::string::npos) << e.what();
    }
    // A number past a double written out in digits, without an exponent.
    for (const std::string& number : {std::string(310, '9'), "-" + std::string(309, '9') + ".5"}) {
        try {
            content.parse("long", "long.json", "{\"name\": \"A\", \"rotation\": " + number + "}");
            FAIL() << "a number of " << number.size() << " characters loaded";
        } catch (const ContentError& e) {
            // The number is quoted by its first 24 characters, and a minus sign counts as one of
            // them. Both values, about 1e310 and -1e309, lie past the double limit of about
            // 1.8e308.
            EXPECT_NE(std::string(e.what()).find("long.json:1: number " + number.substr(0, 24) + "... is too large for a double"), std::string::npos)
                << e.what();
        }
    }
    // Length alone is no fault: 400 digits after the point still make a value near 0.11, which a
    // double can hold.
    EXPECT_NO_THROW(content.parse("fits", "fits.json", "{\"name\": \"A\", \"rotation\": 0." + std::string(400, '1') + "}"));
}

TEST(Template, ValidateAllNamesEachBrokenFile) {
    Content content(kFixtures);
    EXPECT_TRUE(content.validateAll().empty());
    EXPECT_EQ(content.sceneIndices(), (std::vector<int>{0, 1}));
    // The fixtures have only scenes 0 and 1, so asking for another index must throw.
    EXPECT_THROW(content.scene(5), ContentError);
}

TEST(Template, BrokenContentFolderGivesOneLinePerFault) {
    test::ScratchDir dir;
    // Works on a copy, because the files written below would otherwise break the fixtures the
    // other tests read.
    fs::copy(kFixtures, dir.file("content"), fs::copy_options::recursive);
    // The build index is the number at the front of the file name, so this clashes with
    // 1_other.json.
    dir.write("content/scenes/1_again.json", R"({"name": "Again", "objects": []})");
    // Takes the place of the fixture's scene 0; a second file with that index would add another
    // error to the list.
    dir.write("content/scenes/0_probe.json", R"({"name": 5, "objects": []})");
    // A link that points to itself: the relative target is looked up in the link's own folder, so
    // opening it can never reach a file.
    fs::create_symlink("loop.json", dir.file("content/templates/loop.json"));
    Content content(dir.file("content"));
    const auto errors = content.validateAll();
    const std::vector<std::string> expected = {
        "templates/loop.json: cannot be read (Too many levels of symbolic links)",
        "0_probe.json: /name: expected the scene's name as a string, found 5",
        "scenes: two scene files with build index 1: 1_again.json and 1_other.json",
    };
    // Stops on a wrong count, since the loop below reads errors by the same index as expected. The
    // order of the errors is checked too.
    ASSERT_EQ(errors.size(), expected.size()) << ::testing::PrintToString(errors);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    World w;
    w.setContent(std::make_shared<Content>(dir.file("content")));
    EXPECT_THROW(w.loadSceneNow(1), ContentError);  // never one of the two at random
}

TEST(ClassTable, RejectsDuplicateNames) {
    struct Dup : Component {};
    // The second step named "a" must throw. The method pointers are null because only the names
    // matter here and neither is called; the cast gives each the type step() needs.
    EXPECT_THROW(static_cast<void>(ClassInfo(ClassInfo::of<Dup>("Dup").step("a", static_cast<void (Dup::*)()>(nullptr)).step("a", static_cast<void (Dup::*)()>(nullptr)))), std::logic_error);
}

}  // namespace
}  // namespace paw
