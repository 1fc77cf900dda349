// SPDX-License-Identifier: MIT
#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/i18n/language.h"

namespace paw {
namespace {
// Owns the tree of live objects, fills it from templates and scenes, and runs it frame by frame.
// An instance passes through three stages in a fixed order: buildTree makes the objects and
// components, bindTree writes their fields, and awakeTree sends awake and onEnable, so awake code
// can already follow references within the tree. Requested destroys wait in queues until
// flushDestroys, which runs the hooks before memory is freed. Changes to the tree mark the cached
// component lists dirty, and tick has them rebuilt at set points between its steps.
World* gCurrent = nullptr;

/// Binds template fields against the instance being made: paths are looked up in
/// the new tree, templates in the world's content.
class InstanceBinder : public BindContext {
public:
    InstanceBinder(GameObject& root, const std::shared_ptr<Content>& content) : root_(&root), content_(content) {}
    /// Scene form: paths start with the name of one of the scene's root objects.
    InstanceBinder(const std::vector<GameObject*>& roots, const std::shared_ptr<Content>& content)
        : sceneRoots_(roots), content_(content) {}
    // With a single root the path is relative to it. In the scene form "A/B/C" splits into the
    // root name "A" and the path "B/C" below it. The first root with that name decides; later
    // roots of the same name are not tried.
    GameObject* resolve(const std::string& path) override {
        if (root_) return root_->findChild(path);
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* r : sceneRoots_) {
            if (r->name() == first) return slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
        }
        return nullptr;
    }
    Component* resolveComponent(const std::string& path, const ClassInfo& cls) override {
        GameObject* o = resolve(path);
        return o ? o->getComponent(cls) : nullptr;
    }
    std::shared_ptr<const Template> templateNamed(const std::string& name) override {
        if (!content_) throw std::runtime_error("template \"" + name + "\" asked for with no content loaded");
        return content_->templateNamed(name);
    }
    // Content that reports checkedBefore gets a reference by name, with no template fetched here.
    // Otherwise the template is looked up at once, which throws when there is no content.
    LazyTemplate templateReference(const std::string& name) override {
        if (content_ && content_->checkedBefore()) return LazyTemplate(content_, name);
        return templateNamed(name);
    }

private:
    GameObject* root_ = nullptr;
    std::vector<GameObject*> sceneRoots_;
    const std::shared_ptr<Content>& content_;
};
}  // namespace

namespace {
std::uint64_t gNextId = 1;  // ids of every world of the process
}

// Ids from firstId_ on index alive_ from zero. The newest world takes over the trace clock, whose
// callback captures this, so the destructor has to take it back.
World::World(std::uint64_t seed) : random_(seed), firstId_(gNextId) {
    gCurrent = this;
    Trace::get().setClock([this] { return time_.time(); });
}

World::~World() {
    tearingDown_ = true;
    // Orderly teardown: every component hears onDisable/onDestroy before memory goes.
    while (!roots_.empty()) {
        GameObject& o = *roots_.back();
        finalise(o);
        roots_.pop_back();
    }
    while (!services_.empty()) services_.pop_back();  // the latest made goes first
    // A newer world may have taken over since; its pointer and clock are then left alone.
    if (gCurrent == this) {
        gCurrent = nullptr;
        Trace::get().setClock(nullptr);
    }
}

World* World::current() { return gCurrent; }

// Ids are unique across every world of the process, so a handle kept from an earlier
// world (a test's, or before a restart) can never name an object of a later one.
std::uint64_t World::newId() { return gNextId++; }

// With firstId_ at 100, id 103 uses alive_[3] and id 42 goes to the set. An id past the end
// already counts as dead, so only marking it alive grows the vector.
void World::setAlive(std::uint64_t id, bool alive) {
    if (id < firstId_) {
        if (alive) aliveBefore_.insert(id);
        else aliveBefore_.erase(id);
        return;
    }
    const std::uint64_t i = id - firstId_;
    if (i >= alive_.size()) {
        if (!alive) return;
        alive_.resize(i + 1);
    }
    alive_[i] = alive;
}

void World::registerObject(GameObject& o) { setAlive(o.id(), true); }

void World::registerComponent(Component& c) {
    if (c.id_ == 0) c.id_ = newId();
    setAlive(c.id(), true);
}

