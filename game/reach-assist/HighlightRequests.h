#pragma once
// Outline requests per owner on one entity. Several highlighters may outline the same entity (the
// reach selection and the reach-interaction hover): each owner's request is kept, the entity shows the
// latest remaining one, and its HighlightComponent goes only with the last request.
#include <vector>

#include "game/concepts/components/HighlightComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct HighlightRequests {
    struct Request {
        const void* Owner = nullptr;
        HighlightComponent Highlight;
    };

    // On the highlighted entity while it has requests.
    struct HighlightRequestsComponent {
        // Borrowed from the list pool; shared by the component's copies.
        std::vector<Request>* Requests = nullptr;
        void Dispose(Verrin::Entities::Entity) noexcept;
    };

    HighlightRequests() = delete;

    // Adds or replaces the owner's request and shows it.
    static void Add(Verrin::Entities::Entity entity, const void* owner, const HighlightComponent& highlight);
    // Drops the owner's request; the entity shows the latest remaining one, or no outline without one.
    // Whether the owner had a request.
    static bool Remove(Verrin::Entities::Entity entity, const void* owner);
};

} // namespace WildWeave
