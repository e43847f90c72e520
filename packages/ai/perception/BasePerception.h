#pragma once
// The agent's perception: each frame it takes the vision's sighting, else the hearing's memory, as the
// current threat; keeps the previous different body as the last threat; and raises the spotted-enemy
// notice once per newcomer (a body that is neither the current nor the last threat), with the most
// interesting point of interest of the newcomer. HasPreviousThreat holds for _resetTimeForThreat
// seconds of game time after the last frame with any threat. Bodies are compared by root parent.
// Needs a Vision on the same object (found at creation); a Hearing there is optional. Distances need
// the threat's centre of mass. Nothing is reset when disabled.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/ai/senses/Vision.h"

namespace Verrin::AI::PerceptionSystem {

class BasePerception : public Engine::SceneComponent, public Interfaces::IPerception {
public:
    // The floor query's reach, and how far off straight below or above the floor point may be.
    static constexpr float FloorSampleDistance = 2.5f;
    static constexpr float FloorHorizontalTolerance = 0.1f;

    BasePerception();
    BasePerception(const BasePerception& other);

    bool SampleFloorPos(Engine::Vector3 aPoint, Engine::Vector3& floorPos) override;
    bool HasThreat() override;
    bool HasPreviousThreat() override;
    float DistanceToThreat() override;
    float DistanceToLastThreat() override;
    Engine::Vector3 GetEyePos() override;
    Engine::Vector3 GetEyeForward() override;
    Verrin::Entities::Entity CurrentThreat() override;
    Verrin::Entities::Entity LastThreat() override;
    bool CanSeeThreat() override;
    void OverrideCurrentThreat(Verrin::Entities::Entity entity) override;
    Verrin::Entities::Entity GetCurrentOrLastThreat() override;
    void AddEnemySpottedHandler(const Interfaces::EnemySpottedEventHandler& handler) override;
    void RemoveEnemySpottedHandler(const Interfaces::EnemySpottedEventHandler& handler) override;

    float _resetTimeForThreat = 15.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void Spotted(Verrin::Entities::Entity threat);
    SensorySystem::Vision::Vision& VisionSense() const;
    float DistanceFromEyes(Verrin::Entities::Entity entity);

    Verrin::Entities::Entity _currentThreat;
    Verrin::Entities::Entity _lastThreat;
    Engine::Handle<SensorySystem::Vision::Vision> _vision;
    Engine::Handle<SensorySystem::Hearing::Hearing> _hearing;
    float _timeWhenLastSeenThreat = 0.0f;
    std::vector<Interfaces::EnemySpottedEventHandler> _enemySpotted;
};

} // namespace Verrin::AI::PerceptionSystem
