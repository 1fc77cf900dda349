// SPDX-License-Identifier: MIT
#pragma once
// The art manifest (content/art/manifest.json): sprite names used by images and
// particles, each one a colour-emoji glyph, an SVG file, a plain shape, or a
// composite of other sprites layered with offsets and scales. See content/art/README.md.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/math.h"

namespace paw {

struct ArtLayer {
    std::string sprite;
    Vec2 offset;        // centre offset, as a fraction of the drawn rectangle (y up)
    float scale = 1;    // of the drawn rectangle
    float rotation = 0; // degrees, counter-clockwise
};

struct ArtSprite {
    enum class Kind { emoji, svg, shape, composite };
    Kind kind = Kind::emoji;
    std::string utf8;              // emoji: the glyph text
    std::string file;              // svg: path inside the art folder
    ShapeKind shape = ShapeKind::rect;
    Color color;                   // shape: multiplied with the image colour
    float cornerRadius = 24;       // shape: in the drawn object's units
    std::vector<ArtLayer> layers;  // composite: drawn in order, later on top
    float aspect = 0;              // width / height to keep; 0: from the art itself
};

class ArtManifest {
public:
    ArtManifest() = default;
    ArtManifest(const ArtManifest& other);
    ArtManifest& operator=(const ArtManifest& other);
    ArtManifest(ArtManifest&&) noexcept = default;
    ArtManifest& operator=(ArtManifest&&) noexcept = default;

    /// Reads a manifest file. Problems (missing file, bad JSON, a bad entry) are
    /// collected in errors(), each naming the file; the good entries are kept.
    static ArtManifest load(const std::string& path);
    static ArtManifest parse(const std::string& jsonText, const std::string& fileName);

    const ArtSprite* find(const std::string& name) const;
    std::size_t size() const { return sprites_.size(); }
    const std::map<std::string, ArtSprite>& sprites() const { return sprites_; }
    const std::vector<std::string>& errors() const { return errors_; }
    /// Every SVG file the manifest names (paths inside the art folder), each once.
    std::vector<std::string> svgFiles() const;

    /// "#RGB", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> parseColor(const std::string& text);
    /// "1F431", "U+1F431" or several separated by spaces, to UTF-8.
    static std::optional<std::string> codePointsToUtf8(const std::string& text);

private:
    std::map<std::string, ArtSprite> sprites_;
    // The same sprites by hashed name: a frame looks up every sprite it draws. Built once
    // the manifest is read (a copy builds its own); until then lookups go to the map.
    std::unordered_map<std::string_view, const ArtSprite*> index_;
    void reindex();
    std::vector<std::string> errors_;
};

}  // namespace paw
