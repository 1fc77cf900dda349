// SPDX-License-Identifier: MIT
#include "engine/core/json_read.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace paw {

namespace {

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

/// One pass over the text outside strings: counts nesting and checks that every
/// number fits a double. Malformed text is left for the JSON parser to describe.
void scan(const std::string& text, int maxDepth) {
    int depth = 0;
    int line = 1;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
                else if (text[i] == '\n') ++line;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) throw JsonReadError(line, "nested deeper than " + std::to_string(maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            bool exponent = false;
            for (; end < n && isNumberChar(text[end]); ++end) exponent = exponent || text[end] == 'e' || text[end] == 'E';
            // Without an exponent only more than 308 digits overflow a double: the
            // positions and colours of content are read without converting them twice.
            if (exponent || end - i > 300) {
                const std::string token = text.substr(i, end - i);
                if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
                    throw JsonReadError(line, "number " + token.substr(0, 24) + (token.size() > 24 ? "..." : "") + " is too large for a double");
                }
            }
            i = end - 1;
        }
    }
}

int lineAt(const std::string& text, std::size_t byte) {
    const std::size_t pos = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

void appendExcerpt(const nlohmann::json& v, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (v.is_array() || v.is_object()) {
        out += v.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
            if (!first) out += ", ";
            first = false;
            if (v.is_object()) out += nlohmann::json(it.key()).dump() + ": ";
            appendExcerpt(*it, out, budget);
        }
        out += v.is_array() ? ']' : '}';
        return;
    }
    // A long string is cut before it is quoted; cutting may split a UTF-8
    // sequence, which the replacing dump turns into U+FFFD.
    const auto replace = nlohmann::json::error_handler_t::replace;
    if (v.is_string() && v.get_ref<const std::string&>().size() > budget) {
        out += nlohmann::json(v.get_ref<const std::string&>().substr(0, budget)).dump(-1, ' ', false, replace);
    } else {
        out += v.dump(-1, ' ', false, replace);
    }
}

}  // namespace

nlohmann::json readJson(const std::string& text, int maxDepth, const std::atomic<bool>* abandon) {
    scan(text, maxDepth);
    try {
        if (abandon) {
            return nlohmann::json::parse(text, [abandon](int, nlohmann::json::parse_event_t, nlohmann::json&) {
                if (abandon->load(std::memory_order_relaxed)) throw JsonReadAbandoned{};
                return true;
            });
        }
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string why = e.what();
        if (auto k = why.find("syntax error"); k != std::string::npos) why = why.substr(k);
        else if (auto b = why.find("] "); b != std::string::npos) why = why.substr(b + 2);
        throw JsonReadError(lineAt(text, e.byte), "not valid JSON (" + why + ")");
    } catch (const nlohmann::json::exception& e) {
        std::string why = e.what();
        if (auto b = why.find("] "); b != std::string::npos) why = why.substr(b + 2);
        throw JsonReadError(1, "not valid JSON (" + why + ")");
    }
}

std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxChars) {
    std::string out;
    appendExcerpt(value, out, maxChars);
    if (out.size() > maxChars) out = out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
    return out;
}

}  // namespace paw