// New objects go to the end of their list, so they follow their siblings in searches and frame
// passes. The raw pointer stays valid because only the owning pointer moves.
GameObject* World::createObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    GameObject* raw = obj.get();
    registerObject(*raw);
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    passesChanged();
    return raw;
}

// bindTree later pairs template nodes with these objects by index, so components and children must
// be added in template order.
GameObject* World::buildTree(const TemplateNode& node, GameObject* parent) {
    GameObject* o = createObject(node.name, parent);
    o->setTag(node.tag);
    o->activeSelf_ = node.active;
    o->setLocalPosition(node.position);
    o->setLocalRotation(node.rotation);
    o->setLocalScale(node.scale);
    o->setSize(node.size);
    for (auto& tc : node.components) {
        auto c = tc.cls->create();
        c->enabled_ = tc.enabled;
        o->addComponent(std::move(c));
    }
    for (auto& child : node.children) buildTree(child, o);
    return o;
}

namespace {
/// Where a node sits while its tree is bound: the template's name and the names down to
/// it, joined into a label's stable id only when a translation is in use.
struct LabelPlace {
    const std::string& templateName;
    bool translating = false;  // in English nothing is looked up, nor any name kept
    std::vector<const std::string*> names;
    std::string id() const {
        std::string out = templateName + ":";
        for (std::size_t i = 0; i < names.size(); ++i) out += (i ? "/" : "") + *names[i];
        return out;
    }
};

// Walks the node and its object side by side, matching components and children by index. Field
// keys the class does not know are skipped.
void bindTree(const TemplateNode& node, GameObject& o, BindContext& ctx, LabelPlace& place) {
    if (place.translating) place.names.push_back(&node.name);
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const TemplateComponent& tc = node.components[i];
        Component& c = *o.components()[i];
        for (auto& [key, value] : tc.fields.items()) {
            const FieldInfo* f = tc.cls->findField(key);
            if (!f) continue;
            // Only string values of translatable fields are looked up. A node Title under the root
            // Menu of template Menu has the id "Menu:Menu/Title". Without a translation the
            // template's own value is written.
            const std::string* shown = place.translating && f->translatable && value.is_string()
                                           ? i18n::find(place.id(), value.get_ref<const std::string&>())
                                           : nullptr;
            if (shown) f->write(c, nlohmann::json(*shown), ctx);
            else f->write(c, value, ctx);
        }
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) bindTree(node.children[i], *o.child(i), ctx, place);
    if (place.translating) place.names.pop_back();
}

void bindTree(const Template& tmpl, GameObject& root, BindContext& ctx) {
    LabelPlace place{tmpl.name, i18n::translating(), {}};
    bindTree(tmpl.root, root, ctx, place);
}
}  // namespace

// An instance made beneath an inactive parent is bound but stays asleep until activityChanged
// wakes it.
GameObject* World::instantiate(const Template& tmpl, GameObject* parent) {
    GameObject* root = buildTree(tmpl.root, parent);
    InstanceBinder binder(*root, content_);
    bindTree(tmpl, *root, binder);
    if (root->activeInHierarchy()) awakeTree(*root);
    return root;
}

GameObject* World::instantiate(const Template& tmpl, Vec3 worldPosition, float worldRotation) {
    // Place before awake so components see their final position when they start.
    GameObject* root = buildTree(tmpl.root, nullptr);
    root->setPosition(worldPosition);
    root->setRotation(worldRotation);
    InstanceBinder binder(*root, content_);
    bindTree(tmpl, *root, binder);
    if (root->activeInHierarchy()) awakeTree(*root);
    return root;
}

GameObject* World::instantiateInactive(const Template& tmpl) {
    GameObject* root = buildTree(tmpl.root, nullptr);
    root->activeSelf_ = false;
    InstanceBinder binder(*root, content_);
    bindTree(tmpl, *root, binder);
    return root;
}

// enabledFired_ makes onEnable and onDisable alternate. It changes before the hook is called, so a
// hook that leads back here does not run twice.
void World::deliverEnable(Component& c) {
    if (c.enabledFired_) return;
    c.enabledFired_ = true;
    c.onEnable();
}

void World::deliverDisable(Component& c) {
    if (!c.enabledFired_) return;
    c.enabledFired_ = false;
    c.onDisable();
}

