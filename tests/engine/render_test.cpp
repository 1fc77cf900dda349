// SPDX-License-Identifier: MIT
// Drawing a world off-screen: where shapes land, fills, draw order, button
// feedback, emoji and SVG sprites, unknown and broken sprites, text, and the art manifest.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/components/camera.h"
#include "engine/components/rect_mask.h"
#include "engine/components/ui.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/frontend.h"
#include "engine/render/art_manifest.h"
#include "engine/render/design_view.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_resources.h"
#include "engine/render/svg_art.h"
#include "engine/render/texture_cache.h"
#include "engine/render/world_renderer.h"

namespace paw {
namespace {

// Used by the fixture, the screenshot test and the shipped-manifest test, so renaming a sprite or
// changing its art in the shipped content can fail tests here.
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

// Channels run from 0 to 255 but are held as int, so subtracting two of them in near() can go
// negative without wrapping.
struct Rgb {
    int r, g, b;
};

// Gives each test a fresh world with one camera. A test adds objects with image(), calls draw(),
// then reads the picture back through at(), isBackground() or paintedPixels(). The member order
// matters: resources is passed to offscreen's constructor, so it has to be declared first.
class RenderTest : public ::testing::Test {
protected:
    // As bytes this is (51, 102, 153). isBackground() takes a pixel near this colour as unpainted,
    // so a test shape of a similar colour would count as not drawn.
    static constexpr Color kBackground{0.2f, 0.4f, 0.6f, 1};

    World world;
    RenderResources resources{kContent};
    OffscreenRenderer offscreen{resources};
    GameObject* camera = nullptr;
    // Set by draw() and never freed here. A test that needs an earlier frame copies its pixels out
    // before drawing again, rather than keeping this pointer.
    SDL_Surface* shot = nullptr;

    // The camera stays at the origin unless a test moves it, so world positions and design points
    // are the same numbers in most of the tests below.
    void SetUp() override {
        camera = world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>()->backgroundColor = kBackground;
    }

    // The position is local: with a parent, it is an offset from the parent's centre. The name
    // only labels the object; a picture is chosen by setting sprite on the returned component, and
    // the object itself is reached through gameObject().
    Image* image(const std::string& name, Vec2 at, Vec2 size, Color color, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->setLocalPosition({at.x, at.y, 0});
        o->setSize(size);
        Image* i = o->addComponent<Image>();
        i->color = color;
        return i;
    }

    // Each call is one frame, which matters to tests that count warnings or look at cached
    // textures. It returns void because a fatal gtest assertion can only be used in a void
    // function.
    void draw() {
        shot = offscreen.render(world);
        ASSERT_NE(shot, nullptr);
    }

