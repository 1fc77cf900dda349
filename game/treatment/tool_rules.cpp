// SPDX-License-Identifier: MIT
#include "game/treatment/tool_rules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/core/content_checks.h"
#include "engine/core/template.h"

namespace paw::game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Turns the JSON rule files into RuleSets and finds the row that applies to a pair of tags.
// forScreen looks in a cache, and otherwise reads the file, has it checked and keeps the result.
// RuleReader walks down from the set through its lists and rows to single effects, carrying the
// JSON path along, and throws a ContentError at the first fault, so no half-read set gets out.
// validateAll runs the same parse over the whole folder but gathers the errors instead.
struct EffectName {
    const char* name;
    RuleEffect effect;
    enum class Argument { none, loop, seconds, text } argument;
};

using Arg = EffectName::Argument;
// A new RuleEffect needs a row here before a file can name it. The third column tells step()
// whether an argument must be there and of what kind; the names also make up the list in the
// unknown-effect message.
const EffectName kEffects[] = {
    {"disableToolBox", RuleEffect::disableToolBox, Arg::none},
    {"disableToolApplicator", RuleEffect::disableToolApplicator, Arg::none},
    {"disableTouchedBox", RuleEffect::disableTouchedBox, Arg::none},
    {"disableTouchedCollider", RuleEffect::disableTouchedCollider, Arg::none},
    {"disableToolCollider", RuleEffect::disableToolCollider, Arg::none},
    {"recordToolName", RuleEffect::recordToolName, Arg::none},
    {"recordTouchedName", RuleEffect::recordTouchedName, Arg::none},
    {"recordTouchedTag", RuleEffect::recordTouchedTag, Arg::none},
    {"recordContact", RuleEffect::recordContact, Arg::none},
    {"enableTouchedImage", RuleEffect::enableTouchedImage, Arg::none},
    {"hideTool", RuleEffect::hideTool, Arg::none},
    {"starAtTouched", RuleEffect::starAtTouched, Arg::none},
    {"pointingAtTouched", RuleEffect::pointingAtTouched, Arg::none},
    {"showToolFirstChild", RuleEffect::showToolFirstChild, Arg::none},
    {"hideToolFirstChild", RuleEffect::hideToolFirstChild, Arg::none},
    {"releaseTouchedBody", RuleEffect::releaseTouchedBody, Arg::none},
    {"destroyTouched", RuleEffect::destroyTouched, Arg::seconds},
    {"levelTool", RuleEffect::levelTool, Arg::none},
    {"rideOnEatingItems", RuleEffect::rideOnEatingItems, Arg::none},
    {"backToOwnParent", RuleEffect::backToOwnParent, Arg::none},
    {"setStaying", RuleEffect::setStaying, Arg::none},
    {"loopOn", RuleEffect::loopOn, Arg::loop},
    {"loopOff", RuleEffect::loopOff, Arg::loop},
    {"log", RuleEffect::log, Arg::text},
    {"callEnter", RuleEffect::callEnter, Arg::none},
    {"callExit", RuleEffect::callExit, Arg::none},
    {"callStaying", RuleEffect::callStaying, Arg::none},
    {"callTouchEnd", RuleEffect::callTouchEnd, Arg::none},
};

const std::pair<const char*, ToolLoop> kLoops[] = {{"dryer", ToolLoop::dryer},       {"rubbing", ToolLoop::rubbing},
                                                   {"scanning", ToolLoop::scanning}, {"shower", ToolLoop::shower},
                                                   {"brushing", ToolLoop::brushing}, {"soap", ToolLoop::soap}};

std::string effectNames() {
    std::string out;
    for (const EffectName& e : kEffects) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
}

