#pragma once
// One piece of a mural: shows its part of the mural's picture on its front face, written as the tiling
// and offset "_MainTex_ST" of the front-face renderer's property block: (1, 1, offset + base offset).
// A piece without a front-face renderer logs and shows nothing.
//
// In a dungeon's end room (an IMuralPickupEnding among its ancestors) the piece is the level's prize:
// it glows and can be grabbed. The first grab stops the glow, tells the end room (the level is
// completed), plays the pickup sound and dissolves the piece after the full time (2 x the dissolve
// time: no level has an end line yet) unless it is let go first; the first release dissolves it after
// the dissolve time (3 s by default; every later grab puts that time back). Dissolving plays the
// dissolve particles (left behind, gone 10 s later) and sound, tells the end room and destroys the
// piece. Timers run in pause-aware unscaled time. Elsewhere (the courtyard's frame) a piece only shows
// its picture. Main thread only.
// The full dissolve time is twice the dissolve time.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/mural/types/IMuralPickupEnding.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/Entity.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace Verrin::WildWeave {

class MuralPiece : public Engine::SceneComponent {
public:
    static constexpr const char* TextureOffsetProperty = "_MainTex_ST";
    static constexpr float DissolveParticlesLifetime = 10.0f;

    MuralPiece();
    static void CopyFields(const MuralPiece& from, MuralPiece& to);

    void SetUVOffset(Engine::Vector2 offset);

    bool HasBeenGrabbed() const noexcept { return _hasBeenGrabbed; }
    bool WaitingToDissolveAfterUngrab() const noexcept { return _waitingToDissolveAfterUngrab; }

    // Editor data.
    void SetFrontFaceRenderer(Engine::Renderer* renderer) { _frontFaceRenderer = renderer; }
    void SetBaseUVOffset(Engine::Vector2 offset) { _baseUVOffset = offset; }
    void SetGrabbable(Interaction::Interactables::Grabbable* grabbable) { _grabbable = grabbable; }
    void SetSounds(Audio::AudioAsset* pickup, Audio::AudioAsset* magicDissolve);
    void SetParticles(std::vector<Engine::SceneObject*> particles);
    void SetDissolveParticles(Engine::SceneObject* dissolveParticles) { _dissolveParticles = dissolveParticles; }
    void SetDissolveTimer(float seconds) { _dissolveTimer = seconds; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void OnStartGrab(Interaction::Interactables::IGrabbable& grabbable, Interaction::Handlers::IGrabHandler& handler);
    void OnStopGrab(Interaction::Interactables::IGrabbable& grabbable, Interaction::Handlers::IGrabHandler& handler);
    void StopParticles();
    void DissolveAfter(float seconds);
    void Dissolve();
    bool InEndRoom() const;

    Engine::Handle<Engine::Renderer> _frontFaceRenderer;
    Engine::Vector2 _baseUVOffset{0.0f, 0.0f};
    Engine::Handle<Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Audio::AudioAsset> _audioAsset;
    Engine::Handle<Audio::AudioAsset> _magicDissolveSound;
    std::vector<Engine::Handle<Engine::SceneObject>> _particles;
    float _dissolveTimer = 3.0f;
    Engine::Handle<Engine::SceneObject> _dissolveParticles;

    Verrin::Entities::Entity _columnEntity;
    Engine::Ref<IMuralPickupEnding> _endingSetup;
    float _fullDissolveTimer = 0.0f;
    float _originalDissovleTimer = 0.0f;
    bool _hasBeenGrabbed = false;
    bool _waitingToDissolveAfterUngrab = false;
    bool _listening = false;
    Common::DelayedInvoke _fullLengthDelayedInvoke;
    Common::DelayedInvoke _pendingDissolve;
    Engine::MaterialPropertyBlock _propertyBlock;
};

} // namespace Verrin::WildWeave