// Checks only the object's own flag, so callers make sure the ancestors are active. awake comes
// once in a component's life, while onEnable can follow at every reactivation.
void World::awakeTree(GameObject& o) {
    if (!o.activeSelf() || o.destroyRequested_) return;
    // Index loops: awake code may add components or children.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        // Tested after awake, which may have disabled the component or deactivated its object. A
        // disabled component is still woken, just not enabled.
        if (c.enabled_ && o.activeInHierarchy()) deliverEnable(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) awakeTree(*o.children_[i]);
}

// deliverDisable is private, so the member activityChanged passes it in as a pointer. Children
// that are themselves inactive are skipped, since they were off before this change.
static void disableTree(World& w, GameObject& o, void (World::*deliver)(Component&)) {
    for (std::size_t i = 0; i < o.components().size(); ++i) (w.*deliver)(*o.components()[i]);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (o.child(i)->activeSelf()) disableTree(w, *o.child(i), deliver);
    }
}

// wasActive is the state in the whole hierarchy before the change. Switching on an object below an
// inactive parent gives false both times, so nothing is delivered until the parent comes on.
void World::activityChanged(GameObject& o, bool wasActive) {
    const bool now = o.activeInHierarchy();
    if (now == wasActive) return;
    if (now) awakeTree(o);
    else disableTree(*this, o, &World::deliverDisable);
}

void World::componentEnabledChanged(Component& c, bool wasActive) {
    const bool now = c.isActiveAndEnabled();
    if (now == wasActive) return;
    if (now) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        deliverEnable(c);
    } else {
        deliverDisable(c);
    }
}

// detach finds the old list through o.parent_, so it must run before the parent is overwritten.
// The object lands last among its new siblings.
void World::reparent(GameObject& o, GameObject* newParent) {
    std::unique_ptr<GameObject> owned = detach(o);
    o.parent_ = newParent;
    o.invalidatePose();
    if (newParent) newParent->children_.push_back(std::move(owned));
    else roots_.push_back(std::move(owned));
    passesChanged();
}

// Ownership passes to the caller; dropping the result frees the object and its whole subtree.
std::unique_ptr<GameObject> World::detach(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    passesChanged();
    return owned;
}

// Only queues the object, which stays alive until flushDestroys. The flag keeps a second request
// out of the queue and makes the next rebuild of the passes leave out its tree.
void World::destroy(GameObject* object) {
    if (!object || !isAlive(object) || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    passesChanged();
    destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || !isAlive(component->id())) return;
    componentDestroyQueue_.push_back(component);
}

// The id is kept beside the pointer so that flushDestroys can recognise a dead object without
// touching it. A delay of 2 requested at time 5 is due at 7.
void World::destroy(GameObject* object, float delay) {
    if (!object || !isAlive(object)) return;
    timedDestroys_.push_back({object, object->id(), time_.time() + delay});
}

// loadSceneNow looks at persistent_ on roots alone, so passing a child keeps the whole tree it
// belongs to.
void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;  // only roots survive loads
    object->persistent_ = true;
}

// The hooks run while the component still counts as alive, and its scheduler entries and routines
// are dealt with after them. One that was never awake gets no onDestroy. Raising finalisedCount_
// tells a running pass to begin checking ids.
void World::finaliseComponent(Component& c) {
    if (!isAlive(c.id())) return;
    deliverDisable(c);
    if (c.awoken_) c.onDestroy();
    scheduler_.purge(c);
    c.routines_.clear();
    setAlive(c.id(), false);
    ++finalisedCount_;
    passesChanged();
}

// Children are finished before their parent's components, so the parent is still alive during
// their hooks. Nothing is freed here, and a second call does nothing.
void World::finalise(GameObject& o) {
    if (!isAlive(o.id())) return;
    for (std::size_t i = 0; i < o.children_.size(); ++i) finalise(*o.children_[i]);
    for (std::size_t i = 0; i < o.components_.size(); ++i) finaliseComponent(*o.components_[i]);
    if (!tearingDown_) {
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->onObjectDestroyed(o);
    }
    setAlive(o.id(), false);
    ++finalisedCount_;
    passesChanged();
}

void World::destroyNow(GameObject& o) {
    if (!isAlive(o.id())) return;
    finalise(o);
    detach(o);  // frees the tree
}

