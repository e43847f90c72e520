// Builds a checked plan: every object and component first, then the fields, then the after-load
// callbacks. A throw anywhere destroys what was made.
#include <algorithm>
#include <exception>

#include "engine/scene/Behaviour.h"
#include "engine/scene/CreationDeferral.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/detail/Plan.h"

namespace Engine::Detail {

namespace {

// Where the build is, for the error when something throws.
struct BuildLocation {
    // PlanBuilder::At sets all three before each step. They keep their last values when a step
    // throws, which is how BuildError knows where it happened.
    std::string object;
    std::string component;
    std::string field;
};

// Runs one plan in three passes that must be called in order: Make, ApplyFields, AfterLoad. Fields
// come after all objects exist, so a reference may point forward to a node later in the plan. An
// instance of a planned template gets a nested PlanBuilder with tables of its own, so links inside
// the template resolve to that instance's copy. The per-node vectors are indexed like plan.nodes,
// and the plan and location must outlive the builder.
class PlanBuilder final : public BuildContext {
public:
    // prefix: the instance path a nested template's paths are shown under.
    PlanBuilder(const PlanData& plan, BuildLocation& location, std::string prefix)
        : _plan(plan), _location(location), _prefix(std::move(prefix)), _made(plan.nodes.size(), nullptr),
          _components(plan.nodes.size()), _nested(plan.nodes.size()), _added(plan.nodes.size()) {}

    // Starts at the made node and follows child indexes: childPath {1, 0} means the first child of
    // its second child. Gives null for a bad node index, a node not made yet, or a path that
    // leaves the tree.
    SceneObject* Resolve(const ObjectLink& link) const override {
        if (link.node < 0 || static_cast<std::size_t>(link.node) >= _made.size()) return nullptr;
        SceneObject* at = _made[static_cast<std::size_t>(link.node)];
        for (int index : link.childPath) {
            if (at == nullptr || index < 0 || static_cast<std::size_t>(index) >= at->childCount()) return nullptr;
            at = &at->GetChild(static_cast<std::size_t>(index));
        }
        return at;
    }

    Component* Resolve(const ComponentLink& link) const override {
        // The index counts the node's planned components, in the order Make added them, not all
        // components on the object. The node index is not range-checked on this branch, so such a
        // link must name a valid node.
        if (link.component >= 0) {
            const auto& list = _components[static_cast<std::size_t>(link.object.node)];
            return static_cast<std::size_t>(link.component) < list.size() ? list[static_cast<std::size_t>(link.component)] : nullptr;
        }
        // Without an index the object is searched as it is now, so this also finds components that
        // came from a template and have no entry in _components.
        SceneObject* object = Resolve(link.object);
        if (object == nullptr || link.matches == nullptr) return nullptr;
        for (std::size_t i = 0; i < object->componentCount(); ++i)
            if (link.matches(object->GetComponentAtIndex(i))) return &object->GetComponentAtIndex(i);
        return nullptr;
    }

