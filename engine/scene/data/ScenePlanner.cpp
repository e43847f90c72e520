// Reads one scene or template file into a checked plan: structure and ids first, then every field, so
// that references may point at objects written later in the file.
#include <algorithm>
#include <map>
#include <set>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/detail/Plan.h"

namespace Engine::Detail {

namespace {

// Deeper trees than this are refused rather than walked (a fuzzed file nests without end).
constexpr int kMaxPlanDepth = 64;
// Past this many errors a file is plainly not one of ours; the rest would only flood the log.
constexpr std::size_t kMaxPlanErrors = 100;

// Ids lead to positions, not pointers, because the node and component vectors still grow while ids
// are being gathered. 'node' indexes PlanData::nodes and 'component' indexes that node's own
// components, never those of an addition.
struct PlanIdEntry {
    int node = -1;
    int component = -1; // -1: the object itself
};

// Fields to decode once every id is known.
struct FieldsJob {
    // The kind says which list of the node 'index' picks from: components, overrides or additions.
    // Only an addition needs 'component' as a second step, into additions[index].components.
    enum class Kind { Component, Override, Addition } kind;
    int node;
    int index;     // component, override or addition
    int component; // additions: the component within it
    // Points into the JSON document held by Planner::Run, so a job is usable only while that
    // document is alive and unchanged.
    const nlohmann::json* fields;
};

std::string JsonKind(const nlohmann::json& json) {
    return json.type_name();
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The child indices from root down to the object at `path` (names, as Transform::Find).
std::optional<std::vector<int>> ChildPathIn(const SceneObject& root, std::string_view path) {
    // An empty path is the root itself, given as an empty chain. That differs from nullopt, which
    // means no such object.
    if (path.empty()) return std::vector<int>{};
    Transform* found = root.transform().Find(path);
    if (found == nullptr) return std::nullopt;
    std::vector<int> chain;
    // Climbs from the object found to the root, noting each sibling index, so the chain comes out
    // backwards and is reversed below. For child 0 of the root's child 2 the loop collects {0, 2}
    // and the result is {2, 0}.
    for (Transform* t = found; t != &root.transform(); t = t->parent()) {
        // Parents ran out before the root was met, so the object found does not lie under this
        // root and has no chain from it.
        if (t == nullptr) return std::nullopt;
        chain.push_back(static_cast<int>(t->GetSiblingIndex()));
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The reverse of ChildPathIn: {2, 0} goes to the root's child 2 and then to that one's child 0. An
// empty chain gives the root, and an index out of range gives nullptr instead of reaching
// GetChild.
const SceneObject* FollowChildPath(const SceneObject& root, const std::vector<int>& chain) {
    const SceneObject* at = &root;
    for (int index : chain) {
        if (index < 0 || static_cast<std::size_t>(index) >= at->childCount()) return nullptr;
        at = &at->GetChild(static_cast<std::size_t>(index));
    }
    return at;
}

// Works in two passes. ReadFile walks the tree, fills the plan's nodes, claims ids and queues each
// 'fields' block as a job; DecodeAllFields then runs the jobs, whose decoders call back into the
// Resolve methods here. Those look ids up in _ids, so they give full answers only once the first
// pass is over. Use one planner for one Run, since ids and jobs are not cleared.
class Planner final : public DecodeContext {
public:
    // The origin, options and error list are held by reference and must outlive the planner.
    // Errors already in the list are left alone; its size now is the mark from which this file's
    // own are counted.
    Planner(const std::string& origin, FileKind kind, const SceneReadOptions& options, std::vector<SceneFileError>& errors)
        : _origin(origin), _kind(kind), _options(options), _errors(errors), _errorsBefore(errors.size()) {}

    // The plan returned is never null, but it may be empty or partial. Whether it can be used
    // shows only in the error list, not in the return value.
    std::shared_ptr<PlanData> Run(std::string_view text) {
        auto plan = std::make_shared<PlanData>();
        plan->origin = _origin;
        _plan = plan.get();
        // Declared outside the try block because the queued jobs point into it: it has to live
        // until DecodeAllFields has finished.
        nlohmann::json doc;
        try {
            // Only the parse stands under this catch. The reading that follows therefore tests a
            // value's type before taking it out, as nlohmann throws on a mismatch.
            doc = nlohmann::json::parse(text.begin(), text.end());
        } catch (const nlohmann::json::exception& e) {
            Error(std::string("the file is not JSON: ") + e.what());
            return plan;
        }
        if (!doc.is_object()) {
            Error("expected a JSON object, not " + JsonKind(doc));
            return plan;
        }
        // Must come before DecodeAllFields, which takes its work from _jobs and its reference
        // targets from _ids, both filled here.
        ReadFile(doc);
        // Fields are read even after a structural fault, so that one read lists every fault it can.
        DecodeAllFields();
        return plan;
    }

    // DecodeContext -----------------------------------------------------------------------------------
    void Error(std::string message) override {
        // The count is taken before the new entry. Calls that find 0 to 99 add their error, the
        // one that finds 100 adds the closing note, and from then on the count is 101 and the rest
        // are dropped. So one file adds at most 101 entries.
        const std::size_t count = errorCount();
        if (count > kMaxPlanErrors) return;
        if (count == kMaxPlanErrors) {
            _errors.push_back({_origin, {}, {}, {}, "too many errors; the rest are not listed"});
            return;
        }
        _errors.push_back({_origin, _object, _component, FieldText(), std::move(message)});
    }
    // Counts this planner's errors only. Code that compares the count before and after a step
    // should know that it stands still once the limit is passed.
    std::size_t errorCount() const noexcept override { return _errors.size() - _errorsBefore; }

    // Without the component key: a reference that carries 'component' is refused here as having an
    // unknown key.
    std::optional<ObjectLink> ResolveObject(const nlohmann::json& reference) override {
        return ResolveObjectIn(reference, false);
    }

    // There are two ways to a component. A component id gives a link with a fixed index. A
    // reference to an object gives index -1 plus 'matches', after a check that the object has at
    // least one component of the type. A bare string takes the second way, so here it is read as
    // an object's id.
    std::optional<ComponentLink> ResolveComponent(const nlohmann::json& reference, TypeId type,
                                                  bool (*matches)(const Component&)) override {
        const std::string typeName = TypeRegistry::FullName(type);
        if (reference.is_object() && reference.contains("component")) {
            const nlohmann::json& id = reference["component"];
            if (!id.is_string()) {
                Error("'component' names a component id");
                return std::nullopt;
            }
            // Tested ahead of the general key check so that 'path' gets this explanation and not
            // the plain "no key" message.
            if (reference.contains("path")) {
                Error("a component id reaches only components of this file, not inside a template instance");
                return std::nullopt;
            }
            for (const auto& [key, value] : reference.items()) {
                (void)value;
                if (!IsOneOf(key, {"object", "component"})) {
                    Error("a reference has no key '" + key + "'");
                    return std::nullopt;
                }
            }
            // Objects and components share one id map, so a hit is not enough: an entry with
            // component -1 belongs to an object and is refused here.
            auto it = _ids.find(id.get<std::string>());
            if (it == _ids.end() || it->second.component < 0) {
                Error("no component has the id '" + id.get<std::string>() + "'");
                return std::nullopt;
            }
            const PlanIdEntry entry = it->second;
            // The object is optional beside a component id, which already settles the target. When
            // given it acts as a cross-check, and naming a different node is an error.
            if (reference.contains("object")) {
                std::optional<ObjectLink> object = ResolveObjectIn(reference["object"], false);
                if (!object) return std::nullopt;
                if (object->node != entry.node) {
                    Error("the component '" + id.get<std::string>() + "' is not on the object '" +
                          reference["object"].dump() + "'");
                    return std::nullopt;
                }
            }
            // Both indices hold without a range check. An id is claimed just before its component
            // is appended to the node's own list, and components in additions cannot have an id.
            const FieldTable* table = _plan->nodes[static_cast<std::size_t>(entry.node)]
                                          .components[static_cast<std::size_t>(entry.component)]
                                          .table;
            // The component's own type may be derived from the wanted one; it need not be equal to
            // it.
            if (!TypeRegistry::IsAssignableTo(table->type(), type)) {
                Error("the component '" + id.get<std::string>() + "' is a " + table->storedName() + ", not a " + typeName);
                return std::nullopt;
            }
            return ComponentLink{ObjectLink{entry.node, {}}, entry.component, matches};
        }
        std::optional<ObjectLink> link = ResolveObjectIn(reference, true);
        if (!link) return std::nullopt;
        const PlanNode& node = _plan->nodes[static_cast<std::size_t>(link->node)];
        bool found = false;
        // An instance has components from two sources: those the template already holds at the
        // child path, and those this file adds at the same path. Both are searched, so a reference
        // may rely on a component that only the instance adds.
        if (node.isInstance) {
            // Get() gives nothing when the template id could not be resolved, because isInstance
            // is set from the key alone. The search then goes on to the additions.
            if (const ObjectTemplate* templ = node.templateObject.Get()) {
                if (const SceneObject* target = FollowChildPath(templ->root(), link->childPath)) {
                    for (std::size_t i = 0; i < target->componentCount() && !found; ++i)
                        found = matches(target->GetComponentAtIndex(i));
                }
            }
            for (const PlanAddition& addition : node.additions) {
                // Paths are compared as index chains, not as text, so what counts is that both
                // lead to the same object of the template.
                if (addition.childPath != link->childPath) continue;
                for (const PlanComponent& c : addition.components)
                    found = found || TypeRegistry::IsAssignableTo(c.table->type(), type);
            }
        } else {
            for (const PlanComponent& c : node.components) found = found || TypeRegistry::IsAssignableTo(c.table->type(), type);
        }
        if (!found) {
            Error("the object '" + node.path + (link->childPath.empty() ? "" : "' (inside the instance") +
                  (link->childPath.empty() ? "'" : ")") + " has no component that is a " + typeName);
            return std::nullopt;
        }
        return ComponentLink{std::move(*link), -1, matches};
    }

    // Finds both the component to call and the field table that describes it. 'accepts' is asked
    // only when the reference names an object; a component named by its id is taken as it is.
    // 'wanted' serves only for the error text.
    std::optional<CallTarget> ResolveCallTarget(const nlohmann::json& reference,
                                                const std::function<bool(const FieldTable&)>& accepts,
                                                std::string_view wanted) override {
        // A component id, bare or as {"component": id}: that component, whatever it offers.
        std::optional<std::string> componentId;
        // A bare string may be either kind of id. It counts as a component only if the map says
        // so; an object's id or an unknown one falls through to ResolveObjectIn, which also
        // reports the unknown.
        if (reference.is_string()) {
            auto it = _ids.find(reference.get_ref<const std::string&>());
            if (it != _ids.end() && it->second.component >= 0) componentId = reference.get<std::string>();
        }
        if (componentId || (reference.is_object() && reference.contains("component"))) {
            if (!componentId) {
                // Asking for the base type Component lets a component of whatever type through,
                // while the key, id and object checks of ResolveComponent still apply. As the
                // 'component' key is present, the link returned has a real index, which is used
                // below.
                std::optional<ComponentLink> link =
                    ResolveComponent(reference, TypeId::Of<Component>(), &Detail::MatchesComponent<Component>);
                if (!link) return std::nullopt;
                const PlanNode& node = _plan->nodes[static_cast<std::size_t>(link->object.node)];
                return CallTarget{*link, node.components[static_cast<std::size_t>(link->component)].table};
            }
            const PlanIdEntry entry = _ids.find(*componentId)->second;
            const PlanNode& node = _plan->nodes[static_cast<std::size_t>(entry.node)];
            return CallTarget{ComponentLink{ObjectLink{entry.node, {}}, entry.component, nullptr},
                              node.components[static_cast<std::size_t>(entry.component)].table};
        }
        // An object: its first component whose table accepts, in the order the build adds them.
        std::optional<ObjectLink> link = ResolveObjectIn(reference, false);
        if (!link) return std::nullopt;
        const PlanNode& node = _plan->nodes[static_cast<std::size_t>(link->node)];
        if (node.isInstance) {
            if (const ObjectTemplate* templ = node.templateObject.Get()) {
                if (const SceneObject* target = FollowChildPath(templ->root(), link->childPath)) {
                    // The accepted tables are gathered once, then tried on each component in turn.
                    // Components form the outer loop, so the earliest component with a fitting
                    // table wins; if several tables fit it, the first in the order of
                    // FieldTables::All() is taken.
                    std::vector<const FieldTable*> offering;
                    for (const FieldTable* table : FieldTables::All())
                        if (table->isComponent() && accepts(*table)) offering.push_back(table);
                    for (std::size_t i = 0; i < target->componentCount(); ++i)
                        for (const FieldTable* table : offering)
                            if (table->Matches(target->GetComponentAtIndex(i))) return CallTarget{ComponentLink{*link, -1, nullptr}, table};
                }
            }
            // Additions come after the template's own components, so a component that the template
            // already has is preferred to an added one.
            for (const PlanAddition& addition : node.additions) {
                if (addition.childPath != link->childPath) continue;
                for (const PlanComponent& c : addition.components)
                    if (accepts(*c.table)) return CallTarget{ComponentLink{*link, -1, nullptr}, c.table};
            }
        } else {
            // Here the index is known and goes into the link. For instances the link has -1 and no
            // matcher, so the table returned beside it is all that tells which component was
            // chosen.
            for (std::size_t i = 0; i < node.components.size(); ++i)
                if (accepts(*node.components[i].table))
                    return CallTarget{ComponentLink{*link, static_cast<int>(i), nullptr}, node.components[i].table};
        }
        Error("the object '" + node.path + (link->childPath.empty() ? "'" : "' (inside the instance)") + " has no component with " +
              std::string(wanted));
        return std::nullopt;
    }

    // An entry without an object template is treated like an unknown id. ReadInstance makes the
    // same test for the 'template' key.
    ObjectTemplate* ResolveTemplate(std::string_view id) override {
        std::optional<TemplateEntryView> entry = FindTemplateEntry(id);
        if (!entry || entry->objectTemplate == nullptr) {
            Error("no template has the id '" + std::string(id) + "'");
            return nullptr;
        }
        return entry->objectTemplate;
    }

    Object* ResolveAsset(std::string_view id) override {
        // The look-up function is optional. Without it each asset reference is an error, with a
        // text of its own so that it is not mistaken for a wrong id.
        if (!_options.findAsset) {
            Error("data asset '" + std::string(id) + "' cannot be found: the reader was given no asset look-up");
            return nullptr;
        }
        Object* found = _options.findAsset(id);
        if (found == nullptr) Error("no data asset has the id '" + std::string(id) + "'");
        return found;
    }

protected:
    // Elements bring their brackets and members their leading dot, so FieldText can join the parts
    // with nothing between them. Member "items", element 2, member "name" reads as items[2].name.
    void PushElement(std::size_t index) override { _fieldParts.push_back("[" + std::to_string(index) + "]"); }
    void PopElement() override { _fieldParts.pop_back(); }
    void PushMember(std::string_view name) override {
        _fieldParts.push_back(_fieldParts.empty() ? std::string(name) : "." + std::string(name));
    }
    void PopMember() override { _fieldParts.pop_back(); }

private:
    std::string FieldText() const {
        std::string text;
        for (const auto& part : _fieldParts) text += part;
        return text;
    }

    // Where errors point while a part of the file is read.
    struct Location {
        Planner& p;
        std::string object, component;
        std::vector<std::string> fields;
        // Moves the current place out of the planner into this object and sets the new one, with
        // no field parts. Locations can therefore nest, as ReadObject does for children, and field
        // scopes opened further out do not show in the inner messages.
        Location(Planner& planner, std::string objectPath, std::string componentName = {})
            : p(planner), object(std::move(p._object)), component(std::move(p._component)), fields(std::move(p._fieldParts)) {
            p._object = std::move(objectPath);
            p._component = std::move(componentName);
            p._fieldParts.clear();
        }
        // Puts the outer place back on each way out, including the many early returns and
        // continues. Field scopes opened inside must have ended by then, which the reverse order
        // of destruction ensures when they are locals.
        ~Location() {
            p._object = std::move(object);
            p._component = std::move(component);
            p._fieldParts = std::move(fields);
        }
    };

    void ReadFile(const nlohmann::json& doc) {
        // The format may be left out. A wrong one is reported but does not stop the reading, so
        // the other faults still get listed.
        if (auto it = doc.find("format"); it != doc.end()) {
            if (!it->is_number_integer() || it->get<int64_t>() != 1) Error("the format must be 1 (the only one there is)");
        }
        if (_kind == FileKind::Scene) {
            for (const auto& [key, value] : doc.items()) {
                (void)value;
                // Unknown keys are errors instead of being skipped, so a misspelt optional key
                // does not vanish unnoticed. The loop goes on and names each of them.
                if (!IsOneOf(key, {"format", "scene", "objects"})) Error("a scene file has no key '" + key + "'");
            }
            // The scene's name is optional, but if the key is there it must be a non-empty string.
            if (auto it = doc.find("scene"); it != doc.end()) {
                if (it->is_string() && !it->get_ref<const std::string&>().empty())
                    _plan->name = it->get<std::string>();
                else
                    Error("'scene' names the scene");
            }
            auto objects = doc.find("objects");
            if (objects == doc.end()) {
                Error("a scene file lists its root objects under 'objects'");
                return;
            }
            if (!objects->is_array()) {
                Error("'objects' is a list of objects");
                return;
            }
            for (const auto& object : *objects) {
                // Each root starts with an empty parent path at depth 0. Entries that are no
                // objects come back as -1 and are left out of the roots.
                int node = ReadObject(object, {}, 0);
                if (node >= 0) _plan->roots.push_back(node);
            }
        } else {
            for (const auto& [key, value] : doc.items()) {
                (void)value;
                if (!IsOneOf(key, {"format", "template", "root"})) Error("a template file has no key '" + key + "'");
            }
            auto id = doc.find("template");
            // Unlike a scene's name, a template's id is required. The tree is read even when it is
            // missing, to bring out its faults as well.
            if (id == doc.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
                Error("a template file gives its id under 'template'");
            else
                _plan->name = id->get<std::string>();
            auto root = doc.find("root");
            if (root == doc.end()) {
                Error("a template file holds its tree under 'root'");
                return;
            }
            // A template has a single root, so its plan ends up with one entry in 'roots', or none
            // if the root could not be read.
            int node = ReadObject(*root, {}, 0);
            if (node >= 0) _plan->roots.push_back(node);
        }
    }

    // Reads a value that is needed at once, such as a name tag or a position, instead of being
    // queued as a job. The codec yields a function meant for build time; it is called straight
    // away with a context that resolves every link to null. Use it only for types that hold no
    // references.
    template <class V>
    std::optional<V> Decode(const nlohmann::json& json, std::string_view field) {
        MemberScope scope(*this, field);
        Planned<V> planned = CodecOf<V>::Make().decode(json, *this);
        if (!planned) return std::nullopt;
        return planned(NoBuild());
    }

    // Plain values read while planning need no objects.
    struct NoObjects final : BuildContext {
        SceneObject* Resolve(const ObjectLink&) const override { return nullptr; }
        Component* Resolve(const ComponentLink&) const override { return nullptr; }
    };
    // The context has no state, so one shared instance serves all calls.
    static const BuildContext& NoBuild() {
        static const NoObjects none;
        return none;
    }

    // On a duplicate the first holder stays in the map, and references keep leading to it. Objects
    // and components draw on the same ids, so an object and a component cannot share one either.
    void Claim(const std::string& id, PlanIdEntry entry) {
        if (!_ids.emplace(id, entry).second) Error("the id '" + id + "' is used twice in the file");
    }

    // Returns the node's index, or -1 when the entry is not an object at all.
    int ReadObject(const nlohmann::json& json, const std::string& parentPath, int depth) {
        if (!json.is_object()) {
            // The entry has no name of its own to report, so the error points at the parent; for a
            // root that is an empty path.
            Location at(*this, parentPath);
            Error("expected an object, not " + JsonKind(json));
            return -1;
        }
        // Roots are at depth 0, so an object at depth 64 is still read and one at 65 is refused
        // along with all below it. No node is made for it.
        if (depth > kMaxPlanDepth) {
            Location at(*this, parentPath);
            Error("the tree is deeper than " + std::to_string(kMaxPlanDepth) + " levels");
            return -1;
        }
        std::string name;
        auto nameIt = json.find("name");
        if (nameIt != json.end() && nameIt->is_string() && !nameIt->get_ref<const std::string&>().empty())
            name = nameIt->get<std::string>();
        // A nameless object is still read, with "?" standing in for its name, as in
        // "Level/?/Door". This path is meant for messages and need not be unique.
        const std::string path = parentPath.empty() ? (name.empty() ? "?" : name) : parentPath + "/" + (name.empty() ? "?" : name);
        Location at(*this, path);
        if (name.empty()) Error("an object needs a 'name'");

        // The node takes its slot before its children are read, so a parent has a lower index than
        // its children in the plan.
        const int index = static_cast<int>(_plan->nodes.size());
        _plan->nodes.emplace_back();
        // Looks the node up afresh at each use. Reading children appends to the same vector, which
        // may move its elements, so a reference kept across that would dangle.
        auto node = [&]() -> PlanNode& { return _plan->nodes[static_cast<std::size_t>(index)]; };
        node().name = name;
        node().path = path;
        // The key alone makes the object an instance, even if its value later proves unusable. The
        // key check below depends on this.
        const bool isInstance = json.contains("template");
        node().isInstance = isInstance;

        for (const auto& [key, value] : json.items()) {
            (void)value;
            if (IsOneOf(key, {"name", "id", "active", "layer", "tag", "static", "position", "rotation", "euler", "scale",
                              "components", "children"}))
                continue;
            // 'components' and 'children' are allowed on both kinds of object. On an instance they
            // mean additions at the template's root, as ReadInstance shows.
            if (isInstance && IsOneOf(key, {"template", "overrides", "add"})) continue;
            if (!isInstance && IsOneOf(key, {"overrides", "add"}))
                Error("'" + key + "' belongs to a template instance (an object with 'template')");
            else
                Error("an object has no key '" + key + "'");
        }

        if (auto it = json.find("id"); it != json.end()) {
            if (!it->is_string() || it->get_ref<const std::string&>().empty())
                Error("'id' is a non-empty string");
            else {
                node().id = it->get<std::string>();
                Claim(node().id, {index, -1});
            }
        }
        if (auto it = json.find("active"); it != json.end()) {
            // Set as soon as the key is there, even if its value does not decode, to tell an
            // explicit 'active' from the default.
            node().activeGiven = true;
            if (auto v = Decode<bool>(*it, "active")) node().active = *v;
        }
        // Passing the node by reference is fine here, since ReadLayer adds no nodes.
        if (auto it = json.find("layer"); it != json.end()) ReadLayer(*it, node());
        if (auto it = json.find("tag"); it != json.end())
            if (auto v = Decode<std::string>(*it, "tag")) node().tag = *v;
        if (auto it = json.find("static"); it != json.end())
            if (auto v = Decode<bool>(*it, "static")) node().isStatic = *v;
        // The result is stored as an optional: a missing key or a value that fails to decode
        // leaves the position unset, not zero.
        if (auto it = json.find("position"); it != json.end()) node().position = Decode<Vector3>(*it, "position");
        if (auto it = json.find("scale"); it != json.end()) node().scale = Decode<Vector3>(*it, "scale");
        const auto rotation = json.find("rotation");
        const auto euler = json.find("euler");
        // After this error both are still decoded to find their faults. 'euler' is handled last,
        // so it overwrites the rotation if it can be read.
        if (rotation != json.end() && euler != json.end()) Error("give 'rotation' or 'euler', not both");
        if (rotation != json.end()) node().rotation = Decode<Quaternion>(*rotation, "rotation");
        if (euler != json.end()) {
            if (auto v = Decode<Vector3>(*euler, "euler")) node().rotation = Quaternion::Euler(*v);
        }

        if (isInstance) {
            ReadInstance(json, index, depth);
        } else {
            if (auto it = json.find("components"); it != json.end())
                ReadComponents(*it, index, path, -1, "components");
            if (auto it = json.find("children"); it != json.end()) {
                // Kept in a local first: ReadChildren grows the node vector, so node() has to be
                // looked up after it has returned.
                std::vector<int> children = ReadChildren(*it, path, depth, "children");
                node().children = std::move(children);
            }
        }
        return index;
    }

    // Takes a layer name or a number from 0 to LayerCount - 1. On an error the node keeps the
    // layer it had.
    void ReadLayer(const nlohmann::json& json, PlanNode& node) {
        MemberScope scope(*this, "layer");
        if (json.is_string()) {
            const int layer = LayerMask::NameToLayer(json.get_ref<const std::string&>());
            if (layer < 0)
                Error("'" + json.get<std::string>() + "' is not a layer name");
            else
                node.layer = layer;
            return;
        }
        auto v = Detail::ReadInteger(json, *this, 0, LayerMask::LayerCount - 1);
        if (v) node.layer = static_cast<int>(*v);
    }

    // Children that cannot be read are dropped from the result, so the list holds valid node
    // indices only. If the second of three is a number, two indices come back and the third child
    // moves up to second place.
    std::vector<int> ReadChildren(const nlohmann::json& json, const std::string& path, int depth, std::string_view key) {
        std::vector<int> children;
        if (!json.is_array()) {
            MemberScope scope(*this, key);
            Error("'" + std::string(key) + "' is a list of objects");
            return children;
        }
        for (const auto& child : json) {
            int c = ReadObject(child, path, depth + 1);
            if (c >= 0) children.push_back(c);
        }
        return children;
    }

    // Components of a plain object (addition < 0) or of an addition inside an instance.
    void ReadComponents(const nlohmann::json& json, int nodeIndex, const std::string& path, int addition,
                        std::string_view key) {
        if (!json.is_array()) {
            MemberScope scope(*this, key);
            Error("'" + std::string(key) + "' is a list of components");
            return;
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            const nlohmann::json& entry = json[i];
            // The type is fetched before anything is checked because it labels the errors: "Light"
            // if there is one, otherwise the position, as in "components[1]".
            std::string typeName;
            if (entry.is_object()) {
                auto type = entry.find("type");
                if (type != entry.end() && type->is_string()) typeName = type->get<std::string>();
            }
            Location at(*this, path, typeName.empty() ? std::string(key) + "[" + std::to_string(i) + "]" : typeName);
            if (!entry.is_object()) {
                Error("a component is an object {\"type\", \"fields\"}, not " + JsonKind(entry));
                continue;
            }
            if (typeName.empty()) {
                Error("a component needs its 'type'");
                continue;
            }
            for (const auto& [k, value] : entry.items()) {
                (void)value;
                if (!IsOneOf(k, {"type", "id", "enabled", "fields"})) Error("a component has no key '" + k + "'");
            }
            // The registry also holds tables that are not for components, hence the second test.
            const FieldTable* table = FieldTables::Find(typeName);
            if (table == nullptr || !table->isComponent()) {
                Error("no component type is registered as '" + typeName + "'");
                continue;
            }
            // Refused now, while the error can still name the object and the file.
            if (!table->CanCreate()) {
                Error("'" + typeName + "' cannot be added to an object (abstract, or it has no way to be made)");
                continue;
            }
            PlanComponent component;
            component.table = table;
            component.typeName = typeName;
            // A fault in 'enabled' is reported but the component stays in the plan, so its id and
            // fields are still checked.
            if (auto it = entry.find("enabled"); it != entry.end()) {
                if (!table->isBehaviour())
                    Error("'" + typeName + "' cannot be switched off ('enabled' is for behaviours)");
                else if (auto v = Decode<bool>(*it, "enabled"))
                    component.enabled = *v;
            }
            // These plain references hold to the end of the round, because nothing below adds a
            // node or an addition.
            PlanNode& node = _plan->nodes[static_cast<std::size_t>(nodeIndex)];
            std::vector<PlanComponent>& list =
                addition < 0 ? node.components : node.additions[static_cast<std::size_t>(addition)].components;
            // Taken from the list, not from 'i', since faulty entries are skipped: if entry 0 is
            // refused, entry 1 becomes component 0.
            const int componentIndex = static_cast<int>(list.size());
            if (auto it = entry.find("id"); it != entry.end()) {
                // PlanIdEntry has no place for an addition's index. An id claimed here would be
                // looked up among the node's own components and lead to the wrong place.
                if (addition >= 0)
                    Error("components added inside a template instance have no id (refer to them by their object)");
                else if (!it->is_string() || it->get_ref<const std::string&>().empty())
                    Error("'id' is a non-empty string");
                else {
                    component.id = it->get<std::string>();
                    Claim(component.id, {nodeIndex, componentIndex});
                }
            }
            list.push_back(std::move(component));
            if (auto it = entry.find("fields"); it != entry.end()) {
                // Only queued: the fields may refer to ids that come later in the file. A
                // component without 'fields' gets no job and its list of planned fields stays
                // empty.
                _jobs.push_back({addition < 0 ? FieldsJob::Kind::Component : FieldsJob::Kind::Addition, nodeIndex,
                                 addition < 0 ? componentIndex : addition, componentIndex, &*it});
            }
        }
    }

    // The template must be found first, because the paths and types in overrides and additions are
    // checked against its real tree. If it is not found, none of them are read.
    void ReadInstance(const nlohmann::json& json, int index, int depth) {
        auto node = [&]() -> PlanNode& { return _plan->nodes[static_cast<std::size_t>(index)]; };
        // A copy, not a reference, as the node may move when added children are read.
        const std::string path = node().path;
        // The const operator[] requires the key to exist, which the caller has made sure of with
        // contains("template").
        const nlohmann::json& id = json["template"];
        if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
            MemberScope scope(*this, "template");
            Error("'template' names a template id");
            return;
        }
        node().templateId = id.get<std::string>();
        std::optional<TemplateEntryView> entry = FindTemplateEntry(node().templateId);
        if (!entry || entry->objectTemplate == nullptr) {
            MemberScope scope(*this, "template");
            Error("no template has the id '" + node().templateId + "'");
            return;
        }
        // A template file may build only on templates that have a plan of their own; a scene may
        // use either sort, and then templatePlan can be null.
        if (_kind == FileKind::Template && entry->plan == nullptr) {
            MemberScope scope(*this, "template");
            Error("the template '" + node().templateId +
                  "' was made in code; only scenes can instantiate it, templates only those read from files");
            return;
        }
        node().templateObject = Handle<ObjectTemplate>(entry->objectTemplate);
        node().templatePlan = entry->plan;
        const SceneObject& root = entry->objectTemplate->root();

        // Turns an optional 'path' into a chain from the template's root. No 'path' means the
        // root, with an empty chain and 'text' left empty. Nullopt means that the error has
        // already been reported, so callers just skip the entry.
        auto childPathOf = [&](const nlohmann::json& holder, std::string& text) -> std::optional<std::vector<int>> {
            auto it = holder.find("path");
            if (it == holder.end()) return std::vector<int>{};
            if (!it->is_string()) {
                Error("'path' is a string of names separated by '/'");
                return std::nullopt;
            }
            text = it->get<std::string>();
            auto chain = ChildPathIn(root, text);
            if (!chain) Error("the template '" + node().templateId + "' has no object at '" + text + "'");
            return chain;
        };

        if (auto it = json.find("overrides"); it != json.end()) {
            if (!it->is_array()) {
                MemberScope scope(*this, "overrides");
                Error("'overrides' is a list of {\"path\", \"type\", \"fields\"}");
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const nlohmann::json& o = (*it)[i];
                    std::string typeName;
                    if (o.is_object() && o.contains("type") && o["type"].is_string()) typeName = o["type"].get<std::string>();
                    Location at(*this, path, typeName.empty() ? "overrides[" + std::to_string(i) + "]" : typeName);
                    if (!o.is_object()) {
                        Error("an override is an object {\"path\", \"type\", \"fields\"}");
                        continue;
                    }
                    for (const auto& [k, value] : o.items()) {
                        (void)value;
                        if (!IsOneOf(k, {"path", "type", "fields"})) Error("an override has no key '" + k + "'");
                    }
                    PlanOverride override;
                    auto chain = childPathOf(o, override.path);
                    if (!chain) continue;
                    override.childPath = *chain;
                    if (typeName.empty()) {
                        Error("an override names the 'type' of the component it sets");
                        continue;
                    }
                    const FieldTable* table = FieldTables::Find(typeName);
                    if (table == nullptr || !table->isComponent()) {
                        Error("no component type is registered as '" + typeName + "'");
                        continue;
                    }
                    // An override changes a component that the template itself has. Components
                    // that this same instance adds are not looked at, as they take their values
                    // from their own 'fields'.
                    const SceneObject* target = FollowChildPath(root, override.childPath);
                    bool has = false;
                    for (std::size_t c = 0; target != nullptr && c < target->componentCount() && !has; ++c)
                        has = table->Matches(target->GetComponentAtIndex(c));
                    if (!has) {
                        Error("the template '" + node().templateId + "' has no " + typeName + " at '" + override.path + "'");
                        continue;
                    }
                    override.table = table;
                    override.typeName = typeName;
                    // Stored before the job is queued, because the job refers to it by its
                    // position, size() - 1. An override without 'fields' is kept too, but gets no
                    // job.
                    node().overrides.push_back(std::move(override));
                    if (auto f = o.find("fields"); f != o.end())
                        _jobs.push_back({FieldsJob::Kind::Override, index, static_cast<int>(node().overrides.size() - 1), -1, &*f});
                }
            }
        }

        // Appends an addition and reads its components and children into it. The addition is known
        // by its index and fetched again after ReadChildren, since a nested object may move the
        // node that owns it. With path "Room/Lamp" and text "Bulb", messages point to
        // "Room/Lamp/Bulb".
        auto readAddition = [&](const nlohmann::json& holder, const std::vector<int>& chain, const std::string& text) {
            node().additions.push_back({chain, text, {}, {}});
            const int addition = static_cast<int>(node().additions.size() - 1);
            const std::string where = text.empty() ? path : path + "/" + text;
            if (auto c = holder.find("components"); c != holder.end()) ReadComponents(*c, index, where, addition, "components");
            if (auto c = holder.find("children"); c != holder.end()) {
                // Added children become ordinary nodes of the plan, with ids of their own. They
                // count one level below the instance, however deep in the template they are
                // attached.
                std::vector<int> children = ReadChildren(*c, where, depth, "children");
                node().additions[static_cast<std::size_t>(addition)].children = std::move(children);
            }
        };
        // Components and children written directly on the instance become its first addition, with
        // an empty chain, so they go on the template's root.
        if (json.contains("components") || json.contains("children")) readAddition(json, {}, {});
        if (auto it = json.find("add"); it != json.end()) {
            if (!it->is_array()) {
                MemberScope scope(*this, "add");
                Error("'add' is a list of {\"path\", \"components\", \"children\"}");
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const nlohmann::json& a = (*it)[i];
                    MemberScope scope(*this, "add");
                    // Together with the member scope, this makes errors about the entry itself
                    // read as add[1]. Errors in its components and children have their own
                    // Location and do not show it.
                    ElementScope element(*this, i);
                    if (!a.is_object()) {
                        Error("an addition is an object {\"path\", \"components\", \"children\"}");
                        continue;
                    }
                    // The path is still checked after a wrong key, so both faults are listed, but
                    // the entry is then skipped whole. An override with an unknown key is less
                    // strictly handled: it is reported and kept.
                    bool keysOk = true;
                    for (const auto& [k, value] : a.items()) {
                        (void)value;
                        if (!IsOneOf(k, {"path", "components", "children"})) {
                            Error("an addition has no key '" + k + "'");
                            keysOk = false;
                        }
                    }
                    std::string text;
                    auto chain = childPathOf(a, text);
                    if (!chain || !keysOk) continue;
                    readAddition(a, *chain, text);
                }
            }
        }
    }

    void DecodeAllFields() {
        // Jobs run in the order in which they were queued. No node, component, override or
        // addition is added any more at this stage, so plain references and pointers into the plan
        // stay good.
        for (const FieldsJob& job : _jobs) {
            PlanNode& node = _plan->nodes[static_cast<std::size_t>(job.node)];
            const FieldTable* table = nullptr;
            const std::string* typeName = nullptr;
            std::vector<PlannedField>* out = nullptr;
            std::string where = node.path;
            // Brings the three kinds down to the same things: the table to decode with, the type
            // name for messages and the list that takes the result. Overrides and additions also
            // extend the path shown by the place inside the template.
            switch (job.kind) {
            case FieldsJob::Kind::Component: {
                PlanComponent& c = node.components[static_cast<std::size_t>(job.index)];
                table = c.table;
                typeName = &c.typeName;
                out = &c.fields;
                break;
            }
            case FieldsJob::Kind::Override: {
                PlanOverride& o = node.overrides[static_cast<std::size_t>(job.index)];
                table = o.table;
                typeName = &o.typeName;
                out = &o.fields;
                if (!o.path.empty()) where += "/" + o.path;
                break;
            }
            case FieldsJob::Kind::Addition: {
                PlanAddition& a = node.additions[static_cast<std::size_t>(job.index)];
                PlanComponent& c = a.components[static_cast<std::size_t>(job.component)];
                table = c.table;
                typeName = &c.typeName;
                out = &c.fields;
                if (!a.path.empty()) where += "/" + a.path;
                break;
            }
            }
            Location at(*this, where, *typeName);
            const nlohmann::json& fields = *job.fields;
            if (!fields.is_object()) {
                Error("'fields' is an object of field names and values");
                continue;
            }
            // FindField can lead two different keys to one field, a present name and a former one.
            // The fields are therefore compared, not the keys. nlohmann's default object iterates
            // in key order, so of "speed" and "velocity" for one field "speed" is kept, whichever
            // was written first.
            std::vector<const FieldInfo*> seen;
            for (const auto& [key, value] : fields.items()) {
                MemberScope scope(*this, key);
                const FieldInfo* field = table->FindField(key);
                if (field == nullptr) {
                    Error("'" + *typeName + "' has no field '" + key + "'");
                    continue;
                }
                if (std::find(seen.begin(), seen.end(), field) != seen.end()) {
                    Error("the field '" + field->name + "' is given twice (by a former name)");
                    continue;
                }
                seen.push_back(field);
                // A decoder may return nothing without saying why. If the count has not moved, a
                // general error is added, so that a field is not lost in silence.
                const std::size_t before = errorCount();
                FieldApply apply = field->decode(value, *this);
                // The result is stored under the key as the file wrote it, which may be a former
                // name of the field.
                if (apply)
                    out->push_back({key, std::move(apply)});
                else if (errorCount() == before)
                    Error("the value could not be read");
            }
        }
    }

    // Accepts "door", {"object": "door"} or {"object": "door", "path": "Frame/Handle"}. The id
    // must be an object's; the path then leads on into the instance's template. Each failure
    // reports one error and ends the look-up.
    std::optional<ObjectLink> ResolveObjectIn(const nlohmann::json& reference, bool componentKeyAllowed) {
        std::string id;
        std::string path;
        bool hasPath = false;
        if (reference.is_string()) {
            id = reference.get<std::string>();
        } else if (reference.is_object()) {
            for (const auto& [key, value] : reference.items()) {
                (void)value;
                if (!IsOneOf(key, {"object", "path"}) && !(componentKeyAllowed && key == "component")) {
                    Error("a reference has no key '" + key + "'");
                    return std::nullopt;
                }
            }
            auto object = reference.find("object");
            if (object == reference.end() || !object->is_string()) {
                Error("a reference names its object's id under 'object'");
                return std::nullopt;
            }
            id = object->get<std::string>();
            if (auto p = reference.find("path"); p != reference.end()) {
                if (!p->is_string()) {
                    Error("'path' is a string of names separated by '/'");
                    return std::nullopt;
                }
                path = p->get<std::string>();
                hasPath = true;
            }
        } else {
            Error("expected a reference (an object id, or {\"object\": id}), not " + JsonKind(reference));
            return std::nullopt;
        }
        auto it = _ids.find(id);
        if (it == _ids.end()) {
            Error("no object has the id '" + id + "'");
            return std::nullopt;
        }
        // The id exists but names a component, which gets its own message, as "no object has the
        // id" would send the reader looking for a typing error.
        if (it->second.component >= 0) {
            Error("'" + id + "' is the id of a component; an object reference needs an object's id");
            return std::nullopt;
        }
        // An empty child path means the node itself, and for an instance the root of its template.
        ObjectLink link{it->second.node, {}};
        // An empty 'path' counts as none, so it is accepted on plain objects too.
        if (hasPath && !path.empty()) {
            const PlanNode& node = _plan->nodes[static_cast<std::size_t>(link.node)];
            // Null for a plain object and also for an instance whose template was not found; both
            // end in the error below.
            const ObjectTemplate* templ = node.isInstance ? node.templateObject.Get() : nullptr;
            if (templ == nullptr) {
                Error("a path reaches only into a template instance, and '" + id + "' is none");
                return std::nullopt;
            }
            // The names are resolved against the template's tree now, so the link carries indices
            // only. Children that the instance adds are not in that tree; they are nodes in their
            // own right and are reached by their ids.
            auto chain = ChildPathIn(templ->root(), path);
            if (!chain) {
                Error("the template '" + node.templateId + "' has no object at '" + path + "'");
                return std::nullopt;
            }
            link.childPath = std::move(*chain);
        }
        return link;
    }

    const std::string& _origin;
    FileKind _kind;
    const SceneReadOptions& _options;
    std::vector<SceneFileError>& _errors;
    std::size_t _errorsBefore;
    // Not an owner: the shared pointer in Run holds the plan, and this is valid only while that or
    // a copy of it lives.
    PlanData* _plan = nullptr;
    std::map<std::string, PlanIdEntry, std::less<>> _ids;
    std::vector<FieldsJob> _jobs;
    // This and the next two are the place that Error stamps on each entry. Location swaps all
    // three, while the push and pop methods change only the field parts.
    std::string _object;
    std::string _component;
    std::vector<std::string> _fieldParts;
};

// Walks the raw JSON without a plan and without reporting anything: parts of the wrong shape are
// passed over. It looks under 'children' and under the children of each 'add' entry, the places
// where nested objects may stand, and stops at the same depth as the planner.
void CollectInstances(const nlohmann::json& object, std::vector<std::string>& out, int depth) {
    if (!object.is_object() || depth > kMaxPlanDepth) return;
    if (auto t = object.find("template"); t != object.end() && t->is_string()) {
        const std::string id = t->get<std::string>();
        // Each id is listed once, in the order first met, with an object's own template ahead of
        // those below it.
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    if (auto c = object.find("children"); c != object.end() && c->is_array())
        for (const auto& child : *c) CollectInstances(child, out, depth + 1);
    if (auto a = object.find("add"); a != object.end() && a->is_array())
        for (const auto& addition : *a)
            if (addition.is_object())
                if (auto c = addition.find("children"); c != addition.end() && c->is_array())
                    for (const auto& child : *c) CollectInstances(child, out, depth + 1);
}

} // namespace

// Errors are appended to the caller's list, which may already hold others. To learn whether this
// file was read without fault, compare the list's size before and after the call.
std::shared_ptr<PlanData> PlanFile(std::string_view text, const std::string& origin, FileKind kind,
                                   const SceneReadOptions& options, std::vector<SceneFileError>& errors) {
    Planner planner(origin, kind, options, errors);
    return planner.Run(text);
}

// Takes either kind of file, since it looks for both 'root' and 'objects'. Only ids written in
// this file are returned, not the templates that those templates use in turn. Anything but a JSON
// object gives an empty list.
std::vector<std::string> InstantiatedTemplates(const nlohmann::json& file) {
    std::vector<std::string> out;
    if (!file.is_object()) return out;
    if (auto root = file.find("root"); root != file.end()) CollectInstances(*root, out, 0);
    if (auto objects = file.find("objects"); objects != file.end() && objects->is_array())
        for (const auto& object : *objects) CollectInstances(object, out, 0);
    return out;
}

} // namespace Engine::Detail
