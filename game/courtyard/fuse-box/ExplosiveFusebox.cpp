/*
 * Colours a set of renderers and a light at start and gives the renderers a pulsing colour, then
 * offers separate actions for the explosion and its aftermath. Those actions reveal a booster
 * crystal, enable objects after a delay, darken the burnt parts and make a door grabbable. They do
 * not call one another, so their order is up to the caller. The variants that take a path look up
 * a child of the box and pass it to the matching object version.
 */
#include "game/courtyard/fuse-box/ExplosiveFusebox.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "game/courtyard/animation/MaterialColorSineAnimation.h"
#include "game/dungeon/crystals/MagicBoosterCrystal.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

int ExplosiveFusebox::EmissionColorNameID() {
    // The name is resolved on the first call and the id reused afterwards.
    static const int id = Engine::Shader::PropertyToID("_EmissionColor");
    return id;
}

int ExplosiveFusebox::ColorNameID() {
    static const int id = Engine::Shader::PropertyToID("_Color");
    return id;
}

ExplosiveFusebox::ExplosiveFusebox() {
    static const bool registered = (Engine::ComponentTypes::Register<ExplosiveFusebox>(), true);
    (void)registered;
}

void ExplosiveFusebox::Start() {
    _propertyBlock = Engine::MaterialPropertyBlock();
    // Without settings, startingColor keeps the value it already had, and the pulses and light
    // below use that.
    if (const WildWeaveSettings* settings = boosterEffectWildWeaveSettings.Get()) startingColor = settings->ParticleDefaultColor();
    for (const Engine::Handle<Engine::Renderer>& handle : _renderers) {
        Engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr) continue;
        auto* pulse = renderer->sceneObject().GetComponent<MaterialColorSineAnimation>();
        // An existing pulse is reused, so a renderer does not end up with two animations driving
        // its colour.
        if (pulse == nullptr) pulse = renderer->sceneObject().AddComponent<MaterialColorSineAnimation>();
        pulse->SetFrequency(PulseFrequency);
        pulse->SetColor(startingColor);
    }
    if (Engine::Light* light = _ExplosionLight.Get()) light->SetColor(startingColor);
}

// The transform argument is not used. Missing particles or settings skip only the tint, and the
// crystal still appears.
void ExplosiveFusebox::AddExplosiveForceToObjects(Engine::Transform*) {
    WildWeaveSettings* settings = boosterEffectWildWeaveSettings.Get();
    if (Engine::ParticleSystem* particles = _BoosterParticles.Get(); particles != nullptr && settings != nullptr)
        particles->main().startColor = Engine::MinMaxGradient(settings->ParticleDefaultColor());
    Engine::SceneObject* crystal = _boosterCrystal.Get();
    if (crystal == nullptr) return;
    crystal->SetActive(true);
    if (auto* booster = crystal->GetComponent<Verrin::WildWeave::TESSERA::Prototypes::MagicBoosterCrystal>())
        booster->OnSpawned(settings);
}

void ExplosiveFusebox::DelayEnable(Engine::SceneObject* objectToEnable) {
    // The delayed action holds a handle rather than the raw pointer, so an object destroyed during
    // the wait is skipped when the delay ends.
    const Engine::Handle<Engine::SceneObject> target(objectToEnable);
    Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this,
                                                                          [target] {
                                                                              if (Engine::SceneObject* o = target.Get()) o->SetActive(true);
                                                                          }),
                                               EnableDelay);
}

void ExplosiveFusebox::SetColorIntensityToNothing() {
    if (Engine::Renderer* burnt = _destroyedRenderer.Get()) {
        // Reading the renderer's current block first keeps its other overrides when the block is
        // written back. The same member block serves both renderers, so each one loads its own
        // values before changing them.
        burnt->GetPropertyBlock(_propertyBlock);
        _propertyBlock.SetColor(EmissionColorNameID(), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        _propertyBlock.SetColor(ColorNameID(), BurntColor);
        burnt->SetPropertyBlock(_propertyBlock);
    }
    // Only the base colour changes on the door; unlike the burnt renderer, its emission is left
    // alone.
    if (Engine::Renderer* door = _doorRenderer.Get()) {
        door->GetPropertyBlock(_propertyBlock);
        _propertyBlock.SetColor(ColorNameID(), BurntColor);
        door->SetPropertyBlock(_propertyBlock);
    }
}

void ExplosiveFusebox::AddGrabbable(Engine::SceneObject* door) {
    if (door != nullptr) door->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
}

// Finds a child by its path below the box. A wrong path logs an error and returns null, which the
// two callers below treat as nothing to do.
Engine::SceneObject* ExplosiveFusebox::Under(const std::string& path) const {
    Engine::Transform* found = transform().Find(path);
    if (found == nullptr) Engine::Log::Error("ExplosiveFusebox: nothing at \"" + path + "\" under the box", this);
    return found == nullptr ? nullptr : &found->sceneObject();
}

void ExplosiveFusebox::DelayEnableAt(const std::string& path) {
    if (Engine::SceneObject* o = Under(path)) DelayEnable(o);
}

void ExplosiveFusebox::AddGrabbableAt(const std::string& path) {
    if (Engine::SceneObject* o = Under(path)) AddGrabbable(o);
}

} // namespace WildWeave
