// SPDX-License-Identifier: MIT
// The six animals are drawn one way everywhere: each has its figure set in the art manifest
// (a standing figure and a face in every expression, all SVG), no sprite draws an animal as
// an emoji, and no screen writes one as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace paw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(PAW_SOURCE_DIR) / "content";

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Emoji that picture one of the patients (cats, dogs, rabbits, tigers, pandas, unicorns,
// horses), as faces and as whole animals.
bool isAnimalEmoji(char32_t c) {
    static const std::set<char32_t> animals = {0x1F408, 0x1F431, 0x1F415, 0x1F436, 0x1F429, 0x1F9AE,
                                               0x1F407, 0x1F430, 0x1F405, 0x1F42F, 0x1F406, 0x1F43C,
                                               0x1F984, 0x1F40E, 0x1F434};
    return animals.count(c) > 0 || (c >= 0x1F638 && c <= 0x1F640);  // the cat faces
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

char32_t codePoint(const std::string& hex) {
    std::string h = hex;
    if (h.rfind("U+", 0) == 0) h = h.substr(2);
    return static_cast<char32_t>(std::stoul(h.substr(0, h.find(' ')), nullptr, 16));
}

// Every string in a JSON document that holds an animal emoji, with its JSON path.
void findAnimalText(const json& j, const std::string& where, std::vector<std::string>& found) {
    if (j.is_string()) {
        for (char32_t c : decodeUtf8(j.get<std::string>()))
            if (isAnimalEmoji(c)) {
                found.push_back(where);
            }
    } else if (j.is_object()) {
        for (const auto& [key, value] : j.items()) findAnimalText(value, where + "/" + key, found);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) findAnimalText(j[i], where + "/" + std::to_string(i), found);
    }
}

TEST(AnimalArt, EveryAnimalHasItsFigureSetAndNoneIsAnEmoji) {
    const json sprites = readJson(kContent / "art/manifest.json").at("sprites");
    for (const auto& [name, entry] : sprites.items()) {
        if (entry.contains("emoji")) {
            EXPECT_FALSE(isAnimalEmoji(codePoint(entry["emoji"]))) << name << " is an animal emoji";
        }
    }

    for (const char* animal : {"cat", "dog", "bunny", "tiger", "panda", "unicorn"})
        for (const char* kind : {"figure", "face"})
            for (const char* expression : {"", "_resting", "_alert", "_crying", "_happy"}) {
                const std::string name = std::string("animals/") + animal + "/" + kind + expression;
                ASSERT_TRUE(sprites.contains(name)) << name;
                const std::string svg = sprites[name].value("svg", "");
                EXPECT_TRUE(fs::exists(kContent / "art" / svg)) << name << " -> " << svg;
            }
}

TEST(AnimalArt, NoScreenWritesAnAnimalEmoji) {
    std::vector<std::string> found;
    for (const char* folder : {"templates", "scenes", "config"})
        for (const auto& file : fs::directory_iterator(kContent / folder))
            if (file.path().extension() == ".json") {
                findAnimalText(readJson(file.path()), file.path().filename().string() + ":", found);
            }
    for (const std::string& where : found) ADD_FAILURE() << where << " draws an animal emoji";
}

}  // namespace
}  // namespace paw::test
