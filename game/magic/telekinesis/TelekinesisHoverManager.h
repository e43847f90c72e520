#pragma once
// What hovering does to an object: when an object gets its hover mark, a glow object is spawned on each
// of its renderers (the glow template, each told its object and renderer), its gravity is switched off
// unless its TelekinesisSettingsComponent says not to, and, without a hover duration of its own, it
// reads the manager's defaults as its TelekinesisHoverDurationComponent. An object without a body or
// without renderers gets none of this: no glow, its gravity, no duration and so no charge.
//
// When the mark goes, the charge fades to 0 over ParticleFadeOutDuration, the glow objects are
// destroyed after it (game time), gravity comes back and the defaults are withdrawn. The fading charge
// is written back only while the object still has a charge (a time-out removes it). Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/IComponentOverride.h"

namespace WildWeave {

class TelekinesisHoverManager : public Engine::SceneComponent {
public:
    // The glow objects of a hovering object, one per renderer.
    struct HoverDataComponent {
        std::vector<Verrin::Entities::Entity> Effects;

        HoverDataComponent() = default;
        explicit HoverDataComponent(std::vector<Verrin::Entities::Entity> effects) : Effects(std::move(effects)) {}
    };

    TelekinesisHoverManager();
    ~TelekinesisHoverManager() override;

    // Editor data.
    void SetTelekinesisEffect(Verrin::Common::Prefab effect) { _telekinesisEffect = std::move(effect); }
    void SetDefaults(float dischargeDuration, float chargeDuration) {
        _defaultDischargeDuration = dischargeDuration;
        _defaultChargeDuration = chargeDuration;
    }
    void SetParticleFadeOutDuration(float seconds) { _particleFadeOutDuration = seconds; }

    float DefaultDischargeDuration() const noexcept { return _defaultDischargeDuration; }
    float DefaultChargeDuration() const noexcept { return _defaultChargeDuration; }

    void StartEffect(Verrin::Entities::Entity entity);
    void StopEffect(Verrin::Entities::Entity entity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterTelekinesisFieldTables(); // the stored fields' table
    // The manager's defaults as an override of a read duration.
    class DurationOverride final : public Verrin::Entities::Components::Overrides::IComponentOverride<TelekinesisHoverDurationComponent> {
    public:
        explicit DurationOverride(Engine::Handle<TelekinesisHoverManager> manager) : _manager(manager) {}
        void Override(TelekinesisHoverDurationComponent& component) override;

    private:
        Engine::Handle<TelekinesisHoverManager> _manager;
    };

    void OnComponentAdded(Verrin::Entities::Events::EntityComponentAddedEvent<TelekinesisHoverComponent>& added,
                          Verrin::Entities::Entity target);
    void OnComponentRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<TelekinesisHoverComponent>& removed,
                            Verrin::Entities::Entity target);

    Verrin::Common::Prefab _telekinesisEffect;
    float _defaultDischargeDuration = 10.0f;
    float _defaultChargeDuration = 2.0f;
    float _particleFadeOutDuration = 0.5f;
    std::shared_ptr<DurationOverride> _durationOverride;
    bool _listening = false;
};

} // namespace WildWeave
