// Templates: binding of every field kind, hook lists, scenes, and one clear line
// for each way a template can be broken.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>

#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "tests/support/probe.h"

namespace paw {
namespace {

const std::string kFixtures = std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content";

TEST(Template, InstanceBindsEveryFieldKindAndHooks) {
    World w;
    auto content = std::make_shared<Content>(kFixtures);
    w.setContent(content);
    w.loadSceneNow(0);
    GameObject* screen = w.instantiate(*content->templateNamed("probe_screen"));
    ASSERT_EQ(screen->name(), "ProbeScreen");
    auto* p = screen->getComponent<test::Probe>();
    ASSERT_NE(p, nullptr);
    GameObject* spot = screen->findChild("Room/Spot");
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->target, spot);
    EXPECT_EQ(p->image, spot->getComponent<Image>());
    EXPECT_FLOAT_EQ(p->image->color.a, 128.0f / 255.0f);
    ASSERT_EQ(p->spots.size(), 2u);
    EXPECT_EQ(p->spots[1], screen->findChild("Room"));
    ASSERT_TRUE(p->effect);
    EXPECT_EQ(p->effect.tmpl->root.name, "Spark");
    // World position composes the parents' transforms.
    EXPECT_FLOAT_EQ(spot->position().x, 110);
    EXPECT_FLOAT_EQ(spot->position().y, 70);

    p->onDone.invoke();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"int:7", "obj:Spot"}));
    // The global hook found the scene's persistent keeper by name at call time.
    auto* keeper = w.find("Keeper")->getComponent<test::Probe>();
    EXPECT_EQ(keeper->calls, std::vector<std::string>{"stepA"});
    EXPECT_EQ(keeper->target, w.find("Keeper/Child"));
}

struct BrokenCase {
    const char* what;
    const char* text;
    const char* expectInError;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.what; }

class BrokenTemplate : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTemplate, GivesOneLineNamingFileAndPlace) {
    Content content(kFixtures);
    const BrokenCase& c = GetParam();
    try {
        content.parse("broken", "broken.json", c.text);
        FAIL() << c.what << ": loaded without error";
    } catch (const ContentError& e) {
        const std::string msg = e.what();
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
        EXPECT_EQ(msg.rfind("broken.json", 0), 0u) << msg;
        EXPECT_NE(msg.find(c.expectInError), std::string::npos) << c.what << ": " << msg;
    }
}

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
        BrokenCase{"duplicate child", R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})", "two children named \"B\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Template, ValidateAllNamesEachBrokenFile) {
    Content content(kFixtures);
    EXPECT_TRUE(content.validateAll().empty());
    EXPECT_EQ(content.sceneIndices(), (std::vector<int>{0, 1}));
    EXPECT_THROW(content.scene(5), ContentError);
}

TEST(ClassTable, RejectsDuplicateNames) {
    struct Dup : Component {};
    EXPECT_THROW((ClassInfo(ClassInfo::of<Dup>("Dup").step("a", static_cast<void (Dup::*)()>(nullptr)).step("a", static_cast<void (Dup::*)()>(nullptr)))), std::logic_error);
}

}  // namespace
}  // namespace paw
