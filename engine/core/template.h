// SPDX-License-Identifier: MIT
#pragma once
// Templates: prepared object trees loaded from JSON (screens, effects, scenes).
// A node has a name, tag, active flag, transform, rectangle size, components with
// their fields, and children. Loading validates everything against the class
// tables; an error names the file, the JSON path and what was expected.
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/template_pack.h"

namespace paw {

class ClassInfo;

struct TemplateComponent {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::string jsonPath;
};

struct TemplateNode {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    Vec2 size{100, 100};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::string jsonPath;
};

struct Template {
    std::string name;  // file stem, what fields and --validate name it by
    std::string file;
    TemplateNode root;
};

/// One clear line: "<file>:<line>: <json path>: <what was expected>".
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& where, const std::string& what);
};

/// Parses the JSON text of a content file the way templates and scenes are read;
/// a syntax error is a ContentError naming the file and line.
nlohmann::json parseContentJson(const std::string& file, const std::string& text);

/// The content folder: content/templates/<name>.json and content/scenes/<index>_<name>.json.
class Content {
public:
    explicit Content(std::string root);
    ~Content();  ///< stops the threads preparing templates (each ends its file)
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    const std::string& root() const { return root_; }

    /// Loads and validates a template (cached); throws ContentError.
    std::shared_ptr<const Template> templateNamed(const std::string& name);
    /// The scene with this build index, as a template whose root's children are the
    /// scene's root objects; throws ContentError.
    std::shared_ptr<const Template> scene(int buildIndex);
    std::vector<int> sceneIndices() const;
    bool hasTemplate(const std::string& name) const;
    std::vector<std::string> templateNames() const;
    /// Loads every scene and template; returns one line per broken file.
    std::vector<std::string> validateAll();

    /// The whole content was found sound before by this same program (see
    /// ContentRecord): a file is still checked as it is loaded, but a reference to a
    /// template only needs the template to be there, and it loads on first use.
    void setCheckedBefore(bool checked) { checkedBefore_ = checked; }
    bool checkedBefore() const { return checkedBefore_; }

    /// Templates and scenes are taken from `pack` (the same content, parsed and checked
    /// by this program before) instead of their files; a part of it found damaged is
    /// said once, the pack is let go and the files are read from then on.
    void usePack(std::unique_ptr<ContentPack> pack);
    bool hasPack() const { return pack_ != nullptr; }
    /// Takes what `other` (a content of the same folder, checked the same way) has
    /// loaded and checked already, so that checking all of it loads only the rest. The
    /// trees are shared: they are never changed once loaded.
    void adoptLoaded(const Content& other);
    /// Everything loaded so far, for a pack of a content found sound.
    std::vector<std::shared_ptr<const Template>> loadedTemplates() const;
    const std::map<int, std::shared_ptr<const Template>>& loadedScenes() const { return scenes_; }

    /// Reads and parses the template files on one or two threads of their own, the
    /// largest first, while the caller goes on (the game starts and plays): a screen
    /// shown later is read already. A template asked for meanwhile is read by the
    /// caller, or waited for if a thread is reading it; its checks run as it is loaded,
    /// in the same order and with the same errors as without.
    void prepareTemplatesInBackground();

    /// Loading gives up (throws JsonReadAbandoned) soon after `flag` is raised: for a
    /// content checked on a thread of its own whose result is no longer wanted.
    void abandonWhen(const std::atomic<bool>* flag) { abandon_ = flag; }

    /// Parses a template from text (tests and tools); throws ContentError.
    std::shared_ptr<const Template> parse(const std::string& name, const std::string& file, const std::string& text);
    /// Parses a scene {"name", "objects"} from text; throws ContentError.
    std::shared_ptr<const Template> parseScene(const std::string& name, const std::string& file, const std::string& text);

private:
    std::string root_;
    std::map<std::string, std::shared_ptr<const Template>> templates_;
    std::map<int, std::shared_ptr<const Template>> scenes_;
    std::vector<std::string> loading_;  // names being loaded, to catch reference cycles
    bool checkedBefore_ = false;
    const std::atomic<bool>* abandon_ = nullptr;
    std::unique_ptr<ContentPack> pack_;
    void dropPack(const std::string& why);
    /// Templates read and parsed ahead but not yet checked, shared with the threads doing it.
    struct Preparation;
    std::unique_ptr<Preparation> preparation_;
    /// Reads a template file and builds its tree, unchecked; throws ContentError.
    static std::shared_ptr<Template> prepareTemplate(const std::string& name, const std::string& file, const std::string& text,
                                                     const std::atomic<bool>* abandon = nullptr);
    /// Checks a prepared tree's fields against the class tables; throws ContentError.
    void checkFields(const Template& t);
    /// Scene files by build index (more than one file for an index is an error).
    std::map<int, std::vector<std::string>> sceneFiles() const;
    std::string sceneFile(int buildIndex) const;
    std::shared_ptr<const Template> loadFile(const std::string& name, const std::string& file, bool isScene);
};

}  // namespace paw
