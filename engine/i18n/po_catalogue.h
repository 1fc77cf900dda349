// SPDX-License-Identifier: MIT
#pragma once
// A gettext message catalogue (a PO file), read by our own small and strict parser:
// entries of an optional msgctxt, a msgid and a msgstr, each a quoted string that may
// go on over following quoted lines. Plural forms are not used by the game and are
// refused. Fuzzy entries are skipped and an empty msgstr means "not translated", as
// gettext's own tools read them. Anything else is a PoError naming the file and line.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace paw {

/// One line: "<file>:<line>: <what was expected>".
class PoError : public std::runtime_error {
public:
    PoError(const std::string& file, int line, const std::string& what);
};

class PoCatalogue {
public:
    /// Parses PO text; throws PoError.
    static PoCatalogue parse(const std::string& file, const std::string& text);
    /// Reads and parses a file; throws PoError (line 0 when it cannot be read).
    static PoCatalogue load(const std::string& file);

    /// The translation of `english` under the stable id `context`, or null when the
    /// catalogue has none (the English text is shown then).
    const std::string* find(const std::string& context, const std::string& english) const;
    std::size_t size() const { return messages_.size(); }
    /// The header's "Language:" value ("de"), empty when absent.
    const std::string& language() const { return language_; }

private:
    std::unordered_map<std::string, std::string> messages_;  // context \x04 msgid -> msgstr
    std::string language_;
};

}  // namespace paw
