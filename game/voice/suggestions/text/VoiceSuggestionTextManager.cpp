/*
 * Runs one suggestion container through its pooled life. Enabling finds the entity, subscribes to
 * its events, rebuilds the words and plays the spawn effect; Update then keeps the container
 * component's Size equal to the laid-out size, which the 2D spacing reads. A refresh event swaps
 * one random word that has variations, and a despawn event stops the words and schedules the
 * entity's destruction. Because instances are reused, whatever the previous use left behind must
 * be cleared before new words are built.
 */
#include "game/voice/suggestions/text/VoiceSuggestionTextManager.h"

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/scene/PoolManager.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Entities::Spawning::PrefabComponentExtensions;

VoiceSuggestionTextManager::VoiceSuggestionTextManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSuggestionTextManager>(&VoiceSuggestionTextManager::CopyFields), true);
    (void)registered;
}

// Takes the listeners off if the object dies while enabled. After an ordinary disable _listeningTo
// is already null and this does nothing.
VoiceSuggestionTextManager::~VoiceSuggestionTextManager() { OnDisable(); }

// Only the editor's references are copied; the entity, the subscriptions and the word list belong
// to each instance.
void VoiceSuggestionTextManager::CopyFields(const VoiceSuggestionTextManager& from, VoiceSuggestionTextManager& to) {
    to._suggestionText = from._suggestionText;
    to._refreshWordAudio = from._refreshWordAudio;
    to._suggestionSpawnEffect = from._suggestionSpawnEffect;
}

void VoiceSuggestionTextManager::OnEnable() {
    // A pooled container serves a new entity each time it is spawned.
    ::Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    if (_entity.IsNull()) return;
    // Kept apart from _entity, which the next enable looks up again, so that OnDisable
    // unsubscribes from the very entity that was subscribed to.
    _listeningTo = _entity;
    EntityEventListenerDelegateExtensions::Implement<&VoiceSuggestionTextManager::OnMakeWordRefresh>(_listeningTo, this, Order);
    EntityEventListenerDelegateExtensions::Implement<&VoiceSuggestionTextManager::OnDespawned>(_listeningTo, this, Order);

    ClearWordTexts();
    SuggestionTextContainerComponent container;
    // The listeners are already in place, so a container without a suggestion shows no words but
    // still answers a despawn.
    if (!_entity.TryGet(container) || container.VoiceSuggestion == nullptr) return;
    BuildWords(container);
    // Has to follow BuildWords, which sets the word count that widens the effect. The size is
    // likewise measured only once the words exist.
    SpawnEffect(true);
    container.Size = LayoutSize();
    _entity.Set(container);
}

void VoiceSuggestionTextManager::OnDisable() {
    if (_listeningTo.IsNull()) return;
    EntityEventListenerDelegateExtensions::Unimplement<&VoiceSuggestionTextManager::OnMakeWordRefresh>(_listeningTo, this);
    EntityEventListenerDelegateExtensions::Unimplement<&VoiceSuggestionTextManager::OnDespawned>(_listeningTo, this);
    _listeningTo = Entity::Null;
}

// Collects the children first and despawns them afterwards, as despawning may alter the child list
// being walked. Children without a word handler are left in place.
void VoiceSuggestionTextManager::ClearWordTexts() {
    _allVariationWordsList.clear();
    _suggestionWordCount = 0.0f;
    std::vector<Engine::SceneObject*> children;
    for (std::size_t i = 0; i < sceneObject().childCount(); ++i) {
        Engine::SceneObject& child = sceneObject().GetChild(i);
        if (child.GetComponent<VoiceSuggestionWordTextHandler>() != nullptr) children.push_back(&child);
    }
    for (Engine::SceneObject* child : children) Scene::PoolManager::Despawn(child, true);
}

