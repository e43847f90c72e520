/*
 * Runs the callbacks of components: single ones such as awake and enable, the per-frame passes,
 * broadcasts to the application's components, and notices of changes in the hierarchy. An enabled
 * SceneComponent is queued by Register, and BeginFrame moves it into a sorted active list that the
 * passes walk. Unregister does not search the lists; it raises the component's enable epoch, which
 * makes entries queued earlier stale. Callbacks go through Guarded, and since they may disable or
 * destroy components, entries hold handles that are looked up again before use.
 */
#include "engine/scene/detail/Lifecycle.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/ScratchList.h"

namespace Engine::Detail {

namespace {

struct Entry {
    Handle<SceneComponent> component;
    int order;
    uint64_t creation;
    // The component's enable epoch when it was queued. If the component is disabled and enabled
    // again, this entry no longer matches and the newer one takes its place.
    uint32_t epoch;
    uint16_t callbacks; // the type's SceneCallbacks
    // Start has run: a pass may then skip the entry without a look-up when the type does not override
    // the pass's callback.
    bool started = false;
};

struct Lists {
    std::vector<Entry> active; // sorted by (order, creation)
    // Entries queued since the last BeginFrame, in the order they came.
    std::vector<Entry> pending;
};

Lists& L() {
    return EngineState::Get<Lists>(TeardownRank::Services);
}

// Lower order first, and the older component first among equals. The active list and the insertion
// into it must use this same order.
bool Before(const Entry& a, const Entry& b) noexcept {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
}

// Gives null for a component that is destroyed or has its callbacks switched off.
SceneComponent* Live(const Entry& e) noexcept {
    SceneComponent* c = e.component.Get();
    if (c == nullptr || !Lifecycle::CallbacksEnabled(*c)) return nullptr;
    return c;
}

} // namespace

void Lifecycle::Awake(Component& c) {
    // Set before the callback, so code that runs inside it already sees the component as awake.
    // Enable and Disable set their flag first for the same reason.
    c._awakened = true;
    Guarded(&c, [&] { c.OnComponentAwake(); });
}

void Lifecycle::Enable(Component& c) {
    c._callbacksEnabled = true;
    Guarded(&c, [&] { c.OnComponentEnable(); });
}

void Lifecycle::Disable(Component& c) {
    c._callbacksEnabled = false;
    Guarded(&c, [&] { c.OnComponentDisable(); });
}

void Lifecycle::Destroy(Component& c) {
    Guarded(&c, [&] { c.OnComponentDestroy(); });
}

// Reads order and creation index once per component, so the sort does not look up handles on every
// comparison. Dead handles are dropped, so the list may shrink. Components with (order, creation)
// of (5, 1), (0, 9) and (0, 3) come out as (0, 3), (0, 9), (5, 1).
void Lifecycle::SortByOrder(std::vector<Handle<Component>>& components) {
    struct Key {
        Handle<Component> h;
        int order;
        uint64_t creation;
    };
    ScratchList<Key> keyList;
    std::vector<Key>& keys = *keyList;
    keys.reserve(components.size());
    for (const auto& h : components) {
        Component* c = h.Get();
        if (c != nullptr) keys.push_back({h, c->executionOrder(), c->creationIndex()});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.order != b.order ? a.order < b.order : a.creation < b.creation;
    });
    components.clear();
    for (const auto& k : keys) components.push_back(k.h);
}

// Goes to the pending list and not to the active one, because this may be called from a callback
// while a pass walks the active list by index.
void Lifecycle::Register(SceneComponent& c) {
    L().pending.push_back({Handle<SceneComponent>(&c), c.executionOrder(), c.creationIndex(), EnableEpoch(c), c.typeInfo().callbacks});
}

void Lifecycle::Unregister(SceneComponent& c) { ++c._enableEpoch; }

void Lifecycle::BeginFrame() {
    Lists& l = L();
    auto stale = [](const Entry& e) {
        SceneComponent* c = e.component.Get();
        return c == nullptr || Lifecycle::EnableEpoch(*c) != e.epoch || !CallbacksEnabled(*c);
    };
    // Stale entries go first, so a component that was disabled and enabled again has its old entry
    // removed before its new one is put in.
    std::erase_if(l.active, stale);
    std::vector<Entry> pending;
    // Takes the queue over whole, leaving an empty one for later Register calls.
    pending.swap(l.pending);
    for (const Entry& e : pending) {
        if (stale(e)) continue;
        // Inserting at the upper bound keeps the list sorted without sorting it again.
        l.active.insert(std::upper_bound(l.active.begin(), l.active.end(), e, Before), e);
    }
}

