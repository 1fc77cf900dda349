// SPDX-License-Identifier: MIT
#include "engine/core/template.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace fs = std::filesystem;

namespace paw {

// Turns JSON files of templates and scenes into checked trees and keeps the loaded ones for later
// requests. A request goes to the cache, then to the pack if one is in use, then, for a template,
// to the background preparation, and last to the file. Parser builds a tree first and validates
// its component fields once the tree is finished; a field that refers to a template can load that
// one in turn through the same Content. Helper threads read and build, while field checks, caches
// and loading_ stay with the caller.
ContentError::ContentError(const std::string& file, const std::string& where, const std::string& what)
    : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + what) {}

namespace {

std::string describe(const nlohmann::json& v) { return jsonExcerpt(v); }

/// Whether a JSON number fits a float (transform values are floats).
bool isFloat(const nlohmann::json& v) { return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max(); }

/// The whole text of a content file; a file that cannot be read (missing, a
/// directory, a symlink loop) is one line saying why.
std::string readContentFile(const fs::path& file) {
    std::error_code ec;
    // Asked first because a stream that fails to open gives no reason, and on some platforms a
    // directory opens as if it were a file.
    const fs::file_status st = fs::status(file, ec);
    if (ec) throw ContentError(file.string(), "", "cannot be read (" + ec.message() + ")");
    if (fs::is_directory(st)) throw ContentError(file.string(), "", "cannot be read (it is a directory)");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Walks down by child names from the root, whose own name is not part of the path: "Panel/Title"
// is the child Title of the root's child Panel. The parser refuses empty names, so a leading or
// doubled '/' finds nothing. The result points into the tree and lasts as long as the tree stays
// unchanged.
const TemplateNode* findNode(const TemplateNode& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    const TemplateNode* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        const TemplateNode* next = nullptr;
        for (auto& c : cur->children) {
            if (c.name == part) {
                next = &c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

// Answers the questions a field's validator asks about the tree it sits in and about other
// templates. It holds references, so it must not outlive the tree or the Content.
class TreeValidator : public ValidateContext {
public:
    TreeValidator(const TemplateNode& root, Content& content) : root_(root), content_(content) {}
    bool hasObject(const std::string& path) const override { return findNode(root_, path) != nullptr; }
    bool hasComponent(const std::string& path, const ClassInfo& cls) const override {
        const TemplateNode* n = findNode(root_, path);
        if (!n) return false;
        return std::any_of(n->components.begin(), n->components.end(), [&](auto& c) { return c.cls->isA(cls); });
    }
    // An empty string means the reference is good. A missing template comes back as text, to be
    // reported at the field; a broken one throws from templateNamed under its own file name.
    std::string checkTemplate(const std::string& name) const override {
        if (!content_.hasTemplate(name)) return "no template \"" + name + "\" in " + content_.root() + "/templates";
        if (content_.checkedBefore()) return "";  // sound as a whole: it loads when first used
        // A broken referenced template reports its own error: that is where the fault is.
        content_.templateNamed(name);
        return "";
    }

private:
    const TemplateNode& root_;
    Content& content_;
};

/// Parses JSON text; a syntax error, a number no double holds or nesting too deep
/// names the file and line.
nlohmann::json parseJsonText(const std::string& file, const std::string& text, const std::atomic<bool>* abandon = nullptr) {
    try {
        return readJson(text, kMaxJsonDepth, abandon);
    } catch (const JsonReadError& e) {
        throw ContentError(file + ":" + std::to_string(e.line()), "", e.what());
    }
}

/// Marks a template as being loaded for as long as it is in scope (cycle detection).
class LoadingMark {
public:
    LoadingMark(std::vector<std::string>& loading, const std::string& name) : loading_(loading) { loading_.push_back(name); }
    // Marks sit in nested scopes, so the last name is this mark's own. It is also taken off when a
    // load throws; a name left behind would make the next try look like a cycle.
    ~LoadingMark() { loading_.pop_back(); }
    // A copy would pop a second name, one that belongs to another load.
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    std::vector<std::string>& loading_;
};

// Works in two passes: node builds the tree and checks its shape, then validateFields checks the
// field values. They are apart because a field may name an object that comes later in the file.
class Parser {
public:
    Parser(std::string file) : file_(std::move(file)) {}

    // `where` is the path inside the JSON, such as "/children/2/name"; the root's is empty.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const { throw ContentError(file_, where, what); }

    void expectKind(const nlohmann::json& v, bool ok, const std::string& where, const std::string& expected) const {
        if (!ok) fail(where, "expected " + expected + ", found " + describe(v));
    }

    // allowScalar is set for scale, and also decides the z that a pair gets. As a scale, 2 gives
    // (2, 2, 1) and [2, 3] gives (2, 3, 1); as a position, [2, 3] gives (2, 3, 0) and a lone
    // number is refused.
    Vec3 vec(const nlohmann::json& v, const std::string& where, bool allowScalar) const {
        if (allowScalar && isFloat(v)) return {v.get<float>(), v.get<float>(), 1};
        // The array test comes first, so the elements are looked at one by one when there are two
        // or three of them. A number too large for a float is refused here, not turned into
        // infinity.
        if (!validateNumberArray(v, 2, 3).empty() || !std::all_of(v.begin(), v.end(), isFloat))
            fail(where, "expected [x, y] or [x, y, z], found " + describe(v));
        return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : (allowScalar ? 1.0f : 0.0f)};
    }

    /// Builds `out` from `j`, whose field values are moved into the tree (`j` is spent).
    void node(nlohmann::json& j, TemplateNode& out, const std::string& where) const {
        expectKind(j, j.is_object(), where, "an object");
        out.jsonPath = where;
        // "comment" is accepted and ignored, so authors can leave notes; the error text below
        // leaves it out.
        static const std::set<std::string> keys = {"name", "tag", "active", "position", "rotation", "scale", "size", "components", "children", "comment"};
        for (auto& [k, v] : j.items()) {
            if (!keys.count(k)) fail(where + "/" + k, "unknown key (expected one of name, tag, active, position, rotation, scale, size, components, children)");
        }
        // contains must come first: on a JSON object that can be changed, operator[] adds a
        // missing key with a null value.
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            fail(where + "/name", "expected a non-empty name string");
        out.name = j["name"].get<std::string>();
        // findNode splits paths at '/', so such a name could not be reached.
        if (out.name.find('/') != std::string::npos) fail(where + "/name", "a name may not contain '/'");
        if (j.contains("tag")) {
            expectKind(j["tag"], j["tag"].is_string(), where + "/tag", "a string");
            out.tag = j["tag"].get<std::string>();
        }
        if (j.contains("active")) {
            expectKind(j["active"], j["active"].is_boolean(), where + "/active", "true or false");
            out.active = j["active"].get<bool>();
        }
        if (j.contains("position")) out.position = vec(j["position"], where + "/position", false);
        if (j.contains("rotation")) {
            expectKind(j["rotation"], isFloat(j["rotation"]), where + "/rotation", "degrees as a number");
            out.rotation = j["rotation"].get<float>();
        }
        if (j.contains("scale")) out.scale = vec(j["scale"], where + "/scale", true);
        if (j.contains("size")) {
            if (!validateNumberArray(j["size"], 2, 2).empty() || !std::all_of(j["size"].begin(), j["size"].end(), isFloat))
                fail(where + "/size", "expected [width, height], found " + describe(j["size"]));
            out.size = {j["size"][0].get<float>(), j["size"][1].get<float>()};
        }
        if (j.contains("components")) {
            auto& cs = j["components"];
            expectKind(cs, cs.is_array(), where + "/components", "an array of components");
            for (std::size_t i = 0; i < cs.size(); ++i) out.components.push_back(component(cs[i], where + "/components/" + std::to_string(i)));
        }
        if (j.contains("children")) {
            auto& ch = j["children"];
            expectKind(ch, ch.is_array(), where + "/children", "an array of objects");
            std::set<std::string> names;
            for (std::size_t i = 0; i < ch.size(); ++i) {
                TemplateNode child;
                // The recursion goes no deeper than the JSON itself, whose nesting readJson limits
                // to kMaxJsonDepth.
                node(ch[i], child, where + "/children/" + std::to_string(i));
                // Paths name children, so two siblings of one name would make a path ambiguous.
                if (!names.insert(child.name).second) fail(where + "/children/" + std::to_string(i) + "/name", "two children named \"" + child.name + "\"");
                out.children.push_back(std::move(child));
            }
        }
    }

    // Looks the class up by name and keeps the field values as raw JSON. Unknown fields fail here;
    // the values and the required fields wait for validateFields, which needs the whole tree.
    TemplateComponent component(nlohmann::json& j, const std::string& where) const {
        expectKind(j, j.is_object(), where, "a component object {\"type\": class, ...fields}");
        if (!j.contains("type") || !j["type"].is_string()) fail(where + "/type", "expected the component's class name");
        TemplateComponent c;
        c.jsonPath = where;
        const std::string type = j["type"].get<std::string>();
        c.cls = ClassRegistry::get().find(type);
        if (!c.cls) fail(where + "/type", "unknown component class \"" + type + "\"");
        if (!c.cls->canCreate()) fail(where + "/type", "class \"" + type + "\" cannot be placed in a template");
        for (auto& [k, v] : j.items()) {
            if (k == "type" || k == "comment") continue;
            if (k == "enabled") {
                expectKind(v, v.is_boolean(), where + "/enabled", "true or false");
                c.enabled = v.get<bool>();
                continue;
            }
            if (!c.cls->findField(k)) fail(where + "/" + k, "class " + type + " has no field \"" + k + "\"");
            // Moved to spare a copy of large values, which is why the JSON cannot be used again
            // after node has run.
            c.fields[k] = std::move(v);
        }
        return c;
    }

    // Throws at the first fault, in tree order with a node before its children. Through `ctx` a
    // validator may load another template, and so come back into this function for that one's
    // tree.
    void validateFields(const TemplateNode& n, const ValidateContext& ctx) const {
        for (auto& c : n.components) {
            // The class's own fields, then its bases' (as allFields lists them), without a
            // list or a path made for each: the path is spelt out only for a fault.
            for (const ClassInfo* cls = c.cls; cls; cls = cls->base()) {
                for (const FieldInfo& f : cls->ownFields()) {
                    const auto it = c.fields.find(f.name);
                    if (it == c.fields.end()) {
                        if (f.required) fail(c.jsonPath + "/" + f.name, "required field of " + c.cls->name() + " not bound (expected " + f.expected + ")");
                        continue;
                    }
                    if (auto e = f.validate(*it, ctx); !e.empty()) fail(c.jsonPath + "/" + f.name, "expected " + f.expected + "; " + e);
                }
            }
        }
        for (auto& ch : n.children) validateFields(ch, ctx);
    }

private:
    std::string file_;
};

}  // namespace

/// Template files read and parsed ahead by threads, and handed over as they are asked for.
struct Content::Preparation {
    // What one file came to: either the template or the error, as tmpl is set only when the whole
    // preparation succeeds.
    struct Prepared {
        std::shared_ptr<Template> tmpl;
        std::exception_ptr error;  // what reading it met, thrown when it is asked for
    };
    std::string folder;
    std::vector<std::string> order;  // the largest first: those save the most
    // Atomic because the JSON reader and the work loop look at it without holding the mutex.
    std::atomic<bool> stop{false};  // raised when the content goes: a file being read is given up
    std::mutex mutex;
    std::condition_variable doneOne;
    std::size_t next = 0;                  // in `order`; guarded by `mutex` like the rest
    // A name in `reading` is being prepared right now with the mutex released; take waits for it
    // to leave this set.
    std::set<std::string> reading, taken;  // taken: the owner reads it itself
    std::map<std::string, Prepared> done;
    std::vector<std::thread> threads;

    /// Prepares the next template in `order` (`lock` held on entry and on return);
    /// false when none is left.
    bool prepareNext(std::unique_lock<std::mutex>& lock) {
        while (next < order.size() && (taken.count(order[next]) || done.count(order[next]))) ++next;
        if (next == order.size()) return false;
        // The name is claimed while the lock is held, by moving `next` and adding to `reading`, so
        // two threads cannot prepare the same file.
        const std::string name = order[next++];
        reading.insert(name);
        // Reading and parsing are the slow part; with the lock held here, the threads would work
        // one after another.
        lock.unlock();
        Prepared p;
        try {
            const std::string file = (fs::path(folder) / (name + ".json")).string();
            p.tmpl = prepareTemplate(name, file, readContentFile(file), &stop);
        } catch (...) {
            // An exception that left a thread would end the program, so it is stored and handed
            // over with the result.
            p.error = std::current_exception();
        }
        lock.lock();
        reading.erase(name);
        done[name] = std::move(p);
        // Wakes all waiters, since a waiter looks for one name and this may not be the one.
        doneOne.notify_all();
        return true;
    }

    /// Prepares templates in `order` until none is left or `stop`.
    void work() {
        std::unique_lock lock(mutex);
        while (!stop && prepareNext(lock)) {
        }
    }

    /// Hands over `name` if it was prepared (while a thread reads it, the caller
    /// prepares the next ones itself rather than wait idle); false when the caller must
    /// read it itself, which no thread then does.
    bool take(const std::string& name, Prepared& out) {
        std::unique_lock lock(mutex);
        // Say the order is A, B, C and a helper is reading A when the owner asks for it: the owner
        // prepares B, looks again, goes on to C if A is still being read, and waits below when
        // nothing is left to claim.
        while (reading.count(name) && prepareNext(lock)) {
        }
        doneOne.wait(lock, [&] { return !reading.count(name); });
        if (auto it = done.find(name); it != done.end()) {
            out = std::move(it->second);
            // `next` has already passed this name, so no thread prepares it again after it is
            // handed over.
            done.erase(it);
            return true;
        }
        // Recorded under the same lock as the check, so prepareNext skips the name from now on and
        // the file is not read twice.
        taken.insert(name);
        return false;
    }

    void join() {
        // Raised before joining, so that helpers give up the file in hand and claim no other;
        // otherwise the join would last until the whole list was prepared.
        stop = true;
        for (std::thread& t : threads) t.join();
        threads.clear();
    }
};

Content::Content(std::string root) : root_(std::move(root)) {}

Content::~Content() {
    // The helpers use the Preparation through a plain pointer, and a std::thread destroyed while
    // joinable ends the program, so they are joined before the members go.
    if (preparation_) preparation_->join();
}

void Content::prepareTemplatesInBackground() {
    // A second call does nothing, even when the first list is used up.
    if (preparation_) return;
    auto p = std::make_unique<Preparation>();
    p->folder = (fs::path(root_) / "templates").string();
    std::vector<std::pair<std::uintmax_t, std::string>> bySize;
    for (const std::string& n : templateNames()) {
        // Loaded templates are served from the cache, so preparing them would be wasted work.
        if (templates_.count(n)) continue;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(fs::path(p->folder) / (n + ".json"), ec);
        // A file whose size cannot be read counts as 0 and goes to the end; the error itself comes
        // up when the file is read.
        bySize.emplace_back(ec ? 0 : size, n);
    }
    std::stable_sort(bySize.begin(), bySize.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [size, name] : bySize) p->order.push_back(name);
    preparation_ = std::move(p);
    // The largest file is a quarter of the bytes: more threads would gain little.
    const std::size_t helpers = std::min<std::size_t>(std::thread::hardware_concurrency() > 2 ? 2 : 1, preparation_->order.size());
    // preparation_ is set before the threads start, and the object stays at its address on the
    // heap, so the captured pointer holds until join.
    for (std::size_t i = 0; i < helpers; ++i) preparation_->threads.emplace_back([p = preparation_.get()] { p->work(); });
}

// Loads on the first call and holds the shared pointer, which keeps the returned raw pointer
// valid. If loading throws, nothing is kept and the next call tries again; with no template and no
// Content to load from, the result is null.
const Template* LazyTemplate::get() const {
    if (!loaded_ && from_) loaded_ = from_->templateNamed(name_);
    return loaded_.get();
}

namespace {
/// The build index of a scene file named "<index>_<name>.json"; -1 for any other name.
int sceneIndexOf(const fs::path& file) {
    if (file.extension() != ".json") return -1;
    const std::string stem = file.stem().string();
    const auto us = stem.find('_');
    // At least one digit and at most six, so the index stays within 999999 and cannot overflow an
    // int. "12_Boss.json" gives 12, while "_Boss.json" and "Boss.json" give -1.
    if (us == std::string::npos || us == 0 || us > 6) return -1;
    int index = 0;
    for (std::size_t i = 0; i < us; ++i) {
        if (stem[i] < '0' || stem[i] > '9') return -1;
        index = index * 10 + (stem[i] - '0');
    }
    return index;
}

/// The .json files of a folder, sorted (a missing folder has none).
std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") out.push_back(it->path());
    }
    // A directory is listed in no fixed order; sorting keeps results and error lists the same from
    // run to run.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// Keeps a list for each index, so that sceneFile can see and report duplicates such as "1_A.json"
// and "01_B.json", both index 1. Files without an index are left out here and noted by
// validateAll.
std::map<int, std::vector<std::string>> Content::sceneFiles() const {
    std::map<int, std::vector<std::string>> out;
    for (auto& f : jsonFiles(fs::path(root_) / "scenes")) {
        if (const int index = sceneIndexOf(f); index >= 0) out[index].push_back(f.string());
    }
    return out;
}

// Returns an empty string when no file has the index, which scene turns into an error, and throws
// when two or more do.
std::string Content::sceneFile(int buildIndex) const {
    const auto files = sceneFiles();
    auto it = files.find(buildIndex);
    if (it == files.end()) return {};
    // Two files of one index would make the choice depend on the folder's order.
    if (it->second.size() > 1) {
        throw ContentError(root_ + "/scenes", "", "two scene files with build index " + std::to_string(buildIndex) + ": " +
                                                      fs::path(it->second[0]).filename().string() + " and " + fs::path(it->second[1]).filename().string());
    }
    return it->second.front();
}

// Each index comes once and in rising order when read from the folder, as these are the keys of a
// map.
std::vector<int> Content::sceneIndices() const {
    if (pack_) return pack_->sceneIndices();
    std::vector<int> out;
    for (auto& [index, _] : sceneFiles()) out.push_back(index);
    return out;
}

std::vector<std::string> Content::templateNames() const {
    if (pack_) return pack_->templateNames();
    std::vector<std::string> out;
    for (auto& f : jsonFiles(fs::path(root_) / "templates")) out.push_back(f.stem().string());
    return out;
}

// A template name becomes part of a file path, so separators and ".." are refused. The test is
// plain text search: "a..b" is refused as well.
static bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

// A template enters the cache once it is fully checked, so one still being loaded is not found
// there and a cycle gets as far as the loading_ test. If A refers to B and B to A, checking A
// loads B, whose check asks for A, which is in loading_, and this throws.
std::shared_ptr<const Template> Content::templateNamed(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!isPlainName(name)) throw ContentError(root_ + "/templates", "", "bad template name \"" + name + "\"");
    const fs::path file = fs::path(root_) / "templates" / (name + ".json");
    if (!hasTemplate(name)) throw ContentError(file.string(), "", "no such template");
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end())
        throw ContentError(file.string(), "", "template refers to itself through its fields");
    std::shared_ptr<const Template> t;
    if (pack_) {
        std::string why;
        if (auto packed = pack_->templateNamed(name, file.string(), why)) {
            templates_[name] = packed;
            return packed;
        }
        // A reason in `why` gives the pack up for good; without one the pack stays and just this
        // template comes from its file.
        if (!why.empty()) dropPack(why);
    }
    if (Preparation::Prepared ready; preparation_ && preparation_->take(name, ready)) {
        // An error met on a helper thread surfaces here, to the caller that asked. The entry has
        // left `done`, so a later request reads the file afresh.
        if (ready.error) std::rethrow_exception(ready.error);
        // Left to the caller because it may load other templates, which changes loading_ and
        // templates_, and these have no lock.
        checkFields(*ready.tmpl);
        t = ready.tmpl;
    } else {
        t = loadFile(name, file.string(), false);
    }
    // Reached only when nothing threw, so a broken template is tried again at the next request.
    templates_[name] = t;
    return t;
}


// Follows the same path as templateNamed, but by build index and without background preparation.
// An index the pack does not know has an empty stem and falls through to the folder.
std::shared_ptr<const Template> Content::scene(int buildIndex) {
    if (auto it = scenes_.find(buildIndex); it != scenes_.end()) return it->second;
    if (pack_) {
        const std::string stem = pack_->sceneStem(buildIndex);
        std::string why;
        if (auto packed = stem.empty() ? nullptr : pack_->scene(buildIndex, (fs::path(root_) / "scenes" / (stem + ".json")).string(), why)) {
            scenes_[buildIndex] = packed;
            return packed;
        }
        if (!why.empty()) dropPack(why);
    }
    const std::string file = sceneFile(buildIndex);
    if (file.empty()) throw ContentError(root_ + "/scenes", "", "no scene with build index " + std::to_string(buildIndex));
    auto t = loadFile(fs::path(file).stem().string(), file, true);
    scenes_[buildIndex] = t;
    return t;
}

std::shared_ptr<const Template> Content::loadFile(const std::string& name, const std::string& file, bool isScene) {
    // Tested before the read, so a load that has been given up stops at the next file instead of
    // reading it first.
    if (abandon_ && abandon_->load()) throw JsonReadAbandoned{};
    const std::string text = readContentFile(file);
    if (isScene) return parseScene(name, file, text);
    auto t = prepareTemplate(name, file, text, abandon_);
    checkFields(*t);
    return t;
}

// Unlike a template, a scene has no node of its own in the file, so the root is made here and each
// entry of "objects" becomes its child.
std::shared_ptr<const Template> Content::parseScene(const std::string& name, const std::string& file, const std::string& text) {
    nlohmann::json j = parseJsonText(file, text);
    Parser p(file);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) p.fail("", "expected a scene {\"name\": ..., \"objects\": [...]}");
    for (auto& [k, v] : j.items()) {
        if (k != "name" && k != "objects" && k != "comment") p.fail("/" + k, "unknown key (expected name, objects)");
    }
    // A scene is read as a template whose root holds the scene's root objects.
    auto t = std::make_shared<Template>();
    t->name = name;
    t->file = file;
    t->root.name = name;
    if (j.contains("name")) {
        p.expectKind(j["name"], j["name"].is_string(), "/name", "the scene's name as a string");
        // The root takes the name given in the file, while t->name keeps the file's stem:
        // "3_Harbor.json" with the name "Harbor" has the template name "3_Harbor" and the root
        // "Harbor".
        t->root.name = j["name"].get<std::string>();
    }
    LoadingMark mark(loading_, name);
    std::set<std::string> names;
    auto& objects = j["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string where = "/objects/" + std::to_string(i);
        TemplateNode node;
        p.node(objects[i], node, where);
        // Root objects are siblings under the made root, so the rule that keeps paths unambiguous
        // holds for them too.
        if (!names.insert(node.name).second) p.fail(where + "/name", "two root objects named \"" + node.name + "\"");
        t->root.children.push_back(std::move(node));
    }
    // Made after the loop, because a field of the first object may refer to the last.
    TreeValidator ctx(t->root, *this);
    p.validateFields(t->root, ctx);
    return t;
}

