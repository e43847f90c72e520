/*
 * Binds a component to its scene object during construction and turns enable changes and
 * destruction into lifecycle calls. The maker fills the thread's ComponentConstruction first; the
 * constructor takes owner and type from it and clears it. Later, _awakened and _callbacksEnabled
 * decide which callbacks are still due.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/Lifecycle.h"

namespace Engine {

namespace {
// Starts at 1, so the field's initial 0 never marks a constructed component. Copies draw a new
// number too and sort after their original.
uint64_t NextCreationIndex() {
    static uint64_t next = 0;
    return ++next;
}

// Takes the construction context; components exist only on scene objects.
void Adopt(SceneObject*& owner, const ComponentTypeInfo*& type) {
    Detail::ComponentConstruction& ctx = Detail::ComponentConstruction::Current();
    if (ctx.owner == nullptr)
        throw InvalidOperationException("Components are made with SceneObject::AddComponent, not on their own.");
    owner = ctx.owner;
    type = ctx.type;
    ctx = {}; // a component built inside this constructor needs its own AddComponent
}
} // namespace

Detail::ComponentConstruction& Detail::ComponentConstruction::Current() noexcept {
    thread_local ComponentConstruction current;
    return current;
}

Component::Component() : Object() {
    // Has to come first: _sceneObject is null until Adopt sets it, and the next line reads the
    // name through it.
    Adopt(_sceneObject, _type);
    Object::SetName(_sceneObject->name());
    _creationIndex = NextCreationIndex();
}

Component::Component(const Component& other) : Object(other.name()) {
    Adopt(_sceneObject, _type);
    Object::SetName(_sceneObject->name());
    SetHideFlags(other.hideFlags());
    _creationIndex = NextCreationIndex();
    // Only the enabled flag carries over; _awakened and _callbacksEnabled stay false, so the copy
    // goes through its own wake-up.
    _enabled = other._enabled;
}

Component::~Component() = default;

const std::string& Component::tag() const { return _sceneObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _sceneObject->CompareTag(tag); }
void Component::SetName(std::string name) { _sceneObject->SetName(std::move(name)); }

void Component::SetEnabledFlag(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    SceneObject& owner = *_sceneObject;
    // Components not yet awakened get their callbacks when the object wakes them.
    if (!owner.activeInHierarchy() || !_awakened) return;
    if (enabled && !_callbacksEnabled)
        Detail::Lifecycle::Enable(*this);
    else if (!enabled && _callbacksEnabled)
        Detail::Lifecycle::Disable(*this);
}

void Component::OnObjectDestroy() {
    // A scene object's tear-down has already run the callbacks of everything on it.
    if (_sceneObject->isBeingDestroyed()) return;
    // Disable comes before Destroy, and a component that never woke gets no Destroy call.
    if (_callbacksEnabled) Detail::Lifecycle::Disable(*this);
    if (_awakened) Detail::Lifecycle::Destroy(*this);
}

void Component::ReleaseObject() { _sceneObject->ReleaseComponent(this); }

Object* Component::DestroyedWith() const noexcept { return _sceneObject; }

void Component::NotifyCreated(Component& component) {
    // The hook may destroy the component, so the catch block asks the handle for it instead of
    // using the reference.
    const Handle<Component> alive(&component);
    const BusyScope busy(&component);
    try {
        component.OnComponentCreated();
    } catch (...) {
        Log::Exception(std::current_exception(), alive.Get());
    }
}

} // namespace Engine
