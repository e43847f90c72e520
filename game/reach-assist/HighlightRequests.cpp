/*
 * Keeps an entity's outline requests in a pooled list ordered by recency, whose last element is
 * the one copied into HighlightComponent. Add and Remove update the list first and the shown
 * component after it, and Dispose returns the list to the pool.
 */
#include "game/reach-assist/HighlightRequests.h"

#include <algorithm>

#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

using Verrin::Entities::Entity;

void HighlightRequests::HighlightRequestsComponent::Dispose(Entity) noexcept {
    if (Requests == nullptr) return;
    Verrin::Common::ListPool<Request>::Release(Requests);
    // Cleared so that a second Dispose on this instance releases nothing.
    Requests = nullptr;
}

void HighlightRequests::Add(Entity entity, const void* owner, const HighlightComponent& highlight) {
    HighlightRequestsComponent& component = entity.GetOrAdd<HighlightRequestsComponent>();
    if (component.Requests == nullptr) component.Requests = Verrin::Common::ListPool<Request>::Get();
    std::vector<Request>& requests = *component.Requests;
    // Erasing before appending moves a repeated owner to the back: with [A, B], a new request from
    // A gives [B, A].
    std::erase_if(requests, [owner](const Request& r) { return r.Owner == owner; });
    requests.push_back({owner, highlight});
    entity.Set(highlight);
}

bool HighlightRequests::Remove(Entity entity, const void* owner) {
    bool exists = false;
    HighlightRequestsComponent& component = entity.TryGetByRef<HighlightRequestsComponent>(exists);
    if (!exists || component.Requests == nullptr) return false;
    std::vector<Request>& requests = *component.Requests;
    const auto removed = std::erase_if(requests, [owner](const Request& r) { return r.Owner == owner; });
    if (removed == 0) return false;
    if (!requests.empty()) {
        // Written even when the removed request was not the one showing.
        entity.Set(requests.back().Highlight);
        return true;
    }
    entity.Remove<HighlightRequestsComponent>();
    entity.Remove<HighlightComponent>();
    return true;
}

} // namespace WildWeave
