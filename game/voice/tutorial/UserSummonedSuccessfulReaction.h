#pragma once
// The tutorial's judge of a summoning: valid for an entity the player spawned (the source carries an
// enabled UserComponent). With a target label set and the spawned entity labelled, a label equal to it
// is a success (NextLine) and any other thing summoned a wrong command; without either nothing changes.
#include <optional>
#include <string>

#include "game/skull/ReactionSubscribeTo.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::WildWeave::Voice {

class UserSummonedSuccessfulReaction : public ::WildWeave::ReactionSubscribeTo<::Verrin::Entities::Spawning::EntitySpawnedEvent> {
public:
    ::Verrin::Common::OverrideProperty<std::string> _targetLabel;

    bool IsValid(::Verrin::Entities::Spawning::EntitySpawnedEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
    void Execute(::Verrin::Entities::Spawning::EntitySpawnedEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

} // namespace Verrin::WildWeave::Voice