    // Makes node `index` under parent (null: a root of scene), or into `existing` (a template's root).
    SceneObject* Make(int index, Transform* parent, Scene* scene, SceneObject* existing) {
        const PlanNode& node = _plan.nodes[static_cast<std::size_t>(index)];
        At(node.path);
        SceneObject* object = nullptr;
        // MakeInstance records the root in _made and adds components and children itself, so the
        // component and child steps below are skipped for instances.
        if (node.isInstance) {
            object = MakeInstance(index, parent, scene, existing);
        } else {
            if (existing != nullptr)
                object = existing;
            else if (parent != nullptr)
                object = SceneObject::Create(node.name, parent);
            else
                object = scene->CreateSceneObject(node.name);
            // Recorded before components and children are made, so Resolve can already find this
            // node while its subtree is being built.
            _made[static_cast<std::size_t>(index)] = object;
            // Switched off before anything is added, so nothing on it wakes while it is built; a root of
            // a scene stays off until the whole build is done (BuildScenePlan switches it on).
            if (!node.active || IsSceneRoot(parent, existing)) object->SetActive(false);
            Transform& t = object->transform();
            // A plain node has no template to inherit from, so missing values are reset to
            // defaults, also on an existing object. MakeInstance instead leaves missing values as
            // the template has them.
            t.SetLocalPosition(node.position.value_or(Vector3::zero()));
            t.SetLocalRotation(node.rotation.value_or(Quaternion::identity()));
            t.SetLocalScale(node.scale.value_or(Vector3::one()));
        }
        if (existing != nullptr && existing->name() != node.name) existing->SetName(node.name);
        // Missing values leave the object as it is; for an instance that means the template's
        // layer, tag and static flag survive.
        if (node.layer) object->SetLayer(*node.layer);
        if (node.tag) object->SetTag(*node.tag);
        if (node.isStatic) object->SetStatic(*node.isStatic);
        if (!node.isInstance) {
            for (const PlanComponent& c : node.components) {
                At(node.path, c.typeName);
                Component* made = c.table->AddTo(*object);
                if (made == nullptr) throw InvalidOperationException("'" + c.table->storedName() + "' could not be added");
                // The cast is unchecked: a plan may give "enabled" only for a component that is a
                // Behaviour.
                if (c.enabled) static_cast<Behaviour*>(made)->SetEnabled(*c.enabled);
                // A failed add throws before this, so entry c here always belongs to
                // node.components[c]. ApplyFields and AfterLoad index both lists together and
                // depend on it.
                _components[static_cast<std::size_t>(index)].push_back(made);
            }
            for (int child : node.children) Make(child, &object->transform(), scene, nullptr);
        }
        return object;
    }

    void ApplyFields() {
        for (std::size_t i = 0; i < _plan.nodes.size(); ++i) {
            const PlanNode& node = _plan.nodes[i];
            SceneObject* object = _made[i];
            if (object == nullptr) continue;
            if (node.isInstance) {
                // The template's own values go in first, so the overrides below win. If the
                // template sets a speed of 3 and an override gives 5, the field is written twice
                // and ends at 5.
                if (_nested[i]) _nested[i]->ApplyFields();
                for (const PlanOverride& o : node.overrides) {
                    // Overrides are resolved and applied by this builder, not the nested one, so
                    // references in them can reach nodes of the outer plan.
                    SceneObject* target = Resolve(ObjectLink{static_cast<int>(i), o.childPath});
                    At(o.path.empty() ? node.path : node.path + "/" + o.path, o.typeName);
                    Component* component = target == nullptr ? nullptr : FirstMatch(*target, *o.table);
                    if (component == nullptr)
                        throw InvalidOperationException("the template no longer has a " + o.table->storedName() + " there");
                    Apply(o.fields, o.table->Cast(*component));
                }
                for (const Added& added : _added[i]) {
                    At(added.where, added.planned->typeName);
                    Apply(added.planned->fields, added.planned->table->Cast(*added.component));
                }
            } else {
                for (std::size_t c = 0; c < node.components.size(); ++c) {
                    const PlanComponent& planned = node.components[c];
                    Component* component = _components[i][c];
                    if (component == nullptr) continue;
                    At(node.path, planned.typeName);
                    Apply(planned.fields, planned.table->Cast(*component));
                }
            }
        }
    }

