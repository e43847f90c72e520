/*
 * Holds a path of concept types and walks it from a starting entity, one link per type.
 * Construction and JSON reading both fill the same list of type references, which the indexers,
 * the type listing and the walk then read in order.
 */
#include "game/concepts/AbstractEntityConceptResolver.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"

namespace WildWeave {

AbstractEntityConceptResolver::AbstractEntityConceptResolver(std::vector<Engine::TypeId> conceptHierarchy) {
    _conceptHierarchy.reserve(conceptHierarchy.size());
    for (Engine::TypeId type : conceptHierarchy) _conceptHierarchy.emplace_back(type);
}

Engine::TypeId AbstractEntityConceptResolver::operator[](int32_t index) const {
    // Tested while still signed, since a negative index cast to size_t would become a huge
    // position.
    if (index < 0 || index >= Count()) throw Engine::ArgumentOutOfRangeException("index");
    return _conceptHierarchy[static_cast<std::size_t>(index)].Type();
}

Engine::TypeId AbstractEntityConceptResolver::FromEnd(int32_t indexFromEnd) const {
    // With three types, 1 gives index 2 and 3 gives index 0; 0 and 4 become 3 and -1, which the
    // indexer rejects.
    return (*this)[Count() - indexFromEnd];
}

std::vector<Engine::TypeId> AbstractEntityConceptResolver::Types() const {
    std::vector<Engine::TypeId> types;
    types.reserve(_conceptHierarchy.size());
    for (const auto& type : _conceptHierarchy) types.push_back(type.Type());
    return types;
}

Verrin::Entities::Entity AbstractEntityConceptResolver::Resolve(Verrin::Entities::Entity entity) const {
    // Each result is the owner for the next step: Magic, Sword, Size goes from the entity to its
    // magic, then to that magic's sword, then to the sword's size. If a later type throws, links
    // created by earlier steps are not undone here.
    for (const auto& type : _conceptHierarchy) entity = GetOrAddConcept(entity, type.Type());
    return entity;
}

Verrin::Entities::Entity AbstractEntityConceptResolver::GetOrAddConcept(Verrin::Entities::Entity entity,
                                                                       Engine::TypeId conceptType) {
    return NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(entity, conceptType);
}

void to_json(nlohmann::json& json, const AbstractEntityConceptResolver& resolver) {
    json = nlohmann::json::object();
    json["_conceptHierarchy"] = resolver._conceptHierarchy;
}

void from_json(const nlohmann::json& json, AbstractEntityConceptResolver& resolver) {
    // Cleared before the shape check, so JSON without the key leaves an empty path instead of the
    // old one.
    resolver._conceptHierarchy.clear();
    if (!json.is_object() || !json.contains("_conceptHierarchy")) return;
    json.at("_conceptHierarchy").get_to(resolver._conceptHierarchy);
}

} // namespace WildWeave
