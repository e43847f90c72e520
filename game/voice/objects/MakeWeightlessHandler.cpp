/*
 * Turns the command into a keyed request for weightlessness, or into its withdrawal.
 */
#include "game/voice/objects/MakeWeightlessHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::WildWeave::Voice {

void MakeWeightlessHandler::PlayEffect(MakeWeightlessVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) {
    // MakeNormalVoiceEventHandler builds its key the same way, which lets it withdraw this request
    // from the same scene object.
    const ::Verrin::Entities::ObjectKey key(&sceneObject());
    entity.WantToSet<::WildWeave::WeightlessEffectComponent>(key, !voiceEvent.IsReset);
}

} // namespace Verrin::WildWeave::Voice
