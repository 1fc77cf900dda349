// SPDX-License-Identifier: MIT
#include "engine/render/art_manifest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/json_read.h"

namespace paw {
namespace {

// Picks one to four bytes by the size of `cp`: the first byte carries the length and the top bits,
// each later one six bits under 0x80. 0x1F431 becomes F0 9F 90 B1. The range is not tested here;
// codePointsToUtf8 has refused surrogates and values above 0x10FFFF before it calls.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ArtManifest::parseColor(const std::string& text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::vector<int> d;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const int v = hexDigit(text[i]);
        if (v < 0) return std::nullopt;
        d.push_back(v);
    }
    // Joins digits i and i + 1, so it may run only once the digit count is known: "AA" gives (10 *
    // 16 + 10) / 255.
    auto byte = [&](std::size_t i) { return float(d[i] * 16 + d[i + 1]) / 255.0f; };
    // One digit over 15 equals the same digit doubled over 255 (10 / 15 = 170 / 255), so "#FA0"
    // and "#FFAA00" are the same colour.
    if (d.size() == 3) return Color{d[0] / 15.0f, d[1] / 15.0f, d[2] / 15.0f, 1};
    if (d.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
    if (d.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
    return std::nullopt;
}

std::optional<std::string> ArtManifest::codePointsToUtf8(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word) {
        // A bare "U+" is too short to be stripped and fails below, as 'U' is no hex digit.
        if (word.size() > 2 && (word[0] == 'U' || word[0] == 'u') && word[1] == '+') word = word.substr(2);
        // Six digits reach 0x10FFFF and keep `cp` from overflowing.
        if (word.empty() || word.size() > 6) return std::nullopt;
        unsigned long cp = 0;
        for (char c : word) {
            const int v = hexDigit(c);
            if (v < 0) return std::nullopt;
            cp = cp * 16 + unsigned(v);
        }
        // Surrogates are halves of UTF-16 pairs and have no UTF-8 form; zero would put a NUL byte
        // into the glyph text.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        appendUtf8(out, cp);
    }
    // Empty or blank text runs no loop pass and counts as a failure.
    if (out.empty()) return std::nullopt;
    return out;
}

ArtManifest ArtManifest::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ArtManifest m;
        m.errors_.push_back(path + ": art manifest not found");
        return m;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

ArtManifest ArtManifest::parse(const std::string& jsonText, const std::string& fileName) {
    ArtManifest m;
    auto fail = [&](const std::string& where, const std::string& what) {
        m.errors_.push_back(fileName + ": " + where + ": " + what);
    };
    nlohmann::json root;
    try {
        root = readJson(jsonText);
    } catch (const JsonReadError& e) {
        m.errors_.push_back(fileName + ":" + std::to_string(e.line()) + ": " + e.what());
        return m;
    }
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        fail("/", "expected an object with a \"sprites\" object");
        return m;
    }
    // Each entry is built in a local sprite and stored only at the end of the pass, so a
    // `continue` after an error drops that entry whole and the others still load.
    for (auto& [name, j] : root["sprites"].items()) {
        const std::string where = "/sprites/" + name;
        if (!j.is_object()) {
            fail(where, "expected an object");
            continue;
        }
        ArtSprite s;
        try {
            // The first key found decides the kind: an entry with both "emoji" and "svg" is an
            // emoji, and its "svg" is not read.
            if (j.contains("emoji")) {
                s.kind = ArtSprite::Kind::emoji;
                auto utf8 = codePointsToUtf8(j["emoji"].get<std::string>());
                if (!utf8) {
                    fail(where + "/emoji", "expected hex code points such as \"1F431\"");
                    continue;
                }
                s.utf8 = *utf8;
            } else if (j.contains("svg")) {
                s.kind = ArtSprite::Kind::svg;
                s.file = j["svg"].get<std::string>();
                // The length test refuses a bare ".svg" and also means s.file[0] below exists.
                const bool svgName = s.file.size() > 4 && s.file.compare(s.file.size() - 4, 4, ".svg") == 0;
                if (!svgName || s.file[0] == '/' || s.file.find("..") != std::string::npos) {
                    fail(where + "/svg", "expected a path inside the art folder ending in .svg, such as \"cat/body.svg\"");
                    continue;
                }
            } else if (j.contains("shape")) {
                s.kind = ArtSprite::Kind::shape;
                // Both tests must pass: a value that is not a string is refused whatever lookup
                // makes of it.
                if (!FieldTraits<ShapeKind>::lookup(j["shape"], s.shape) || !j["shape"].is_string()) {
                    fail(where + "/shape", "expected one of " + FieldTraits<ShapeKind>::names() + ", found " + jsonExcerpt(j["shape"]));
                    continue;
                }
                if (j.contains("color")) {
                    auto c = parseColor(j["color"].get<std::string>());
                    if (!c) {
                        fail(where + "/color", "expected a colour such as \"#FFAA00\"");
                        continue;
                    }
                    s.color = *c;
                }
                s.cornerRadius = j.value("cornerRadius", s.cornerRadius);
            } else if (j.contains("layers") && j["layers"].is_array() && !j["layers"].empty()) {
                s.kind = ArtSprite::Kind::composite;
                for (auto& l : j["layers"]) {
                    ArtLayer layer;
                    // A missing "sprite", or an offset with fewer than two numbers, throws, and
                    // the catch below then drops the whole composite, not just this layer.
                    layer.sprite = l.at("sprite").get<std::string>();
                    if (l.contains("offset")) layer.offset = {l["offset"].at(0).get<float>(), l["offset"].at(1).get<float>()};
                    layer.scale = l.value("scale", 1.0f);
                    layer.rotation = l.value("rotation", 0.0f);
                    s.layers.push_back(layer);
                }
            } else {
                fail(where, "expected one of \"emoji\", \"svg\", \"shape\" or a non-empty \"layers\" list");
                continue;
            }
            s.aspect = j.value("aspect", 0.0f);
        } catch (const std::exception& e) {
            fail(where, std::string("malformed entry: ") + e.what());
            continue;
        }
        m.sprites_[name] = std::move(s);
    }
    // A composite may only use sprites that exist, and never itself (directly or not).
    std::set<std::string> bad;
    // Walks the layers depth first, with `path` holding the composites between the start and here.
    // Meeting one of them again is a cycle: for a -> b -> a the second insert of "a" fails.
    // Lookups go through find, which still reads the map because the index is not built yet.
    std::function<bool(const std::string&, std::set<std::string>&)> sound = [&](const std::string& name, std::set<std::string>& path) {
        const ArtSprite* s = m.find(name);
        if (!s) return false;
        if (s->kind != ArtSprite::Kind::composite) return true;
        if (!path.insert(name).second) return false;
        for (auto& l : s->layers) {
            if (!sound(l.sprite, path)) return false;
        }
        // Leaving a composite takes it off the path, so two layers may share one composite without
        // that counting as a cycle.
        path.erase(name);
        return true;
    };
    for (auto& [name, s] : m.sprites_) {
        if (s.kind != ArtSprite::Kind::composite) continue;
        // A failed walk returns without erasing its names, so each composite starts with a fresh
        // set.
        std::set<std::string> path;
        // Names are gathered first because erasing here would break the loop over the map. A
        // composite that reaches a bad one fails too: with a -> b -> an unknown name, both go, so
        // no survivor refers to an erased sprite.
        if (!sound(name, path)) bad.insert(name);
    }
    for (auto& name : bad) {
        fail("/sprites/" + name, "a layer names an unknown sprite or the composite contains itself");
        m.sprites_.erase(name);
    }
    // Must follow the erasing above, or the index would keep pointers to sprites that are gone.
    m.reindex();
    return m;
}

