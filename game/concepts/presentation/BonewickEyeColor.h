#pragma once
// Tints the skull character's eyes with its entity's BonewickEyeColorComponent. While enabled it listens
// on the entity (After band, order 0) to the component's changes and removal.
//
// The default colour is read from the first eye renderer's material when enabled. A colour c paints every
// eye material default + (c × _intensityMultiplier − default) × t, t = c's alpha clamped to 0..1 (all
// four channels); removal, and disabling, paint the default back. The entity is that of the nearest
// proxy on this object or its parents. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/components/BonewickEyeColorComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class BonewickEyeColor : public Engine::SceneComponent {
public:
    ~BonewickEyeColor() override;

    // Editor data.
    void SetEyeRenderers(std::vector<Engine::Handle<Engine::Renderer>> renderers) { _eyeRenderers = std::move(renderers); }
    void SetIntensityMultiplier(float value) { _intensityMultiplier = value; }

    Engine::Color DefaultColor() const noexcept { return _defaultColor; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChanged(Verrin::Entities::Events::EntityComponentChangedEvent<BonewickEyeColorComponent>& changed,
                   Verrin::Entities::Entity entity);
    void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<BonewickEyeColorComponent>&,
                   Verrin::Entities::Entity entity);
    void Paint(Engine::Color color);

    std::vector<Engine::Handle<Engine::Renderer>> _eyeRenderers;
    float _intensityMultiplier = 1.0f;
    Verrin::Entities::Entity _entity;
    Engine::Color _defaultColor = Engine::Color::white();
    bool _listening = false;
};

} // namespace WildWeave
