/*
 * Describes the voice summoning types to the engine's field tables, pairing each type and field
 * with the name it has in scene data. The tables nest: the handler holds lists of structs, a
 * labelled spawnable in such a list holds one spawn action, and an action may hold weighted
 * prefabs, each level using the table of the one below. Two families of actions are stored by
 * their concrete type behind a common interface. The strings are the link to the data, so a C++
 * member can be renamed freely, but changing its string cuts off values stored under the old one.
 */
#include "game/voice/summoning/FieldTables.h"

#include "engine/core/TypeBuilder.h"
#include "engine/scene/data/FieldTable.h"
#include "game/concepts/AbstractEntityConceptResolverCodec.h"
#include "game/concepts/FieldTables.h"
#include "game/voice/dispatch/FieldTables.h"
#include "game/voice/summoning/SpawnActions.h"
#include "game/voice/summoning/SpecifierActions.h"
#include "game/voice/summoning/SummoningComponents.h"
#include "game/voice/summoning/VoiceSummoningHandler.h"
#include "game/voice/summoning/VoiceSummoningInstaller.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave::Voice {

namespace {

// A field table alone does not make a type known as an entity component. This adds T to two
// further registries, the boxed value types and the entity components, so a new component of this
// kind needs a call here as well as its table.
template <class T>
void RegisterTemplateComponent() {
    ::Verrin::Entities::BoxedValueTypes::Register<T>();
    ::Verrin::Entities::Components::EntityComponentsRegistry<T>::RegisterType();
}

} // namespace

