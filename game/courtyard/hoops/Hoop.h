#pragma once
// A hoop that objects score through: an object leaving the trigger of the hoop's own object while moving
// against the hoop's forward axis (its velocity's direction · forward < -0.4, so forward points up out
// of the hoop) scores. Hands, objects without an entity or a physics body and objects still held (the
// entity's root) never score. A score plays the particles and the sound at the hoop, glows the hoop's
// own material instance to _emissionScoreColor and back (1.25 s each way), raises HoopScoreEvent on the
// object and ObjectUsedEvent on the hoop from the object, and counts the score in the object's
// ScoredInHoopComponent (added on its first score); when that reports its requirement met,
// UnlockHoopStickerEvent is raised globally. `_entity` is wired from the own object. Main thread only.
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class Hoop final : public Verrin::Common::WiredComponent<Hoop> {
public:
    // Seconds of each half of the glow.
    static constexpr float GlowDuration = 1.25f;
    // The alignment below which a leaving object went down through the hoop.
    static constexpr float ScoreDirectionThreshold = -0.4f;

    static constexpr auto Wiring() { return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&Hoop::_entity)); }

    Hoop();
    static void CopyFields(const Hoop& from, Hoop& to);

    Verrin::Entities::Entity Entity() const noexcept { return _entity; }

    Engine::Handle<Engine::ParticleSystem> _scoringParticles;
    Engine::Handle<Verrin::Audio::AudioAsset> _scoreAudio;
    Engine::Handle<Engine::Renderer> _mainRenderer;
    Engine::Color _emissionScoreColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void Start() override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Score(Verrin::Entities::Entity object);

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::Material> _hoopMaterial;
    Engine::Color _startColor{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace WildWeave
