#pragma once
// A path of concept types set in the editor (Magic, Sword, Size: the size of the sword of the entity's
// magic). Resolving it from an entity walks the path, creating missing links, and answers the concept
// entity at its end (the entity itself for an empty path). A type that is not a concept type fails the
// walk with ArgumentException. Main thread only.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/TypeId.h"
#include "game/concepts/EntityConcepts.h"
#include "packages/common/types/TypeReference.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class AbstractEntityConceptResolver {
public:
    AbstractEntityConceptResolver() = default;
    explicit AbstractEntityConceptResolver(std::vector<Engine::TypeId> conceptHierarchy);

    int32_t Count() const noexcept { return static_cast<int32_t>(_conceptHierarchy.size()); }
    // By position; ArgumentOutOfRangeException outside 0 .. Count - 1.
    Engine::TypeId operator[](int32_t index) const;
    // By position counted from the end: 1 is the last.
    Engine::TypeId FromEnd(int32_t indexFromEnd) const;
    // The types in order.
    std::vector<Engine::TypeId> Types() const;

    Verrin::Entities::Entity Resolve(Verrin::Entities::Entity entity) const;
    static Verrin::Entities::Entity GetOrAddConcept(Verrin::Entities::Entity entity, Engine::TypeId conceptType);

    // Stored as {"_conceptHierarchy": [{"_typeName": "..."}, ...]}.
    friend void to_json(nlohmann::json& json, const AbstractEntityConceptResolver& resolver);
    friend void from_json(const nlohmann::json& json, AbstractEntityConceptResolver& resolver);

    std::vector<Verrin::Common::TypeReference<IAbstractEntityConcept>> _conceptHierarchy;
};

} // namespace WildWeave