void World::flushDestroys() {
    // Due objects go through the normal queue; their entries are removed below, along with those
    // of objects that died earlier. The 1e-9 accepts a time that rounding left just short of due.
    for (auto& t : timedDestroys_) {
        if (isAlive(t.id) && time_.time() + 1e-9 >= t.due) destroy(t.object);
    }
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) { return !isAlive(t.id) || time_.time() + 1e-9 >= t.due; });
    // onDestroy may ask for more destruction: drain until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Hooks may add to the member queue while this batch runs, so the batch is moved to a
        // local and additions wait for the next round.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (!isAlive(c->id())) continue;
            GameObject* o = c->gameObject_;
            finaliseComponent(*c);
            std::erase_if(o->components_, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objs) {
            if (isAlive(o)) destroyNow(*o);
        }
    }
}

// Looks at an object before its children and takes the first hit. With activeOnly, an inactive
// object hides its whole subtree.
static GameObject* findIn(GameObject& o, const std::string& name, bool activeOnly) {
    if (activeOnly && !o.activeSelf()) return nullptr;
    if (o.name() == name && !o.destroyRequested()) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (GameObject* f = findIn(*o.child(i), name, activeOnly)) return f;
    }
    return nullptr;
}

// "A/B/C" looks for "B/C" under each active root named "A". If one such root has no active match
// the next is tried, unlike in InstanceBinder::resolve.
GameObject* World::find(const std::string& nameOrPath) const {
    if (const auto slash = nameOrPath.find('/'); slash != std::string::npos) {
        const std::string first = nameOrPath.substr(0, slash);
        for (auto& r : roots_) {
            if (r->name() == first && r->activeSelf()) {
                GameObject* o = r->findChild(nameOrPath.substr(slash + 1));
                if (o && o->activeInHierarchy()) return o;
            }
        }
        return nullptr;
    }
    for (auto& r : roots_) {
        if (GameObject* f = findIn(*r, nameOrPath, true)) return f;
    }
    return nullptr;
}

GameObject* World::findIncludingInactive(const std::string& name) const {
    for (auto& r : roots_) {
        if (GameObject* f = findIn(*r, name, false)) return f;
    }
    return nullptr;
}

static Component* findType(GameObject& o, const ClassInfo& cls, bool includeInactive) {
    if (!includeInactive && !o.activeSelf()) return nullptr;
    if (!o.destroyRequested()) {
        if (Component* c = o.getComponent(cls)) return c;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (Component* c = findType(*o.child(i), cls, includeInactive)) return c;
    }
    return nullptr;
}

Component* World::findObjectOfType(const ClassInfo& cls, bool includeInactive) const {
    for (auto& r : roots_) {
        if (Component* c = findType(*r, cls, includeInactive)) return c;
    }
    return nullptr;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Each request overwrites the last, so the latest one in a frame wins; tick reads a negative index
// as no request.
void World::loadScene(int buildIndex) { pendingScene_ = buildIndex; }

std::string World::activeSceneName() const {
    if (!content_ || activeScene_ < 0) return "";
    return content_->scene(activeScene_)->root.name;
}

bool World::loadScene(const std::string& name) {
    if (!content_) return false;
    for (int index : content_->sceneIndices()) {
        if (content_->scene(index)->root.name == name) {
            loadScene(index);
            return true;
        }
    }
    return false;
}

// The children of the scene's root node become roots of the world; that node itself gets no
// object. Persistent roots keep their places ahead of the new ones. Waking starts only after every
// tree is bound, so awake code can follow references into other roots.
void World::loadSceneNow(int buildIndex) {
    if (!content_) throw std::runtime_error("scene " + std::to_string(buildIndex) + " asked for with no content loaded");
    auto scene = content_->scene(buildIndex);  // may throw: nothing is torn down then
    // Collected first because destroyNow erases from roots_, which would upset a loop over it.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_) {
        if (!r->persistent_) doomed.push_back(r.get());
    }
    for (GameObject* o : doomed) destroyNow(*o);
    activeScene_ = buildIndex;
    Trace::get().event("scene", {{"index", buildIndex}});
    // Build every root first so that fields can refer across the scene's objects.
    std::vector<GameObject*> made;
    for (auto& node : scene->root.children) made.push_back(buildTree(node, nullptr));
    InstanceBinder binder(made, content_);
    LabelPlace place{scene->name, i18n::translating(), {}};
    for (std::size_t i = 0; i < made.size(); ++i) bindTree(scene->root.children[i], *made[i], binder, place);
    for (GameObject* o : made) {
        if (isAlive(o) && o->activeInHierarchy()) awakeTree(*o);
    }
    if (sceneLoaded_) sceneLoaded_(buildIndex);
}

