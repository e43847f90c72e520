#pragma once
// A component present while at least one requester wants it: the first request adds a default
// TComponent, the last withdrawal removes it. A TComponent added or removed by other means is not
// tracked by the requests. Requesters are any objects (ObjectKey). Main thread only.
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/MultiComponent.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/components/WantToAdd.h"

namespace Verrin::Entities {

template <class TComponent>
class WantToAddComponentSystem {
public:
    WantToAddComponentSystem() = delete;

    using Request = Components::WantToAdd<TComponent>;
    using Requests = Components::MultiComponent<ObjectKey, Request>;

    // Records the key's request (a repeated one changes nothing); whether TComponent was added now.
    static bool WantToAdd(Entity entity, const ObjectKey& key) {
        entity.TryAdd<Request>(key, Request{});
        return entity.TryAdd<TComponent>();
    }

    // Drops the key's request; when it was the last, removes TComponent and answers that removal.
    // False for a key that had not asked and while other requests remain.
    static bool WantToRemove(Entity entity, const ObjectKey& key) {
        if (!entity.Remove<Request>(key)) return false;
        if (entity.GetMultiComponentCount<ObjectKey, Request>() > 0) return false;
        return Components::EntityComponentsRegistry<TComponent>::Remove(entity);
    }

    // Forgets every request at once (no per-key events); whether there were any. TComponent stays.
    static bool WantToRemoveAll(Entity entity) { return Components::EntityComponentsRegistry<Requests>::Remove(entity); }
};

} // namespace Verrin::Entities
