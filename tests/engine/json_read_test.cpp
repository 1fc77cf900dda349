// SPDX-License-Identifier: MIT
// The quick JSON reader builds exactly what the JSON library builds from the same text
// (every content file of the game, and the corners of the grammar), and gives up on
// everything else, so that the careful reader says what is wrong as it always did.
#include "engine/core/json_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace paw {
namespace {

namespace fs = std::filesystem;

/// Equal values, of equal kinds all the way down (1 and 1.0 and 1u are told apart).
void expectSame(const nlohmann::json& a, const nlohmann::json& b, const std::string& where) {
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            ASSERT_EQ(ia.key(), ib.key()) << where;
            expectSame(*ia, *ib, where + "/" + ia.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i], where + "/" + std::to_string(i));
    } else {
        ASSERT_EQ(a, b) << where;
        ASSERT_EQ(a.dump(), b.dump()) << where;
    }
}

TEST(QuickJson, EveryJsonFileOfTheGameReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const char* folder : {"content", "tests/e2e/scripts", "tests/fixtures"}) {
        for (const auto& e : fs::recursive_directory_iterator(std::string(PAW_SOURCE_DIR) + "/" + folder)) {
            if (e.path().extension() != ".json" && e.path().extension() != ".jsonl") continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            nlohmann::json library;
            try {
                library = nlohmann::json::parse(text);
            } catch (const nlohmann::json::exception&) {
                continue;  // broken on purpose (fixtures), or one value a line
            }
            nlohmann::json quick;
            ASSERT_TRUE(readJsonQuickly(text, quick)) << e.path();
            expectSame(quick, library, e.path().string());
            ++files;
        }
    }
    EXPECT_GT(files, 30);
}

TEST(QuickJson, TheCornersOfTheGrammarReadAsTheLibraryReadsThem) {
    const char* same[] = {
        "0", "-0", "-0.0", "1", "-1", "0.5", "1e5", "1E+5", "1e-5", "-2.5E-3", "123456789012345678",
        "18446744073709551615",  // the largest unsigned
        "18446744073709551616",  // one more: a double
        "-9223372036854775808",  // the smallest signed
        "-9223372036854775809",  // one less: a double
        "0.1", "3.141592653589793238462643383279", "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308",
        "true", "false", "null", "\"\"", " \t\r\n[ ] ", "{}", "[[], {}, [[]]]",
        R"({"b": 1, "a": 2, "b": 3})",  // the later of two equal keys wins
        R"("\" \\ \/ \b \f \n \r \t")", R"("\u0041\u00e9\u20AC\ud83d\ude00\u0000")", "\"h\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xb1\"",
        R"({"name": "Cat", "position": [1.5, -2, 0], "components": [{"type": "Image", "enabled": false}]})",
    };
    for (const char* text : same) {
        SCOPED_TRACE(text);
        nlohmann::json quick;
        ASSERT_TRUE(readJsonQuickly(text, quick));
        expectSame(quick, nlohmann::json::parse(text), "");
        expectSame(readJson(text), quick, "");
    }
    // Given up on: the careful path reads these (a byte order mark; the rest are errors
    // it describes).
    const char* refused[] = {
        "", " ", "01", "-", "1.", ".5", "1e", "+1", "1e309", "-1e309", "[1,]", "{\"a\":1,}", "{a:1}", "[1 2]", "\"a", "\"a\nb\"",
        "\"\\x\"", "\"\\u12\"", "\"\\udc00\"", "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\xc3\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"", "\"\xff\"", "tru", "nul", "[1] x", "// c\n1", "\xef\xbb\xbf{}",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        nlohmann::json quick;
        EXPECT_FALSE(readJsonQuickly(text, quick));
    }
    EXPECT_EQ(readJson("\xef\xbb\xbf[1]"), nlohmann::json::parse("[1]")) << "a byte order mark is still read";
    nlohmann::json deep;
    EXPECT_TRUE(readJsonQuickly(std::string(4, '[') + std::string(4, ']'), deep, 4));
    EXPECT_FALSE(readJsonQuickly(std::string(5, '[') + std::string(5, ']'), deep, 4)) << "deeper than the limit";
    try {
        readJson("{\n\"a\": [1,\n2,]\n}");
        ADD_FAILURE() << "a syntax error was read";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.line(), 3) << e.what();
        EXPECT_NE(std::string(e.what()).find("not valid JSON (syntax error"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace paw
