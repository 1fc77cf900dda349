// SPDX-License-Identifier: MIT
#include "engine/i18n/po_catalogue.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace paw {
namespace {

// Turns the text of a PO file into a lookup table from context and English text to translation.
// PoCatalogue::load reads the bytes and hands them to parse, which runs a PoParser over them; the
// parser goes line by line, gathers entries in a list, and copies the usable ones into the table
// at the end. Both the parser and PoCatalogue::find build their keys with key(), so the two must
// keep the same form. The separator byte keeps the pairs "ab" + "c" and "a" + "bc" apart. Faults
// are thrown as PoError and end the parse at once.
std::string key(const std::string& context, const std::string& id) { return context + '\x04' + id; }

class PoParser {
public:
    PoParser(const std::string& file, const std::string& text) : file_(file), text_(text) {}

    void run(std::unordered_map<std::string, std::string>& out, std::string& language) {
        std::size_t pos = 0;
        while (pos <= text_.size()) {
            const std::size_t end = std::min(text_.find('\n', pos), text_.size());
            std::string line = text_.substr(pos, end - pos);
            // trim() strips only spaces and tabs, so the carriage return of a CRLF file has to go
            // first or the closing quote would not be the last character.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++lineNo_;
            handle(trim(line));
            if (end == text_.size()) break;
            pos = end + 1;
        }
        // No later line closes the last entry, so it is closed here; one cut off before its msgstr
        // throws.
        finishEntry();
        if (!sawAny_) throw PoError(file_, lineNo_, "no entries: expected msgid and msgstr lines");
        for (Entry& e : entries_) {
            // The header is the entry with no msgctxt and an empty msgid. It is handled before the
            // fuzzy test, so a header marked fuzzy still gives its language, and it never enters
            // the table.
            if (!e.context && e.id.empty()) {
                language = headerField(e.str, "Language");
                const std::string type = headerField(e.str, "Content-Type");
                if (!type.empty() && type.find("charset=UTF-8") == std::string::npos)
                    throw PoError(file_, e.line, "the header's Content-Type must say charset=UTF-8");
                continue;
            }
            // Skipped entries never reach the table, so a fuzzy or untranslated entry beside a
            // finished one with the same key is no duplicate, and find() never returns an empty
            // translation.
            if (e.fuzzy || e.str.empty()) continue;
            if (!out.emplace(key(e.context.value_or(""), e.id), e.str).second)
                throw PoError(file_, e.line, "a second entry for msgctxt \"" + e.context.value_or("") + "\" and this msgid");
        }
    }

private:
    // The field being filled, which continued strings are added to. An entry runs context
    // (optional), id, str; handle() refuses other orders.
    enum class Part { none, context, id, str };
    struct Entry {
        std::optional<std::string> context;
        std::string id, str;
        bool fuzzy = false;
        int line = 0;
    };

    static std::string trim(const std::string& s) {
        const auto b = s.find_first_not_of(" \t");
        if (b == std::string::npos) return "";
        return s.substr(b, s.find_last_not_of(" \t") - b + 1);
    }

    static std::string headerField(const std::string& header, const std::string& name) {
        std::istringstream in(header);
        for (std::string line; std::getline(in, line);) {
            // The colon is part of the match, so "Language: de" gives "de" while "Language-Team:
            // x" is passed over when "Language" is asked for.
            if (line.rfind(name + ":", 0) == 0) return trim(line.substr(name.size() + 1));
        }
        return "";
    }

    [[noreturn]] void fail(const std::string& what) const { throw PoError(file_, lineNo_, what); }

    // Takes the text between the outer quotes and decodes its escapes. An empty argument fails
    // here too, which is how a keyword with no string after it is reported.
    std::string quoted(const std::string& s) const {
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') fail("expected a string in double quotes");
        std::string out;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            char c = s[i];
            if (c == '"') fail("a double quote inside a string must be written \\\"");
            if (c == '\\') {
                // The last character is the closing quote, so a backslash just before it has
                // nothing to escape: "ab\" has size 5 with the backslash at 3, and 3 + 2 >= 5
                // fails.
                if (i + 2 >= s.size()) fail("a backslash ends the string");
                switch (s[++i]) {
                    case 'n': c = '\n'; break;
                    case 't': c = '\t'; break;
                    case '"': c = '"'; break;
                    case '\\': c = '\\'; break;
                    default: fail(std::string("unknown escape \\") + s[i]);
                }
            }
            out += c;
        }
        return out;
    }

