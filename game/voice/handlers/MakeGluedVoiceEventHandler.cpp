/*
 * Gathers candidates into one list and then stores links between them. The list comes either from
 * the target's NearbyMatchingEntities or from a sphere query sorted by distance; both paths meet
 * at the cap, so list order decides who is dropped. A reset, or a target without a centre of mass,
 * leaves before anything is gathered.
 */
#include "game/voice/handlers/MakeGluedVoiceEventHandler.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/concepts/glue/AttachedEntity.h"
#include "packages/entities/components/HashSetComponent.h"
#include "packages/entities/components/HashSetComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::WildWeave::AttachedEntity;

bool MakeGluedVoiceEventHandler::IsValid(const MakeGluedVoiceEvent&, Entity entity) { return !entity.IsNull(); }

void MakeGluedVoiceEventHandler::PlayEffectMultiple(MakeGluedVoiceEvent voiceEvent, Entity entity) {
    if (voiceEvent.IsReset) {
        ::Verrin::Entities::Components::HashSetComponent<AttachedEntity> links;
        if (entity.TryGetHashSet(links)) links.Clear();
        return;
    }
    Engine::Vector3 centre;
    if (!entity.TryGetCenterOfMass(centre)) return;

    std::vector<Entity> candidates;
    bool listed = false;
    const auto& matching = entity.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(listed);
    if (listed) {
        candidates.push_back(entity);
        for (const Entity other : matching.Entities) {
            Engine::Vector3 at;
            // The target is already first in the list, so it is left out here; a second copy would
            // use up a place under the cap.
            if (other != entity && other.TryGetCenterOfMass(at) && (at - centre).magnitude() < _distanceAllowed)
                candidates.push_back(other);
        }
    } else {
        std::vector<std::pair<float, Entity>> found;
        auto inside = ::Verrin::Entities::Query::GetEntities::InsideSphere(centre, _distanceAllowed);
        for (const Entity other : inside) {
            Engine::Vector3 at;
            if (other.TryGetCenterOfMass(at)) found.emplace_back((at - centre).magnitude(), other);
        }
        inside.Dispose();
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, other] : found) candidates.push_back(other);
    }
    // A negative cap means no limit; it is tested before the cast, which would turn -1 into a huge
    // unsigned number.
    if (_numberOfObjectsAllowed >= 0 && candidates.size() > static_cast<std::size_t>(_numberOfObjectsAllowed))
        candidates.resize(static_cast<std::size_t>(_numberOfObjectsAllowed));

    // Both directions are stored, so three candidates give six links; a lone candidate gives none.
    for (const Entity a : candidates)
        for (const Entity b : candidates)
            if (a != b) a.GetOrCreateHashSet<AttachedEntity>().Add(AttachedEntity{b});
}

} // namespace Verrin::WildWeave::Voice
