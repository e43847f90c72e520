#include "packages/ai/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/ai/perception/BasePerception.h"
#include "packages/ai/senses/EntitySoundListenerComponent.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/ai/senses/Vision.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace Verrin::AI {

void RegisterAIFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.AI", [] {
        using Engine::FieldTableBuilder;
        using SensorySystem::Vision::EyeSight;
        using SensorySystem::Vision::Vision;
        using SensorySystem::Hearing::Hearing;
        FieldTableBuilder<EyeSight>("Verrin.AI.SensorySystem.Vision.EyeSight", "Verrin.AI")
            .Field("HorizontalFOV", &EyeSight::HorizontalFOV)
            .Field("VerticalFOV", &EyeSight::VerticalFOV)
            .Field("MaxDistance", &EyeSight::MaxDistance)
            .Register();
        FieldTableBuilder<Vision>("Verrin.AI.SensorySystem.Vision.Vision", "Verrin.AI")
            .Field("_refreshRate", &Vision::_refreshRate)
            .Field("_sightParameters", &Vision::_sightParameters, Engine::Codecs::Struct<EyeSight>())
            .Field("_centerEyeTransform", &Vision::_centerEyeTransform)
            .Field("_sightLayer", &Vision::_sightLayer)
            .Register();
        FieldTableBuilder<Hearing>("Verrin.AI.SensorySystem.Hearing.Hearing", "Verrin.AI")
            .Field("_refreshRate", &Hearing::_refreshRate)
            .Field("_hearingMultiplier", &Hearing::_hearingMultiplier)
            .Field("_hearingMemoryCooldown", &Hearing::_hearingMemoryCooldown)
            .Register();
        FieldTableBuilder<PerceptionSystem::BasePerception>("Verrin.AI.PerceptionSystem.BasePerception", "Verrin.AI")
            .Field("_resetTimeForThreat", &PerceptionSystem::BasePerception::_resetTimeForThreat)
            .Register();

        FieldTableBuilder<Verrin::Entities::PointOfInterestComponent>("Entities.PointOfInterestComponent", "Verrin.AI")
            .Field("_interestFactor", &Verrin::Entities::PointOfInterestComponent::_interestFactor)
            .Register();
        Verrin::Entities::BoxedValueTypes::Register<Verrin::Entities::PointOfInterestComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Entities::PointOfInterestComponent>::RegisterType();
        FieldTableBuilder<EntitySoundListenerComponent>("Verrin.AI.EntitySoundListenerComponent", "Verrin.AI").Register();
        Verrin::Entities::BoxedValueTypes::Register<EntitySoundListenerComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<EntitySoundListenerComponent>::RegisterType();
    });
}

} // namespace Verrin::AI