    // Runs only after ApplyFields has finished for the whole plan, so a callback sees the final
    // values of other components too, overrides included.
    void AfterLoad() {
        for (std::size_t i = 0; i < _plan.nodes.size(); ++i) {
            const PlanNode& node = _plan.nodes[i];
            if (node.isInstance) {
                if (_nested[i]) {
                    // The nested pass covers every component the template plan made, including
                    // overridden ones, so calling back for the overrides here would run them
                    // twice.
                    _nested[i]->AfterLoad();
                } else {
                    // A clone of a template made in code was complete; what the overrides changed was not.
                    std::vector<Component*> done;
                    for (const PlanOverride& o : node.overrides) {
                        SceneObject* target = Resolve(ObjectLink{static_cast<int>(i), o.childPath});
                        Component* component = target == nullptr ? nullptr : FirstMatch(*target, *o.table);
                        // Two overrides can lead to the same component, for example through a base
                        // type's table and its own; done keeps the callback to one per component.
                        if (component == nullptr || std::find(done.begin(), done.end(), component) != done.end()) continue;
                        done.push_back(component);
                        At(o.path.empty() ? node.path : node.path + "/" + o.path, o.typeName);
                        o.table->AfterLoad(o.table->Cast(*component));
                    }
                }
                for (const Added& added : _added[i]) {
                    At(added.where, added.planned->typeName, {});
                    added.planned->table->AfterLoad(added.planned->table->Cast(*added.component));
                }
            } else {
                for (std::size_t c = 0; c < node.components.size(); ++c) {
                    if (Component* component = _components[i][c]) {
                        At(node.path, node.components[c].typeName, {});
                        node.components[c].table->AfterLoad(node.components[c].table->Cast(*component));
                    }
                }
            }
        }
    }

    // Whether a made node ends active: its own flag, or for an instance that gives none its template
    // root's.
    static bool IntendedActive(const PlanData& plan, int index) {
        // An instance without its own flag takes the answer from its template, through as many
        // levels as there are. If A is an instance of B and B's root is inactive, A ends inactive.
        // A template made in code is asked directly, and a released one counts as active.
        const PlanNode& node = plan.nodes[static_cast<std::size_t>(index)];
        if (!node.isInstance || node.activeGiven) return node.active;
        if (node.templatePlan) return IntendedActive(*node.templatePlan, node.templatePlan->roots.front());
        const ObjectTemplate* templ = node.templateObject.Get();
        return templ == nullptr || templ->root().activeSelf();
    }

private:
    // True only for objects that go straight into a scene. These are kept off until BuildScenePlan
    // wakes them, while template roots and children get their flag at once.
    static bool IsSceneRoot(const Transform* parent, const SceneObject* existing) {
        return parent == nullptr && existing == nullptr;
    }

    // A component the outer plan adds to an instance. It is kept apart from _components because
    // its target may be any object inside the instance; planned points into the plan.
    struct Added {
        const PlanComponent* planned;
        Component* component;
        std::string where;
    };

    // Omitted arguments clear their part, so a stale component or field name cannot end up in a
    // later error. Inside an instance at "Room/Lamp", the node "Lamp/Bulb" is shown as "Room/Lamp
    // > Lamp/Bulb".
    void At(const std::string& object, const std::string& component = {}, const std::string& field = {}) {
        _location.object = _prefix.empty() ? object : _prefix + " > " + object;
        _location.component = component;
        _location.field = field;
    }

    static Component* FirstMatch(SceneObject& object, const FieldTable& table) {
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            if (table.Matches(object.GetComponentAtIndex(i))) return &object.GetComponentAtIndex(i);
        return nullptr;
    }

    // The field name is cleared only after the loop, so if an apply throws, the error still names
    // that field. Passing *this makes references resolve against this builder's objects.
    void Apply(const std::vector<PlannedField>& fields, void* instance) {
        for (const PlannedField& field : fields) {
            _location.field = field.name;
            field.apply(instance, *this);
        }
        _location.field.clear();
    }

