/*
 * Turns the command's reset flag into either a request for the pin component or the withdrawal of
 * one.
 */
#include "game/voice/handlers/PinnedVoiceEventHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::WildWeave::Voice {

void PinnedVoiceEventHandler::PlayEffect(MakePinnedVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) {
    // Both branches need this same key, since a withdrawal under another would leave the request
    // standing.
    const ::Verrin::Entities::ObjectKey key(&sceneObject());
    if (voiceEvent.IsReset)
        entity.WantToRemove<::WildWeave::PhysicallyPinnedComponent>(key);
    else
        entity.WantToAdd<::WildWeave::PhysicallyPinnedComponent>(key);
}

} // namespace Verrin::WildWeave::Voice