// Stopping at inactive objects on the way down from a root means each component collected is
// active in its whole hierarchy. Parents come before children, which sets the order within each
// pass.
void World::collectActiveComponents(GameObject& o, std::vector<Component*>& out) {
    if (!o.activeSelf_ || o.destroyRequested_) return;
    for (auto& c : o.components_) {
        if (c->enabled_) out.push_back(c.get());
    }
    for (auto& ch : o.children_) collectActiveComponents(*ch, out);
}

// A component with both hookUpdate and hookLateUpdate set lands in three lists: enabledPass_,
// updatePass_ and latePass_.
void World::ensurePasses() {
    if (!passesDirty_) return;
    passesDirty_ = false;
    frameComponents_.clear();
    for (auto& r : roots_) collectActiveComponents(*r, frameComponents_);
    enabledPass_.clear();
    fixedPass_.clear();
    updatePass_.clear();
    latePass_.clear();
    for (Component* c : frameComponents_) {
        const PassEntry e{c, c->id()};
        enabledPass_.push_back(e);
        if (c->hooks_ & Component::hookFixedUpdate) fixedPass_.push_back(e);
        if (c->hooks_ & Component::hookUpdate) updatePass_.push_back(e);
        if (c->hooks_ & Component::hookLateUpdate) latePass_.push_back(e);
    }
}

/// Calls `call` on each started component of `pass` still alive, active and enabled.
/// While nothing has changed since the pass was built, every entry is all three.
template <class Call>
void World::runPass(const std::vector<PassEntry>& pass, Call call) {
    const std::uint64_t finalised = finalisedCount_;
    for (const PassEntry& e : pass) {
        // Ids are checked only once something has been finalised during this pass, and before the
        // pointer is followed, since the component may be freed by then.
        if (finalisedCount_ != finalised && !isAlive(e.id)) continue;
        Component& c = *e.component;
        // Components not yet started are passed over, so one made during the update pass gets no
        // lateUpdate in the same tick.
        if (!c.started_ || (passesDirty_ && !c.isActiveAndEnabled())) continue;
        call(c);
    }
}

void World::tick(float dt) {
    time_.advance(dt);

    // 1. input
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->beginFrame();

    // 2. fixed steps
    fixedAccumulator_ += time_.deltaTime();
    while (fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->fixedStep(Time::fixedDeltaTime);
        // Checked on every step, since services and fixedUpdate code may change the tree between
        // steps.
        ensurePasses();
        runPass(fixedPass_, [](Component& c) { c.fixedUpdate(); });
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->afterFixedStep();
    }

    // 3. start, then update, over the components enabled before the starts
    ensurePasses();
    if (startsPending_) {
        // Cleared before the loop so that a passesChanged call from within a start is kept. A
        // component made by a start is not in the list being walked and waits for a later tick.
        startsPending_ = false;
        const std::uint64_t finalised = finalisedCount_;
        for (const PassEntry& e : enabledPass_) {
            if (finalisedCount_ != finalised && !isAlive(e.id)) continue;
            Component& c = *e.component;
            if (!c.started_ && c.isActiveAndEnabled()) {
                c.started_ = true;
                c.start();
            }
        }
    }
    runPass(updatePass_, [](Component& c) { c.update(); });

    // 4. due steps and routine resumptions
    scheduler_.runDue(time_);

    // 5. tweens
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->afterSteps(time_.deltaTime());

    // 6. late update
    ensurePasses();
    runPass(latePass_, [](Component& c) { c.lateUpdate(); });

    // 7. destroys, then a requested scene load
    flushDestroys();
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Reset before loading, so a loadScene call from awake code is kept for the next tick and
        // a throw does not leave the old request behind.
        pendingScene_ = -1;
        loadSceneNow(index);  // broken content ends the run with its ContentError
    }
}

}  // namespace paw
