#pragma once
// The golem's waking: it starts the waking pose and plays the wake-up sound, flares its eyes (the shared
// material's "_EmissionColor" up to 2.297397 × its start colour in 0.2 s and back in 2 s), turns its gaze
// to the target and plays the spotted sound, then succeeds, about 3.75 s in all. The sequence runs on the
// shared host; an interruption stops it. Missing parts or sounds are skipped. Made with
// std::make_shared (its sequence keeps it weakly).
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/agents/golem/reactions/GolemWakeUpAnimation.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemPlayerSpottedReaction final : public AI::Actions::BaseAction, public std::enable_shared_from_this<GolemPlayerSpottedReaction> {
public:
    static constexpr float EyeFlareFactor = 2.297397f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnInterruption() override;

    Engine::Handle<Audio::AudioAsset> WakeUpAudio;
    Engine::Handle<Audio::AudioAsset> UserSpotted;
    Verrin::Entities::Entity Target;

private:
    static Engine::Routine Sequence(std::weak_ptr<GolemPlayerSpottedReaction> self);

    Engine::Ref<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    Engine::Ref<GolemWakeUpAnimation> _wakeUp;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Verrin::Entities::Entity _thisEntity;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::RoutineHandle _sequence;
};

} // namespace Verrin::WildWeave::Agents::Golem