// The index points into the other manifest's map, so it is rebuilt here, not copied. Moving needs
// no rebuild, since the map's nodes change owner but stay where they are.
ArtManifest::ArtManifest(const ArtManifest& other) : sprites_(other.sprites_), errors_(other.errors_) { reindex(); }

ArtManifest& ArtManifest::operator=(const ArtManifest& other) {
    if (this != &other) {
        sprites_ = other.sprites_;
        errors_ = other.errors_;
        reindex();
    }
    return *this;
}

// Keys are views of the map's own strings and values point at its nodes, which stay put as others
// come and go. Any code that adds, removes or replaces sprites must call this afterwards.
void ArtManifest::reindex() {
    index_.clear();
    index_.reserve(sprites_.size());
    for (const auto& [name, sprite] : sprites_) index_.emplace(name, &sprite);
}

std::vector<std::string> ArtManifest::svgFiles() const {
    // The set drops repeated files and gives the list in sorted order, whatever the sprites are
    // called.
    std::set<std::string> files;
    for (auto& [name, s] : sprites_) {
        if (s.kind == ArtSprite::Kind::svg) files.insert(s.file);
    }
    return {files.begin(), files.end()};
}

const ArtSprite* ArtManifest::find(const std::string& name) const {
    // Equal sizes stand for a built index; while parse is checking composites the index is empty
    // and the map answers. Only the count is compared, so a swap of sprites that keeps it needs
    // reindex to be noticed. The pointer returned belongs to the manifest and lasts no longer than
    // the sprite's entry.
    if (index_.size() == sprites_.size()) {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : it->second;
    }
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace paw
