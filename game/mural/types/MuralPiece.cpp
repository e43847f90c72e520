/*
 * Runs a mural piece from cloning to its end. A clone first copies the editor data and then has
 * its handles turned towards its own hierarchy. Awake looks up the column entity and the ending
 * among the ancestors, and the ending decides whether Start and the grab handlers do anything. The
 * first grab starts a long timer and the first release swaps it for a shorter one; both lead to
 * Dissolve, which cancels whatever is still waiting. The timer callbacks hold handles to the
 * piece, so one that fires after the piece is gone does nothing.
 */
#include "game/mural/types/MuralPiece.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/math/Vector4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/wiring/GetComponentType.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave {

using Interaction::Handlers::IGrabHandler;
using Interaction::Interactables::GrabEventHandler;
using Interaction::Interactables::IGrabbable;

namespace {

template <class T>
Engine::Handle<T> Remapped(const Engine::ComponentRemap& remap, const Engine::Handle<T>& handle) {
    return Engine::Handle<T>(remap.Map(handle.Get()));
}

// A scene object is not itself a component, so its copy is found through its transform. When the
// map gives no transform for it, the handle stays on the original object.
Engine::Handle<Engine::SceneObject> Remapped(const Engine::ComponentRemap& remap, const Engine::Handle<Engine::SceneObject>& object) {
    if (Engine::SceneObject* original = object.Get())
        if (Engine::Transform* copy = remap.Map(&original->transform())) return Engine::Handle<Engine::SceneObject>(&copy->sceneObject());
    return object;
}

} // namespace

MuralPiece::MuralPiece() {
    // The static initialiser runs the registration once, on the first construction; the comma
    // operator gives it a value to store.
    static const bool registered = (Engine::ComponentTypes::Register<MuralPiece>(&MuralPiece::CopyFields), true);
    (void)registered;
}

// Copies the editor data only. Grab state, timers and the _listening flag keep their defaults in
// the copy, so a clone of a grabbed piece starts as ungrabbed. The copied handles still point at
// the original's objects until OnAfterClone remaps them. A new editor field has to be added here,
// and in OnAfterClone too if it refers into the hierarchy.
void MuralPiece::CopyFields(const MuralPiece& from, MuralPiece& to) {
    to._frontFaceRenderer = from._frontFaceRenderer;
    to._baseUVOffset = from._baseUVOffset;
    to._grabbable = from._grabbable;
    to._audioAsset = from._audioAsset;
    to._magicDissolveSound = from._magicDissolveSound;
    to._particles = from._particles;
    to._dissolveTimer = from._dissolveTimer;
    to._dissolveParticles = from._dissolveParticles;
}

void MuralPiece::OnAfterClone(const Engine::ComponentRemap& remap) {
    _frontFaceRenderer = Remapped(remap, _frontFaceRenderer);
    _grabbable = Remapped(remap, _grabbable);
    for (auto& particles : _particles) particles = Remapped(remap, particles);
    _dissolveParticles = Remapped(remap, _dissolveParticles);
}

void MuralPiece::SetSounds(Audio::AudioAsset* pickup, Audio::AudioAsset* magicDissolve) {
    _audioAsset = pickup;
    _magicDissolveSound = magicDissolve;
}

void MuralPiece::SetParticles(std::vector<Engine::SceneObject*> particles) {
    _particles.clear();
    for (Engine::SceneObject* p : particles) _particles.emplace_back(p);
}

void MuralPiece::SetUVOffset(Engine::Vector2 offset) {
    WW_ASSERT_MAIN_THREAD("MuralPiece::SetUVOffset");
    Engine::Renderer* renderer = _frontFaceRenderer.Get();
    if (renderer == nullptr) {
        Engine::Log::Error("The mural piece '" + sceneObject().name() + "' has no front-face renderer to show its picture on.",
                           this);
        return;
    }
    static const int property = Engine::Shader::PropertyToID(TextureOffsetProperty);
    // The renderer's current block is read first, so that writing it back changes this one
    // property and keeps the others set on it.
    renderer->GetPropertyBlock(_propertyBlock);
    // The first two components are the tiling, left at 1, and the last two the offset. Offset
    // (0.33, 0.5) with base offset (0.01, 0.02) gives (1, 1, 0.34, 0.52).
    _propertyBlock.SetVector(property, Engine::Vector4(1.0f, 1.0f, offset.x + _baseUVOffset.x, offset.y + _baseUVOffset.y));
    renderer->SetPropertyBlock(_propertyBlock);
}

bool MuralPiece::InEndRoom() const { return _endingSetup.Get() != nullptr; }

void MuralPiece::Awake() {
    if (transform().parent() != nullptr) {
        try {
            _columnEntity =
                Entities::EntityProxy::GetEntityComponent(*transform().parent(), Common::GetComponentType::InParents);
        } catch (const Engine::NullReferenceException&) {
            // A parent chain without an entity is allowed: the column stays null, and the pickup
            // sound then plays at the piece itself.
            _columnEntity = Entities::Entity::Null;
        }
    }
    if (auto* ending = sceneObject().GetComponentInParent<IMuralPickupEnding>(true)) _endingSetup = Engine::Ref<IMuralPickupEnding>(ending);
}

