#pragma once
// Makes one concept path of every owner follow another path of the same owner: each modify, set or
// revert that reaches an owner's source concept is raised again, with the same amount or revert type
// and the same source, on the owner's destination concept (made when missing). It watches for concept
// entities of the source path's last type being made; one whose chain of concept parents matches the
// path (with Absolute, the path must begin at an owner that is no concept itself) is followed until it
// goes (After band, order 0, so the source has its new value first). Concept entities made before it
// was enabled are not picked up. Made and enabled before ordinary scene components. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "game/concepts/MultiplierEvents.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class GlobalMultiplierConceptInheritance : public Engine::SceneComponent {
public:
    static constexpr int ExecutionOrder = -10000;

    enum class ResolveType : int32_t { Relative = 0, Absolute = 1 };

    ~GlobalMultiplierConceptInheritance() override;

    // Editor data.
    AbstractEntityConceptResolver _sourceConcept;
    AbstractEntityConceptResolver _destinationConcept;
    ResolveType _type = ResolveType::Relative;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Prepare();
    void OnConceptAdded(Verrin::Entities::Entity conceptEntity);
    void OnModify(ModifyEntityMultiplierEvent& modify, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnSet(SetEntityMultiplierEvent& set, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnRevert(RevertEntityMultiplierEvent& revert, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    Verrin::Entities::Entity Destination(Verrin::Entities::Entity sourceConceptEntity) const;
    void Unsubscribe(Verrin::Entities::Entity conceptEntity);

    std::vector<Engine::TypeId> _sourceConceptTypes;
    std::vector<Engine::TypeId> _sourceConceptComponentTypes;
    bool _prepared = false;
    bool _listening = false;
    // The concept entities followed, so that a destroyed component leaves no listener behind.
    std::vector<Verrin::Entities::Entity> _watched;
};

} // namespace WildWeave
