// SPDX-License-Identifier: MIT
#include "engine/core/json_read.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>

namespace paw {

namespace {

// Turns JSON text into nlohmann::json values by two routes, and shortens values to excerpts.
// readJson tries QuickReader first; when that gives up, scan checks nesting and number size, and
// the library parser reads the text again from the start so that an error can carry a line and a
// reason. readJsonQuickly takes the first route alone and reports just success or failure. Where
// an abandon flag is given, both routes poll it and leave by throwing JsonReadAbandoned.
// jsonExcerpt collects output through appendExcerpt and makes the final cut itself.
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
            // Strings are stepped over so that brackets and digits inside them do not count. A
            // backslash takes the next character with it, which keeps an escaped quote from ending
            // the string; an unterminated string simply runs to the end of the text.
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
                else if (text[i] == '\n') ++line;
            }
        } else if (c == '[' || c == '{') {
            // The count is raised before the test, so with a limit of 2 the text "[[" passes and
            // the third bracket of "[[[" throws.
            if (++depth > maxDepth) throw JsonReadError(line, "nested deeper than " + std::to_string(maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            // A stray closer can take the count below zero; such text is left for the parser to
            // report.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            bool exponent = false;
            for (; end < n && isNumberChar(text[end]); ++end) exponent = exponent || text[end] == 'e' || text[end] == 'E';
            // Without an exponent only more than 308 digits overflow a double: the
            // positions and colours of content are read without converting them twice.
            if (exponent || end - i > 300) {
                const std::string token = text.substr(i, end - i);
                // 1e400 comes back from strtod as infinity and is refused here with its line. A
                // tiny number such as 1e-400 comes back finite and passes.
                if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
                    throw JsonReadError(line, "number " + token.substr(0, 24) + (token.size() > 24 ? "..." : "") + " is too large for a double");
                }
            }
            // The token holds at least the character at i, so end is past i. Stepping back by one
            // lets the loop's own increment land on the first character after the number.
            i = end - 1;
        }
    }
}

/// Reads well-formed JSON straight into the values the JSON library builds from it (the
/// same numbers, strings, keys, and the last of two equal keys winning), several times
/// faster than the library's own reader. It is sure of nothing but plain well-formed text
/// within the nesting limit: at anything else (a syntax error, a byte order mark, a
/// number no double holds, text that is not UTF-8) it gives up, and the careful path,
/// which describes the problem, reads the text instead.
class QuickReader {
public:
    // The reader keeps pointers into the text and no copy, so the text must outlive it. The
    // abandon flag may be null.
    QuickReader(const std::string& text, int maxDepth, const std::atomic<bool>* abandon)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), abandon_(abandon) {}

    // The value must use up the whole text: "1 2" fails, and so does an empty text. After a false
    // return, out may hold a partly built value.
    bool document(nlohmann::json& out) {
        space();
        if (!value(out, 0)) return false;
        space();
        return p_ == end_;
    }

