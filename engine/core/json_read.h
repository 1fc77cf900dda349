// SPDX-License-Identifier: MIT
#pragma once
// Reading JSON that comes from files: templates, scenes, scripts, manifests and
// configuration. Before the text is handed to the JSON library it is scanned once
// (no recursion) for nesting deeper than a limit and for numbers no double can
// hold, so neither a deep file nor "1e309" can take the process down; every
// problem comes back as one short line with the line number.
#include <nlohmann/json.hpp>

#include <atomic>
#include <stdexcept>
#include <string>

namespace paw {

/// Deepest nesting of arrays and objects a content file may use. Templates nest
/// two levels per generation of children, so this allows objects 60 deep.
inline constexpr int kMaxJsonDepth = 128;

class JsonReadError : public std::runtime_error {
public:
    JsonReadError(int line, const std::string& reason) : std::runtime_error(reason), line_(line) {}
    /// 1-based line of the text where the problem is.
    int line() const { return line_; }

private:
    int line_;
};

/// Thrown out of readJson when its `abandon` flag was raised while it read.
struct JsonReadAbandoned {};

/// Parses `text`; throws JsonReadError for a syntax error, nesting deeper than
/// `maxDepth`, or a number out of the range of a double. A reader on another thread
/// passes `abandon` to be stopped within a few values when its result is no longer wanted.
nlohmann::json readJson(const std::string& text, int maxDepth = kMaxJsonDepth, const std::atomic<bool>* abandon = nullptr);

/// The quick reader readJson tries first, alone (for tests): false where it gives up on
/// the text and readJson reads it the careful way, which says what is wrong with it.
bool readJsonQuickly(const std::string& text, nlohmann::json& out, int maxDepth = kMaxJsonDepth);

/// A short excerpt of a value for error messages: at most `maxChars` characters,
/// built piece by piece so a huge or deep value is never printed whole.
std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace paw
