// SPDX-License-Identifier: MIT
#include "tests/support/layout_checks.h"

#include <algorithm>
#include <cmath>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/render/render_resources.h"
#include "engine/render/text_lines.h"

namespace paw::test {
namespace {

struct Rect {
    Vec2 lo, hi;
    bool contains(const Rect& r, float slack) const {
        return r.lo.x >= lo.x - slack && r.lo.y >= lo.y - slack && r.hi.x <= hi.x + slack && r.hi.y <= hi.y + slack;
    }
    bool overlaps(const Rect& r, float slack) const {
        return r.lo.x < hi.x - slack && lo.x < r.hi.x - slack && r.lo.y < hi.y - slack && lo.y < r.hi.y - slack;
    }
};
constexpr Vec2 kScreen{1920, 1080};

/// What a text is drawn on: a card, a button or a ribbon (its band, between the tails); a
/// full-screen dim is no backing, the screen is.
bool isBacking(const GameObject& o) {
    const Image* image = o.getComponent<Image>();
    if (!image || o.size().x >= kScreen.x) return false;
    return !image->sprite.empty() || image->shape != ShapeKind::rect || image->color.a > 0.5f;
}
Rect backingRect(RenderResources& art, const GameObject& o, Vec2 at) {
    Vec2 half = o.size() * 0.5f;
    const Image& image = *o.getComponent<Image>();
    if (const ArtSprite* s = art.manifest().find(image.sprite); s && image.preserveAspect && s->kind == ArtSprite::Kind::svg) {
        // The drawing keeps its own proportions inside the box: a button is only as tall
        // (or as wide) as its art is drawn.
        const float aspect = s->aspect > 0 ? s->aspect : art.svgAspect(s->file);
        if (aspect > 0) half = half.x / half.y > aspect ? Vec2{half.y * aspect, half.y} : Vec2{half.x, half.x / aspect};
    }
    if (o.getComponent<Image>()->sprite == "ribbon") {  // content/art/panels/ribbon.svg: 660 x 130, its band x 70..590
        const float drawn = std::min(o.size().x, o.size().y * 660.0f / 130.0f);
        half.x = drawn * 520.0f / 660.0f / 2;
    } else if (!o.getComponent<Image>()->sprite.empty() && std::min(o.size().x, o.size().y) >= 400) {
        half = half - Vec2{40, 40};  // a card's drawing keeps a frame and a shadow inside its box
    }
    return {at - half, at + half};
}

/// A text as the renderer draws it at an output `scale` (1: 1920x1080, 2/3: 1280x720), in
/// design units: its lines wrapped to its box, the block centred on it (or to one side).
Rect drawnText(RenderResources& fonts, const GameObject& o, const Text& t, Vec2 at, float scale) {
    const int wanted = std::min(int(std::lround(t.fontSize * scale)), 600);
    const int px = fittedTextSize([&](int size) { return fonts.textFont(t.bold, size); }, t.text, wanted, int(o.size().x * scale),
                                  int(o.size().y * scale));
    const TextExtent e = measureTextLines(fonts.textFont(t.bold, px), t.text, int(o.size().x * scale));
    const Vec2 half{e.width / scale / 2, ((e.lines - 1) * e.lineSkip + px) / scale / 2};
    Vec2 centre = at;
    if (t.align == TextAlign::left) centre.x = at.x - o.size().x / 2 + half.x;
    else if (t.align == TextAlign::right) centre.x = at.x + o.size().x / 2 - half.x;
    return {centre - half, centre + half};
}

struct PlacedText {
    std::string name;
    const GameObject* backing;
    Rect drawn;
    bool shown;  // on its backing as it stands (a page of a book of pages may be put away)
};

void collectTexts(RenderResources& fonts, const GameObject& o, Vec2 parentAt, const GameObject* backing, Rect backingArea,
                  bool shown, float scale, std::vector<PlacedText>& texts, std::vector<std::string>& faults) {
    const Vec2 at = parentAt + o.localPosition().xy();
    shown = shown && o.activeSelf();
    if (const Text* t = o.getComponent<Text>(); t && !t->text.empty() && t->color.a > 0) {
        const Rect drawn = drawnText(fonts, o, *t, at, scale);
        if (!backingArea.contains(drawn, 2))
            faults.push_back("\"" + t->text + "\" (" + o.name() + ") runs outside " + (backing ? backing->name() : "the screen"));
        texts.push_back({o.name(), backing, drawn, shown});
    }
    if (isBacking(o)) {  // a closed panel is checked as it opens
        backing = &o;
        backingArea = backingRect(fonts, o, at);
        shown = true;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collectTexts(fonts, *o.child(i), at, backing, backingArea, shown, scale, texts, faults);
}

}  // namespace

std::vector<std::string> textFaults(const GameObject& root) {
    static RenderResources fonts(std::string(PAW_SOURCE_DIR) + "/content");
    std::vector<std::string> faults;
    for (const float scale : {1.0f, 2.0f / 3.0f}) {
        std::vector<PlacedText> texts;
        collectTexts(fonts, root, {0, 0}, nullptr, {kScreen * -0.5f, kScreen * 0.5f}, true, scale, texts, faults);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const PlacedText &a = texts[i], &b = texts[j];
                if (a.backing && a.backing == b.backing && a.shown && b.shown && a.drawn.overlaps(b.drawn, 2))
                    faults.push_back(texts[i].name + " runs into " + texts[j].name);
            }
        }
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

}  // namespace paw::test
