// SPDX-License-Identifier: MIT
// The layout in every language: each template and scene, and the texts the code sets at their
// longest, keep their texts on their card, button or ribbon in German and Spanish as in
// English (German runs long: labels shrink to fit, nothing runs out).
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/i18n/language.h"
#include "engine/store/settings.h"
#include "game/menus/grown_up_gate.h"
#include "game/menus/main_view.h"
#include "game/menus/reception_view.h"
#include "tests/support/layout_checks.h"
#include "tests/support/screen_fixture.h"

namespace paw::test {
namespace {

// Builds templates, scenes and menus under the language given as test parameter and collects what
// textFaults reports about their texts. The template and race tests measure twice, once in the
// language and once in English, and fail only on places that English does not also report. The
// other tests write long texts into open screens and accept no fault at all. The current language
// is shared state, so each switch to English has to be undone before more is measured.
const std::string kSource = PAW_SOURCE_DIR;

class TranslatedLayout : public ScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // useLanguage returns an empty string on success. A language that fails to load stops the test
    // here, before its body could measure the wrong texts.
    void SetUp() override { ASSERT_EQ(i18n::useLanguage(kSource + "/po", GetParam()), ""); }
    void TearDown() override {
        // The language outlives the fixture, so it is set back to English for whichever test runs
        // next.
        i18n::use("en", nullptr);
        ScreenFixture::TearDown();
    }
};

// A fault without the text it names, so a language's faults compare with English's.
std::set<std::string> places(const std::vector<std::string>& faults) {
    // As a set, several faults with the same wording apart from their text count as one place.
    std::set<std::string> out;
    // Drops a leading quoted text and the space after it: "Weiter" followed by a description
    // leaves just the description, which can equal the one found for the English label.
    for (const std::string& f : faults) out.insert(std::regex_replace(f, std::regex(R"(^"[^]*" )"), ""));
    return out;
}

// Loads a new World and Content on each call, so the measurements in two languages share no loaded
// template. The faults are returned as strings and stay valid after both are gone.
std::vector<std::string> templateFaults(const std::string& name) {
    World w;
    auto content = std::make_shared<Content>(kSource + "/content");
    w.setContent(content);
    return textFaults(*w.instantiateInactive(*content->templateNamed(name)));
}

TEST_P(TranslatedLayout, EveryTemplateKeepsItsTextsWhereEnglishDoes) {
    const Content content(kSource + "/content");
    for (const std::string& name : content.templateNames()) {
        SCOPED_TRACE(name);
        // Measured before the switch to English, while the parameter's language is still current.
        const std::vector<std::string> shown = templateFaults(name);
        const std::string code = i18n::language();
        i18n::use("en", nullptr);
        const std::set<std::string> english = places(templateFaults(name));
        // Without switching back, the next template in the loop would be measured in English and
        // compared with itself.
        ASSERT_EQ(i18n::useLanguage(kSource + "/po", code), "");
        std::vector<std::string> extra;
        for (const std::string& f : shown) {
            // places gets a single fault and so returns a single entry, which is looked up among
            // the English ones. The full fault is kept for the message, with the text that caused
            // it.
            if (!english.count(*places({f}).begin())) extra.push_back(f);
        }
        EXPECT_TRUE(extra.empty()) << ::testing::PrintToString(extra);
    }
}

// The race scene's texts (its HUD, the how-to-play and the end panels) fit as English's do.
TEST_P(TranslatedLayout, TheRaceSceneKeepsItsTextsWhereEnglishDoes) {
    std::string howToPlay;  // a label of the scene itself, translated as the scene loads
    // Each call loads the scene afresh in the current language and overwrites howToPlay as a side
    // effect.
    const auto faultsOfRace = [&howToPlay] {
        World race;
        // A new in-memory store for each call, so the second load does not see settings left by
        // the first.
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        race.setContent(std::make_shared<Content>(kSource + "/content"));
        race.loadSceneNow(2);
        std::vector<std::string> faults;
        for (GameObject* root : race.roots()) {
            if (root->name() == "RaceHud") howToPlay = root->findChild("HowToPlayPanel/HowToPlayPanelBody")->getComponent<Text>()->text;
            const std::vector<std::string> some = textFaults(*root);
            faults.insert(faults.end(), some.begin(), some.end());
        }
        return faults;
    };
    const std::vector<std::string> shown = faultsOfRace();
    // Copied now because the English run below replaces howToPlay.
    const std::string translated = howToPlay;
    const std::string code = i18n::language();
    i18n::use("en", nullptr);
    const std::set<std::string> english = places(faultsOfRace());
    ASSERT_EQ(i18n::useLanguage(kSource + "/po", code), "");
    // By this point howToPlay holds the English text, so equal strings would mean the label was
    // never translated.
    EXPECT_NE(translated, howToPlay) << "the how-to-play is shown in the language";
    EXPECT_EQ(howToPlay.rfind("Tap the track", 0), 0u);
    std::vector<std::string> extra;
    for (const std::string& f : shown) {
        if (!english.count(*places({f}).begin())) extra.push_back(f);
    }
    EXPECT_TRUE(extra.empty()) << ::testing::PrintToString(extra);
}

// The lock panel's and the gate's texts at their longest, over the menu and its shop.
TEST_P(TranslatedLayout, TheMenusRunTimeTextsStayOnTheirPanels) {
    auto* menu = openScreen<game::MainView>(game::GameScene::MAINMENU, "MainMenu", {{"PolicyLink", 1}, {"GDPR_Consent", 1}});
    ASSERT_NE(menu, nullptr);
    auto* gate = menu->gameObject()->findChild("GrownUpGate")->getComponent<game::GrownUpGate>();
    std::string longestDigit;
    for (int d = 0; d < 10; ++d) {
        // Length is compared in bytes, and the strict comparison keeps the first word on a tie.
        const std::string word = tr("gate.digit", game::digitWord(d));
        if (word.size() > longestDigit.size()) longestDigit = word;
    }
    // The longest word is repeated four times, which makes the question longer than a mix of
    // digits would.
    gate->questionText->text =
        withValues(tr("gate.question", "Type the number: {number}"), {{"number", longestDigit + ", " + longestDigit + ", " + longestDigit + ", " + longestDigit}});
    gate->entryText->text = "8 8 8 8";
    menu->CoinText->text = "500";
    menu->xPText->text = "99999";
    // The shop is opened so that its labels are measured along with the menu's, and the ticks
    // after it give it five frames.
    menu->OnShopButtonClicked();
    for (int i = 0; i < 5; ++i) w.tick(kFrame);
    const char* reasons[] = {"This opens a page outside the game.", "This takes the package and restarts the game.",
                             "This erases all progress for good."};
    const char* heads[] = {"Pet Care Mode", "Random Mode", "Racing Mode"};
    const char* messages[] = {"You need to play 20 levels of career mode to unlock Pet Care Mode",
                              "You need following option to unlock Random Mode",
                              "You need to play random mode once to unlock Racing Mode"};
    // The three arrays are read with the same index, so they must keep equal lengths. Each pass
    // overwrites the texts of the one before.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(heads[i]);
        gate->reasonText->text = tr("gate.reason", reasons[i]);
        menu->errorPanelHeadText->text = tr("lock.head", heads[i]);
        menu->errorPanelText->text = tr("lock.message", messages[i]);
        menu->watchAdTextCount->text = withValues(tr("lock.watchAd", "Watch Ad {count}/{total}"), {{"count", "3"}, {"total", "3"}});
        // Guards the layout check: an untranslated head would fit as English does and prove
        // nothing about the language.
        EXPECT_NE(menu->errorPanelHeadText->text, heads[i]) << "shown in the language";
        const std::vector<std::string> faults = textFaults(*menu->gameObject());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

// The list of languages open over the menu: its title in the language, each row's own name and
// the corner button's short name stay on their ribbon and buttons.
TEST_P(TranslatedLayout, TheLanguageListKeepsItsNamesOnItsRows) {
    auto* menu = openScreen<game::MainView>(game::GameScene::MAINMENU, "MainMenu", {{"PolicyLink", 1}, {"GDPR_Consent", 1}});
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->languagePicker, nullptr);
    menu->languagePicker->Open();
    w.tick(kFrame);
    // Comparing whole vectors checks the order of the rows as well as their codes.
    EXPECT_EQ(menu->languagePicker->listedCodes(), (std::vector<std::string>{"en", "de", "es"}));
    // Covers just the two languages of the suite below; another one would need its own short name
    // here. Comparing with a std::string compares characters, not pointers.
    EXPECT_EQ(menu->languagePicker->shownCode->text, GetParam() == std::string("de") ? "DE" : "ES");
    // The corner button is looked up under the menu, apart from the picker, so both are measured.
    for (const GameObject* part : {menu->languagePicker->gameObject(), menu->gameObject()->findChild("LanguageButton")}) {
        const std::vector<std::string> faults = textFaults(*part);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_P(TranslatedLayout, TheReceptionCardHoldsEachPatientsNameAndDiagnosis) {
    auto* reception = openScreen<game::ReceptionView>(game::GameScene::RECEPTIONView, "ReceptionView", {{"PetCareMode", 1}});
    ASSERT_NE(reception, nullptr);
    for (int patient = 0; patient < 6; ++patient) {
        const game::Patient* p = game::patientOf(patient);
        SCOPED_TRACE(p->name);
        // The texts are put straight on the card, so all six patients can be measured without
        // playing through their visits.
        reception->nameText->text = tr("card.name", p->name);
        reception->dignosisText->text = tr("card.diagnosis", p->diagnosis);
        const std::vector<std::string> faults = textFaults(*reception->gameObject());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_P(TranslatedLayout, TheSplashsPolicyPanelAndGateKeepTheirTextsOnTheirCards) {
    // Has to be installed before the scene loads, so that the splash starts from an empty store.
    Settings::install(std::make_unique<SettingsStore>(":memory:"));  // a first run: the policy panel
    w.setContent(std::make_shared<Content>(kSource + "/content"));
    w.loadSceneNow(0);
    w.tick(kFrame);
    GameObject* splash = w.find("SplashCanvas");
    ASSERT_NE(splash, nullptr);
    auto* gate = splash->findChild("GrownUpGate")->getComponent<game::GrownUpGate>();
    gate->reasonText->text = tr("gate.reason", "This opens a page outside the game.");
    gate->questionText->text = withValues(tr("gate.question", "Type the number: {number}"),
                                          {{"number", tr("gate.digit", "seven") + ", " + tr("gate.digit", "three") + ", " +
                                                          tr("gate.digit", "seven") + ", " + tr("gate.digit", "eight")}});
    const std::vector<std::string> faults = textFaults(*splash);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// English is left out because it is the baseline. The parameter itself names the test, giving
// endings such as /de.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedLayout, ::testing::Values("de", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace paw::test