nlohmann::json parseContentJson(const std::string& file, const std::string& text) { return parseJsonText(file, text); }

// The half of loading that needs no Content state, which lets helper threads run it while the
// owner loads something else. Fields are not validated yet, so checkFields must follow before the
// template is used.
std::shared_ptr<Template> Content::prepareTemplate(const std::string& name, const std::string& file, const std::string& text,
                                                   const std::atomic<bool>* abandon) {
    nlohmann::json j = parseJsonText(file, text, abandon);
    auto t = std::make_shared<Template>();
    t->name = name;
    t->file = file;
    Parser(file).node(j, t->root, "");
    return t;
}

void Content::checkFields(const Template& t) {
    // The mark carries t.name, the same name that templateNamed looks for in loading_; the two
    // must match for a cycle to be seen.
    LoadingMark mark(loading_, t.name);
    TreeValidator ctx(t.root, *this);
    Parser(t.file).validateFields(t.root, ctx);
}

// Builds and checks a template from text in hand. The result is not put in the cache, though
// templates it refers to may be loaded into it.
std::shared_ptr<const Template> Content::parse(const std::string& name, const std::string& file, const std::string& text) {
    auto t = prepareTemplate(name, file, text);
    checkFields(*t);
    return t;
}

bool Content::hasTemplate(const std::string& name) const {
    if (!isPlainName(name)) return false;
    // While a pack is in use its answer is final, and the folder is not looked at.
    if (pack_) return pack_->hasTemplate(name);
    // A file that is there but cannot be read (a symlink loop) still counts: loading
    // it then says why it cannot be read.
    std::error_code ec;
    // symlink_status looks at the link itself and not at its target, so a link that leads nowhere
    // counts as present.
    return fs::symlink_status(fs::path(root_) / "templates" / (name + ".json"), ec).type() != fs::file_type::not_found && !ec;
}

