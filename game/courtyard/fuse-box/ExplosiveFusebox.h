#pragma once
// A wall fuse box that glows in its booster's colour and, once blown up, hands out a magic booster
// crystal. Before its first frame each of _renderers pulses (a MaterialColorSineAnimation at 0.5 Hz) in
// the booster settings' default particle colour and the blast light takes that colour. The blast's
// steps are called in turn by the scene's stored events and animations, never by code: show the crystal
// armed with the settings, enable an object after 1.5 s of game time, darken the burnt box (and its
// door) through a property block, make the door grabbable. The steps that take an object are also
// callable from stored events with the object's path under the box (a stored call carries no object).
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/magic/WildWeaveSettings.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class ExplosiveFusebox final : public Verrin::Common::WiredComponent<ExplosiveFusebox> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ExplosiveFusebox::_entity));
    }
    static constexpr float PulseFrequency = 0.5f;
    static constexpr float EnableDelay = 1.5f;
    static int EmissionColorNameID();
    static int ColorNameID();
    static constexpr Engine::Color BurntColor{0.15f, 0.15f, 0.15f, 1.0f};

    ExplosiveFusebox();

    // Editor data.
    Engine::Handle<Engine::SceneObject> _boosterCrystal;
    Engine::Handle<Engine::Light> _ExplosionLight;
    Engine::Handle<Engine::ParticleSystem> _BoosterParticles;
    std::vector<Engine::Handle<Engine::Renderer>> _renderers;
    Engine::Handle<Engine::Renderer> _destroyedRenderer;
    Engine::Handle<Engine::Renderer> _doorRenderer;
    Engine::Handle<WildWeaveSettings> boosterEffectWildWeaveSettings;

    bool Dead() const noexcept { return _dead; }
    void SetDead(bool dead) noexcept { _dead = dead; }
    Engine::Color StartingColor() const noexcept { return startingColor; }

    // fromWhere is not used.
    void AddExplosiveForceToObjects(Engine::Transform* fromWhere = nullptr);
    void DelayEnable(Engine::SceneObject* objectToEnable);
    void SetColorIntensityToNothing();
    void AddGrabbable(Engine::SceneObject* door);
    // The stored-event forms: the object at `path` under the box (Transform::Find); a path that finds
    // nothing logs an error and does nothing.
    void DelayEnableAt(const std::string& path);
    void ShowBoosterCrystal() { AddExplosiveForceToObjects(nullptr); }
    void AddGrabbableAt(const std::string& path);

protected:
    void Start() override;

private:
    Engine::SceneObject* Under(const std::string& path) const;

    Verrin::Entities::Entity _entity;
    Engine::Color startingColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::MaterialPropertyBlock _propertyBlock;
    bool _dead = false;
};

} // namespace WildWeave
