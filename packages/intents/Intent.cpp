#include "packages/intents/Intent.h"

#include "engine/core/MainThread.h"
#include "packages/entities/core/EntityDestroyedEventExtensions.h"

namespace Verrin::Intents {

Intent::Intent() : _entity(Entities::Entity::CreateEmpty()) {}

Intent::~Intent() { DestroyEntityQueue().Enqueue(_entity); }

Engine::ConcurrentQueue<Entities::Entity>& Intent::DestroyEntityQueue() {
    static Engine::ConcurrentQueue<Entities::Entity> queue;
    return queue;
}

int32_t Intent::DestroyQueuedEntities() {
    WW_ASSERT_MAIN_THREAD("Intent::DestroyQueuedEntities");
    int32_t count = 0;
    Entities::Entity entity;
    while (DestroyEntityQueue().TryDequeue(entity)) {
        entity.Destroy();
        ++count;
    }
    return count;
}

void RegisterIntentBaseType() {
    if (Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<Intent>())) return;
    Engine::TypeBuilder<Intent>("Verrin.Intents.Intent", "Verrin.Intents").Register();
}

} // namespace Verrin::Intents