    SceneObject* MakeInstance(int index, Transform* parent, Scene* scene, SceneObject* existing) {
        const PlanNode& node = _plan.nodes[static_cast<std::size_t>(index)];
        SceneObject* root = nullptr;
        if (node.templatePlan) {
            // Shares _location, so an error thrown inside the template is reported through the
            // same record, with the longer prefix showing which instance it was in.
            auto nested = std::make_unique<PlanBuilder>(*node.templatePlan, _location,
                                                        _prefix.empty() ? node.path : _prefix + " > " + node.path);
            const PlanData& inner = *node.templatePlan;
            // Passing existing on lets a template's root itself be an instance of another planned
            // template: the innermost plain root then fills the given object.
            root = nested->Make(inner.roots.front(), parent, scene, existing);
            _nested[static_cast<std::size_t>(index)] = std::move(nested);
            // The nested build moved the shared location to its own nodes, so it is set back to
            // this one.
            At(node.path);
            root->SetName(node.name);
        } else {
            ObjectTemplate* templ = node.templateObject.Get();
            if (templ == nullptr) throw InvalidOperationException("the template '" + node.templateId + "' was released");
            // Instantiating makes a new object, so it cannot fill one that already exists.
            if (existing != nullptr)
                throw InvalidOperationException("a template made in code cannot be the root of a template");
            {
                // The clone copies the root's flag: off, it cannot wake before its overrides are set.
                const bool templateActive = templ->root().activeSelf();
                templ->root().SetActive(false);
                // The destructor puts the template's flag back even when Instantiate throws. It
                // goes through a handle because the template could be gone by then.
                struct Restore {
                    Handle<ObjectTemplate> templ;
                    bool active;
                    ~Restore() {
                        if (ObjectTemplate* t = templ.Get()) t->root().SetActive(active);
                    }
                } restore{Handle<ObjectTemplate>(templ), templateActive};
                root = Instantiate(*templ, parent, false);
                // The clone copied the temporary off flag, so it gets the template's real one
                // back. A scene root stays off, and BuildScenePlan decides later through
                // IntendedActive.
                if (root != nullptr && !IsSceneRoot(parent, existing)) root->SetActive(templateActive);
            }
            if (root == nullptr) throw InvalidOperationException("the template '" + node.templateId + "' could not be instantiated");
            // Without a parent the clone may land in another scene. BuildScenePlan's cleanup looks
            // only through the roots of the target scene, so the clone has to be moved there.
            if (parent == nullptr && root->scene() != scene) SceneManager::MoveSceneObjectToScene(*root, *scene);
            root->SetName(node.name);
        }
        // Must come before the additions, which find their targets by calling Resolve with this
        // index.
        _made[static_cast<std::size_t>(index)] = root;
        if (node.activeGiven && !IsSceneRoot(parent, existing)) root->SetActive(node.active);
        Transform& t = root->transform();
        if (node.position) t.SetLocalPosition(*node.position);
        if (node.rotation) t.SetLocalRotation(*node.rotation);
        if (node.scale) t.SetLocalScale(*node.scale);
        for (const PlanAddition& addition : node.additions) {
            SceneObject* target = Resolve(ObjectLink{index, addition.childPath});
            const std::string where = addition.path.empty() ? node.path : node.path + "/" + addition.path;
            At(where);
            if (target == nullptr) throw InvalidOperationException("the template no longer has an object at '" + addition.path + "'");
            for (const PlanComponent& c : addition.components) {
                At(where, c.typeName);
                Component* made = c.table->AddTo(*target);
                if (made == nullptr) throw InvalidOperationException("'" + c.table->storedName() + "' could not be added");
                if (c.enabled) static_cast<Behaviour*>(made)->SetEnabled(*c.enabled);
                // Fields wait for ApplyFields, as for planned components; where is stored so that
                // later errors name the same place.
                _added[static_cast<std::size_t>(index)].push_back({&c, made, where});
            }
            // Added children are nodes of the outer plan, so this builder makes them and later
            // passes reach them by their own index.
            for (int child : addition.children) Make(child, &target->transform(), scene, nullptr);
        }
        return root;
    }

