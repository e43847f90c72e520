#pragma once
// The golem's stagger: its eyes dim (the shared material's "_EmissionColor" to 0.25 × its start colour
// in 0.5 s and back in 0.5 s) while it stands for a random time in IncapacitatedDuration, then it
// succeeds. It applies no force itself: it is started forced, so whatever moved the golem was displaced.
// The sequence runs on the shared host; an interruption stops it. Made with std::make_shared.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemDamagedReaction final : public AI::Actions::BaseAction, public std::enable_shared_from_this<GolemDamagedReaction> {
public:
    static constexpr float EyeDimFactor = 0.25f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnInterruption() override;

    Verrin::Entities::Entity ThisEntity;
    Common::Range IncapacitatedDuration{0.5f, 1.5f};

private:
    static Engine::Routine Sequence(std::weak_ptr<GolemDamagedReaction> self, float duration);

    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    Engine::RoutineHandle _sequence;
};

} // namespace Verrin::WildWeave::Agents::Golem
