/*
 * Shows a picture on a poster's two renderers and, in the physics step, watches its bodies for
 * flapping and its nail joint for a break. Start settles the picture first and then whether the
 * poster is static, which ends the physics work for good. RipPaper can be called from outside as
 * well as by the joint check, and a flag lets only the first call through.
 */
#include "game/courtyard/articulated/ArticulationPoster.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/PosterTextureComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace WildWeave {

namespace {
const Engine::ShaderPropertyId& MainTex() {
    static const Engine::ShaderPropertyId id("_MainTex");
    return id;
}
const Engine::ShaderPropertyId& MainTexST() {
    static const Engine::ShaderPropertyId id("_MainTex_ST");
    return id;
}
} // namespace

ArticulationPoster::ArticulationPoster() {
    static const bool registered = (Engine::ComponentTypes::Register<ArticulationPoster>(), true);
    (void)registered;
}

// Each renderer's block is read, changed and written back, so its other properties survive. Both
// renderers get the picture, so it is the same before and after the rip.
void ArticulationPoster::SetTexture(Engine::Texture2D* texture, Engine::Vector4 tilingAndOffset) {
    for (Engine::Renderer* renderer : {_unRippedRenderer.Get(), _rippedRenderer.Get()}) {
        if (renderer == nullptr) continue;
        renderer->GetPropertyBlock(_propertyBlock);
        _propertyBlock.SetTexture(MainTex(), texture);
        _propertyBlock.SetVector(MainTexST(), tilingAndOffset);
        renderer->SetPropertyBlock(_propertyBlock);
    }
}

void ArticulationPoster::Start() {
    // A null handle can mean a joint that broke or one that was never assigned. Without this flag
    // a poster without a nail would rip in its first physics step.
    _hadNailJoint = !_nailJoint.IsNull();
    if (!_entity.IsNull()) {
        PosterTextureComponent picture;
        if (_entity.TryGet(picture)) SetTexture(picture.Texture.Get());
    }
    if (_platformsToMakeStaticOn.Includes(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform())) MakeStatic();
}

void ArticulationPoster::MakeStatic() {
    // This also stops FixedUpdate, so a missing joint can't rip a static poster.
    _isStatic = true;
    std::vector<Verrin::Common::PhysicsBody> bodies;
    Verrin::Common::TryGetPhysicsBodiesInChildren(transform(), bodies, false);
    for (const Verrin::Common::PhysicsBody& body : bodies) {
        Engine::ArticulationBody* articulation = nullptr;
        if (!body.TryGetArticulationBody(articulation)) continue;
        Engine::SceneObject& object = articulation->sceneObject();
        articulation->SetEnabled(false);
        if (auto* collider = object.GetComponent<Engine::Collider>()) collider->SetEnabled(false);
        if (auto* grabbable = object.GetComponent<Verrin::Interaction::Interactables::IGrabbable>()) grabbable->SetIsEnabled(false);
    }
}

void ArticulationPoster::FixedUpdate() {
    if (_isStatic) return;
    Engine::ArticulationBody* bottom = _bottomABody.Get();
    if (bottom == nullptr) return;
    // With the default power of 4 the threshold is about 0.67 m/s.
    if (bottom->velocity().magnitude() >= _bottomPower / 6.0f) {
        // The timer starts at 0, so the first flap is heard only after 0.25 s of fast movement.
        // With steps of 0.02 s that is the 14th fast step, and later ones follow 13 fast steps
        // apart.
        if (_timer >= FlopInterval) {
            if (Verrin::Audio::AudioAsset* flop = _flopSounds.Get())
                AudioClipComponentExtensions::AsNewEntity(*flop).WithPosition(bottom->transform().position()).SpawnedBy(_entity);
            _timer = 0.0f;
        }
        _timer += Engine::Time::fixedDeltaTime();
    }
    // A broken joint is destroyed by the physics, so its handle reads null.
    if (_hadNailJoint && _nailJoint.IsNull()) RipPaper();
}

void ArticulationPoster::RipPaper() {
    if (_hasRipped) return;
    // Set before the callbacks run, so one that calls RipPaper again returns at once.
    _hasRipped = true;
    // A callback may destroy this poster. The handle then reads null, and the method leaves before
    // touching a member.
    const Engine::Handle<ArticulationPoster> self(this);
    _ripEvent.Invoke();
    if (self.Get() == nullptr) return;
    if (Verrin::Audio::AudioAsset* rip = _ripSound.Get()) {
        Engine::ArticulationBody* top = _topABody.Get();
        const Engine::Vector3 at = top != nullptr ? top->transform().position() : transform().position();
        AudioClipComponentExtensions::AsNewEntity(*rip).WithPosition(at).SpawnedBy(_entity);
    }
}

} // namespace WildWeave
