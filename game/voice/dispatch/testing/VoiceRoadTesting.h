#pragma once
// The voice road that tests of handlers put in their scene: finished sentences become intents over the
// given classifier, intents their mapped voice events on the target the finder chooses.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/intents/classifier/IntentClassifier.h"

namespace Verrin::WildWeave::Voice::Testing {

// Each mapping's event is entered for dispatch; the road wakes with all three components set.
inline Engine::SceneObject* CreateVoiceRoad(std::shared_ptr<::Verrin::Intents::IntentClassifier> classifier,
                                            std::shared_ptr<::Verrin::Entities::UserEntities> users,
                                            std::vector<EventMapping> mappings, Engine::Transform* parent = nullptr,
                                            const std::string& name = "Voice Road") {
    for (const EventMapping& mapping : mappings) mapping.Event->EnterForRunTimeDispatch();
    Engine::SceneObject* road = Engine::SceneObject::Create(name, parent);
    road->SetActive(false);
    road->AddComponent<UserUtteranceToIntent>()->SetServices(std::move(classifier), users);
    // As the runner's scenes author it: every candidate is weighed, and a score no higher than where
    // an entity is (1 at most) finds nothing.
    auto* finder = road->AddComponent<VoiceTargetObjectFinder>();
    finder->SetServices(nullptr, users);
    finder->_minScoreToAutoChoose = 5;
    finder->_minValidScore = 1.01f;
    auto* invoker = road->AddComponent<VoiceGenericEventInvoker>();
    invoker->SetServices(std::move(users));
    invoker->SetEventMappings(std::move(mappings));
    road->SetActive(true);
    return road;
}

} // namespace Verrin::WildWeave::Voice::Testing
