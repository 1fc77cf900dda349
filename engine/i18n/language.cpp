// SPDX-License-Identifier: MIT
#include "engine/i18n/language.h"

#include <cstdlib>
#include <filesystem>

namespace paw {
namespace {

// Holds the one language in use for the whole process, as a code and its catalogue of texts, and
// answers text lookups from it. Picking a language first falls back to English and then loads the
// new catalogue, so a catalogue that fails to parse leaves the English texts in place. A null
// catalogue means English, and lookups then find no translation.
struct InUse {
    std::string code = "en";
    std::shared_ptr<const PoCatalogue> catalogue;
    i18n::ChoiceKeeper keeper;
};

InUse& inUse() {
    static InUse state;
    return state;
}

bool lowerLetters(std::string_view s) {
    for (char c : s) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

}  // namespace

namespace i18n {

const std::string& language() { return inUse().code; }

bool translating() { return inUse().catalogue != nullptr; }

const std::string* find(const std::string& context, const std::string& english) {
    const auto& c = inUse().catalogue;
    return c ? c->find(context, english) : nullptr;
}

// The code is settled before the catalogue is moved from, and a null catalogue forces "en", so the
// two cannot disagree.
void use(const std::string& code, std::shared_ptr<const PoCatalogue> catalogue) {
    inUse().code = catalogue ? code : "en";
    inUse().catalogue = std::move(catalogue);
}

// "de_DE.UTF-8" is cut at the underscore and gives "de"; "C" is too short for validCode and gives
// an empty string.
std::string languageOfLocale(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@");
    const std::string_view lang = locale.substr(0, end);
    if (!validCode(lang)) return "";
    return std::string(lang);
}

std::string systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return languageOfLocale(v);  // the first one set decides, as setlocale does
    }
    return "";
}

bool validCode(std::string_view code) { return (code.size() == 2 || code.size() == 3) && lowerLetters(code); }

// canonical follows symbolic links, so the folder sits beside the real content directory:
// /opt/game/content gives /opt/game/po.
std::string catalogueFolder(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path real = fs::canonical(contentDir, ec);
    if (ec) real = fs::absolute(contentDir, ec);
    return (real.parent_path() / "po").string();
}

std::string useLanguage(const std::string& folder, const std::string& code) {
    use("en", nullptr);
    if (code.empty() || code == "en") return "";
    const std::string file = (std::filesystem::path(folder) / (code + ".po")).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return file + ": no catalogue for the language \"" + code + "\"; the texts stay English";
    try {
        use(code, std::make_shared<const PoCatalogue>(PoCatalogue::load(file)));
    } catch (const PoError& e) {
        return std::string(e.what()) + "; the texts stay English";
    }
    return "";
}

// The caller's share keeps the catalogue alive after a change of language.
std::shared_ptr<const PoCatalogue> catalogue() { return inUse().catalogue; }

const std::vector<LanguageName>& knownLanguages() {
    static const std::vector<LanguageName> names = {{"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}};
    return names;
}

// Each catalogue file found is loaded in full and thrown away, just to learn whether it parses;
// the language in use does not change. faults may be null.
std::vector<LanguageName> offeredLanguages(const std::string& folder, std::vector<std::string>* faults) {
    std::vector<LanguageName> out;
    for (const LanguageName& name : knownLanguages()) {
        if (name.code == "en") {
            out.push_back(name);
            continue;
        }
        const std::string file = (std::filesystem::path(folder) / (name.code + ".po")).string();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;  // not shipped: nothing to say
        try {
            PoCatalogue::load(file);
            out.push_back(name);
        } catch (const PoError& e) {
            if (faults) faults->push_back(std::string(e.what()) + "; the language is not offered");
        }
    }
    return out;
}

void setChoiceKeeper(ChoiceKeeper keeper) { inUse().keeper = std::move(keeper); }

// The keeper hears only of choices that succeeded, English included.
std::string choose(const std::string& folder, const std::string& code) {
    std::string why = useLanguage(folder, code);
    if (why.empty() && inUse().keeper) inUse().keeper(code);
    return why;
}

}  // namespace i18n

std::string tr(const std::string& context, const std::string& english) {
    const std::string* shown = i18n::find(context, english);
    return shown ? *shown : english;
}

std::string withValues(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        // The search goes on after the inserted value, so a value containing its own mark cannot
        // loop forever. In "{n} of {n}" with 10, the first replacement ends at 2 and the next mark
        // is found at 6.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace paw