std::string loopNames() {
    std::string out;
    for (const auto& [name, loop] : kLoops) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// Keeps the quoted value to 40 bytes: a dump of 41 or more is cut to its first 37 and closed with
// three dots.
std::string shortly(const json& v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

/// Reads one file, throwing a ContentError at the first fault.
class RuleReader {
public:
    explicit RuleReader(std::string file) : file_(std::move(file)) {}

    // The name comes from the caller, not from the file's content. A list missing from the object
    // stays empty, so no row ever matches for that event.
    RuleSet read(const std::string& name, const json& j) {
        if (!j.is_object()) fail("", "expected a rule set {\"contactBegin\": [...], ...}, found " + shortly(j));
        RuleSet set;
        set.name = name;
        const std::pair<const char*, std::vector<RuleRow>*> lists[] = {{"contactBegin", &set.contactBegin},
                                                                      {"contactPersist", &set.contactPersist},
                                                                      {"dragBegin", &set.dragBegin},
                                                                      {"dragMove", &set.dragMove},
                                                                      {"dragEnd", &set.dragEnd}};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "comment") continue;
            auto list = std::find_if(std::begin(lists), std::end(lists), [&](auto& l) { return it.key() == l.first; });
            if (list == std::end(lists)) {
                fail("/" + it.key(), "unknown key (expected contactBegin, contactPersist, dragBegin, dragMove, dragEnd)");
            }
            // True for contactBegin and contactPersist: their rows must name the touched tags,
            // while a drag row that does so is refused as having an unknown key.
            const bool contact = it.key().rfind("contact", 0) == 0;
            readRows(*it, "/" + it.key(), contact, *list->second);
        }
        return set;
    }

private:
    std::string file_;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const { throw ContentError(file_, where, what); }

    void readRows(const json& rows, const std::string& where, bool contact, std::vector<RuleRow>& out) {
        if (!rows.is_array()) fail(where, "expected a list of rows, found " + shortly(rows));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string at = where + "/" + std::to_string(i);
            const json& r = rows[i];
            if (!r.is_object()) fail(at, "expected a row {\"tool\": ..., \"effects\": [...]}, found " + shortly(r));
            // Keys are checked before the values, so a misspelt "effect" is reported under its own
            // name instead of as a missing "effects".
            for (auto it = r.begin(); it != r.end(); ++it) {
                const bool known = it.key() == "tool" || it.key() == "effects" || it.key() == "comment" ||
                                   (contact && it.key() == "touched");
                if (!known) fail(at + "/" + it.key(), contact ? "unknown key (expected touched, tool, effects)" : "unknown key (expected tool, effects)");
            }
            RuleRow row;
            row.tools = tags(r, "tool", at);
            if (contact) row.touched = tags(r, "touched", at);
            if (!r.contains("effects")) fail(at, "expected \"effects\": [...]");
            const json& effects = r["effects"];
            if (!effects.is_array()) fail(at + "/effects", "expected a list of effects, found " + shortly(effects));
            // Effects keep the order of the file. The index goes into the path, so a fault in the
            // second effect of the first dragEnd row is reported at /dragEnd/0/effects/1.
            for (std::size_t k = 0; k < effects.size(); ++k) row.steps.push_back(step(effects[k], at + "/effects/" + std::to_string(k)));
            out.push_back(std::move(row));
        }
    }

    // Accepts a single string or a list and returns a list either way: "Soap" gives one entry.
    // Neither an empty list nor an empty tag gets through, so a row has at least one tag to
    // compare in each field it needs.
    std::vector<std::string> tags(const json& row, const char* key, const std::string& at) const {
        if (!row.contains(key)) fail(at, std::string("expected \"") + key + "\": a tag or a list of tags");
        const json& v = row[key];
        std::vector<std::string> out;
        if (v.is_string()) out.push_back(v.get<std::string>());
        else if (v.is_array()) {
            for (const json& t : v) {
                if (!t.is_string()) fail(at + "/" + key, "expected tags as strings, found " + shortly(t));
                out.push_back(t.get<std::string>());
            }
        } else {
            fail(at + "/" + key, "expected a tag or a list of tags, found " + shortly(v));
        }
        if (out.empty()) fail(at + "/" + key, "expected at least one tag");
        for (const std::string& t : out) {
            if (t.empty()) fail(at + "/" + key, "expected a non-empty tag");
        }
        return out;
    }

    // Reads "hideTool" as a name alone and {"destroyTouched": 3} as a name with an argument. The
    // argument pointer refers into e and stays null for the plain form, which is how the later
    // checks tell the two apart.
    RuleStep step(const json& e, const std::string& at) const {
        std::string name;
        const json* argument = nullptr;
        if (e.is_string()) {
            name = e.get<std::string>();
        } else if (e.is_object() && !e.empty()) {
            // nlohmann's json keeps object keys sorted, so when log and withTouchedName stand
            // together, log comes first whatever order the file has. An insertion-ordered json
            // type would break this.
            name = e.begin().key();
            argument = &e.begin().value();
            for (auto it = e.begin(); it != e.end(); ++it) {
                if (it.key() != name && !(name == "log" && it.key() == "withTouchedName")) fail(at + "/" + it.key(), "unknown key");
            }
        } else {
            fail(at, "expected an effect name or {\"effect\": argument}, found " + shortly(e));
        }
        const EffectName* known = nullptr;
        for (const EffectName& k : kEffects) {
            if (name == k.name) known = &k;
        }
        if (!known) fail(at, "unknown effect \"" + name + "\" (expected one of " + effectNames() + ")");
        RuleStep s;
        s.effect = known->effect;
        // Both mismatches are faults: {"hideTool": 1} ends here, and a bare "log" ends at the
        // check after this block.
        if (known->argument == Arg::none) {
            if (argument) fail(at + "/" + name, "takes no argument");
            return s;
        }
        if (!argument) fail(at, "effect \"" + name + "\" needs an argument: {\"" + name + "\": ...}");
        const std::string where = at + "/" + name;
        switch (known->argument) {
            case Arg::loop: {
                if (!argument->is_string()) fail(where, "expected a loop name (" + loopNames() + ")");
                const std::string loop = argument->get<std::string>();
                auto it = std::find_if(std::begin(kLoops), std::end(kLoops), [&](auto& l) { return loop == l.first; });
                if (it == std::end(kLoops)) fail(where, "unknown loop \"" + loop + "\" (expected one of " + loopNames() + ")");
                s.loop = it->second;
                break;
            }
            case Arg::seconds:
                // The type is tested first because get<double> on a string throws nlohmann's own
                // exception, which would not carry the file and path.
                if (!argument->is_number() || argument->get<double>() < 0) fail(where, "expected seconds, 0 or more, found " + shortly(*argument));
                s.seconds = argument->get<float>();
                break;
            case Arg::text:
                if (!argument->is_string()) fail(where, "expected a text, found " + shortly(*argument));
                s.text = argument->get<std::string>();
                if (e.contains("withTouchedName")) {
                    if (!e["withTouchedName"].is_boolean()) fail(at + "/withTouchedName", "expected true or false");
                    s.withTouchedName = e["withTouchedName"].get<bool>();
                }
                break;
            case Arg::none:
                break;
        }
        return s;
    }
};