private:
    // The next unread character. It moves only forward, and is compared with end_ before it is
    // read.
    const char* p_;
    const char* end_;
    int maxDepth_;
    const std::atomic<bool>* abandon_;

    void space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool literal(const char* word, std::size_t n) {
        // The length is tested first so that the compare stays inside the text. What follows the
        // word is not looked at: in "truex" the word matches, and the caller then fails on the
        // "x".
        if (std::size_t(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Expects leading space to be skipped already. The depth is the number of containers around
    // this value, so the outermost value has 0 and an array there is entered with 1, which gives
    // the same limit as scan.
    bool value(nlohmann::json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': {
                // The result is made an empty string first, so that the characters are appended
                // directly to the storage inside the JSON value.
                out = std::string();
                return string(out.get_ref<std::string&>());
            }
            // The assignment runs only after the word matched, and the comma makes the whole
            // expression true even where the stored value is false or null.
            case 't': return literal("true", 4) && (out = true, true);
            case 'f': return literal("false", 5) && (out = false, true);
            case 'n': return literal("null", 4) && (out = nullptr, true);
            default: return number(out);
        }
    }

    // Common start of objects and arrays: steps over the opening bracket and the space after it.
    // Too deep a nesting returns false, which leaves it to scan to name the line.
    bool enter(int depth) {
        if (depth > maxDepth_) return false;
        // Thrown rather than returned, because false would send readJson on to the slower route.
        // The flag is polled once per container, so a long run of plain values is not interrupted.
        // Relaxed order is enough, as no other data is read on the strength of the flag.
        if (abandon_ && abandon_->load(std::memory_order_relaxed)) throw JsonReadAbandoned{};
        ++p_;
        space();
        return true;
    }

    bool object(nlohmann::json& out, int depth) {
        if (!enter(depth)) return false;
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        while (true) {
            // This also refuses a trailing comma: in {"a":1,} the character after the comma is a
            // brace, not a quote.
            if (p_ == end_ || *p_ != '"') return false;
            // string() appends to what it is given, so the reused buffer has to be emptied for
            // each key.
            key.clear();
            if (!string(key)) return false;
            space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            space();
            nlohmann::json& slot = members[key];
            slot = nullptr;  // a key seen before: the later value wins
            if (!value(slot, depth)) return false;
            space();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            space();
        }
    }

    bool array(nlohmann::json& out, int depth) {
        if (!enter(depth)) return false;
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        while (true) {
            items.emplace_back();
            // The element is built in place at the back of the array. For a trailing comma, as in
            // [1,], value() meets the bracket, tries it as a number and fails for want of digits.
            if (!value(items.back(), depth)) return false;
            space();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            space();
        }
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads four hex digits, the first being the highest: "00e9" gives 0xE9, or 233. The cursor
    // moves only when all four are good.
    bool unit(unsigned& u) {
        if (end_ - p_ < 4) return false;
        u = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(p_[i]);
            if (h < 0) return false;
            u = u << 4 | unsigned(h);
        }
        p_ += 4;
        return true;
    }
    // Appends one code point as one to four bytes. 0x20AC takes the three-byte branch and becomes
    // E2 82 AC. The caller must pass no surrogate and nothing above 0x10FFFF; the tests in
    // string() see to both.
    static void utf8(unsigned c, std::string& out) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    /// The bytes of one well-formed UTF-8 sequence starting at `p_` (the ranges of
    /// Unicode's table of well-formed sequences); 0 when it is not one.
    std::size_t sequence() const {
        // A position past the end reads as 0, which lies in no range tested below, so a sequence
        // cut off by the end of the text is refused without separate length checks.
        const auto b = [&](std::ptrdiff_t i) { return i < end_ - p_ ? static_cast<unsigned char>(p_[i]) : 0u; };
        const unsigned c = b(0);
        const auto in = [](unsigned x, unsigned lo, unsigned hi) { return x >= lo && x <= hi; };
        if (in(c, 0xC2, 0xDF)) return in(b(1), 0x80, 0xBF) ? 2 : 0;
        // After E0, ED, F0 and F4 the second byte has a narrower range. This keeps out overlong
        // forms (E0, F0), encoded surrogates (ED) and values above 0x10FFFF (F4).
        if (c == 0xE0) return in(b(1), 0xA0, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return in(b(1), 0x80, 0x9F) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return in(b(1), 0x90, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        if (in(c, 0xF1, 0xF3)) return in(b(1), 0x80, 0xBF) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return in(b(1), 0x80, 0x8F) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // Starts on the opening quote and on success ends just past the closing one. Plain ASCII is
    // copied a run at a time; the loop stops only at a quote, a backslash, a control character, a
    // byte of 0x80 or more, or the end.
    bool string(std::string& out) {
        ++p_;  // the opening quote
        while (true) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, std::size_t(p_ - run));
            if (p_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;  // a control character must be escaped
            if (c >= 0x80) {
                const std::size_t n = sequence();
                if (n == 0) return false;
                out.append(p_, n);
                p_ += n;
                continue;
            }
            // Steps past the backslash, and fails if the text ends there. The switch then consumes
            // the escape letter, so for "u" the cursor already stands on the first hex digit.
            if (++p_ == end_) return false;  // a backslash
            switch (*p_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned u = 0;
                    if (!unit(u)) return false;
                    if (u >= 0xDC00 && u <= 0xDFFF) return false;  // a low surrogate alone
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        unsigned low = 0;
                        // A high surrogate means nothing alone, so a second escape must follow at
                        // once and hold a low one.
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D <<
                        // 10) + 0x200, which is 0x1F600.
                        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    }
                    utf8(u, out);
                    break;
                }
                default: return false;
            }
        }
    }

    /// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the library reads it: an integer
    /// as a signed (negative) or unsigned number when it fits, else as a double.
    bool number(nlohmann::json& out) {
        const char* start = p_;
        // Returns how many digits were passed; zero means that a required digit is missing.
        const auto digits = [&] {
            const char* from = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ - from;
        };
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // A leading zero ends the integer part. In "012" the number is 0, and the caller then
        // fails on the "1" that follows.
        if (*p_ == '0') ++p_;
        else if (digits() == 0) return false;
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (digits() == 0) return false;
            integral = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (digits() == 0) return false;
            integral = false;
        }
        // An integer too large for 64 bits falls through to the double below: 18446744073709551615
        // is kept as unsigned, while 18446744073709551616 becomes a double.
        if (integral) {
            if (negative) {
                std::int64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, p_, d);
        // A value out of range in either direction gives up here. On the other route scan refuses
        // 1e400 with its line and lets 1e-400 through to the library.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        out = d;
        return true;
    }
};

