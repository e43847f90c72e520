#pragma once
// Chooses the entity a command means, from what its words said and what the user looks at. So far:
//
// - A command that names a label ("the red ball") means an entity whose LabelsComponent holds that
//   label and every spoken specifier (compared without case). Of several, the one looked at comes
//   first, then the order of the entity registry; "any" picks one at random, and "all" (or a plural
//   demonstrative) puts the others on the target as NearbyMatchingEntities. The target keeps the words
//   as its PrevTargetLabelComponent.
// - A command without a label ("make this bigger") means the entity the user's head looks at (the
//   main camera's centre while there is no user): a physics ray of up to maxGazeDistance, on which
//   the user's own body does not count; else the last target while it lives.
//
// Fills the query data (specificity, targeting, plural, label, specifiers) and answers the null entity
// when nothing fits. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/dispatch/VoiceEventTargetQueryData.h"
#include "packages/entities/core/Entity.h"
#include "packages/intents/Intent.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class VoiceTargetObjectFinder : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_userInfo); }
    void SetServices(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    float maxGazeDistance = 30.0f;

    ::Verrin::Entities::Entity FindEntity(const ::Verrin::Intents::Intent& intent, VoiceEventTargetQueryData& queryData);
    ::Verrin::Entities::Entity LastTarget() const;

private:
    ::Verrin::Entities::Entity GazedEntity() const;

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    ::Verrin::Entities::Entity _lastTarget;
};

} // namespace Verrin::WildWeave::Voice
