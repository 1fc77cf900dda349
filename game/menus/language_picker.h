// SPDX-License-Identifier: MIT
#pragma once
// The menu's choice of language: a small button in a corner shows the language in use by
// its short name ("DE") and opens a panel listing the languages the game can show, each
// written in itself ("English", "Deutsch", "Español") and never translated, the one in
// use ticked. A press on another switches every text of the screen at once (the labels
// are written again from the screen's template, so nothing replays) and, in a window, the
// choice is kept for the next start; a headless run switches and keeps nothing. A
// language whose catalogue cannot be read is not listed; its fault is logged once.
#include <set>
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/i18n/language.h"

namespace paw {
class PoCatalogue;
}

namespace paw::game {

class LanguagePicker : public Component {
    PAW_CLASS(LanguagePicker)
public:
    GameObject* panel = nullptr;        // the list, shown while the player picks
    Text* shownCode = nullptr;          // the corner button's short name of the language in use
    std::vector<GameObject*> rows;      // the list's buttons, top to bottom
    std::vector<Text*> rowNames;        // their labels
    std::vector<GameObject*> rowTicks;  // the tick beside the language in use
    std::string chosenArt, otherArt;    // a row's backing: the language in use, the others
    std::string screenTemplate;         // the template the screen was built from, relabelled on a switch

    /// Bound to the corner button: lists what can be shown now and opens the panel.
    void Open();
    /// Bound to the panel's close button.
    void Close();
    /// Bound to the list's buttons: switches to the language listed in that row.
    void ChooseRow(int row);
    /// Closes the panel when it is open (the back key); true if it was.
    bool closeIfOpen();
    bool isOpen() const;
    /// The codes listed, top to bottom.
    std::vector<std::string> listedCodes() const;

    void start() override;

private:
    std::vector<i18n::LanguageName> offered_;  // row by row
    std::set<std::string> told_;               // faults already logged

    std::string catalogueFolder() const;
    /// Lists the languages whose catalogues read now.
    void listLanguages();
    void fillRows(std::vector<i18n::LanguageName> languages);
    void showLanguageInUse();
    void relabelScreen(const PoCatalogue* before);
};

}  // namespace paw::game
