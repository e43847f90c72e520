#pragma once
// Makes a concept of this object's entity follow a concept of an entity related to it (itself, its
// parent, the root of its hierarchy, its spawner or the first spawner of its spawn chain). When
// enabled it resolves both concept entities (making missing ones), gives the destination the source's
// multiplier when it has one, and from then on raises each modify, set or revert of the source again on
// the destination (After band, order 0). A later change of parent or spawner is followed only at the
// next enable; disabling stops following and leaves the destination's multiplier as it is. Main thread
// only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "game/concepts/AbstractEntityConceptResolver.h"
#include "game/concepts/MultiplierEvents.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class InheritConceptMultiplier : public Verrin::Common::WiredComponent<InheritConceptMultiplier> {
public:
    enum class SourceEntity : int32_t { This = 0, Parent = 1, RootParent = 2, SpawnedBy = 3, RootSpawnedBy = 4 };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&InheritConceptMultiplier::_thisEntityProxy));
    }

    ~InheritConceptMultiplier() override;

    // The entity _sourceEntity names; ArgumentOutOfRangeException for a value outside the five, and
    // InvalidOperationException when this object has no entity.
    Verrin::Entities::Entity GetSourceEntity() const;

    // Editor data.
    SourceEntity _sourceEntity = SourceEntity::This;
    AbstractEntityConceptResolver _sourceConcept;
    AbstractEntityConceptResolver _destinationConcept;

    // Wired from this object.
    Engine::Handle<Verrin::Entities::EntityProxy> _thisEntityProxy;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Verrin::Entities::Entity ThisEntity() const;
    void OnModify(ModifyEntityMultiplierEvent& modify, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnSet(SetEntityMultiplierEvent& set, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnRevert(RevertEntityMultiplierEvent& revert, Verrin::Entities::Entity target, Verrin::Entities::Entity source);

    Verrin::Entities::Entity _sourceConceptEntity;
    Verrin::Entities::Entity _destinationConceptEntity;
    bool _following = false;
};

} // namespace WildWeave
