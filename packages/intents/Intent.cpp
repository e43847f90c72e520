#include "packages/intents/Intent.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/MainThread.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"

namespace Verrin::Intents {

Intent::Intent() : _entity(Entities::Entity::CreateEmpty()) {}

Intent::~Intent() { DestroyEntityQueue().Enqueue(_entity); }

Engine::ConcurrentQueue<Entities::Entity>& Intent::DestroyEntityQueue() {
    // Never destroyed: an intent held by a record that lives to the program's exit handlers (a session
    // record of a container kept by a static) still enqueues its entity after this function's statics
    // would have gone.
    static auto* queue = new Engine::ConcurrentQueue<Entities::Entity>();
    return *queue;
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

namespace {

struct IntentTypeTable {
    std::mutex lock;
    std::unordered_map<std::type_index, Engine::TypeId> types;
};

IntentTypeTable& IntentTypes() {
    static IntentTypeTable table;
    return table;
}

} // namespace

void Detail::RememberIntentType(std::type_index type, Engine::TypeId id) {
    IntentTypeTable& table = IntentTypes();
    const std::lock_guard guard(table.lock);
    table.types.emplace(type, id);
}

Engine::TypeId IntentTypeOf(const Intent& intent) noexcept {
    IntentTypeTable& table = IntentTypes();
    const std::lock_guard guard(table.lock);
    const auto found = table.types.find(std::type_index(typeid(intent)));
    return found != table.types.end() ? found->second : Engine::TypeId();
}

void RegisterIntentBaseType() {
    if (Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<Intent>())) return;
    Engine::TypeBuilder<Intent>("Verrin.Intents.Intent", "Verrin.Intents").Register();
}

} // namespace Verrin::Intents
