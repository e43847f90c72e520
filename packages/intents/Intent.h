#pragma once
// The typed meaning of one sentence. The class says what was asked; the details travel as intent
// components on an entity the intent owns. Intents are made on the main thread and held by
// shared_ptr; when the last holder lets go (on any thread) the intent only queues its entity, and the
// main thread destroys queued entities once per frame (DestroyQueuedEntities). An intent whose entity
// was queued must not be read any more.
//
// Every intent type derives from Intent, has a constructor without arguments and is registered with
// RegisterIntentType<T>(full name), so that a stored phrase graph can name it.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/ConcurrentQueue.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/intents/IIntentComponent.h"

namespace Verrin::Intents {

class Intent {
public:
    Intent();
    virtual ~Intent();
    Intent(const Intent&) = delete;
    Intent& operator=(const Intent&) = delete;

    Entities::Entity Entity() const noexcept { return _entity; }

    template <IIntentComponent T>
    bool Has() const { return _entity.Has<T>(); }
    template <IIntentComponent T>
    bool TryGet(T& component) const { return _entity.TryGet<T>(component); }
    template <IIntentComponent T>
    bool TryGetList(Entities::Components::ListComponent<T>& list) const { return _entity.TryGetList<T>(list); }
    template <IIntentComponent T>
    void AddToList(const T& value) { _entity.GetOrCreateList<T>().Add(value); }
    template <IIntentComponent T>
    void Set(const T& value) { _entity.Set<T>(value); }
    template <IIntentComponent T>
    bool TryAdd(const T& value) { return _entity.TryAdd<T>(value); }
    template <IIntentComponent T>
    T& GetOrAdd(const T& value) { return _entity.GetOrAdd<T>(value); }
    template <IIntentComponent T>
    bool Remove() { return _entity.Remove<T>(); }
    template <IIntentComponent T>
    bool RemoveFromList(const T& value) {
        Entities::Components::ListComponent<T> list;
        return _entity.TryGetList<T>(list) && list.Remove(value);
    }

    // Entities of released intents, oldest first; safe for any number of producers. It lives to the end
    // of the program, so an intent released by exit handlers still has it.
    static Engine::ConcurrentQueue<Entities::Entity>& DestroyEntityQueue();
    // Main thread: destroys every queued entity in queue order; returns how many.
    static int32_t DestroyQueuedEntities();

private:
    const Entities::Entity _entity;
};

// Registers Intent itself (RegisterIntentType does so first).
void RegisterIntentBaseType();

// The registered type of the intent object as it was made (its most derived class); null when that
// class was never registered. Lets code that keys by registered type (the voice road's mappings) ask
// an intent what it is, however it was made.
Engine::TypeId IntentTypeOf(const Intent& intent) noexcept;

namespace Detail {
void RememberIntentType(std::type_index type, Engine::TypeId id);
}

// Registers T under its stored name (once; a second call for the same type does nothing), so that a
// stored phrase graph can name it and the classifier can make it.
template <class T>
void RegisterIntentType(const std::string& fullName) {
    static_assert(std::is_base_of_v<Intent, T> && !std::is_abstract_v<T>, "an intent type is a concrete Intent");
    RegisterIntentBaseType();
    Detail::RememberIntentType(std::type_index(typeid(T)), Engine::TypeId::Of<T>());
    if (Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<T>())) return;
    Engine::TypeBuilder<T>(fullName, "Verrin.Intents").template Base<Intent>().Factory().Register();
}

} // namespace Verrin::Intents