int lineAt(const std::string& text, std::size_t byte) {
    // The position is clamped because the parser may report one beyond the last character, and
    // counting must stop at the end of the text.
    const std::size_t pos = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// The budget is soft. It is compared with everything written so far, not just this value's share,
// and tested between items, so the output can run somewhat over and the caller has to trim it.
// Each level adds a bracket before going deeper, so the budget also bounds the recursion on deeply
// nested values.
void appendExcerpt(const nlohmann::json& v, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (v.is_array() || v.is_object()) {
        out += v.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
            if (!first) out += ", ";
            first = false;
            // Keys are asked for on objects alone, since key() throws on an array's iterator.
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
    // Whatever a failed quick attempt has built is thrown away, and the text is read again from
    // its start.
    if (nlohmann::json quick; QuickReader(text, maxDepth, abandon).document(quick)) return quick;
    // Runs before the parser so that too deep a nesting or too large a number is reported with its
    // own line; the library's error for such a number carries no position.
    scan(text, maxDepth);
    try {
        if (abandon) {
            // The callback serves only to poll the flag while parsing; returning true keeps every
            // value.
            return nlohmann::json::parse(text, [abandon](int, nlohmann::json::parse_event_t, nlohmann::json&) {
                if (abandon->load(std::memory_order_relaxed)) throw JsonReadAbandoned{};
                return true;
            });
        }
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string why = e.what();
        // The library's message begins with a bracketed identifier and its own position. The text
        // from "syntax error" on is kept, or failing that what follows the bracket, because the
        // line is given separately.
        if (auto k = why.find("syntax error"); k != std::string::npos) why = why.substr(k);
        else if (auto b = why.find("] "); b != std::string::npos) why = why.substr(b + 2);
        throw JsonReadError(lineAt(text, e.byte), "not valid JSON (" + why + ")");
    } catch (const nlohmann::json::exception& e) {
        std::string why = e.what();
        if (auto b = why.find("] "); b != std::string::npos) why = why.substr(b + 2);
        throw JsonReadError(1, "not valid JSON (" + why + ")");
    }
}

// Gives neither a reason nor a line. On false, out may be partly filled and should not be used.
bool readJsonQuickly(const std::string& text, nlohmann::json& out, int maxDepth) { return QuickReader(text, maxDepth, nullptr).document(out); }

std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxChars) {
    std::string out;
    appendExcerpt(value, out, maxChars);
    // The three dots count towards the limit: with 10, seven characters are kept and the dots
    // added. With 3 or less, the dots stand alone.
    if (out.size() > maxChars) out = out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
    return out;
}

}  // namespace paw
