#pragma once
// Entity events seen by run-time type: raising an event held in a box or named by its type, and
// listeners that watch every event of a type before (pre) and after (post) its typed listeners. Pre and
// post listeners run in registration order on a boxed copy of the event, so their changes stay in the
// copy; one of them consuming the event stops the rest (a pre listener also stops the typed listeners).
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/TypeId.h"
#include "packages/common/collections/ObjectPool.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Events {

class EntityEventsNonGeneric {
public:
    EntityEventsNonGeneric() = delete;

    using NonGenericEntityEventHandler = Engine::Delegate<void(BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity)>;
    using NonGenericEntityEventFilter = Engine::Delegate<bool(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity)>;

    // Equal when the handlers are; the filter takes no part.
    struct EventListener {
        NonGenericEntityEventHandler Handler;
        NonGenericEntityEventFilter Filter;
        friend bool operator==(const EventListener& a, const EventListener& b) noexcept { return a.Handler == b.Handler; }
    };

    // The pre and post listeners of one event type.
    class NonGenericEntityEvents {
    public:
        bool HasPreEventListeners() const noexcept { return !_preEventListeners.empty(); }
        bool HasPostEventListeners() const noexcept { return !_postEventListeners.empty(); }
        void AddPreListener(const EventListener& listener) { AddListener(_preEventListeners, listener); }
        void AddPostListener(const EventListener& listener) { AddListener(_postEventListeners, listener); }
        // Remove the first listener with an equal handler; false (and no change) when there is none.
        bool RemovePreListener(const NonGenericEntityEventHandler& handler) {
            return RemoveListener(_preEventListeners, _preIndexEnumerators, handler);
        }
        bool RemovePostListener(const NonGenericEntityEventHandler& handler) {
            return RemoveListener(_postEventListeners, _postIndexEnumerators, handler);
        }
        void InvokePreListeners(BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity) {
            InvokeListeners(_preEventListeners, _preIndexEnumerators, entityEvent, targetEntity, sourceEntity);
        }
        void InvokePostListeners(BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity) {
            InvokeListeners(_postEventListeners, _postIndexEnumerators, entityEvent, targetEntity, sourceEntity);
        }
        std::size_t PreListenerCount() const noexcept { return _preEventListeners.size(); }
        std::size_t PostListenerCount() const noexcept { return _postEventListeners.size(); }

    private:
        // One pass over a pre or post list; Index is the position now running.
        struct IndexEnumerator {
            int32_t Index = 0;
        };

        static void AddListener(std::vector<EventListener>& list, const EventListener& listener);
        static bool RemoveListener(std::vector<EventListener>& list, std::vector<IndexEnumerator*>& passes,
                                   const NonGenericEntityEventHandler& handler);
        static void InvokeListeners(const std::vector<EventListener>& list, std::vector<IndexEnumerator*>& passes,
                                    BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity);

        std::vector<EventListener> _preEventListeners;
        std::vector<EventListener> _postEventListeners;
        std::vector<IndexEnumerator*> _preIndexEnumerators;
        std::vector<IndexEnumerator*> _postIndexEnumerators;
        static Common::ObjectPool<IndexEnumerator>& IndexEnumeratorPool();
    };

    static void SubscribeToPre(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler,
                               const NonGenericEntityEventFilter& filter = nullptr);
    static void SubscribeToPost(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler,
                                const NonGenericEntityEventFilter& filter = nullptr);
    // Removing a handler that is not registered does nothing.
    static void UnsubscribeFromPre(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler);
    static void UnsubscribeFromPost(Engine::TypeId eventType, const NonGenericEntityEventHandler& eventHandler);

    // Dispatch of a boxed event; false when its type was never entered for run-time dispatch.
    static bool TryInvoke(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity);
    static bool TryInvoke(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity, bool& wasConsumed);
    // Dispatch of a default-valued event of the type. InvalidCastException for a type that is not an
    // event type; false for an event type never entered for run-time dispatch (nothing runs).
    static bool TryInvoke(Engine::TypeId eventType, Entity targetEntity, Entity sourceEntity);
    static bool TryInvoke(Engine::TypeId eventType);

    static NonGenericEntityEvents& GetEntityEvents(Engine::TypeId eventType);
    static bool TryGetEntityEvents(Engine::TypeId eventType, NonGenericEntityEvents*& registry);

    // Called by dispatch: runs the type's pre (post) listeners on a boxed copy, when it has any.
    template <class TEvent>
    static void OnPreEntityEvent(const TEvent& entityEvent, Entity toEntity, Entity fromEntity) {
        NonGenericEntityEvents* events = Lookup<TEvent>();
        if (events == nullptr || !events->HasPreEventListeners()) return;
        BoxedValue box = BoxedValue::Of(entityEvent);
        events->InvokePreListeners(box, toEntity, fromEntity);
    }
    template <class TEvent>
    static void OnPostEntityEvent(const TEvent& entityEvent, Entity toEntity, Entity fromEntity) {
        NonGenericEntityEvents* events = Lookup<TEvent>();
        if (events == nullptr || !events->HasPostEventListeners()) return;
        BoxedValue box = BoxedValue::Of(entityEvent);
        events->InvokePostListeners(box, toEntity, fromEntity);
    }

    // Whether the event type has a pre and post registry (made by the first such subscription).
    template <class TEvent>
    static bool HasRegistry() noexcept {
        return Lookup<TEvent>() != nullptr;
    }

    // The registry found at the last look-up through this cache; looked up again only after a registry
    // was made for some type.
    struct LookupCache {
        std::size_t generation = 0;
        NonGenericEntityEvents* registry = nullptr;
    };
    static NonGenericEntityEvents* Lookup(Engine::TypeId eventType, LookupCache& cache) noexcept {
        if (cache.generation != _generation) {
            cache.generation = _generation;
            cache.registry = Find(eventType);
        }
        return cache.registry;
    }

private:
    // Per event type, the registry found at the last look-up; looked up again only after a registry
    // was made for some type, so a dispatch of a type without pre or post listeners costs one compare.
    template <class TEvent>
    struct Cache {
        inline static std::size_t generation = 0;
        inline static NonGenericEntityEvents* registry = nullptr;
    };
    template <class TEvent>
    static NonGenericEntityEvents* Lookup() noexcept {
        const std::size_t generation = _generation;
        if (Cache<TEvent>::generation != generation) {
            Cache<TEvent>::generation = generation;
            Cache<TEvent>::registry = Find(Engine::TypeId::Of<TEvent>());
        }
        return Cache<TEvent>::registry;
    }
    static NonGenericEntityEvents* Find(Engine::TypeId eventType) noexcept;

    inline static std::size_t _generation = 0;
};

} // namespace Verrin::Entities::Events