void Content::usePack(std::unique_ptr<ContentPack> pack) { pack_ = std::move(pack); }

// From here on requests go to the files; templates and scenes already in the caches stay as they
// are.
void Content::dropPack(const std::string& why) {
    Log::warning(why);
    pack_.reset();
}

void Content::adoptLoaded(const Content& other) {
    // emplace leaves an entry that is already here alone, so this Content's own templates win. The
    // trees are shared, not copied.
    for (const auto& [name, t] : other.templates_) templates_.emplace(name, t);
    for (const auto& [index, t] : other.scenes_) scenes_.emplace(index, t);
}

std::vector<std::shared_ptr<const Template>> Content::loadedTemplates() const {
    std::vector<std::shared_ptr<const Template>> out;
    for (const auto& [name, t] : templates_) out.push_back(t);
    return out;
}

// Loads everything and gathers the faults instead of stopping at the first. Exceptions other than
// ContentError still leave the function.
std::vector<std::string> Content::validateAll() {
    std::vector<std::string> errors;
    // A broken template is reported once, even when scenes or other templates use it.
    auto note = [&](const std::string& e) {
        // Compared by text: a broken template is not cached, so two scenes that use it each meet
        // the same message again, and it is listed once.
        if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(e);
    };
    for (auto& n : templateNames()) {
        try {
            templateNamed(n);
        } catch (const ContentError& e) {
            note(e.what());
        }
    }
    for (auto& f : jsonFiles(fs::path(root_) / "scenes")) {
        // Such files are missing from sceneIndices, so without this loop they would be passed over
        // in silence.
        if (sceneIndexOf(f) < 0) note(f.string() + ": a scene file is named <build index>_<name>.json");
    }
    // The indices are a copy, so a pack dropped while a scene loads does not disturb the loop.
    for (int i : sceneIndices()) {
        try {
            scene(i);
        } catch (const ContentError& e) {
            note(e.what());
        }
    }
    return errors;
}

}  // namespace paw
