/*
 * Describes the agent framework's types to the engine, so that stored scene and template data can
 * name them and fill their fields. One guarded function does it all: first the contracts, then the
 * components that implement them, then the senses, and last the two entity components. Those two
 * also go into the boxed-value and entity-component registries, because they are stored as values
 * in an entity's component list. The strings are the names used in stored data, so they have to
 * stay as they are even when a C++ type or member is renamed.
 */
#include "packages/ai/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/behaviour/GazeBehavior.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/interfaces/IFleeBehavior.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IHover.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/interfaces/IProjectileAttackBehavior.h"
#include "packages/ai/interfaces/IReactionSystem.h"
#include "packages/ai/perception/BasePerception.h"
#include "packages/ai/senses/EntitySoundListenerComponent.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/ai/senses/Vision.h"
#include "packages/ai/PhysicalFollowNavAgent.h"
#include "packages/ai/movement/NavAgentMotion.h"
#include "packages/ai/tasks/AgentTasks.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace Verrin::AI {

namespace {
// Checks by type id first, so a contract that was already registered elsewhere is left as it is,
// even if it was given another name there. An interface gets no fields; it exists to be named and
// to be listed by Implements.
template <class I>
void RegisterInterface(const char* name, const char* ns) {
    if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<I>())) Engine::TypeBuilder<I>(name, ns).Interface().Register();
}
} // namespace

void RegisterAIFieldTables() {
    // The key guards the whole block: a second call with the same key does not run it again, so
    // the registrations inside need no guard of their own.
    Engine::FieldTables::RegisterOnce("Verrin.AI", [] {
        RegisterInterface<Interfaces::IBehavior>("Verrin.AI.Interfaces.IBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IMotion>("Verrin.AI.Interfaces.IMotion", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IGaze>("Verrin.AI.Interfaces.IGaze", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IPerception>("Verrin.AI.Interfaces.IPerception", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IAttackingBehavior>("Verrin.AI.Interfaces.IAttackingBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IFleeBehavior>("Verrin.AI.Interfaces.IFleeBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IProjectileAttackBehavior>("Verrin.AI.Interfaces.IProjectileAttackBehavior", "Verrin.AI.Interfaces");
        RegisterInterface<Interfaces::IReactionSystem>("Verrin.AI.Interfaces.IReactionSystem", "Verrin.AI.Interfaces");
        // This contract belongs to a different namespace from the others but is registered along
        // with them, under its own full name.
        RegisterInterface<WildWeave::Agents::IHover>("Verrin.WildWeave.Agents.IHover", "Verrin.WildWeave.Agents");

        // The field goes through a getter and a setter, so loading a scene runs SetNavAgent
        // instead of writing the member directly.
        Engine::FieldTableBuilder<Movement::NavAgentMotion>("Verrin.AI.Movement.NavAgentMotion", "Verrin.AI.Movement")
            .Implements<Interfaces::IMotion>()
            .Field("_navAgent", &Movement::NavAgentMotion::navAgent, &Movement::NavAgentMotion::SetNavAgent)
            .Register();
        // No contract is listed, so this component can be referred to only by its own type, not
        // through one of the interfaces above.
        Engine::FieldTableBuilder<PhysicalFollowNavAgent>("Verrin.AI.PhysicalFollowNavAgent", "Verrin.AI")
            .Field("_agent", &PhysicalFollowNavAgent::agent, &PhysicalFollowNavAgent::SetAgent)
            .Field("_velocityLimit", &PhysicalFollowNavAgent::velocityLimit, &PhysicalFollowNavAgent::SetVelocityLimit)
            .Field("_maxDistanceDelta", &PhysicalFollowNavAgent::maxDistanceDelta, &PhysicalFollowNavAgent::SetMaxDistanceDelta)
            .Register();
        // The task types have their own registration function; calling it here puts them under the
        // same guard.
        Tasks::RegisterAgentTaskTypes();
        using Gaze = Behavior::GazeBehavior;
        // These fields are bound straight to the members, so a loaded value is written without
        // passing through a setter. A rule added to a setter later would not apply to stored data.
        Engine::FieldTableBuilder<Gaze>("Verrin.AI.Behavior.GazeBehavior", "Verrin.AI.Behavior")
            .Implements<Interfaces::IGaze>()
            .Field("_fLook", &Gaze::_fLook)
            .Field("_root", &Gaze::_root)
            .Field("_maxLookAtDamping", &Gaze::_maxLookAtDamping)
            .Field("_lookAtIncreaseSpeed", &Gaze::_lookAtIncreaseSpeed)
            .Register();
        // There is nothing to store, but the entry is still needed for a scene to name this
        // behaviour and to use it where an IBehavior is expected.
        Engine::FieldTableBuilder<Behavior::AgentBehavior>("Verrin.AI.Behavior.AgentBehavior", "Verrin.AI.Behavior")
            .Implements<Interfaces::IBehavior>()
            .Register();

        using Engine::FieldTableBuilder;
        using SensorySystem::Vision::EyeSight;
        using SensorySystem::Vision::Vision;
        using SensorySystem::Hearing::Hearing;
        // The struct's table comes before that of Vision, whose _sightParameters field is read and
        // written through it as a nested value.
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
        // Only the fields listed here are stored; the rest of the perception's state starts from
        // its defaults.
        FieldTableBuilder<PerceptionSystem::BasePerception>("Verrin.AI.PerceptionSystem.BasePerception", "Verrin.AI")
            .Implements<Interfaces::IPerception>()
            .Field("_resetTimeForThreat", &PerceptionSystem::BasePerception::_resetTimeForThreat)
            .Register();

        // The stored name begins with "Entities", unlike the C++ namespace, so it cannot be
        // derived from the type and has to be kept as written.
        FieldTableBuilder<Verrin::Entities::PointOfInterestComponent>("Entities.PointOfInterestComponent", "Verrin.AI")
            .Field("_interestFactor", &Verrin::Entities::PointOfInterestComponent::_interestFactor)
            .Register();
        // The field table alone describes the layout. This call and the next let the component be
        // held as a boxed value and be known as an entity component, which an entry in a component
        // list needs.
        Verrin::Entities::BoxedValueTypes::Register<Verrin::Entities::PointOfInterestComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Entities::PointOfInterestComponent>::RegisterType();
        // A mark without stored fields: its presence on an entity is all the data there is. It
        // still needs the same three registrations as a component with fields.
        FieldTableBuilder<EntitySoundListenerComponent>("Verrin.AI.EntitySoundListenerComponent", "Verrin.AI").Register();
        Verrin::Entities::BoxedValueTypes::Register<EntitySoundListenerComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<EntitySoundListenerComponent>::RegisterType();
    });
}

} // namespace Verrin::AI
