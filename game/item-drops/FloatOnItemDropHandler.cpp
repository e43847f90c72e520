/*
 * Makes a dropped item settle, light up, hover for a while and then fall again. Adding
 * FloatOnItemDropComponent starts FloatSequence on the item's root entity and records it in
 * `_droppedItems`; once the item hovers, StopSequence ends it after the floating time. Grabbing
 * ends it sooner by removing MakeFloatableComponent, whose removal event does the remaining
 * cleanup. State is kept on the root, so the handlers resolve the event's target to its root
 * first.
 */
#include "game/item-drops/FloatOnItemDropHandler.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/concepts/components/HighlightComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/item-drops/DragEffectComponent.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::AnchorComponent;
using Verrin::Entities::Components::MakeFloatableComponent;
using Verrin::Entities::Events::EntityEvents;

FloatOnItemDropHandler::~FloatOnItemDropHandler() { OnDisable(); }

void FloatOnItemDropHandler::OnEnable() {
    // The flag makes enabling and disabling repeatable: a second enable does not subscribe twice,
    // and the destructor's OnDisable does nothing after a normal disable.
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&FloatOnItemDropHandler::OnFloatAdded>(this, 0);
    EntityEvents::SubscribeTo<&FloatOnItemDropHandler::OnReachAssisted>(this, 0);
    EntityEvents::SubscribeTo<&FloatOnItemDropHandler::OnGrabbed>(this, 0);
    EntityEvents::SubscribeTo<&FloatOnItemDropHandler::OnFloatableRemoved>(this, 0);
}

void FloatOnItemDropHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&FloatOnItemDropHandler::OnFloatAdded>(this);
    EntityEvents::UnsubscribeFrom<&FloatOnItemDropHandler::OnReachAssisted>(this);
    EntityEvents::UnsubscribeFrom<&FloatOnItemDropHandler::OnGrabbed>(this);
    EntityEvents::UnsubscribeFrom<&FloatOnItemDropHandler::OnFloatableRemoved>(this);
    for (const DroppedItem& dropped : _droppedItems) {
        if (dropped.HoverRoutine) StopRoutine(dropped.HoverRoutine);
    }
}

void FloatOnItemDropHandler::OnFloatAdded(Verrin::Entities::Events::EntityComponentAddedEvent<FloatOnItemDropComponent>&,
                                          Entity target) {
    const Entity root = target.GetRootParent();
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(root);
    if (object == nullptr || !object->activeInHierarchy()) return;

    // The sequence begins with a wait, so the record added below exists before the sequence counts
    // the item's records.
    const Engine::RoutineHandle routine = StartRoutine(FloatSequence(root));
    // Linear drag stays 0 for now, so only the spin is damped while the item falls; FloatSequence
    // later replaces this with the full linear drag.
    root.AddOrReplace(DragEffectComponent(0.0f, _angularDragAmount));
    root.AddOrReplace(ItemDropHighlightEffectComponent{});
    _droppedItems.push_back(DroppedItem{root, routine});
    if (Verrin::Audio::AudioAsset* audio = _spawnAudio.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(root.GetCenterOfMass()).SpawnedBy(root);
}

void FloatOnItemDropHandler::OnReachAssisted(
    Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::ReachAssist::IsBeingReachAssisted>&, Entity target) {
    const Entity root = target.GetRootParent();
    // Drag is lifted while the item is being pulled by reach assist; entities that did not come
    // from a drop keep theirs.
    if (root.Has<FloatOnItemDropComponent>()) root.Remove<DragEffectComponent>();
}

void FloatOnItemDropHandler::OnGrabbed(
    Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Entities::Components::Interaction::IsGrabbedComponent>&,
    Entity target) {
    const Entity root = target.GetRootParent();
    // Removing this one component is enough: OnFloatableRemoved then clears the highlight, the
    // drag and the records.
    if (root.Has<FloatOnItemDropComponent>()) root.Remove<MakeFloatableComponent>();
}

void FloatOnItemDropHandler::OnFloatableRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<MakeFloatableComponent>&, Entity target) {
    const Entity root = target.GetRootParent();
    root.Remove<ItemDropHighlightEffectComponent>();
    RemoveEntries(root, true);
    root.Remove<DragEffectComponent>();
    root.Remove<HighlightComponent>();
}

// Erases all records of the item. `stopSequences` also stops their float sequences; StopSequence
// passes false because it runs after they have done their work.
void FloatOnItemDropHandler::RemoveEntries(Entity item, bool stopSequences) {
    std::erase_if(_droppedItems, [&](const DroppedItem& dropped) {
        if (dropped.DroppedEntity != item) return false;
        if (stopSequences && dropped.HoverRoutine) StopRoutine(dropped.HoverRoutine);
        return true;
    });
}

Engine::Routine FloatOnItemDropHandler::FloatSequence(Entity item) {
    co_yield Engine::WaitForSeconds{0.5f};
    Verrin::Common::PhysicsBody body;
    // The item may vanish during any wait, so it is checked again after each one. The loop below
    // looks once per frame until the speed drops under `_minVelocityToFloat`, and also ends if the
    // body goes away.
    if (item.IsDestroyed() || !Verrin::Entities::Components::TryGetPhysicsBody(item, body)) co_return;
    while (!body.IsNull() && !(body.velocity().magnitude() < _minVelocityToFloat)) co_yield nullptr;
    if (body.IsNull() || item.IsDestroyed()) co_return;

    // The highlight starts once the item has slowed, `_delayUntilFloat` seconds before it lifts.
    item.AddOrReplace(HighlightComponent(_highlightColor, _highlightFadeTime, 0.5f, VisionMask::All));
    co_yield Engine::WaitForSeconds{_delayUntilFloat};
    if (body.IsNull() || item.IsDestroyed()) co_return;

    item.AddOrReplace(DragEffectComponent(_dragAmount, _angularDragAmount));
    // The anchor is fixed here, `_floatingHeight` above the current centre of mass along world up,
    // with the rotation the body has at this moment.
    item.AddOrReplace(AnchorComponent(item.GetCenterOfMass() + Engine::Vector3::up() * _floatingHeight, body.rotation()));
    MakeFloatableComponent floatable;
    floatable.HoverDistance = 0.01f;
    floatable.MaxDistanceDelta = 0.1f;
    floatable.SpecifyRotation = false;
    floatable.MaxDistanceFromAnchor = 0.5f;
    item.AddOrReplace(floatable);

    // One stop sequence per record of the item.
    const auto count = std::count_if(_droppedItems.begin(), _droppedItems.end(),
                                     [&](const DroppedItem& dropped) { return dropped.DroppedEntity == item; });
    for (auto i = decltype(count){0}; i < count; ++i) StartRoutine(StopSequence(item));
}

Engine::Routine FloatOnItemDropHandler::StopSequence(Entity item) {
    // Counted from the start of hovering, not from the drop, so a long fall does not shorten the
    // time afloat.
    co_yield Engine::WaitForSeconds{_floatingTime};
    if (item.IsDestroyed()) co_return;
    item.Remove<MakeFloatableComponent>();
    item.Remove<DragEffectComponent>();
    item.Remove<HighlightComponent>();
    item.Remove<ItemDropHighlightEffectComponent>();
    RemoveEntries(item, false);
}

} // namespace WildWeave
