// SPDX-License-Identifier: MIT
#include "tests/support/fuzz_inputs.h"

#include <stdexcept>

#include "engine/core/template.h"
#include "engine/runtime/script.h"

namespace paw::test {

void loadContentInput(const std::string& text) {
    // One content folder for every input: templates it names load once and stay cached.
    static Content content(std::string(PAW_SOURCE_DIR) + "/content");
    try {
        content.parse("fuzz", "fuzz.json", text);
    } catch (const ContentError&) {
    }
    try {
        content.parseScene("9_fuzz", "9_fuzz.json", text);
    } catch (const ContentError&) {
    }
}

void parseScriptInput(const std::string& text) {
    try {
        parseScript("fuzz.jsonl", text);
    } catch (const std::runtime_error&) {
        // parseScript's own "<file>:<line>: ..." refusals
    }
}

}  // namespace paw::test
