// SPDX-License-Identifier: MIT
#pragma once
// The language the player reads. English is the source: with no catalogue in use every
// text is shown as written. A catalogue (po/<code>.po beside the content folder) maps a
// text's stable id and its English source to the translation; what it lacks stays
// English. Template labels are translated as they are instantiated (World), under the
// id "<template>:<object path>"; a text the code shows goes through tr().
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/i18n/po_catalogue.h"

/// Marks a literal the player reads that is kept as English and translated where it is
/// shown, by tr() under the same context; the catalogue's generator finds it here.
#define PAW_N_(context, english) english

namespace paw {

namespace i18n {

/// The code in use ("en" with no catalogue).
const std::string& language();
/// True while a catalogue other than the source is in use.
bool translating();
/// The translation of `english` under `context`, or null.
const std::string* find(const std::string& context, const std::string& english);
/// Uses this catalogue from now on (null: English again).
void use(const std::string& code, std::shared_ptr<const PoCatalogue> catalogue);

/// The language of a locale name: "de_DE.UTF-8" -> "de", "es" -> "es"; empty for
/// "C", "POSIX" and anything that is not a language.
std::string languageOfLocale(std::string_view locale);
/// The system's language from LC_ALL, then LC_MESSAGES, then LANG (the first that is
/// set and not empty), empty when none names one.
std::string systemLanguage();
/// A language code the game accepts: two or three lower-case letters.
bool validCode(std::string_view code);
/// The catalogue folder for a content folder: "po" beside it (the content folder's
/// real path, so a build tree's link to the source finds the source's).
std::string catalogueFolder(const std::string& contentDir);
/// Switches to `code`, reading <folder>/<code>.po ("en" needs no file). On any fault
/// the game stays in English and the one line returned says why; empty on success.
std::string useLanguage(const std::string& folder, const std::string& code);
/// The catalogue in use (null in English), so what a label showed before a switch can be
/// told from what the code has written into it since.
std::shared_ptr<const PoCatalogue> catalogue();

/// A language as a player picks it: its code and its name written in itself ("Deutsch"),
/// which no catalogue translates.
struct LanguageName {
    std::string code;
    std::string ownName;
};
/// The languages whose own names the game knows, English first.
const std::vector<LanguageName>& knownLanguages();
/// The languages a player can pick now: English, then each known language whose
/// catalogue in `folder` reads cleanly. Each catalogue that exists but is broken adds
/// its one line to `faults` (when given) and is left out.
std::vector<LanguageName> offeredLanguages(const std::string& folder, std::vector<std::string>* faults = nullptr);

/// Where a player's choice of language is kept: a window saves it with its other
/// settings; headless runs set none, so their runs stay the same on every machine.
using ChoiceKeeper = std::function<void(const std::string& code)>;
void setChoiceKeeper(ChoiceKeeper keeper);
/// A player's choice: switches as useLanguage does and, when it took, hands the code to
/// the keeper. Returns useLanguage's line (empty on success; nothing is kept then).
std::string choose(const std::string& folder, const std::string& code);

}  // namespace i18n

/// A text the player reads, shown from code: its translation under the stable id
/// `context`, else `english` itself.
std::string tr(const std::string& context, const std::string& english);
/// `text` with each "{name}" replaced by its value (translations may move them).
std::string withValues(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values);

}  // namespace paw