    // Stores the entry being read and resets the state for the next one; does nothing between
    // entries. The error names the line where the entry began, not the line that revealed the gap.
    void finishEntry() {
        if (part_ == Part::none && !current_.context) return;
        if (part_ != Part::str) throw PoError(file_, current_.line, "this entry has no msgstr");
        entries_.push_back(std::move(current_));
        current_ = Entry{};
        part_ = Part::none;
        fuzzyNext_ = false;
    }

    void handle(const std::string& line) {
        if (line.empty()) return;
        if (line[0] == '#') {
            // Must come before the fuzzy test: finishEntry() clears fuzzyNext_, which would lose
            // the mark this comment sets for the entry after it.
            if (part_ == Part::str) finishEntry();  // a comment opens the next entry
            if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzyNext_ = true;
            return;
        }
        if (line[0] == '"') {
            if (part_ == Part::none) fail("a continued string with no msgctxt, msgid or msgstr before it");
            append(quoted(line));
            return;
        }
        const auto space = line.find_first_of(" \t");
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        if (word == "msgid_plural" || word.rfind("msgstr[", 0) == 0) fail("plural forms are not used; expected msgstr");
        if (word == "msgctxt") {
            if (part_ == Part::str) finishEntry();
            if (part_ != Part::none) fail("msgctxt in the middle of an entry");
            begin(Part::context);
            current_.context = quoted(rest);
        } else if (word == "msgid") {
            // Only a msgstr completes an entry, so a msgid after one starts a new entry without
            // msgctxt, while a msgid after a msgctxt carries on the same entry.
            if (part_ == Part::str) finishEntry();
            if (part_ == Part::id) fail("a second msgid in one entry");
            begin(Part::id);
            current_.id = quoted(rest);
        } else if (word == "msgstr") {
            if (part_ != Part::id) fail("msgstr without a msgid before it");
            part_ = Part::str;
            current_.str = quoted(rest);
        } else {
            fail("expected msgctxt, msgid, msgstr, a quoted string or a # comment, got \"" + word.substr(0, 40) + "\"");
        }
    }

    void begin(Part p) {
        if (part_ == Part::none) {
            current_.line = lineNo_;
            current_.fuzzy = fuzzyNext_;
        }
        part_ = p;
        sawAny_ = true;
    }

    void append(const std::string& s) {
        switch (part_) {
            // The context holds a value here, since handle() assigns it in the same branch that
            // enters Part::context.
            case Part::context: *current_.context += s; break;
            case Part::id: current_.id += s; break;
            case Part::str: current_.str += s; break;
            case Part::none: break;
        }
    }

    // References, not copies: both strings must outlive the parser.
    const std::string& file_;
    const std::string& text_;
    int lineNo_ = 0;
    Part part_ = Part::none;
    Entry current_;
    bool fuzzyNext_ = false;
    bool sawAny_ = false;
    std::vector<Entry> entries_;
};

}  // namespace

PoError::PoError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}

PoCatalogue PoCatalogue::parse(const std::string& file, const std::string& text) {
    PoCatalogue c;
    // The parser fills a local catalogue, so a throw part way leaves the caller with no half-read
    // one.
    PoParser(file, text).run(c.messages_, c.language_);
    return c;
}

PoCatalogue PoCatalogue::load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PoError(file, 0, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(file, text.str());
}

// The pointer leads into this catalogue's table and is good only while the catalogue lives. An
// empty context finds entries written without msgctxt.
const std::string* PoCatalogue::find(const std::string& context, const std::string& english) const {
    const auto it = messages_.find(key(context, english));
    return it == messages_.end() ? nullptr : &it->second;
}

}  // namespace paw