namespace {
// Entries of the active list that are still the enable they were queued for.
SceneComponent* Current(const Entry& e) noexcept {
    SceneComponent* c = Live(e);
    if (c == nullptr || Lifecycle::EnableEpoch(*c) != e.epoch) return nullptr;
    return c;
}

// True when Start ran now.
bool StartIfNeeded(SceneComponent& c) {
    // A component enabled a second time gets a new entry with started false, but its own mark is
    // still set, so Start does not run again.
    if (!Lifecycle::MarkStarted(c)) return false;
    Guarded(&c, [&] { c.Start(); });
    return true;
}

template <class Fn>
void RunPass(uint16_t callback, Fn&& fn) {
    auto& active = L().active; // only BeginFrame changes it, so indices stay valid during the frame
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Cheap way out without a handle look-up. An entry that is not started goes on even if its
        // type lacks the callback, because its Start is still due.
        if (active[i].started && (active[i].callbacks & callback) == 0) continue;
        SceneComponent* c = Current(active[i]);
        if (c == nullptr) continue;
        // Start may have disabled or destroyed it; without a Start nothing ran since the look-up.
        const bool startedNow = StartIfNeeded(*c);
        // Set even when Start had already run under an earlier entry, so that later passes can
        // take the short way out above.
        active[i].started = true;
        if (startedNow && (c = Current(active[i])) == nullptr) continue;
        if ((active[i].callbacks & callback) == 0) continue;
        Guarded(c, [&] { fn(*c); });
    }
}
} // namespace

void Lifecycle::RunStarts() {
    auto& active = L().active;
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Uses the same flag as the passes, so an entry started here is not started again by them.
        if (active[i].started) continue;
        if (SceneComponent* c = Current(active[i])) {
            StartIfNeeded(*c);
            active[i].started = true;
        }
    }
}

void Lifecycle::RunFixedUpdate() {
    RunPass(SceneCallbacks::FixedUpdate, [](SceneComponent& c) { c.FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
    RunPass(SceneCallbacks::Update, [](SceneComponent& c) { c.Update(); });
}
void Lifecycle::RunLateUpdate() {
    RunPass(SceneCallbacks::LateUpdate, [](SceneComponent& c) { c.LateUpdate(); });
}

template <class Fn>
void Lifecycle::Broadcast(Fn&& fn) {
    // Also reaches components enabled during this frame; rare, so a sorted copy is fine.
    std::vector<Entry> all = L().active;
    all.insert(all.end(), L().pending.begin(), L().pending.end());
    std::stable_sort(all.begin(), all.end(), Before);
    for (const Entry& e : all) {
        SceneComponent* c = Current(e);
        if (c != nullptr) Guarded(c, [&] { fn(*c); });
    }
}

void Lifecycle::BroadcastFocus(bool focused) {
    Broadcast([focused](SceneComponent& c) { c.OnApplicationFocus(focused); });
}
void Lifecycle::BroadcastPause(bool paused) {
    Broadcast([paused](SceneComponent& c) { c.OnApplicationPause(paused); });
}
void Lifecycle::BroadcastQuit() {
    Broadcast([](SceneComponent& c) { c.OnApplicationQuit(); });
}

namespace {
// Gathers handles before any callback runs, because a callback may change the components or
// children being walked here.
void CollectEnabledScripts(SceneObject& o, std::vector<Handle<Component>>& out, bool recursive) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.GetComponentAtIndex(i);
        if (dynamic_cast<SceneComponent*>(&c) != nullptr && Lifecycle::CallbacksEnabled(c)) out.emplace_back(&c);
    }
    if (recursive)
        for (std::size_t i = 0; i < o.childCount(); ++i) CollectEnabledScripts(o.GetChild(i), out, true);
}

// The targets must be SceneComponents, as CollectEnabledScripts ensures; the static_cast relies on
// it. They are checked again before each call, since an earlier callback may have disabled or
// destroyed a later target.
void Notify(std::vector<Handle<Component>>& targets, void (SceneComponent::*callback)()) {
    Lifecycle::SortByOrder(targets);
    for (const auto& h : targets) {
        auto* c = static_cast<SceneComponent*>(h.Get());
        if (c != nullptr && Lifecycle::CallbacksEnabled(*c)) Guarded(c, [&] { (c->*callback)(); });
    }
}
} // namespace

void Lifecycle::NotifyParentChanged(SceneObject& root) {
    ScratchList<Handle<Component>> targetList;
    std::vector<Handle<Component>>& targets = *targetList;
    // A new parent concerns the whole subtree, so children are included; NotifyChildrenChanged
    // reaches just the object's own components.
    CollectEnabledScripts(root, targets, true);
    Notify(targets, &SceneComponent::OnTransformParentChanged);
}

void Lifecycle::NotifyChildrenChanged(SceneObject& object) {
    ScratchList<Handle<Component>> targetList;
    std::vector<Handle<Component>>& targets = *targetList;
    CollectEnabledScripts(object, targets, false);
    Notify(targets, &SceneComponent::OnTransformChildrenChanged);
}

// Forgets the entries without running disable or destroy callbacks.
void Lifecycle::Reset() {
    L().active.clear();
    L().pending.clear();
}

} // namespace Engine::Detail
