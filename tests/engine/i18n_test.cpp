// SPDX-License-Identifier: MIT
// Message catalogues: the strict PO reader (one line naming file and line for each way a
// catalogue can be broken), choosing a language with English as the fallback, labels
// translated as a template is instantiated, and the shipped catalogues complete.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/i18n/relabel.h"
#include "tests/support/run_game.h"

namespace paw {
namespace {

// Tests translation from the bottom up: parsing a catalogue from text, choosing the current
// language, labels built or relabelled from a template, and last the shipped catalogues. The
// current language is shared by the whole process: tr, instantiate and relabel all go by it, so a
// test that switches must set English again before it ends. This sample serves the parser, the
// scratch de.po files and the label tests. It holds a header, three usable entries, an empty one
// and a fuzzy one.
const char* const kGood = R"(# a comment
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

#: content/templates/menu.json
msgctxt "menu:Menu/Play"
msgid "Play"
msgstr "Spielen"

msgctxt "menu:Menu/Title"
msgid "Paw "
"Clinic"
msgstr ""
"Pfoten"
"klinik \"neu\"\n"

msgctxt "other"
msgid "Play"
msgstr "Los"

msgctxt "not yet"
msgid "Shop"
msgstr ""

#, fuzzy
msgctxt "guessed"
msgid "Yes"
msgstr "Ja"
)";

// Uses a catalogue for one test and English again after it.
struct InLanguage {
    // parse runs before use is entered, so a text that does not parse throws PoError and leaves
    // the current language as it was.
    InLanguage(const std::string& code, const std::string& text) {
        i18n::use(code, std::make_shared<const PoCatalogue>(PoCatalogue::parse("t.po", text)));
    }
    // As a destructor this also runs when an ASSERT leaves the test early, so later tests still
    // start in English.
    ~InLanguage() { i18n::use("en", nullptr); }
};

TEST(PoCatalogue, ReadsContextsContinuedStringsAndEscapesSkipsFuzzyAndEmpty) {
    const PoCatalogue c = PoCatalogue::parse("de.po", kGood);
    EXPECT_EQ(c.language(), "de");
    // find gives null for an unknown pair, so the lookup is asserted before it is dereferenced.
    ASSERT_NE(c.find("menu:Menu/Play", "Play"), nullptr);
    EXPECT_EQ(*c.find("menu:Menu/Play", "Play"), "Spielen");
    ASSERT_NE(c.find("menu:Menu/Title", "Paw Clinic"), nullptr);
    EXPECT_EQ(*c.find("menu:Menu/Title", "Paw Clinic"), "Pfotenklinik \"neu\"\n");
    EXPECT_EQ(*c.find("other", "Play"), "Los") << "the same English under another id is its own entry";
    EXPECT_EQ(c.find("menu:Menu/Play", "Play!"), nullptr) << "a changed English text is not translated by the old entry";
    EXPECT_EQ(c.find("not yet", "Shop"), nullptr) << "an empty msgstr is not translated";
    EXPECT_EQ(c.find("guessed", "Yes"), nullptr) << "a fuzzy entry is not used";
    // Six entries in the text, less the header, the empty one and the fuzzy one.
    EXPECT_EQ(c.size(), 3u);
}

TEST(PoCatalogue, EachWayToBreakOneGivesOneLineWithFileAndLine) {
    const struct {
        const char* text;
        const char* where;
        const char* what;
    } cases[] = {
        {"msgid \"a\"\n", "x.po:1:", "has no msgstr"},
        {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", "x.po:2:", "a second msgid"},
        {"msgstr \"c\"\n", "x.po:1:", "msgstr without a msgid"},
        {"msgid \"a\"\nmsgstr c\n", "x.po:2:", "expected a string in double quotes"},
        {"msgid \"a\nmsgstr \"b\"\n", "x.po:1:", "expected a string in double quotes"},
        {"msgid \"a\"b\"\nmsgstr \"\"\n", "x.po:1:", "a double quote inside a string"},
        {"msgid \"a\\q\"\nmsgstr \"\"\n", "x.po:1:", "unknown escape \\q"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "x.po:2:", "plural forms are not used"},
        {"\"stray\"\n", "x.po:1:", "a continued string with no msgctxt"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgtxt \"c\"\n", "x.po:3:", "expected msgctxt, msgid, msgstr"},
        {"msgctxt \"k\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"k\"\nmsgid \"a\"\nmsgstr \"c\"\n", "x.po:5:", "a second entry"},
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", "x.po:1:", "charset=UTF-8"},
        {"# only a comment\n", "x.po:", "no entries"},
        {"", "x.po:", "no entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PoCatalogue::parse("x.po", c.text);
            // Reached only when parse returned without throwing. ADD_FAILURE does not stop the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const PoError& e) {
            const std::string line = e.what();
            EXPECT_EQ(line.rfind(c.where, 0), 0u) << line;
            EXPECT_NE(line.find(c.what), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(Language, ABrokenOrMissingCatalogueIsSaidOnceAndLeavesEnglish) {
    test::ScratchDir dir;
    dir.write("de.po", kGood);
    dir.write("es.po", "msgid \"Play\"\nmsgstr \"Jugar\"\nmsgid \"Shop\"\n");
    EXPECT_EQ(i18n::useLanguage(dir.path(), "de"), "");
    EXPECT_EQ(i18n::language(), "de");
    EXPECT_EQ(tr("other", "Play"), "Los");
    EXPECT_EQ(tr("other", "Shop"), "Shop") << "what the catalogue lacks stays English";

    const std::string broken = i18n::useLanguage(dir.path(), "es");
    EXPECT_NE(broken.find(dir.file("es.po") + ":3:"), std::string::npos) << broken;
    EXPECT_EQ(i18n::language(), "en") << "nothing of a broken catalogue is used";
    EXPECT_FALSE(i18n::translating());
    EXPECT_EQ(tr("", "Play"), "Play");

    const std::string missing = i18n::useLanguage(dir.path(), "fr");
    EXPECT_NE(missing.find(dir.file("fr.po")), std::string::npos) << missing;
    EXPECT_EQ(i18n::language(), "en");
    EXPECT_EQ(i18n::useLanguage(dir.path(), "en"), "") << "English is the source and needs no file";
}

TEST(Language, LocaleNamesGiveTheirLanguage) {
    // The language is what comes before "_", "." or "@", so "de_DE.UTF-8" and "de@euro" both give
    // "de". The C and POSIX locales name none, and a part that is not made of lower-case letters,
    // as in "DE_de" or "../x", gives the empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"es_ES", "es"}, {"es", "es"}, {"de@euro", "de"}, {"ast_ES.UTF-8", "ast"},
        {"C", ""},  {"POSIX", ""}, {"C.UTF-8", ""}, {"", ""}, {"../x", ""}, {"DE_de", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(i18n::languageOfLocale(locale), code) << locale;
    EXPECT_EQ(withValues("Tippe {n}: {n}!", {{"n", "eins, zwei"}}), "Tippe eins, zwei: eins, zwei!");
}

TEST(Language, TheFirstLocaleVariableSetDecides) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    // Kept apart from the saved text because a variable set to nothing and one not set at all must
    // each be restored as they were.
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    // The variables are filled from the weakest up and the weaker ones stay set: LC_MESSAGES has
    // to win over a LANG that still says German, and then LC_ALL over both.
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(i18n::systemLanguage(), "de") << "an empty variable is passed over";
    setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
    EXPECT_EQ(i18n::systemLanguage(), "es");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(i18n::systemLanguage(), "") << "LC_ALL=C asks for the source texts";
    for (int i = 0; i < 3; ++i) {
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
        else unsetenv(names[i]);
    }
}

TEST(Language, LabelsAreTranslatedByTheirTemplateAndPathWhenInstantiated) {
    // Play and Other hold the same English, so only the path can tell them apart: kGood has an
    // entry for "menu:Menu/Play" and none for "menu:Menu/Other".
    const char* const menu = R"({"name": "Menu", "children": [
        {"name": "Play", "components": [{"type": "Text", "text": "Play"}]},
        {"name": "Other", "components": [{"type": "Text", "text": "Play"}]},
        {"name": "Title", "components": [{"type": "Text", "text": "Paw Clinic"}]},
        {"name": "Coins", "components": [{"type": "Text", "text": "12"}]}]})";
    World w;
    auto content = std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content");
    w.setContent(content);
    // The first argument is the template's id, the part before the colon in a context such as
    // "menu:Menu/Play"; the root's name and the path below it make up the rest.
    const auto tmpl = content->parse("menu", "menu.json", menu);
    const auto label = [](GameObject* root, const char* path) { return root->findChild(path)->getComponent<Text>()->text; };

    // Made before the German catalogue is in use, so that it can show below that a switch alone
    // does not touch existing labels.
    GameObject* english = w.instantiate(*tmpl);
    EXPECT_EQ(label(english, "Play"), "Play");
    {
        InLanguage de("de", kGood);
        GameObject* german = w.instantiate(*tmpl);
        EXPECT_EQ(label(german, "Play"), "Spielen");
        EXPECT_EQ(label(german, "Other"), "Play") << "another place is another id";
        EXPECT_EQ(label(german, "Title"), "Pfotenklinik \"neu\"\n");
        EXPECT_EQ(label(german, "Coins"), "12");
        EXPECT_EQ(label(english, "Play"), "Play") << "what was made before stays as it was";
        EXPECT_EQ(tmpl->root.children[0].components[0].fields["text"], "Play") << "the template keeps its English";
    }
    // The block's end has put English back, so a new instance of the same template shows its
    // source text again.
    EXPECT_EQ(label(w.instantiate(*tmpl), "Play"), "Play");
}

// A switch while the screen is up: the labels still showing their template's text follow the
// new catalogue, and back to English; what the code wrote into a label since stays its own,
// and an object the code added is passed over.
TEST(Language, ASwitchRelabelsTheTemplatesTextsAndLeavesWhatTheCodeWrote) {
    const char* const menu = R"({"name": "Menu", "children": [
        {"name": "Play", "components": [{"type": "Text", "text": "Play"}]},
        {"name": "Other", "components": [{"type": "Text", "text": "Play"}]},
        {"name": "Title", "components": [{"type": "Text", "text": "Paw "}]}]})";
    World w;
    auto content = std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content");
    w.setContent(content);
    const auto tmpl = content->parse("menu", "menu.json", menu);
    GameObject* root = w.instantiate(*tmpl);
    // Returns a reference so that the test can overwrite a label as game code would. The path
    // starts below the root and must exist, as the result of findChild is used unchecked.
    const auto label = [root](const char* path) -> std::string& { return root->findChild(path)->getComponent<Text>()->text; };
    label("Title") = "42 coins";  // the code's own text
    // The copy's own root is called Menu, which puts its label at "Menu/Play" below the first
    // root, a path the template does not have.
    GameObject* added = w.instantiate(*tmpl, root);  // an object the code added, named as none of the template's
    label("Menu/Play") = "mine";
    {
        InLanguage de("de", kGood);
        // The last argument is the catalogue the labels were shown in until now, null for English;
        // the new texts come from the current one. The result counts the labels changed: only
        // Play, since Other has no entry and Title no longer shows its template text.
        EXPECT_EQ(i18n::relabel(*root, *tmpl, nullptr), 1);
        EXPECT_EQ(label("Play"), "Spielen");
        EXPECT_EQ(label("Other"), "Play") << "its id has no translation";
        EXPECT_EQ(label("Title"), "42 coins");
        EXPECT_EQ(label("Menu/Play"), "mine") << "not built from the template's tree";
        // Holds on to the German catalogue while use drops it as the current one: relabel needs it
        // to recognise "Spielen" as the template's text for Play rather than something the code
        // wrote.
        const auto german = i18n::catalogue();
        i18n::use("en", nullptr);
        EXPECT_EQ(i18n::relabel(*root, *tmpl, german.get()), 1);
        EXPECT_EQ(label("Play"), "Play");
        EXPECT_EQ(label("Title"), "42 coins");
    }
    EXPECT_NE(added, nullptr);
}

