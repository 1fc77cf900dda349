// SPDX-License-Identifier: MIT
#pragma once
// The tool rules of the treatment screens, as data: `content/rules/<set>.json`, one
// file per rule set, named by what a screen writes into GameManager.currentScene
// ("CatView", "TigerView", ...). Two screens that write the same name share a set.
//
// A set has five lists of rows, tested in order, the first matching row winning:
//   contactBegin   {"touched": tags, "tool": tags, "effects": [...]}  then onEnterCollider
//   contactPersist {"touched": tags, "tool": tags, "effects": [...]}
//   dragBegin      {"tool": tags, "effects": [...]}
//   dragMove       {"tool": tags, "effects": [...]}   only while a contact persists
//   dragEnd        {"tool": tags, "effects": [...]}   then the snap-back, always
// `tags` is one tag or a list of tags, compared exactly. An effect is a name
// ("disableToolBox") or a one-key object with its argument ({"loopOn": "scanning"},
// {"destroyTouched": 3}, {"log": "bone 1"}, {"log": "plast point done", "withTouchedName": true}).
// A file is checked completely when it is loaded; an error names the file, the JSON
// path and what was expected.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paw::game {

enum class RuleEffect {
    // colliders and applicators
    disableToolBox,
    disableToolApplicator,
    disableTouchedBox,
    disableTouchedCollider,  // whatever 2D collider kind it has
    disableToolCollider,
    // what GameManager records
    recordToolName,
    recordTouchedName,
    recordTouchedTag,
    recordContact,  // the contact's first point, into GameManager.contact
    // what the player sees
    enableTouchedImage,
    hideTool,
    starAtTouched,
    pointingAtTouched,
    showToolFirstChild,
    hideToolFirstChild,
    // what happens to the touched object
    releaseTouchedBody,  // gravity on, constraints off: it falls
    destroyTouched,      // argument: delay in seconds
    // the tool itself
    levelTool,         // world rotation 0 while held
    rideOnEatingItems, // the object named "EatingItems" becomes its parent while dragged
    backToOwnParent,   // ... and the parent it had before, at the drag end
    setStaying,
    // sounds and the log
    loopOn,   // argument: loop name
    loopOff,  // argument: loop name
    log,      // argument: text, optionally followed by the touched object's name
    // the tool's hook lists
    callEnter,
    callExit,
    callStaying,
    callTouchEnd,
};

/// The loops a tool can switch; names as the rule files write them.
enum class ToolLoop { dryer, rubbing, scanning, shower, brushing, soap };

struct RuleStep {
    RuleEffect effect = RuleEffect::callEnter;
    ToolLoop loop = ToolLoop::rubbing;  // loopOn, loopOff
    float seconds = 0;                  // destroyTouched
    std::string text;                   // log
    bool withTouchedName = false;       // log
};

struct RuleRow {
    std::vector<std::string> touched;  // empty for drag rows
    std::vector<std::string> tools;
    std::vector<RuleStep> steps;

    bool matches(std::string_view touchedTag, std::string_view toolTag) const;
    bool matchesTool(std::string_view toolTag) const;
};

struct RuleSet {
    std::string name;
    std::vector<RuleRow> contactBegin, contactPersist, dragBegin, dragMove, dragEnd;

    /// The first row for this pair, or null.
    const RuleRow* contact(const std::vector<RuleRow>& rows, std::string_view touchedTag, std::string_view toolTag) const;
    const RuleRow* drag(const std::vector<RuleRow>& rows, std::string_view toolTag) const;
};

class ToolRules {
public:
    /// The rule set `name` of the content folder `root`, loaded once and kept. A name
    /// with no file is an empty set: every drag snaps back and no contact has an
    /// effect. Throws ContentError when the file is broken (screens load their set
    /// when they set up, so that happens before the first drag).
    static const RuleSet& forScreen(const std::string& root, std::string_view name);
    /// Parses and checks one rule file (tests and the content check).
    static RuleSet parse(const std::string& name, const std::string& file, const std::string& text);
    /// Every rule file of the folder, one line per fault.
    static std::vector<std::string> validateAll(const std::string& root);
};

}  // namespace paw::game