void MuralPiece::Start() {
    if (!InEndRoom()) return;
    // Grabbing is switched on here only for a piece in an end room; elsewhere this method has
    // already returned and the grabbable keeps the state it was authored with.
    if (auto* grabbable = _grabbable.Get()) grabbable->SetEnabled(true);
    // No level has an intercom end line yet: the full time is twice the dissolve time.
    _fullDissolveTimer = 2.0f * _dissolveTimer;
    // OnStartGrab puts _dissolveTimer back to this value. A time set through SetDissolveTimer
    // after Start therefore lasts only until the next grab, and the full time does not follow it.
    _originalDissovleTimer = _dissolveTimer;
    for (const auto& particles : _particles)
        if (Engine::SceneObject* p = particles.Get()) p->SetActive(true);
}

void MuralPiece::OnEnable() {
    Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    // The _listening flag keeps the subscriptions paired: a second enable without a disable
    // between them does not subscribe twice.
    if (grabbable == nullptr || _listening) return;
    _listening = true;
    grabbable->SubscribeStartGrabEvent(GrabEventHandler::From<&MuralPiece::OnStartGrab>(this));
    grabbable->SubscribeStopGrabEvent(GrabEventHandler::From<&MuralPiece::OnStopGrab>(this));
    // From here on the piece was grabbed before it was disabled. A release during that time was
    // not heard, so a piece that is no longer held and has no release recorded gets its dissolve
    // started now.
    if (!_hasBeenGrabbed) return;
    StopParticles();
    if (!grabbable->IsGrabbed() && !_waitingToDissolveAfterUngrab) DissolveAfter(_dissolveTimer);
}

// Only the grab events are let go. The delayed dissolves are not cancelled here, and
// _hasBeenGrabbed stays set so that OnEnable can pick the piece up again.
void MuralPiece::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (Interaction::Interactables::Grabbable* grabbable = _grabbable.Get()) {
        // The delegates are built anew from the same method and object as in OnEnable instead of
        // being stored, so both places must name the same pair.
        grabbable->UnsubscribeStartGrabEvent(GrabEventHandler::From<&MuralPiece::OnStartGrab>(this));
        grabbable->UnsubscribeStopGrabEvent(GrabEventHandler::From<&MuralPiece::OnStopGrab>(this));
    }
}

void MuralPiece::OnStartGrab(IGrabbable&, IGrabHandler&) {
    if (!InEndRoom()) return;
    _dissolveTimer = _originalDissovleTimer;
    // A later grab only restores the dissolve time. It does not stop a dissolve already started by
    // the first release.
    if (_hasBeenGrabbed) return;
    _hasBeenGrabbed = true;
    StopParticles();
    if (IMuralPickupEnding* ending = _endingSetup.Get()) ending->InvokePickupEvent();
    if (Audio::AudioAsset* audio = _audioAsset.Get()) {
        // The sound plays at the column when its entity has a scene object, otherwise at the
        // piece.
        Engine::Vector3 at = transform().position();
        if (Engine::SceneObject* column = _columnEntity.IsNull() ? nullptr : Entities::Components::GetGameObject(_columnEntity))
            at = column->transform().position();
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(at).SpawnedBy(_columnEntity);
    }
    const Engine::Handle<MuralPiece> self(this);
    _fullLengthDelayedInvoke = Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this,
                                                                                                [self] {
                                                                                                    if (MuralPiece* p = self.Get()) p->Dissolve();
                                                                                                }),
                                                                     _fullDissolveTimer);
}

void MuralPiece::OnStopGrab(IGrabbable&, IGrabHandler&) {
    if (!InEndRoom() || !_hasBeenGrabbed || _waitingToDissolveAfterUngrab) return;
    _waitingToDissolveAfterUngrab = true;
    // Without this the long timer could cut the release time short. With a 3 s dissolve time, a
    // piece grabbed at 0 s and let go at 5 s dissolves at 8 s; the long timer would have taken it
    // at 6 s.
    _fullLengthDelayedInvoke.Cancel();
    DissolveAfter(_dissolveTimer);
}

void MuralPiece::StopParticles() {
    for (const auto& particles : _particles)
        if (Engine::SceneObject* p = particles.Get()) {
            std::vector<Engine::ParticleSystem*> systems;
            p->GetComponentsInChildren(systems, true);
            for (Engine::ParticleSystem* system : systems) system->Stop();
        }
}

void MuralPiece::DissolveAfter(float seconds) {
    const Engine::Handle<MuralPiece> self(this);
    _pendingDissolve = Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(&_pendingDissolve,
                                                                                       [self] {
                                                                                           if (MuralPiece* p = self.Get()) p->Dissolve();
                                                                                       }),
                                                            seconds);
}

void MuralPiece::Dissolve() {
    // Either timer can lead here, so both are cancelled to keep the other from dissolving the
    // piece a second time.
    _fullLengthDelayedInvoke.Cancel();
    _pendingDissolve.Cancel();
    if (Engine::SceneObject* particles = _dissolveParticles.Get()) {
        particles->SetActive(true);
        // Detached before the piece is destroyed, because particles still parented under it would
        // be destroyed along with it.
        particles->transform().SetParent(nullptr, true);
        Engine::Object::Destroy(particles, DissolveParticlesLifetime);
    }
    if (IMuralPickupEnding* ending = _endingSetup.Get()) ending->InvokeDissolveEvent();
    if (Audio::AudioAsset* sound = _magicDissolveSound.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(transform().position()).SpawnedBy(_columnEntity);
    Engine::Object::Destroy(&sceneObject());
}

} // namespace Verrin::WildWeave