void VoiceSuggestionTextManager::BuildWords(const SuggestionTextContainerComponent& container) {
    const IVoiceSuggestion& suggestion = *container.VoiceSuggestion;
    const SuggestionContext context{container.TargetEntity};
    const int32_t count = suggestion.WordCount();
    // Set before the template check and counting every word of the suggestion, including those
    // whose spawn fails below.
    _suggestionWordCount = static_cast<float>(count);
    if (!_suggestionText) {
        Engine::Log::Error("The suggestion text has no word template: it shows no words.", this);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const WordPtr& word = suggestion.GetWord(i);
        Engine::SceneObject* wordObject = Scene::PoolManager::Spawn(_suggestionText, &transform(), true);
        VoiceSuggestionWordTextHandler* handler =
            wordObject != nullptr ? wordObject->GetComponent<VoiceSuggestionWordTextHandler>() : nullptr;
        if (handler == nullptr) continue;
        handler->BuildWord(word, context, true);
        // Only words with variations can be picked for a refresh. The list holds a handle to the
        // handler, so an entry whose handler is gone can be detected later.
        if (word != nullptr && word->HasVariations())
            _allVariationWordsList.push_back(AllWords{word, context, Engine::Handle<VoiceSuggestionWordTextHandler>(handler)});
    }
}

// As a child, the effect follows the container and is credited to its entity. Otherwise it stands
// free at the same place with no spawner, so it is not tied to a container that is about to be
// destroyed.
void VoiceSuggestionTextManager::SpawnEffect(bool asChild) {
    if (!_suggestionSpawnEffect) return;
    Engine::Transform& here = transform();
    auto context = PrefabComponentExtensions::AsNewEntity(_suggestionSpawnEffect);
    if (asChild) context = context.WithParent(&here).KeepPrefabLocalTransform();
    const Entity effect = context.WithPosition(here.position()).WithRotation(here.rotation()).SpawnedBy(asChild ? _entity : Entity::Null);
    // Widens the emitter with the text: three words make it three times the prefab's width, and no
    // words shrink it to zero.
    if (Engine::SceneObject* object = ::Verrin::Entities::Components::GetGameObject(effect))
        if (auto* particles = object->GetComponent<Engine::ParticleSystem>()) particles->shape().scale.x *= _suggestionWordCount;
    effect.DelayedDestroy(EffectLifetime, true);
}

// Without a layout group the size is zero, which CoreSegment raises to its minimums.
Engine::Vector2 VoiceSuggestionTextManager::LayoutSize() const {
    const Engine::HorizontalLayoutGroup* group = _layoutGroup.Get();
    return group != nullptr ? Engine::Vector2(group->preferredWidth(), group->preferredHeight()) : Engine::Vector2(0.0f, 0.0f);
}

void VoiceSuggestionTextManager::Update() {
    SuggestionTextContainerComponent container;
    if (_entity.IsNull() || !_entity.TryGet(container)) return;
    const Engine::Vector2 size = LayoutSize();
    // An exact comparison is enough, since it only avoids setting the component again when the
    // layout reports the same numbers.
    if (container.Size.x == size.x && container.Size.y == size.y) return;
    container.Size = size;
    _entity.Set(container);
}

void VoiceSuggestionTextManager::OnMakeWordRefresh(MakeWordRefreshEvent&) {
    EntityEvents::ConsumeEvent();
    const AllWords picked = Common::RandomUtil::GetBetterRandom(_allVariationWordsList);
    VoiceSuggestionWordTextHandler* handler = picked.WordTextHandler.Get();
    // The word's handler may be gone by now; then there is neither a refresh nor a sound, though
    // the event is still consumed.
    if (handler == nullptr) return;
    handler->StartRefreshWord(picked.Word, picked.Context);
    if (Audio::AudioAsset* audio = _refreshWordAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(_entity);
}

// The effect is spawned while the container still exists, since it takes its position, rotation
// and word count from it.
void VoiceSuggestionTextManager::OnDespawned(SuggestionTextDespawnedEvent&) {
    EntityEvents::ConsumeEvent();
    std::vector<VoiceSuggestionWordTextHandler*> words;
    sceneObject().GetComponentsInChildren(words, true);
    for (VoiceSuggestionWordTextHandler* word : words) word->StopRefreshWord();
    SpawnEffect(false);
    const Entity self = _entity;
    self.DelayedDestroy(DespawnDelay, true);
    // The entity lives on for DespawnDelay, but without this component Update returns early and
    // the spacing no longer gathers the text, so it stays where it is until destroyed.
    self.Remove<SuggestionTextContainerComponent>();
}

} // namespace Verrin::WildWeave::Voice
