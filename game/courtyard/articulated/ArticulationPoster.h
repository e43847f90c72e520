#pragma once
// A paper poster nailed to a wall: a chain of articulated bodies hanging from the nail joint. Flapped
// fast (its free end at _bottomPower / 6 m/s or more) it plays one of _flopSounds at the free end, at
// most every 0.25 s of fast movement (the timer stands still while the paper is slow). When the physics
// breaks the nail joint the poster rips: _ripEvent runs, then _ripSound plays at the nail, once only.
//
// Its picture shows on both the intact and the torn renderer through their property blocks ("_MainTex"
// and "_MainTex_ST"); a spawner's PosterTextureComponent on its entity gives the first one. On the
// platforms of _platformsToMakeStaticOn every articulated body of the poster, its collider and its
// grabbable are switched off at the start: the poster stays a picture that never moves or rips.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector4.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Joint.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/data/StoredEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/platforms/Platform.h"

namespace WildWeave {

class ArticulationPoster final : public Verrin::Common::WiredComponent<ArticulationPoster> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ArticulationPoster::_entity));
    }
    // Flaps sound at most this often (seconds of fast movement).
    static constexpr float FlopInterval = 0.25f;

    ArticulationPoster();

    void SetTexture(Engine::Texture2D* texture) { SetTexture(texture, Engine::Vector4(1, 1, 0, 0)); }
    // Tiling in x and y, offset in z and w.
    void SetTexture(Engine::Texture2D* texture, Engine::Vector4 tilingAndOffset);
    // Tears the poster: the first call only runs the callbacks and the sound.
    void RipPaper();

    bool HasRipped() const noexcept { return _hasRipped; }
    bool IsStatic() const noexcept { return _isStatic; }
    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    // Editor data. The mask's default lists no platform.
    Verrin::WildWeave::PlatformMask _platformsToMakeStaticOn{Verrin::WildWeave::PlatformMask::IncludeExclude::Include,
                                                            static_cast<Verrin::WildWeave::Platform>(0)};
    Engine::Handle<Engine::ArticulationBody> _bottomABody;
    Engine::Handle<Engine::ArticulationBody> _topABody;
    Engine::Handle<Engine::Renderer> _rippedRenderer;
    Engine::Handle<Engine::Renderer> _unRippedRenderer;
    Engine::Handle<Verrin::Audio::AudioAsset> _ripSound;
    Engine::Handle<Verrin::Audio::AudioAsset> _flopSounds;
    float _bottomPower = 4.0f;
    Engine::Handle<Engine::Joint> _nailJoint;
    Engine::StoredEvent _ripEvent;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void MakeStatic();

    Verrin::Entities::Entity _entity;
    bool _hasRipped = false;
    bool _isStatic = false;
    bool _hadNailJoint = false;
    float _timer = 0.0f;
    Engine::MaterialPropertyBlock _propertyBlock;
};

} // namespace WildWeave
