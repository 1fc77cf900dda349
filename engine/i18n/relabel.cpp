// SPDX-License-Identifier: MIT
#include "engine/i18n/relabel.h"

#include <string>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"

namespace paw::i18n {
namespace {

// The live child built from the template's child `i`: at the same place unless the code
// has moved children around since, then the first one of its name.
GameObject* builtFrom(const GameObject& o, std::size_t i, const std::string& name) {
    // The place counts only if the name fits too. For template children A, B and live children X,
    // A, B, place 1 holds A, so B is found by name at place 2.
    if (i < o.childCount() && o.child(i)->name() == name) return o.child(i);
    for (std::size_t k = 0; k < o.childCount(); ++k) {
        if (o.child(k)->name() == name) return o.child(k);
    }
    return nullptr;
}

// Walks template and live objects in step, extending the id by "/<child name>" at each level. The
// ids must match the catalogue's contexts, or the lookups fall back to English.
int relabelNode(const TemplateNode& node, GameObject& o, const std::string& id, const PoCatalogue* before) {
    int changed = 0;
    const ClassInfo& textClass = Text::staticClassInfo();
    for (std::size_t i = 0; i < node.components.size() && i < o.components().size(); ++i) {
        const TemplateComponent& tc = node.components[i];
        if (!tc.cls->isA(textClass) || !tc.fields.contains("text") || !tc.fields["text"].is_string()) continue;
        // Components are paired by index alone, so the live one may be of another class.
        auto* label = dynamic_cast<Text*>(o.components()[i].get());
        if (!label) continue;
        const std::string& english = tc.fields["text"].get_ref<const std::string&>();
        const std::string* old = before ? before->find(id, english) : nullptr;
        // For "Play", once shown as "Spielen", a label still reading "Spielen" goes on; one
        // reading "3" is left alone.
        if (label->text != (old ? *old : english)) continue;  // written by the code since
        // Looks in the catalogue in use, so the switch must come before relabelling.
        const std::string* now = find(id, english);
        const std::string& shown = now ? *now : english;
        if (label->text != shown) {
            label->text = shown;
            ++changed;
        }
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const TemplateNode& child = node.children[i];
        if (GameObject* built = builtFrom(o, i, child.name)) changed += relabelNode(child, *built, id + "/" + child.name, before);
    }
    return changed;
}

}  // namespace

int relabel(GameObject& root, const Template& tmpl, const PoCatalogue* before) {
    return relabelNode(tmpl.root, root, tmpl.name + ":" + tmpl.root.name, before);
}

int relabelScene(World& world, const Template& scene, const PoCatalogue* before) {
    int changed = 0;
    for (GameObject* root : world.roots()) {
        for (const TemplateNode& node : scene.root.children) {
            // The scene's own root node adds nothing to the id: root object "Canvas" of scene
            // "menu" gets "menu:Canvas".
            if (node.name == root->name()) changed += relabelNode(node, *root, scene.name + ":" + node.name, before);
        }
    }
    return changed;
}

}  // namespace paw::i18n
