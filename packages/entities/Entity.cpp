#include "packages/entities/Entity.h"

#include <atomic>

namespace Verrin::Entities {

namespace {
// The last id issued; atomic because intent entities are made off the main thread.
std::atomic<uint64_t> g_currentID{1};
} // namespace

Entity Entity::CreateEmpty() noexcept { return Entity(g_currentID.fetch_add(1, std::memory_order_relaxed) + 1); }

BasicEntityContext Entity::Build() noexcept { return BasicEntityContext(CreateEmpty()); }

} // namespace Verrin::Entities
