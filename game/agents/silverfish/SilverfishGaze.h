#pragma once
// The silverfish's gaze: hands its targets to a RotateTowardsTarget. It never glances.
// Namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/ai/RotateTowardsTarget.h"
#include "packages/ai/interfaces/IGaze.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

class SilverfishGaze : public Engine::SceneComponent, public AI::Interfaces::IGaze {
public:
    SilverfishGaze();
    static void CopyFields(const SilverfishGaze& from, SilverfishGaze& to);

    void SetGazeTarget(Engine::Transform* gazeTarget) override;
    void SetGazeTarget(Engine::Vector3 position) override;
    void ResetGazeTarget() override;
    void SetGlanceTarget(Engine::Transform*, float) override {}
    void SetGlanceTarget(Engine::Vector3, float) override {}
    bool IsEnabled() const override { return enabled(); }

    // Editor data.
    Engine::Handle<AI::RotateTowardsTarget> _rotateTowards;
};

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
