// SPDX-License-Identifier: MIT
#include "engine/services/test_ad_views.h"

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/service_host.h"

namespace paw::ads::detail {
namespace {

// Builds the object trees that stand in for ads: a clickable banner strip and a full-screen card
// with a close button. Both builders make a canvas root, hang sized children on it and end with
// finish, which keeps the root across scene loads, wakes it and registers it as an overlay. Click
// and close callbacks go to the buttons, and setFullScreenStatus later finds the texts of a built
// view by their child paths. Positions are offsets from the centre of a 1920 by 1080 design area,
// with y growing upwards.
constexpr float kDesignWidth = 1920, kDesignHeight = 1080;

GameObject* overlayRoot(World& w, const std::string& name, int sortingOrder) {
    GameObject* root = w.createObject(name);
    root->setSize({kDesignWidth, kDesignHeight});
    root->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

// Images ignore the pointer unless `hits` is true, so decoration such as the card never takes a
// press.
Image* addImage(GameObject* o, Color c, ShapeKind shape = ShapeKind::rect, bool hits = false) {
    auto* img = o->addComponent<Image>();
    img->color = c;
    img->shape = shape;
    img->raycastTarget = hits;
    return img;
}

Text* addText(GameObject* o, const std::string& text, float size, Color c, bool bold = false) {
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->bold = bold;
    return t;
}

GameObject* child(World& w, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = w.createObject(name, parent);
    o->setLocalPosition({pos.x, pos.y, 0});
    o->setSize(size);
    return o;
}

// Comes last in both builders, so that awakeTree meets a tree whose children, texts and listeners
// are already in place.
void finish(World& w, GameObject* root) {
    w.dontDestroyOnLoad(root);
    w.awakeTree(*root);
    ServiceQueue::addOverlay(root);
}

}  // namespace

GameObject* buildBannerView(World& w, const std::string& unitId, AdSize size, AdPosition position,
                            std::function<void()> onClick) {
    // Turns dp into design units: a 320 by 50 dp banner becomes 960 by 150.
    const Vec2 px{size.width * kDesignUnitsPerDp, size.height * kDesignUnitsPerDp};
    Vec2 at{0, 0};
    switch (position) {
        case AdPosition::Top:
        case AdPosition::TopLeft:
        case AdPosition::TopRight:
            // `at` is the strip's centre, so half its height is taken off to put its edge on the
            // screen's edge: 540 - 75 = 465 for a 150-unit strip.
            at.y = kDesignHeight / 2 - px.y / 2;
            break;
        case AdPosition::Bottom:
        case AdPosition::BottomLeft:
        case AdPosition::BottomRight:
            at.y = -kDesignHeight / 2 + px.y / 2;
            break;
        case AdPosition::Center:
            break;
    }
    // Corner positions also shift x, by -960 + 480 = -480 for a 960-unit strip on the left; the
    // others keep x at 0.
    if (position == AdPosition::TopLeft || position == AdPosition::BottomLeft) at.x = -kDesignWidth / 2 + px.x / 2;
    if (position == AdPosition::TopRight || position == AdPosition::BottomRight) at.x = kDesignWidth / 2 - px.x / 2;

    GameObject* root = overlayRoot(w, "TestAdBanner", kAdSortingOrder);
    root->setSize(px);
    GameObject* strip = child(w, root, "Strip", at, px);
    addImage(strip, {0.16f, 0.36f, 0.75f, 1}, ShapeKind::rect, true);
    auto* button = strip->addComponent<Button>();
    button->addListener(std::move(onClick));
    GameObject* label = child(w, strip, "Label", {0, 0}, {px.x - 20, px.y});
    addText(label, "Test Ad  " + unitId, px.y * 0.3f, {1, 1, 1, 1}, true);
    finish(w, root);
    return root;
}

GameObject* buildFullScreenView(World& w, const std::string& title, const std::string& unitId, std::function<void()> onClose) {
    // Only the exact title "Rewarded" gives the rewarded root name; any other title counts as an
    // interstitial.
    GameObject* root = overlayRoot(w, title == "Rewarded" ? "TestAdRewarded" : "TestAdInterstitial",
                                   kAdSortingOrder + 1);  // over a banner that reloads meanwhile
    // The dark background takes every press, as a real full-screen ad does.
    addImage(child(w, root, "Background", {0, 0}, {kDesignWidth, kDesignHeight}), {0.08f, 0.08f, 0.12f, 0.94f}, ShapeKind::rect, true);
    GameObject* card = child(w, root, "Card", {0, 0}, {1200, 640});
    addImage(card, {1, 1, 1, 1}, ShapeKind::roundRect);
    addText(child(w, card, "Badge", {0, 220}, {1100, 80}), "Test Ad", 56, {0.16f, 0.36f, 0.75f, 1}, true);
    addText(child(w, card, "Title", {0, 90}, {1100, 110}), title + " test ad", 80, {0.1f, 0.1f, 0.15f, 1}, true);
    addText(child(w, card, "Unit", {0, -20}, {1100, 60}), unitId, 34, {0.35f, 0.35f, 0.4f, 1});
    // Starts empty and is filled through setFullScreenStatus, which relies on the names "Card" and
    // "Status".
    addText(child(w, card, "Status", {0, -150}, {1100, 90}), "", 56, {0.1f, 0.1f, 0.15f, 1});
    GameObject* close = child(w, root, "CloseButton", {kFullScreenCloseX, kFullScreenCloseY}, {kFullScreenCloseW, kFullScreenCloseH});
    addImage(close, {0.9f, 0.9f, 0.92f, 1}, ShapeKind::roundRect, true)->cornerRadius = 30;
    close->addComponent<Button>()->addListener(std::move(onClose));
    addText(child(w, close, "Label", {0, 0}, {170, 100}), "Close", 40, {0.1f, 0.1f, 0.15f, 1}, true);
    finish(w, root);
    return root;
}

void setFullScreenStatus(GameObject* view, const std::string& status, const std::string& closeLabel) {
    // A null view is ignored, and a missing child or Text skips just that one update.
    if (!view) return;
    if (GameObject* s = view->findChild("Card/Status")) {
        if (auto* t = s->getComponent<Text>()) t->text = status;
    }
    if (GameObject* l = view->findChild("CloseButton/Label")) {
        if (auto* t = l->getComponent<Text>()) t->text = closeLabel;
    }
}

}  // namespace paw::ads::detail