// The two calls to other registrations stand outside the guarded block, so they run on each call
// and before any table here. The handler's CommonWords field relies on the first of them for its
// element table.
void RegisterVoiceSummoningFieldTables() {
    // The common words' table; the concept types' names of the resolvers.
    RegisterVoiceDispatchFieldTables();
    ::WildWeave::RegisterConceptsFieldTables();
    // The string is the key by which the block counts as done, so it has to differ from the keys
    // of other registrations. Calling the function again then does not build the tables twice.
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Summoning", [] {
        using Engine::FieldTableBuilder;
        using Handler = VoiceSummoningHandler;
        // The installer has no stored fields. It is registered so that its type name can be found.
        FieldTableBuilder<VoiceSummoningInstaller>("Verrin.WildWeave.Voice.VoiceSummoningInstaller", "WildWeave").Register();
        // Fields given without a codec, as here, use the one that belongs to the member's type.
        // The codec headers included above serve such fields, even though no codec from them is
        // named in the code.
        FieldTableBuilder<SummoningCostComponent>("Verrin.WildWeave.Voice.SummoningCostComponent", "WildWeave")
            .Field("_summoningCost", &SummoningCostComponent::_summoningCost)
            .Register();
        FieldTableBuilder<SummoningPrewarmComponent>("Verrin.WildWeave.Voice.SummoningPrewarmComponent", "WildWeave")
            .Field("_amountToPrewarm", &SummoningPrewarmComponent::_amountToPrewarm)
            .Register();
        // The enum is stored through these name pairs, so a new SpawnPreference value needs its
        // own entry here before data can use it.
        FieldTableBuilder<SpawnPreferenceComponent>("Verrin.WildWeave.Voice.SpawnPreferenceComponent", "WildWeave")
            .Field("_spawnPreference", &SpawnPreferenceComponent::_spawnPreference,
                   Engine::Codecs::Enum<SpawnPreference>(
                       {{"None", SpawnPreference::None}, {"Hover", SpawnPreference::Hover}, {"OnGround", SpawnPreference::OnGround}}))
            .Register();
        RegisterTemplateComponent<SummoningCostComponent>();
        RegisterTemplateComponent<SummoningPrewarmComponent>();
        RegisterTemplateComponent<SpawnPreferenceComponent>();

        // Registered as an interface without fields. A spawn action can be chosen in data only if
        // its own table names this type in Implements, so a new action needs that line as well as
        // its fields.
        Engine::TypeBuilder<ISpawnAction>("Verrin.WildWeave.Voice.ISpawnAction", "WildWeave").Interface().Register();
        FieldTableBuilder<::Verrin::WildWeave::Voice::SpawnPrefab>("Verrin.WildWeave.Voice.SpawnPrefab", "WildWeave")
            .Implements<ISpawnAction>()
            .Field("_prefab", &SpawnPrefab::_prefab)
            .Field("_shouldHover", &SpawnPrefab::_shouldHover)
            .Field("_spawnOnGround", &SpawnPrefab::_spawnOnGround)
            .Register();
        FieldTableBuilder<SpawnRandomPrefab>("Verrin.WildWeave.Voice.SpawnRandomPrefab", "WildWeave")
            .Implements<ISpawnAction>()
            .Field("_prefabs", &SpawnRandomPrefab::_prefabs)
            .Field("_shouldHover", &SpawnRandomPrefab::_shouldHover)
            .Field("_spawnOnGround", &SpawnRandomPrefab::_spawnOnGround)
            .Register();
        // This action names no prefab. The codec stores a reference to an event type, not an event
        // value, so it must be given explicitly.
        FieldTableBuilder<TransformationSpell>("Verrin.WildWeave.Voice.TransformationSpell", "WildWeave")
            .Implements<ISpawnAction>()
            .Field("_transformationEventType", &TransformationSpell::_transformationEventType, Engine::Codecs::TypeReference())
            .Register();

        // The root of the second family, separate from the spawn actions: a type registered under
        // one interface does not fit a field that expects the other.
        Engine::TypeBuilder<SpecifierAction>("Verrin.WildWeave.Voice.SpecifierAction", "WildWeave").Interface().Register();
        FieldTableBuilder<SetConceptMultiplierAction>("Verrin.WildWeave.Voice.SetConceptMultiplierAction", "WildWeave")
            .Implements<SpecifierAction>()
            .Field("_conceptResolver", &SetConceptMultiplierAction::_conceptResolver)
            .Field("_multiplierToSet", &SetConceptMultiplierAction::_multiplierToSet)
            .Register();
        FieldTableBuilder<AddComponentAction>("Verrin.WildWeave.Voice.AddComponentAction", "WildWeave")
            .Implements<SpecifierAction>()
            .Field("_component", &AddComponentAction::_component)
            .Register();
        // Joins a set of specifiers to one action. The polymorphic codec keeps the concrete type
        // with the value, so the field can hold either of the two actions registered above.
        // Despite its name it is used as a list element of the handler and is not passed to
        // RegisterTemplateComponent.
        FieldTableBuilder<SpecifierComponent>("Verrin.WildWeave.Voice.SpecifierComponent", "WildWeave")
            .Field("_specifiers", &SpecifierComponent::_specifiers)
            .Field("_action", &SpecifierComponent::_action, Engine::Codecs::Polymorphic<SpecifierAction>())
            .Register();

        using WeightedPrefab = Common::WeightedItem<Common::Prefab>;
        // The alias is one instance of a shared template, and each instance is a C++ type of its
        // own, so this table covers weighted prefabs only. Both the weighted spawn action and the
        // collection mask below use it for their list elements.
        FieldTableBuilder<WeightedPrefab>("Verrin.WildWeave.Voice.WeightedPrefab", "WildWeave")
            .Field("_item", &WeightedPrefab::_item)
            .Field("_weight", &WeightedPrefab::_weight)
            .Register();
        FieldTableBuilder<SpawnWeightedItemPrefab>("Verrin.WildWeave.Voice.SpawnWeightedItemPrefab", "WildWeave")
            .Implements<ISpawnAction>()
            .Field("_prefabWeightedCollection", &SpawnWeightedItemPrefab::_prefabWeightedCollection,
                   Engine::Codecs::List(Engine::Codecs::Struct<WeightedPrefab>()))
            .Field("_shouldHover", &SpawnWeightedItemPrefab::_shouldHover)
            .Field("_spawnOnGround", &SpawnWeightedItemPrefab::_spawnOnGround)
            .Register();
        FieldTableBuilder<DisallowedPrefabCollections>("Verrin.WildWeave.Voice.DisallowedPrefabCollections", "WildWeave")
            .Field("TargetCollection", &DisallowedPrefabCollections::TargetCollection)
            .Field("Message", &DisallowedPrefabCollections::Message)
            .Register();
        // DisallowedPrefabCollections appears here in two senses: after the ampersand it is the
        // mask's member, and inside Struct it is the element type registered just above.
        FieldTableBuilder<SummonablePrefabCollectionMask>("Verrin.WildWeave.Voice.SummonablePrefabCollectionMask", "WildWeave")
            .Field("PrefabWeightedCollection", &SummonablePrefabCollectionMask::PrefabWeightedCollection,
                   Engine::Codecs::List(Engine::Codecs::Struct<WeightedPrefab>()))
            .Field("PlatformMask", &SummonablePrefabCollectionMask::PlatformMask)
            .Field("DisallowedPrefabCollections", &SummonablePrefabCollectionMask::DisallowedPrefabCollections,
                   Engine::Codecs::List(Engine::Codecs::Struct<DisallowedPrefabCollections>()))
            .Register();
        // The spawn action can be any of the four types registered above with
        // Implements<ISpawnAction>, and a list of these entries may mix them freely.
        FieldTableBuilder<LabeledSpawnable>("Verrin.WildWeave.Voice.LabeledSpawnable", "WildWeave")
            .Field("_labelsAsset", &LabeledSpawnable::_labelsAsset)
            .Field("_weight", &LabeledSpawnable::_weight)
            .Field("_spawnAction", &LabeledSpawnable::_spawnAction, Engine::Codecs::Polymorphic<ISpawnAction>())
            .Register();

        // The top of the nesting. A list of structs needs both an explicit codec here and a table
        // for its element type, while single values such as the ranges are covered by their member
        // type. A new setting on the handler is not stored until it gets a line here.
        FieldTableBuilder<Handler>("Verrin.WildWeave.Voice.VoiceSummoningHandler", "WildWeave")
            .Field("_commonWords", &Handler::_commonWords, Engine::Codecs::Struct<CommonWords>())
            .Field("_spawnRange", &Handler::_spawnRange)
            .Field("_spawnablePrefabCollection", &Handler::_spawnablePrefabCollection,
                   Engine::Codecs::List(Engine::Codecs::Struct<SummonablePrefabCollectionMask>()))
            .Field("_labeledSpawnables", &Handler::_labeledSpawnables, Engine::Codecs::List(Engine::Codecs::Struct<LabeledSpawnable>()))
            .Field("_specifierComponents", &Handler::_specifierComponents, Engine::Codecs::List(Engine::Codecs::Struct<SpecifierComponent>()))
            .Field("_cantSummonHereText", &Handler::_cantSummonHereText)
            .Field("_maxAmountToBePrewarmed", &Handler::_maxAmountToBePrewarmed)
            .Field("_notInteractedWithRecentlyTimer", &Handler::_notInteractedWithRecentlyTimer)
            .Field("_maxAngle", &Handler::_maxAngle)
            .Field("_perlinNoiseFrequencyForPositioning", &Handler::_perlinNoiseFrequencyForPositioning)
            .Field("_summoningEffectPrimary", &Handler::_summoningEffectPrimary)
            .Field("_summoningEffectSecondary", &Handler::_summoningEffectSecondary)
            .Field("_despawnEffect", &Handler::_despawnEffect)
            .Field("_summonedObjectScaleRange", &Handler::_summonedObjectScaleRange)
            .Field("_summoningAudio", &Handler::_summoningAudio)
            .Field("_pitchAudioCurvedRange", &Handler::_pitchAudioCurvedRange)
            .Field("_audioVolumeCurvedRange", &Handler::_audioVolumeCurvedRange)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