std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "", "cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ruleFile(const std::string& root, std::string_view name) { return root + "/rules/" + std::string(name) + ".json"; }

bool isAny(const std::vector<std::string>& tags, std::string_view tag) {
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return t == tag; });
}

// --validate reads every rule file of the content folder.
[[maybe_unused]] const bool kChecked = addContentCheck(&ToolRules::validateAll);

}  // namespace

// Both tags have to be listed. A drag row has no touched tags, so it never matches here and needs
// matchesTool.
bool RuleRow::matches(std::string_view touchedTag, std::string_view toolTag) const {
    return isAny(touched, touchedTag) && isAny(tools, toolTag);
}

bool RuleRow::matchesTool(std::string_view toolTag) const { return isAny(tools, toolTag); }

// rows is the list for the event, such as this set's contactBegin; nothing else of the set is
// looked at. The first match ends the search, so a narrow row must stand before a broader one that
// covers the same pair.
const RuleRow* RuleSet::contact(const std::vector<RuleRow>& rows, std::string_view touchedTag, std::string_view toolTag) const {
    for (const RuleRow& r : rows) {
        if (r.matches(touchedTag, toolTag)) return &r;
    }
    return nullptr;
}

const RuleRow* RuleSet::drag(const std::vector<RuleRow>& rows, std::string_view toolTag) const {
    for (const RuleRow& r : rows) {
        if (r.matchesTool(toolTag)) return &r;
    }
    return nullptr;
}

RuleSet ToolRules::parse(const std::string& name, const std::string& file, const std::string& text) {
    return RuleReader(file).read(name, parseContentJson(file, text));
}

// If parsing throws, nothing is cached, as the set is added only at the end. Callers may hold on
// to the reference: the cache removes nothing, and each set sits in its own allocation, so adding
// others does not move it.
const RuleSet& ToolRules::forScreen(const std::string& root, std::string_view name) {
    // Loaded once per folder and name; the game never changes its rule files while it runs.
    static std::map<std::string, std::unique_ptr<RuleSet>, std::less<>> cache;
    static std::string key;
    // For root "content" and name "CatView" the key is content, a line break, CatView. The buffer
    // is static so that repeated lookups can reuse its memory.
    key.assign(root).append("\n").append(name);
    if (auto it = cache.find(key); it != cache.end()) return *it->second;
    const std::string file = ruleFile(root, name);
    auto set = std::make_unique<RuleSet>();
    set->name = std::string(name);
    // An empty name, one with a slash or one with no file leaves the set without rows. That empty
    // set is cached as well, so the disk is not asked again.
    if (!name.empty() && name.find('/') == std::string_view::npos && fs::is_regular_file(file)) {
        // A broken file is broken content: its one line ends the run, as for templates.
        *set = parse(std::string(name), file, readText(file));
    }
    return *cache.emplace(key, std::move(set)).first->second;
}

std::vector<std::string> ToolRules::validateAll(const std::string& root) {
    std::vector<std::string> errors;
    const fs::path dir = fs::path(root) / "rules";
    if (!fs::is_directory(dir)) return errors;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // directory_iterator gives no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        // The parsed set is dropped, as only the errors matter. The reader stops at its first
        // fault, so a file adds at most one line, and the loop goes on with the next file.
        try {
            parse(f.stem().string(), f.string(), readText(f.string()));
        } catch (const ContentError& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}

}  // namespace paw::game
