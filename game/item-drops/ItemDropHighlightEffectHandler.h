#pragma once
// The sparkle along a dropped item's shape. When a root entity gets ItemDropHighlightEffectComponent,
// one effect is spawned under the root at its centre of mass for each renderer of the root's object and
// its active children (particle and line renderers excepted); an effect with a particle system emits
// from that renderer's mesh (an exact mesh or skinned-mesh renderer; any other kind keeps the effect's
// own shape) at the renderer's local scale × 1.1, and is recorded; one without is left alone. When the
// marker goes, each recorded effect stops emitting and is destroyed 5 s later (real time). Listens on
// every entity while enabled and acts on the root. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneComponent.h"
#include "game/item-drops/ItemDropComponents.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class ItemDropHighlightEffectHandler : public Engine::SceneComponent {
public:
    struct HighlightEffectObject {
        Verrin::Entities::Entity ObjectEntity;
        std::vector<Verrin::Entities::Entity> HighlightEntities;
        // Index for index with HighlightEntities.
        std::vector<Engine::Handle<Engine::ParticleSystem>> Systems;
    };

    // Seconds an effect goes on fading after its marker went.
    static constexpr float FadeOutSeconds = 5.0f;

    ~ItemDropHighlightEffectHandler() override;

    // Editor data.
    void SetSpawnEffect(Verrin::Common::Prefab effect) { _spawnEffect = std::move(effect); }

    const std::vector<HighlightEffectObject>& HighlightEffectObjects() const noexcept { return _highlightEffectObjects; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Entity = Verrin::Entities::Entity;

    void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<ItemDropHighlightEffectComponent>&, Entity target);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<ItemDropHighlightEffectComponent>&, Entity target);

    Verrin::Common::Prefab _spawnEffect;
    std::vector<HighlightEffectObject> _highlightEffectObjects;
    bool _listening = false;
};

} // namespace WildWeave