// What the player is offered: English always, a shipped catalogue when it reads, none that is
// missing, and a broken one left out with its one line. A choice that takes is handed to the
// keeper (a window's settings); one that cannot be shown leaves English and keeps nothing.
TEST(Language, OnlyCataloguesThatReadAreOfferedAndOnlyAChoiceThatTookIsKept) {
    test::ScratchDir dir;
    dir.write("de.po", kGood);
    dir.write("es.po", "msgid \"Play\"\nmsgstr \"Jugar\"\nmsgid \"Shop\"\n");
    std::vector<std::string> faults;
    std::vector<std::string> offered;
    // Each language is listed as its code and its own name, English first though it has no file.
    // The unreadable es.po goes into faults instead of the list.
    for (const auto& name : i18n::offeredLanguages(dir.path(), &faults)) offered.push_back(name.code + " " + name.ownName);
    EXPECT_EQ(offered, (std::vector<std::string>{"en English", "de Deutsch"}));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind(dir.file("es.po") + ":3:", 0), 0u) << faults[0];
    EXPECT_EQ(i18n::offeredLanguages(dir.file("nowhere")).size(), 1u) << "no catalogues: English alone";

    std::vector<std::string> kept;
    // The keeper refers to the local vector, so it must be cleared before the test ends or a later
    // choice would write into a dead object.
    i18n::setChoiceKeeper([&kept](const std::string& code) { kept.push_back(code); });
    EXPECT_EQ(i18n::choose(dir.path(), "de"), "");
    EXPECT_EQ(tr("other", "Play"), "Los");
    EXPECT_NE(i18n::choose(dir.path(), "es").find(dir.file("es.po") + ":3:"), std::string::npos);
    EXPECT_EQ(i18n::language(), "en") << "a broken catalogue falls back to English";
    EXPECT_NE(i18n::choose(dir.path(), "fr"), "");
    EXPECT_EQ(i18n::choose(dir.path(), "en"), "");
    i18n::setChoiceKeeper(nullptr);
    EXPECT_EQ(i18n::choose(dir.path(), "de"), "") << "with no keeper (headless) a choice still switches";
    EXPECT_EQ(i18n::language(), "de");
    i18n::use("en", nullptr);
    // The failed "es" and "fr" leave no trace although both ended in English, and neither does the
    // last "de", made after the keeper was cleared.
    EXPECT_EQ(kept, (std::vector<std::string>{"de", "en"}));
}

