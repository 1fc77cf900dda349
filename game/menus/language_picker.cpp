// SPDX-License-Identifier: MIT
#include "game/menus/language_picker.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/i18n/relabel.h"
#include "game/menus/link_buttons.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

const ClassInfo& LanguagePicker::staticClassInfo() {
    using P = LanguagePicker;
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<LanguagePicker>("LanguagePicker").base<Component>();
        b.require(PAW_NAMED(P, panel)).field(PAW_NAMED(P, shownCode)).require(PAW_NAMED(P, rows))
            .require(PAW_NAMED(P, rowNames)).field(PAW_NAMED(P, rowTicks));
        b.sprite(PAW_NAMED(P, chosenArt)).sprite(PAW_NAMED(P, otherArt)).field(PAW_NAMED(P, screenTemplate));
        b.handler(PAW_NAMED(P, Open)).handler(PAW_NAMED(P, Close)).handler(PAW_NAMED(P, ChooseRow));
        return static_cast<ClassInfo>(b);
    }();
    return info;
}

void LanguagePicker::start() {
    // The names only: which catalogues read is looked at when the list opens, not at every
    // visit of the menu.
    fillRows(i18n::knownLanguages());
    showLanguageInUse();
}

std::string LanguagePicker::catalogueFolder() const {
    const Content* content = world().content();
    return content ? i18n::catalogueFolder(content->root()) : std::string("po");
}

void LanguagePicker::listLanguages() {
    std::vector<std::string> faults;
    std::vector<i18n::LanguageName> offered = i18n::offeredLanguages(catalogueFolder(), &faults);
    for (const std::string& fault : faults) {
        if (told_.insert(fault).second) Log::warning(fault);
    }
    fillRows(std::move(offered));
}

void LanguagePicker::fillRows(std::vector<i18n::LanguageName> languages) {
    offered_ = std::move(languages);
    // Row i lists language i; the rows left over are hidden, so the list has no gap.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool listed = i < offered_.size();
        show(rows[i], listed);
        if (listed && i < rowNames.size() && rowNames[i]) rowNames[i]->text = offered_[i].ownName;
    }
    if (offered_.size() > rows.size()) {
        const std::string fault = "LanguagePicker: " + std::to_string(offered_.size() - rows.size()) + " languages without a row";
        if (told_.insert(fault).second) Log::warning(fault);
    }
}

void LanguagePicker::showLanguageInUse() {
    const std::string& code = i18n::language();
    if (shownCode) {
        std::string upper = code;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        shownCode->text = upper;
    }
    for (std::size_t i = 0; i < rows.size() && i < offered_.size(); ++i) {
        const bool inUse = offered_[i].code == code;
        if (i < rowTicks.size()) show(rowTicks[i], inUse);
        if (rows[i]) {
            if (auto* art = rows[i]->getComponent<Image>(); art && !chosenArt.empty() && !otherArt.empty())
                art->sprite = inUse ? chosenArt : otherArt;
        }
    }
}

void LanguagePicker::Open() {
    clickSound();
    listLanguages();  // a catalogue may have been mended or broken since the last look
    showLanguageInUse();
    show(panel, true);
}

void LanguagePicker::Close() {
    clickSound();
    show(panel, false);
}

bool LanguagePicker::isOpen() const { return panel && panel->activeInHierarchy(); }

bool LanguagePicker::closeIfOpen() {
    if (!isOpen()) return false;
    Close();
    return true;
}

std::vector<std::string> LanguagePicker::listedCodes() const {
    std::vector<std::string> out;
    for (const auto& name : offered_) out.push_back(name.code);
    return out;
}

void LanguagePicker::ChooseRow(int row) {
    if (row < 0 || row >= static_cast<int>(offered_.size())) return;
    clickSound();
    const std::string asked = offered_[static_cast<std::size_t>(row)].code;
    const std::shared_ptr<const PoCatalogue> before = i18n::catalogue();
    const std::string why = i18n::choose(catalogueFolder(), asked);
    nlohmann::json traced = {{"code", i18n::language()}};
    if (i18n::language() != asked) traced["asked"] = asked;
    Trace::get().event("language", std::move(traced));
    relabelScreen(before.get());
    if (!why.empty()) {  // its catalogue broke since the list opened: English now, and no row for it
        Log::warning(why);
        listLanguages();
    }
    showLanguageInUse();
}

void LanguagePicker::relabelScreen(const PoCatalogue* before) {
    Content* content = world().content();
    if (!content) return;
    try {
        if (!screenTemplate.empty()) {
            const std::shared_ptr<const Template> tmpl = content->templateNamed(screenTemplate);
            GameObject* root = gameObject();
            while (root && root->name() != tmpl->root.name) root = root->parent();
            if (root) {
                i18n::relabel(*root, *tmpl, before);
                // The one text of the menu that its code chose and keeps showing.
                if (auto* promo = root->getComponentInChildren<SelfCrossPromotion>()) promo->showName();
            }
        }
        // What the scenes made and is still up: the game scene's, and the splash's panels
        // that stay for the whole run.
        for (int index : content->sceneIndices()) i18n::relabelScene(world(), *content->scene(index), before);
    } catch (const ContentError& e) {
        Log::warning(std::string("LanguagePicker: ") + e.what());
    }
}

PAW_REGISTER_CLASS(LanguagePicker)

}  // namespace paw::game