    const PlanData& _plan;
    BuildLocation& _location;
    std::string _prefix;
    // Frame-local: these point at objects made by this build, read only while it runs.
    std::vector<SceneObject*> _made;
    std::vector<std::vector<Component*>> _components;
    std::vector<std::unique_ptr<PlanBuilder>> _nested;
    std::vector<std::vector<Added>> _added;
};

// The message joins the step and the cause, for example "building failed: 'Door' could not be
// added".
SceneFileError BuildError(const PlanData& plan, const BuildLocation& location, const std::string& failed,
                          const std::string& what) {
    return {plan.origin, location.object, location.component, location.field, failed + " failed: " + what};
}

// failed: what was being done, for the error ("building").
template <class Run>
bool Guard(const PlanData& plan, BuildLocation& location, std::vector<SceneFileError>& errors, Run&& run,
           const std::string& failed = "building") {
    // No exception leaves this function: each becomes one entry in errors and a false result.
    // location is read after the throw, so it must live outside run.
    try {
        run();
        return true;
    } catch (const std::exception& e) {
        errors.push_back(BuildError(plan, location, failed, e.what()));
    } catch (...) {
        errors.push_back(BuildError(plan, location, failed, "an exception that is not a std::exception"));
    }
    return false;
}

} // namespace

bool BuildScenePlan(const PlanData& plan, Scene& scene, std::vector<SceneFileError>& errors) {
    BuildLocation location;
    PlanBuilder builder(plan, location, {});
    std::vector<SceneObject*> present;
    scene.GetRootSceneObjects(present);
    // Taken before anything is made, so that after a failure the build's own roots can be told
    // from those already there.
    const std::vector<Handle<SceneObject>> before(present.begin(), present.end());
    const bool ok = Guard(plan, location, errors, [&] {
        // Lives inside the guarded lambda, so it has ended before the cleanup below destroys
        // anything.
        CreationDeferral deferral;
        for (int root : plan.roots) builder.Make(root, nullptr, &scene, nullptr);
        builder.ApplyFields();
        builder.AfterLoad();
        // Comes after fields and callbacks and before the roots are switched on; moving it earlier
        // would flush while components are still half set.
        deferral.Flush();
        // Everything is set: in a loaded scene the roots wake now, in one being loaded when it is.
        for (int root : plan.roots)
            if (PlanBuilder::IntendedActive(plan, root))
                if (SceneObject* object = builder.Resolve(ObjectLink{root, {}})) object->SetActive(true);
    });
    if (ok) return true;
    // Every root the build added, half-made ones too.
    scene.GetRootSceneObjects(present);
    // Handles rather than pointers, because destroying one root may run code that destroys another
    // in this list; its Get() then gives null and it is skipped.
    const std::vector<Handle<SceneObject>> made(present.begin(), present.end());
    for (const Handle<SceneObject>& root : made) {
        const bool old = std::find(before.begin(), before.end(), root) != before.end();
        if (SceneObject* object = root.Get(); object != nullptr && !old) Object::DestroyImmediate(object);
    }
    return false;
}

// Fills the template's existing root. The scene can be null because Make uses it only for nodes
// with neither a parent nor an existing object. On failure this reports the error and returns
// false but destroys nothing itself.
bool BuildTemplatePlan(const PlanData& plan, ObjectTemplate& into, std::vector<SceneFileError>& errors) {
    BuildLocation location;
    PlanBuilder builder(plan, location, {});
    return Guard(plan, location, errors, [&] {
        const PlanNode& root = plan.nodes[static_cast<std::size_t>(plan.roots.front())];
        into.SetName(root.name);
        CreationDeferral deferral;
        builder.Make(plan.roots.front(), nullptr, nullptr, &into.root());
        builder.ApplyFields();
        builder.AfterLoad();
        deferral.Flush();
    });
}

// Builds into an object the caller already has, which keeps its place in the scene. The plan's
// first root is the one used, so roots must not be empty.
bool BuildInstancePlan(const PlanData& plan, SceneObject& root, std::vector<SceneFileError>& errors) {
    BuildLocation location;
    PlanBuilder builder(plan, location, {});
    return Guard(
        plan, location, errors,
        [&] {
            // As an existing object, root is not held back like a scene root: a plain root node
            // marked inactive switches it off here, and an active one leaves its flag alone.
            builder.Make(plan.roots.front(), nullptr, nullptr, &root);
            builder.ApplyFields();
            builder.AfterLoad();
        },
        "instantiating '" + plan.name + "'");
}

} // namespace Engine::Detail
