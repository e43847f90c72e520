#pragma once
// Makes dropped items float. When a root entity gets FloatOnItemDropComponent while its scene object is
// active: its float sequence starts, it gets angular drag and the sparkle marker, the spawn sound plays
// at it, and (item, sequence) is recorded. The sequence (scaled time): 0.5 s; an item without a body
// stops here; wait until its speed is below the threshold; outline it; after the float delay, full drag,
// an anchor raised above its centre of mass and the float request; then a stop sequence per record of
// the item removes float, drag, outline and sparkle after the floating time.
//
// Reach assistance on a floating item takes only its drag away; a grab takes its float request, and the
// float request going (for whatever reason) ends the item's records and sequences and removes its
// sparkle, drag and outline. Disabled, the handler stops listening and stops the float sequences (the
// records stay). Every listener acts on the root of the entity the event names. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/item-drops/ItemDropComponents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace WildWeave {

class FloatOnItemDropHandler : public Engine::SceneComponent {
public:
    struct DroppedItem {
        Verrin::Entities::Entity DroppedEntity;
        Engine::RoutineHandle HoverRoutine;
    };

    ~FloatOnItemDropHandler() override;

    // Editor data.
    void SetFloatingTime(float seconds) { _floatingTime = seconds; }
    void SetDelayUntilFloat(float seconds) { _delayUntilFloat = seconds; }
    void SetFloatingHeight(float metres) { _floatingHeight = metres; }
    void SetMinVelocityToFloat(float speed) { _minVelocityToFloat = speed; }
    void SetDragAmount(float drag) { _dragAmount = drag; }
    void SetAngularDragAmount(float drag) { _angularDragAmount = drag; }
    void SetHighlightFadeTime(float seconds) { _highlightFadeTime = seconds; }
    void SetHighlightColor(Engine::Color color) { _highlightColor = color; }
    void SetSpawnAudio(Engine::Handle<Verrin::Audio::AudioAsset> audio) { _spawnAudio = audio; }

    const std::vector<DroppedItem>& DroppedItems() const noexcept { return _droppedItems; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Entity = Verrin::Entities::Entity;

    void OnFloatAdded(Verrin::Entities::Events::EntityComponentAddedEvent<FloatOnItemDropComponent>&, Entity target);
    void OnReachAssisted(Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::ReachAssist::IsBeingReachAssisted>&,
                         Entity target);
    void OnGrabbed(
        Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Entities::Components::Interaction::IsGrabbedComponent>&,
        Entity target);
    void OnFloatableRemoved(
        Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::Entities::Components::MakeFloatableComponent>&,
        Entity target);

    Engine::Routine FloatSequence(Entity item);
    Engine::Routine StopSequence(Entity item);
    void RemoveEntries(Entity item, bool stopSequences);

    float _floatingTime = 60.0f;
    float _delayUntilFloat = 5.0f;
    float _floatingHeight = 0.3f;
    float _minVelocityToFloat = 0.1f;
    float _dragAmount = 1.0f;
    float _angularDragAmount = 1.0f;
    float _highlightFadeTime = 10.0f;
    Engine::Color _highlightColor = Engine::Color::white();
    Engine::Handle<Verrin::Audio::AudioAsset> _spawnAudio;
    std::vector<DroppedItem> _droppedItems;
    bool _listening = false;
};

} // namespace WildWeave