    /// The colour drawn at a design point (the screenshot is 1920x1080, one pixel per unit).
    Rgb at(Vec2 design) const {
        // At the design size the scale is one, so this only moves the origin to the top-left
        // corner and flips y: design (-600, 300) becomes pixel (360, 240).
        const Vec2 p = DesignView::fit(kDesignWidth, kDesignHeight).toPixel(design);
        // Nothing checks the range, so a point must lie strictly inside the picture: x = 960 would
        // give column 1920, one past the end of the row.
        const int x = int(p.x), y = int(p.y);
        // The pitch is in bytes and may be more than four times the width, so the row is found
        // with a byte pointer before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch);
        Uint8 r, g, b;
        SDL_GetRGB(row[x], shot->format, &r, &g, &b);
        return {r, g, b};
    }
    // The tolerance holds for each channel alone, not for their sum; the default of 6 leaves room
    // for rounding and blending.
    static bool near(Rgb a, Rgb b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Nothing is clamped,
    // so the channels must already lie between 0 and 1.
    static Rgb rgb(Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }
    bool isBackground(Vec2 design) const { return near(at(design), rgb(kBackground)); }

    /// How many pixels of a design rectangle differ from the background.
    int paintedPixels(Vec2 centre, Vec2 size) const {
        // Samples every second unit both ways, starting one unit inside the edge, so the count is
        // about a quarter of the painted area. A 300x300 rectangle has 150 x 150 = 22500 samples,
        // which is why callers divide their thresholds by 4.
        int n = 0;
        for (float y = centre.y - size.y / 2 + 1; y < centre.y + size.y / 2; y += 2)
            for (float x = centre.x - size.x / 2 + 1; x < centre.x + size.x / 2; x += 2) n += isBackground({x, y}) ? 0 : 1;
        return n;
    }
};

TEST_F(RenderTest, ShapesLandWhereTheCameraSeesThem) {
    // The camera looks at (100, 50): a world point there is the screen's centre.
    camera->setLocalPosition({100, 50, -10});
    image("Red", {-500, 350}, {200, 100}, {1, 0, 0, 1});  // design (-600, 300)
    Image* circle = image("Circle", {600, -250}, {200, 200}, {0, 1, 0, 1});  // design (500, -300)
    circle->shape = ShapeKind::circle;
    draw();
    EXPECT_TRUE(near(at({-600, 300}), {255, 0, 0}));
    // The rectangle spans x -700 to -500 and y 250 to 350, so this point is 5 units inside both
    // edges at the top-left corner.
    EXPECT_TRUE(near(at({-695, 345}), {255, 0, 0}));  // just inside a corner
    EXPECT_TRUE(isBackground({-600, 360}));           // just above
    EXPECT_TRUE(isBackground({-710, 300}));           // just left
    EXPECT_TRUE(near(at({500, -300}), {0, 255, 0}));
    EXPECT_TRUE(near(at({595, -300}), {0, 255, 0}));
    // The point is 90 right of and 90 above the centre, about 127 away, beyond the radius of 100.
    EXPECT_TRUE(isBackground({590, -210}));  // inside the bounding box, outside the circle
}

// Draws all the cases in one frame on a two-column grid, then checks for each bar one point that
// must be filled and one that must be cut away.
TEST_F(RenderTest, FillAmountsKeepTheRightPart) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 filled, empty;  // offsets from the centre of a 400x200 image
    };
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. In the third
    // case a quarter of 400 is 100, so x -200 to -100 is kept: -150 is filled and -50 is empty.
    const Case cases[] = {
        {FillMethod::horizontal, 0, 0.5f, {-100, 0}, {100, 0}},
        {FillMethod::horizontal, 1, 0.5f, {100, 0}, {-100, 0}},
        {FillMethod::horizontal, 0, 0.25f, {-150, 0}, {-50, 0}},
        {FillMethod::vertical, 0, 0.5f, {0, -50}, {0, 50}},
        {FillMethod::vertical, 1, 0.5f, {0, 50}, {0, -50}},
        {FillMethod::radial, 0, 0.25f, {100, 50}, {-100, 50}},    // top-right quarter, clockwise from the top
        {FillMethod::radial, 0, 0.75f, {-100, -50}, {-100, 50}},  // all but the top-left quarter
    };
    float y = 350;
    std::vector<std::pair<const Case*, Vec2>> placed;
    for (const Case& c : cases) {
        // Even cases go left and odd ones right, and y drops only after a right-hand bar. The rows
        // are at 350, 120, -110 and -340, with 30 units between bars 200 tall. There is room for
        // eight cases; a ninth would be centred at -570, below the picture.
        const Vec2 centre{(placed.size() % 2) ? 450.0f : -450.0f, y};
        if (placed.size() % 2) y -= 230;
        Image* i = image("Bar", centre, {400, 200}, {1, 1, 0, 1});
        i->fillMethod = c.method;
        i->fillOrigin = c.origin;
        i->setFillAmount(c.amount);
        // Keeps a pointer into cases, which outlives placed, along with the centre its sample
        // offsets are added to.
        placed.emplace_back(&c, centre);
    }
    draw();
    for (auto& [c, centre] : placed) {
        // Every case shares the object name "Bar", so the message has to carry the method, origin
        // and amount to show which one failed.
        const std::string what = "method " + std::to_string(int(c->method)) + " origin " + std::to_string(c->origin) +
                                 " amount " + std::to_string(c->amount);
        EXPECT_TRUE(near(at(centre + c->filled), {255, 255, 0})) << what;
        EXPECT_TRUE(isBackground(centre + c->empty)) << what;
    }
}

TEST_F(RenderTest, DrawOrderActivityAndAlpha) {
    Image* parent = image("Parent", {-400, 0}, {300, 300}, {0, 0, 1, 1});
    // The position is relative to the parent, so the child's centre lands at design (-400, 0) and
    // it covers only the middle 100x100 of the blue square.
    image("Child", {0, 0}, {100, 100}, {1, 1, 1, 1}, parent->gameObject());  // children draw over parents
    image("Hidden", {0, 0}, {200, 200}, {1, 0, 0, 1})->gameObject()->setActive(false);
    image("Disabled", {300, 0}, {200, 200}, {1, 0, 0, 1})->setEnabled(false);
    // An alpha below zero has to draw nothing at all, and must not wrap round to a nearly opaque
    // value.
    image("Faded", {600, 0}, {200, 200}, {1, 0, 0, -0.3f});  // a fade that overshot
    Image* half = image("HalfAlpha", {0, -350}, {200, 200}, {1, 1, 1, 0.5f});
    draw();
    EXPECT_TRUE(near(at({-400, 0}), {255, 255, 255}));
    // Inside the parent, which spans x -550 to -250, but left of the child, which starts at -450.
    EXPECT_TRUE(near(at({-500, 0}), {0, 0, 255}));
    EXPECT_TRUE(isBackground({0, 0}));
    EXPECT_TRUE(isBackground({300, 0}));
    EXPECT_TRUE(isBackground({600, 0}));
    // White at half alpha over the background is the mean of the two: red is (1 + 0.2) / 2 = 0.6,
    // or 153.
    const Rgb blended = rgb({(1 + kBackground.r) / 2, (1 + kBackground.g) / 2, (1 + kBackground.b) / 2, 1});
    EXPECT_TRUE(near(at(half->gameObject()->position().xy()), blended, 8));
}

TEST_F(RenderTest, AMaskCutsItsChildrenToItsRectangleUprightTurnedAndScaled) {
    // A window 200x100 (its own image left undrawn) with a child 300 wide whose right
    // half pokes out of it; the mask's rectangle is the window's, in the window's space.
    struct Case {
        const char* name;
        float rotation, scale;
    };
    const Case cases[] = {{"upright", 0, 1}, {"scaled", 0, 1.5f}, {"turned", 90, 1}, {"turned and scaled", 30, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own world, so nothing of the previous one is drawn. The fixture's
        // world and camera are not used here, but its renderer and shot are, so at() still works.
        World w;
        GameObject* cam = w.createObject("Main Camera");
        cam->setTag("MainCamera");
        // The colour has to be kBackground, because isBackground() compares with that constant and
        // not with the camera.
        cam->addComponent<Camera>()->backgroundColor = kBackground;
        GameObject* holder = w.createObject("Holder");  // the mask's parent carries the turn and scale
        holder->setLocalPosition({100, 50, 0});
        holder->setRotation(c.rotation);
        holder->setLocalScale({c.scale, c.scale, 1});
        GameObject* window = w.createObject("Window", holder);
        window->setSize({200, 100});
        window->addComponent<RectMask>();
        GameObject* child = w.createObject("Picture", window);
        child->setLocalPosition({100, 0, 0});  // spans x -50..250 of the window's -100..100
        child->setSize({300, 60});
        child->addComponent<Image>()->color = {1, 0, 0, 1};
        shot = offscreen.render(w);
        ASSERT_NE(shot, nullptr);
        // Points of the window's space: inside the child and the window, inside the child
        // only, and inside the window only.
        auto screen = [&](Vec2 local) { return window->localToWorld(local); };
        // The sample points are given in the window's space and carried through the holder's turn
        // and scale. For "turned", (50, 0) becomes (0, 50) and, with the holder's offset, lands at
        // design (100, 100).
        EXPECT_TRUE(near(at(screen({50, 0})), {255, 0, 0}, 12)) << "the half inside is drawn";
        EXPECT_TRUE(near(at(screen({95, 25})), {255, 0, 0}, 12)) << "up to the edge";
        EXPECT_TRUE(isBackground(screen({150, 0}))) << "the half outside is cut";
        // Ten units past the window's right edge at 100, yet still inside the child, which reaches
        // x 250 and y 30: only the mask can remove it.
        EXPECT_TRUE(isBackground(screen({110, 25})));
        // Inside the window but left of the child, which starts at -50. The window has a mask and
        // no Image, so the background shows.
        EXPECT_TRUE(isBackground(screen({-80, 0}))) << "the window itself draws nothing";
    }
}

TEST_F(RenderTest, PressedButtonShrinksAndNotInteractableGreys) {
    Image* pressed = image("Pressed", {-400, 0}, {400, 200}, {0, 0.8f, 0, 1});
    pressed->shape = ShapeKind::roundRect;
    pressed->gameObject()->addComponent<Button>()->setPressed(true);
    Image* locked = image("Locked", {400, 0}, {400, 200}, {0, 0.8f, 0, 1});
    locked->gameObject()->addComponent<Button>()->interactable = false;
    draw();
    // The half-width of 200 becomes 190 when pressed, so a point 195 from the centre is now
    // outside the button and one 185 away is still inside.
    EXPECT_TRUE(isBackground({-400 - 195, 0}));   // the edge moved in by 5%
    EXPECT_FALSE(isBackground({-400 - 185, 0}));
    // Shrunk to fractional pixel positions, the rounded shape must still be whole:
    // no seam between the strips it is drawn as.
    for (float y = -85; y <= 85; y += 1) EXPECT_FALSE(isBackground({-400, y})) << "seam at y " << y;
    const Rgb pressedColour = at({-400, 0}), lockedColour = at({400, 0});
    // The button's own green is 0.8 * 255 = 204, so a value below 200 can only come from
    // darkening.
    EXPECT_LT(pressedColour.g, 200);  // darkened
    // Left unchanged, the colour would have red 0 and green 204; a gap under 60 means most of the
    // green is gone.
    EXPECT_LT(std::abs(lockedColour.r - lockedColour.g), 60);  // grey, not green
}

TEST_F(RenderTest, EmojiSpritesDrawAndUnknownSpritesWarnOnce) {
    Image* cat = image("Cat", {-400, 0}, {300, 300}, {1, 1, 1, 1});
    cat->sprite = "cat";
    Image* composite = image("CatFace", {0, 0}, {300, 300}, {1, 1, 1, 1});
    composite->sprite = "catFace";
    Image* cut = image("HalfCat", {-400, -350}, {300, 300}, {1, 1, 1, 1});
    cut->sprite = "cat";
    cut->fillMethod = FillMethod::horizontal;
    // Origin 1 fills from the right, so at half the amount the left half of the picture must stay
    // empty.
    cut->fillOrigin = 1;
    cut->setFillAmount(0.5f);
    Image* missing = image("Missing", {400, 0}, {200, 200}, {1, 1, 1, 1});
    missing->sprite = "noSuchSprite";
    // The trace is shared by the whole process, so older entries are dropped before the frames
    // whose warnings are counted.
    Trace::get().clearRecent();
    draw();
    draw();  // a second frame must not warn again
    // The threshold is 4500 of the 22500 samples, one fifth. It proves a picture was drawn without
    // depending on its exact outline.
    EXPECT_GT(paintedPixels({-400, 0}, {300, 300}), 300 * 300 / 4 / 5);
    EXPECT_GT(paintedPixels({0, 0}, {300, 300}), 300 * 300 / 4 / 5);
    // This strip spans x -548 to -402, stopping 2 units short of the cut at -400 so that a blended
    // edge pixel is not counted.
    EXPECT_EQ(paintedPixels({-475, -350}, {146, 300}), 0);  // the cut-away left half
    EXPECT_GT(paintedPixels({-325, -350}, {146, 300}), 146 * 300 / 4 / 5);
    // An unknown sprite shows as magenta, so a wrong name is visible in the picture as well as in
    // the log.
    EXPECT_TRUE(near(at({400, 0}), {255, 0, 255}));
    int warnings = 0;
    for (auto& e : Trace::get().recent()) {
        // value() returns the given default when a key is absent, so entries of other kinds are
        // passed over without failing.
        if (e.value("ev", "") == "log" && e.value("text", "").find("noSuchSprite") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, ShapesLookTheSameDrawnAsTrianglesAndFromTheirCachedMasks) {
    // The first frame draws each shape as triangles, later ones copy the mask made
    // of them: the two pictures must match.
    Image* panel = image("Panel", {-500, 200}, {500, 300}, {0.9f, 0.6f, 0.2f, 1});
    panel->shape = ShapeKind::roundRect;
    panel->cornerRadius = 60;
    panel->outlineWidth = 8;
    panel->outlineColor = {0.2f, 0.1f, 0.05f, 1};
    image("Ghost", {300, 250}, {300, 300}, {0, 1, 0, 0.5f})->shape = ShapeKind::circle;
    image("Tilted", {-300, -250}, {400, 120}, {1, 0, 1, 1})->gameObject()->setLocalRotation(30);
    image("Plain", {500, -250}, {200, 100}, {0, 0, 1, 1});
    Image* bar = image("Bar", {0, -450}, {600, 80}, {1, 1, 0, 1});
    bar->shape = ShapeKind::roundRect;
    bar->fillMethod = FillMethod::horizontal;
    bar->setFillAmount(0.6f);
    draw();
    // Taken after the first frame, so any growth seen later comes from the frames that follow.
    const std::size_t before = offscreen.worldRenderer()->cachedTextures();
    std::vector<std::uint32_t> first(std::size_t(shot->w) * std::size_t(shot->h));
    // Copies row by row because rows in the surface may be padded while those in first are packed.
    // The copy is needed since the next draw() replaces the picture.
    for (int y = 0; y < shot->h; ++y) std::memcpy(&first[std::size_t(y) * std::size_t(shot->w)], static_cast<Uint8*>(shot->pixels) + y * shot->pitch, std::size_t(shot->w) * 4);
    draw();
    draw();
    EXPECT_GT(offscreen.worldRenderer()->cachedTextures(), before) << "the shapes became masks";
    int differ = 0, worst = 0;
    for (int y = 0; y < shot->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
        for (int x = 0; x < shot->w; ++x) {
            const std::uint32_t a = first[std::size_t(y) * std::size_t(shot->w) + std::size_t(x)], b = row[x];
            int d = 0;
            // Shifts of 0, 8 and 16 compare the three lower bytes, and the largest gap stands for
            // the pixel. The top byte is left out.
            for (int c = 0; c < 24; c += 8) d = std::max(d, std::abs(int((a >> c) & 0xFF) - int((b >> c) & 0xFF)));
            differ += d > 0;
            worst = std::max(worst, d);
        }
    }
    // The limit is on the worst single channel; the number of differing pixels is only reported,
    // so many tiny rounding differences still pass.
    EXPECT_LE(worst, 2) << differ << " pixels differ";
}

TEST_F(RenderTest, TextDrawsInsideItsBox) {
    GameObject* label = world.createObject("Label");
    label->setSize({600, 120});
    Text* t = label->addComponent<Text>();
    t->text = "Paw Clinic";
    t->fontSize = 80;
    t->color = {1, 1, 1, 1};
    draw();
    // Sampling gives 300 x 60 = 18000 points in the box. Letters cover little of it, so the
    // threshold is low and does not hang on the exact glyphs.
    EXPECT_GT(paintedPixels({0, 0}, {600, 120}), 500);
    // This area spans y 140 to 260, while the label ends at 60, so paint here would mean the text
    // had left its box.
    EXPECT_EQ(paintedPixels({0, 200}, {600, 120}), 0);
    t->align = TextAlign::left;
    draw();
    EXPECT_GT(paintedPixels({-200, 0}, {200, 120}), 300);
    // The last 100 units of the box must be empty: left-aligned text at this size ends well before
    // them.
    EXPECT_EQ(paintedPixels({250, 0}, {100, 120}), 0);
}

TEST(RenderScreenshot, HeadlessFrontendWritesADesignSizedPng) {
    World world;
    world.createObject("Main Camera")->addComponent<Camera>();
    FrontendOptions options;
    options.contentDir = kContent;
    auto frontend = makeHeadlessFrontend(options);
    EXPECT_TRUE(frontend->pumpEvents(world));
    const std::string path = (std::filesystem::temp_directory_path() / "paw_render_test.png").string();
    // Removes any picture left by an earlier run, which could otherwise make a screenshot that
    // wrote nothing look like a success.
    std::filesystem::remove(path);
    ASSERT_TRUE(frontend->screenshot(world, path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1920);
    EXPECT_EQ(png->h, 1080);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}

TEST(ArtManifest, ShippedManifestHasTheArtTheGameNames) {
    const ArtManifest m = ArtManifest::load(kContent + "/art/manifest.json");
    // front() is safe to write here because gtest evaluates the streamed message only on failure,
    // which is when the list has an entry.
    EXPECT_TRUE(m.errors().empty()) << m.errors().front();
    // The list is kept by hand. A name lost from the manifest fails here by name, instead of
    // turning up as a magenta shape in a picture.
    for (const char* name : {"cat", "catFace", "dog", "dogFace", "bunny", "bunnyFace", "tiger", "tigerFace", "panda",
                             "unicorn", "rat", "mouse", "ratTrap", "leaf", "leafBrown", "thorn", "rashBrush", "lotion",
                             "bandage", "syringe", "pill", "testTube", "eyeDrop", "mirror", "xray", "toothBrush", "tooth",
                             "sponge", "soap", "bubbles", "shower", "tub", "towel", "bone", "meat", "pizza", "fish",
                             "apple", "candy", "carrot", "bamboo", "coin", "box", "trash", "scanner", "stethoscope",
                             "germ", "camera", "photoFrame", "star", "sparkle", "handUp", "handRight", "lock", "doctor",
                             "clinic", "door", "warning", "hurdle", "coins", "gift", "trophy", "bowl", "plate", "paws"}) {
        EXPECT_NE(m.find(name), nullptr) << name;
    }
}

// Parses one manifest mixing good and bad entries. Bad ones must be reported and left out without
// costing the good ones.
TEST(ArtManifest, BadEntriesAreReportedWithTheFileAndKeptOut) {
    const ArtManifest m = ArtManifest::parse(R"({"sprites": {
        "ok": {"emoji": "U+1F431"},
        "two": {"emoji": "1F431 1F408"},
        "badHex": {"emoji": "1G431"},
        "badColour": {"shape": "rect", "color": "#12"},
        "badShape": {"shape": "star"},
        "dangling": {"layers": [{"sprite": "ok"}, {"sprite": "nope"}]},
        "loopA": {"layers": [{"sprite": "loopB"}]},
        "loopB": {"layers": [{"sprite": "loopA"}]},
        "usesLoop": {"layers": [{"sprite": "loopA"}]},
        "nothing": {},
        "vector": {"svg": "cat/body.svg"},
        "outside": {"svg": "../secrets.svg"},
        "notSvg": {"svg": "cat/body.png"}
    }})", "art.json");
    EXPECT_NE(m.find("ok"), nullptr);
    // U+1F431 takes four bytes in UTF-8: F0 9F 90 B1. The "two" entry shows that the U+ prefix is
    // optional and that code points separated by a space are joined into one string.
    EXPECT_EQ(m.find("ok")->utf8, "\xF0\x9F\x90\xB1");
    EXPECT_EQ(m.find("two")->utf8, "\xF0\x9F\x90\xB1\xF0\x9F\x90\x88");
    ASSERT_NE(m.find("vector"), nullptr);
    EXPECT_EQ(m.find("vector")->file, "cat/body.svg");
    // Only the accepted SVG entry is listed: the path that climbs out with ".." and the PNG must
    // not appear.
    EXPECT_EQ(m.svgFiles(), std::vector<std::string>{"cat/body.svg"});
    // "usesLoop" is refused although it is not part of the cycle, since a sprite built on a
    // refused one cannot be drawn either.
    for (const char* bad : {"badHex", "badColour", "badShape", "dangling", "loopA", "loopB", "usesLoop", "nothing", "outside", "notSvg"}) {
        EXPECT_EQ(m.find(bad), nullptr) << bad;
    }
    // One error for each of the ten refused names above; a second report for the same entry would
    // break this count.
    EXPECT_EQ(m.errors().size(), 10u);
    // rfind with position 0 can match only at the start, so this checks that each message begins
    // with the file's name.
    for (auto& e : m.errors()) EXPECT_EQ(e.rfind("art.json: ", 0), 0u) << e;

    // A file that cannot be read gives a manifest holding one error with the path in it; load()
    // must not throw.
    const ArtManifest missing = ArtManifest::load("/nonexistent/manifest.json");
    ASSERT_EQ(missing.errors().size(), 1u);
    EXPECT_NE(missing.errors()[0].find("/nonexistent/manifest.json"), std::string::npos);
}

TEST(ArtManifest, Colours) {
    EXPECT_EQ(ArtManifest::parseColor("#FF0000"), (Color{1, 0, 0, 1}));
    // In the short form each digit is doubled, so #fff means #FFFFFF. Six digits imply an alpha of
    // 1, while eight carry their own.
    EXPECT_EQ(ArtManifest::parseColor("#fff"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ArtManifest::parseColor("#00000000"), (Color{0, 0, 0, 0}));
    EXPECT_FALSE(ArtManifest::parseColor("FF0000"));
    EXPECT_FALSE(ArtManifest::parseColor("#GG0000"));
}

TEST(RenderResources, MissingManifestStillDrawsPlainShapes) {
    World world;
    world.createObject("Main Camera")->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    GameObject* o = world.createObject("Cat");
    o->setSize({200, 200});
    o->addComponent<Image>()->sprite = "cat";
    RenderResources resources("/nonexistent/content");
    OffscreenRenderer offscreen(resources);
    // Cleared after RenderResources is built, so the single error counted below has to be logged
    // while drawing and not by the constructor.
    Trace::get().clearRecent();
    SDL_Surface* s = offscreen.render(world);
    ASSERT_NE(s, nullptr);
    offscreen.render(world);
    int errors = 0;
    for (auto& e : Trace::get().recent()) {
        if (e.value("level", "") == "error" && e.value("text", "").find("/nonexistent/content/art/manifest.json") != std::string::npos) ++errors;
    }
    EXPECT_EQ(errors, 1);
    // Row 540 and column 960 are the centre of the 1920x1080 picture, where the object sits. s
    // comes from the first render, so this relies on the second one leaving that surface valid.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + 540 * s->pitch);
    Uint8 r, g, b;
    SDL_GetRGB(row[960], s->format, &r, &g, &b);
    // The sum reaches 765 only when all three channels are 255, so one comparison is enough to
    // prove white.
    EXPECT_EQ(int(r) + g + b, 3 * 255);  // the plain white stand-in shape
}

// A small content folder of its own, so that broken and empty SVGs can be tested without putting
// them among the shipped art.
const std::string kSvgContent = std::string(PAW_SOURCE_DIR) + "/tests/fixtures/svg_content";

TEST(SvgSprites, DrawAtTheirSizeFromTheCacheAndBrokenFilesShowMagentaWithOneLine) {
    World world;
    world.createObject("Main Camera")->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    // The one name serves as both object name and sprite name. The object is returned so that a
    // test can resize it later.
    auto sprite = [&](const char* name, Vec2 at, Vec2 size) {
        GameObject* o = world.createObject(name);
        o->setLocalPosition({at.x, at.y, 0});
        o->setSize(size);
        o->addComponent<Image>()->sprite = name;
        return o;
    };
    sprite("square", {-600, 200}, {200, 100});
    GameObject* twin = sprite("square", {-200, 200}, {200, 100});  // same size: the same texture
    sprite("broken", {200, 200}, {100, 100});
    sprite("missing", {600, 200}, {100, 100});
    RenderResources resources(kSvgContent);
    OffscreenRenderer offscreen(resources);
    Trace::get().clearRecent();
    SDL_Surface* s = offscreen.render(world);
    ASSERT_NE(s, nullptr);
    auto colourAt = [&](Vec2 design) {
        const Vec2 p = DesignView::fit(kDesignWidth, kDesignHeight).toPixel(design);
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + int(p.y) * s->pitch);
        Uint8 r, g, b;
        SDL_GetRGB(row[int(p.x)], s->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_EQ(colourAt({-600, 200}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(colourAt({-695, 200}), (std::array<int, 3>{255, 0, 0}));  // drawn to the object's edge
    // The square spans y 150 to 250, so this point, 20 above it, must show the black background.
    EXPECT_EQ(colourAt({-600, 270}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(colourAt({200, 200}), (std::array<int, 3>{255, 0, 255}));  // never nothing
    EXPECT_EQ(colourAt({600, 200}), (std::array<int, 3>{255, 0, 255}));
    // One rasterisation for the two squares and one failed try of the broken file;
    // the missing file is never handed to the rasteriser.
    EXPECT_EQ(resources.svgRasterisations(), 2u);

    offscreen.render(world);
    offscreen.render(world);
    EXPECT_EQ(resources.svgRasterisations(), 2u) << "later frames draw from the cache and do not retry broken files";
    // The cache goes by size as well as by sprite: at 400x200 the twin no longer matches the
    // 200x100 copy, so exactly one more rasterisation is due.
    twin->setSize({400, 200});
    offscreen.render(world);
    EXPECT_EQ(resources.svgRasterisations(), 3u) << "a new size is rasterised once";
    offscreen.render(world);
    EXPECT_EQ(resources.svgRasterisations(), 3u);

    // Reading an absent key through [] gives zero, so a file that was never reported fails the
    // checks below just as one reported twice does.
    std::map<std::string, int> lines;
    for (auto& e : Trace::get().recent()) {
        if (e.value("level", "") != "error") continue;
        for (const char* file : {"art/broken.svg", "art/missing.svg"}) {
            // Looks for the full path, so the message must tell the reader which file on disk to
            // mend.
            if (e.value("text", "").find(kSvgContent + "/" + file) != std::string::npos) ++lines[file];
        }
    }
    EXPECT_EQ(lines["art/broken.svg"], 1);
    EXPECT_EQ(lines["art/missing.svg"], 1);
}

TEST(SvgSprites, TurnedSpritesDrawTurnedFromOneCachedCopy) {
    World world;
    world.createObject("Main Camera")->addComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    GameObject* o = world.createObject("square");
    o->setSize({400, 200});
    o->setLocalRotation(90);  // counter-clockwise: now 200 wide and 400 tall
    o->addComponent<Image>()->sprite = "square";
    RenderResources resources(kSvgContent);
    OffscreenRenderer offscreen(resources);
    SDL_Surface* s = offscreen.render(world);
    ASSERT_NE(s, nullptr);
    // Uses loose limits instead of an exact colour, since turning the picture may blend its pixels
    // slightly. It reads through s from the first render, so it relies on later frames being drawn
    // into that same surface.
    auto red = [&](Vec2 design) {
        const Vec2 p = DesignView::fit(kDesignWidth, kDesignHeight).toPixel(design);
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + int(p.y) * s->pitch);
        Uint8 r, g, b;
        SDL_GetRGB(row[int(p.x)], s->format, &r, &g, &b);
        return r > 200 && g < 50 && b < 50;
    };
    EXPECT_TRUE(red({0, 0}));
    EXPECT_TRUE(red({0, 190}));
    EXPECT_TRUE(red({90, -190}));
    // This point would lie inside the unturned 400x200 sprite but is outside the turned one, which
    // reaches only 100 either side of the centre.
    EXPECT_FALSE(red({150, 0}));
    EXPECT_FALSE(red({0, 215}));
    // A turn is drawn through the scratch until it has been wanted in four frames (one
    // turning in and out again is not kept); the fourth frame keeps it.
    for (int frame = 2; frame <= 4; ++frame) offscreen.render(world);
    // Counted after the fourth frame, when the turned copy has been kept; counted any earlier,
    // that copy would look like growth in the check below.
    const std::size_t textures = offscreen.worldRenderer()->cachedTextures();
    EXPECT_TRUE(red({0, 0}));
    EXPECT_FALSE(red({150, 0}));
    offscreen.render(world);
    offscreen.render(world);
    EXPECT_EQ(offscreen.worldRenderer()->cachedTextures(), textures) << "later frames reuse the turned copy";
    // Turning works from the picture already rasterised, so even the turned copy costs no second
    // pass over the SVG.
    EXPECT_EQ(resources.svgRasterisations(), 1u);
}

TEST(SvgSprites, RasterisedSpritesAreKeptOnDiskForLaterRunsUntilTheSvgChanges) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders. The
    // folder is also cleared first, as an id can come round again.
    const fs::path root = fs::temp_directory_path() / ("paw-sprite-cache-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content");
    // The art is copied because the test overwrites square.svg. Without options, fs::copy takes
    // the files directly in the folder but not the contents of subfolders.
    fs::copy(kSvgContent + "/art", root / "content" / "art");
    const std::string cacheDir = (root / "cache").string();
    // Each call builds new RenderResources, so nothing in memory carries over and only the cache
    // folder can save a rasterisation. That makes two calls act like two runs of the program.
    auto run = [&](std::size_t expectRasterised) {
        RenderResources resources((root / "content").string());
        resources.setSpriteCacheDir(cacheDir);
        SDL_Surface* s = resources.rasteriseSvg("square.svg", 40, 20);
        EXPECT_EQ(resources.svgRasterisations(), expectRasterised);
        // Zero matches none of the colours expected below, so a failed rasterisation fails the
        // caller's check too. The explicit type keeps both returns of the lambda the same.
        if (!s) return std::uint32_t(0);
        // The pitch is divided by 4 to count in pixels; row 10, column 20 is the centre of the
        // 40x20 picture.
        const std::uint32_t centre = static_cast<const std::uint32_t*>(s->pixels)[10 * (s->pitch / 4) + 20];
        EXPECT_EQ(s->w, 40);
        SDL_FreeSurface(s);
        return centre;
    };
    EXPECT_EQ(run(1), 0xFFFF0000u);  // rasterised, and written
    EXPECT_EQ(run(0), 0xFFFF0000u);  // a later run reads it back
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the next run reads the file.
    std::ofstream(root / "content" / "art" / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="200" height="100" fill="#0000FF"/></svg>)";
    EXPECT_EQ(run(1), 0xFF0000FFu) << "an edited SVG is rasterised again";
    // Every cache file is cut, whichever version of the picture it holds, so the next run cannot
    // find a whole one to fall back on.
    for (const auto& f : fs::directory_iterator(cacheDir)) fs::resize_file(f.path(), 100);  // broken files
    EXPECT_EQ(run(1), 0xFF0000FFu) << "a broken cache file is ignored";
    EXPECT_EQ(run(0), 0xFF0000FFu) << "and written again";
    fs::remove_all(root);
}

TEST(SvgSprites, BandsDrawnSeparatelyMakeTheSamePictureAsOneWholeRasterisation) {
    // A gradient, a circle, stripes and slanted strokes across the band edges; the
    // rows of each band must land where the whole picture has them, at its scale.
    const std::string svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="10 20 400 300" width="400" height="300">)svg"
        R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FF0000"/>)svg"
        R"svg(<stop offset="1" stop-color="#0000FF"/></linearGradient></defs>)svg"
        R"svg(<rect x="10" y="20" width="400" height="300" fill="url(#g)"/>)svg"
        R"svg(<circle cx="210" cy="170" r="120" fill="#00FF00" fill-opacity="0.5"/>)svg"
        R"svg(<path d="M10 41.3 H410 M10 77.7 H410 M10 130.2 H410 M10 201.9 H410 M10 263.5 H410" stroke="#000000" stroke-width="7.4"/>)svg"
        R"svg(<path d="M60 300 L120 40 L180 300" fill="none" stroke="#FFFFFF" stroke-width="5"/></svg>)svg";
    // The sizes give a scale of 1, a scale of 2 and an uneven reduction. Most band heights do not
    // divide the picture: 300 rows in bands of 37 leave a last band of 4, and 193 in bands of 64
    // leave a single row.
    for (auto [w, h, bandRows] : {std::array<int, 3>{400, 300, 37}, {800, 600, 100}, {257, 193, 64}}) {
        std::string error;
        SDL_Surface* whole = rasteriseSvg(svg, w, h, error);
        ASSERT_NE(whole, nullptr) << error;
        SDL_Surface* banded = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; y += bandRows) {
            // The last band is shortened to the rows that remain, because a band reaching past the
            // picture is refused, as the end of this test checks.
            ASSERT_TRUE(rasteriseSvgRows(svg, w, h, y, std::min(bandRows, h - y), banded, error)) << error;
        }
        int worst = 0, differing = 0;
        for (int y = 0; y < h; ++y) {
            const auto* a = reinterpret_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch;
            const auto* b = reinterpret_cast<const std::uint8_t*>(banded->pixels) + y * banded->pitch;
            for (int x = 0; x < w * 4; ++x) {
                const int d = std::abs(int(a[x]) - int(b[x]));
                worst = std::max(worst, d);
                // Counts bytes, not pixels, and ignores differences of up to 2, which are mere
                // rounding.
                differing += d > 2;
            }
        }
        // Slanted edges may shift by a fraction of a pixel (the rasteriser steps
        // along each edge from where its band starts), which no one can see; a band
        // a row off or at another scale would move the stripes' edges everywhere.
        EXPECT_LT(differing, w * h * 4 / 40) << w << "x" << h << ", worst " << worst;
        SDL_FreeSurface(whole);
        SDL_FreeSurface(banded);
    }
    std::string error;
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(rasteriseSvgRows("<svg><rect width='4' height='4'/></svg>", 40, 40, 0, 20, into, error));
    // Rows 30 to 49 are asked for, but the picture has only 40.
    EXPECT_FALSE(rasteriseSvgRows(svg, 40, 40, 30, 20, into, error)) << "rows past the picture";
    SDL_FreeSurface(into);
}

TEST(TextureCacheTest, EvictsTheLeastRecentlyUsedButNeverWhatThisFrameUsed) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // Bytes in one 10x10 texture at four bytes per pixel, 400 in all, so the budget below is
        // 1200.
        const std::size_t one = 10 * 10 * 4;
        // The cache lives in an inner block so that it is destroyed before the renderer its
        // textures belong to.
        TextureCache cache(renderer, 3 * one);
        // Callers hand the new surface straight to add() and keep no pointer, so freeing it is
        // left to the cache.
        auto square = [] { return SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888); };
        ASSERT_NE(cache.add("a", square()), nullptr);
        cache.add("b", square());
        EXPECT_FALSE(cache.endFrame());
        cache.add("c", square());
        EXPECT_FALSE(cache.endFrame());
        // A find() counts as a use in the current frame, which is what saves "a" although it was
        // added first.
        ASSERT_NE(cache.find("a"), nullptr);  // used again: now younger than b and c
        cache.add("d", square());
        // Four textures make 1600 bytes, over 1200, so eviction runs down to 900: dropping "b"
        // leaves 1200, dropping "c" leaves 800. endFrame() returns true when it has evicted
        // something.
        EXPECT_TRUE(cache.endFrame());       // four over a budget of three: down to three quarters
        EXPECT_EQ(cache.find("b"), nullptr);
        EXPECT_EQ(cache.find("c"), nullptr);
        // These two lookups also mark "a" and "d" as used in the new frame, so they belong to the
        // five textures kept and counted below.
        EXPECT_NE(cache.find("a"), nullptr);
        EXPECT_NE(cache.find("d"), nullptr);
        EXPECT_EQ(cache.bytes(), 2 * one);

        // A frame that needs more than the budget keeps all it used.
        for (const char* k : {"e", "f", "g"}) cache.add(k, square());
        cache.endFrame();
        // Five textures take 2000 bytes against a budget of 1200, yet all stay because each was
        // used in this frame.
        EXPECT_EQ(cache.size(), 5u);
        EXPECT_EQ(cache.lastFrameBytes(), 5 * one);
        // A surface that could not be made is passed on as null, and add() must answer with null.
        EXPECT_EQ(cache.add("h", nullptr), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(RenderTest, ATinyTextureBudgetKeepsOnlyWhatTheFrameDraws) {
    // Draws one frame first, as these tests call worldRenderer() only after a render.
    offscreen.render(world);
    // With a budget of one byte any texture is over it, so whatever a frame does not use is
    // evicted when the frame ends.
    offscreen.worldRenderer()->setCacheBudget(1);
    Image* cat = image("Cat", {-400, 0}, {300, 300}, {1, 1, 1, 1});
    cat->sprite = "cat";
    draw();
    const std::size_t withCat = offscreen.worldRenderer()->cachedBytes();
    EXPECT_GT(withCat, 0u);
    cat->gameObject()->setActive(false);
    Image* dog = image("Dog", {400, 0}, {300, 300}, {1, 1, 1, 1});
    dog->sprite = "dog";
    draw();
    draw();
    // Equality means nothing but the last frame's own textures is held, so the hidden cat's are
    // gone.
    EXPECT_EQ(offscreen.worldRenderer()->cachedBytes(), offscreen.worldRenderer()->frameBytes());
    EXPECT_GT(paintedPixels({400, 0}, {300, 300}), 300 * 300 / 4 / 5);
    cat->gameObject()->setActive(true);
    draw();  // made again after its eviction
    EXPECT_GT(paintedPixels({-400, 0}, {300, 300}), 300 * 300 / 4 / 5);
}

TEST(SvgSprites, CheckingAFileNamesItAndSaysWhatIsWrong) {
    const std::string art = kSvgContent + "/art/";
    EXPECT_EQ(checkSvgFile(art + "square.svg"), "");
    // Pairs each faulty file with words its message must contain; the whole sentence is not
    // pinned, so its wording can change.
    const std::pair<const char*, const char*> faults[] = {
        {"broken.svg", "not an SVG"}, {"missing.svg", "not found"}, {"empty.svg", "draws nothing"}};
    for (auto& [file, says] : faults) {
        const std::string e = checkSvgFile(art + file);
        // The message must open with the full path and a colon, so that it names the file without
        // help from the caller.
        EXPECT_EQ(e.rfind(art + file + ": ", 0), 0u) << e;
        EXPECT_NE(e.find(says), std::string::npos) << e;
    }
    // Width over height, from the viewBox here (200 / 100) and from the width and height
    // attributes in the next line (30 / 60). With neither, the result is 0, which callers must not
    // divide by.
    EXPECT_FLOAT_EQ(svgAspect(R"(<svg viewBox="0 0 200 100">)"), 2.0f);
    EXPECT_FLOAT_EQ(svgAspect(R"(<svg width="30" height="60">)"), 0.5f);
    EXPECT_FLOAT_EQ(svgAspect("<svg>"), 0.0f);
}

}  // namespace
}  // namespace paw