// Every text of the template has its translation in each shipped catalogue, each
// catalogue reads, and a translation keeps the placeholders the code fills in.
TEST(Language, TheShippedCataloguesTranslateEveryTextOfTheTemplate) {
    const std::string po = std::string(PAW_SOURCE_DIR) + "/po/";
    std::ifstream in(po + "pawclinic.pot");
    std::stringstream pot;
    pot << in.rdbuf();
    // Group 1 is the context, still escaped, and group 2 the run of quoted lines that make up the
    // msgid. An entry without a msgctxt directly before its msgid is not matched.
    const std::regex entry(R"re(msgctxt "((?:[^"\\]|\\.)*)"\nmsgid ((?:"(?:[^"\\]|\\.)*"\n)+))re");
    const std::regex piece(R"re("((?:[^"\\]|\\.)*)")re");
    const std::regex placeholder(R"(\{[a-z]+\})");
    const auto unquote = [](const std::string& s) {
        std::string out;
        // A backslash and n become a line break; any other escaped character stands for itself, so
        // \" gives a plain quote. The length check leaves a lone backslash at the end as it is.
        for (std::size_t i = 0; i < s.size(); ++i) out += s[i] == '\\' && i + 1 < s.size() ? (s[++i] == 'n' ? '\n' : s[i]) : s[i];
        return out;
    };
    // Named rather than passed as pot.str() directly, because the regex iterators point into the
    // string and need it to outlive the loop. The same holds for lines below.
    const std::string text = pot.str();
    std::vector<std::pair<std::string, std::string>> wanted;
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
        const std::string lines = (*it)[2];
        std::string english;
        // Joins a msgid continued over several lines, so "Paw " and "Clinic" become "Paw Clinic",
        // the form find expects.
        for (std::sregex_iterator p(lines.begin(), lines.end(), piece), e; p != e; ++p) english += unquote((*p)[1]);
        wanted.emplace_back(unquote((*it)[1]), english);
    }
    // A file that did not open or no longer fits the pattern would give an empty list, and the
    // loops below would then pass without checking anything.
    ASSERT_GT(wanted.size(), 100u) << "the template was read";
    for (const char* code : {"de", "es"}) {
        SCOPED_TRACE(code);
        const PoCatalogue c = PoCatalogue::load(po + code + ".po");
        EXPECT_EQ(c.language(), code);
        std::string missing;
        for (const auto& [context, english] : wanted) {
            const std::string* shown = c.find(context, english);
            if (!shown) {
                // Gathered instead of failing at once, so that one run lists every text a
                // catalogue lacks.
                missing += "\n  " + context + ": " + english;
                continue;
            }
            // Sets, so a translation may move a placeholder or use it twice, but may not lose,
            // rename or add one.
            std::set<std::string> want, got;
            for (std::sregex_iterator m(english.begin(), english.end(), placeholder), e; m != e; ++m) want.insert(m->str());
            for (std::sregex_iterator m(shown->begin(), shown->end(), placeholder), e; m != e; ++m) got.insert(m->str());
            EXPECT_EQ(want, got) << context << ": " << *shown;
        }
        EXPECT_TRUE(missing.empty()) << "not translated (run msgmerge and translate):" << missing;
    }
}

}  // namespace
}  // namespace paw
