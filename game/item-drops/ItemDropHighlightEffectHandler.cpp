/*
 * Keeps a list of records, each tying a root entity to the effects spawned for it. Adding the
 * marker walks the root's renderers, spawns an effect for each suitable one and shapes it to that
 * renderer; removing the marker takes the root's records out of the list, then stops and destroys
 * their effects. Both callbacks resolve the root first, since it is the key that links the two.
 * Disabling only ends the listening and leaves the records as they are.
 */
#include "game/item-drops/ItemDropHighlightEffectHandler.h"

#include <typeinfo>

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

ItemDropHighlightEffectHandler::~ItemDropHighlightEffectHandler() { OnDisable(); }

void ItemDropHighlightEffectHandler::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&ItemDropHighlightEffectHandler::OnAdded>(this, 0);
    EntityEvents::SubscribeTo<&ItemDropHighlightEffectHandler::OnRemoved>(this, 0);
}

void ItemDropHighlightEffectHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&ItemDropHighlightEffectHandler::OnAdded>(this);
    EntityEvents::UnsubscribeFrom<&ItemDropHighlightEffectHandler::OnRemoved>(this);
}

void ItemDropHighlightEffectHandler::OnAdded(
    Verrin::Entities::Events::EntityComponentAddedEvent<ItemDropHighlightEffectComponent>&, Entity target) {
    const Entity root = target.GetRootParent();
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(root);
    if (object == nullptr) return;

    // The list is filled before the first spawn, so the renderers that the effects bring under the
    // root aren't in it. The scope object has to outlive the loop that reads the list.
    std::vector<Engine::Renderer*>* renderers = nullptr; // frame-local
    auto scoped = Verrin::Common::ListPool<Engine::Renderer*>::Get(renderers);
    object->GetComponentsInChildren(*renderers, false);
    if (renderers->empty()) return;

    HighlightEffectObject record{root, {}, {}};
    for (Engine::Renderer* renderer : *renderers) {
        // These casts also match derived classes, unlike the exact type comparison further down.
        if (dynamic_cast<Engine::ParticleSystemRenderer*>(renderer) != nullptr ||
            dynamic_cast<Engine::LineRenderer*>(renderer) != nullptr)
            continue;
        // Spawning may run user code: the renderer and the root's object are read again after it.
        const Engine::Handle<Engine::Renderer> rendererHandle(renderer);
        Engine::Transform* rootTransform = nullptr;
        // Checked on each pass, because the previous spawn may have cost the root its transform.
        // Leaving the loop still stores what was gathered so far.
        if (!_spawnEffect || !Verrin::Entities::Components::TryGetTransform(root, rootTransform)) break;
        const Entity effect = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_spawnEffect)
                                  .WithPosition(root.GetCenterOfMass())
                                  .WithParent(rootTransform)
                                  .SpawnedBy(root);
        Engine::SceneObject* effectObject = Verrin::Entities::Components::GetGameObject(effect);
        auto* system = effectObject != nullptr ? effectObject->GetComponent<Engine::ParticleSystem>() : nullptr;
        if (system == nullptr) continue;
        Engine::Renderer* live = rendererHandle.Get();
        // The spawn removed the renderer, so there is no shape to copy; the effect stays under the
        // root without being recorded.
        if (live == nullptr) continue;

        Engine::ShapeModule& shape = system->shape();
        // Compares the exact dynamic type, so a class derived from MeshRenderer fails both tests
        // and the effect keeps its shape type, though its scale is still set below.
        const std::type_info& kind = typeid(*live);
        if (kind == typeid(Engine::MeshRenderer)) {
            shape.shapeType = Engine::ParticleSystemShapeType::MeshRenderer;
            shape.meshRenderer = Engine::Handle<Engine::MeshRenderer>(static_cast<Engine::MeshRenderer*>(live));
        } else if (kind == typeid(Engine::SkinnedMeshRenderer)) {
            shape.shapeType = Engine::ParticleSystemShapeType::SkinnedMeshRenderer;
            shape.skinnedMeshRenderer =
                Engine::Handle<Engine::SkinnedMeshRenderer>(static_cast<Engine::SkinnedMeshRenderer*>(live));
        }
        // A local scale of (2, 2, 2) gives (2.2, 2.2, 2.2), slightly larger than the item.
        shape.scale = live->transform().localScale() * 1.1f;
        // Both lists grow together, only after every check has passed; removal relies on equal
        // indices.
        record.Systems.emplace_back(system);
        record.HighlightEntities.push_back(effect);
    }
    // Stored even when no effect qualified, so a record may hold empty lists.
    _highlightEffectObjects.push_back(std::move(record));
}

void ItemDropHighlightEffectHandler::OnRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<ItemDropHighlightEffectComponent>&, Entity target) {
    const Entity root = target.GetRootParent();
    // Taken out first: stopping a system runs its stop callbacks, which may reach this list.
    std::vector<HighlightEffectObject> ending;
    for (auto it = _highlightEffectObjects.begin(); it != _highlightEffectObjects.end();) {
        if (it->ObjectEntity == root) {
            ending.push_back(std::move(*it));
            it = _highlightEffectObjects.erase(it);
        } else {
            ++it;
        }
    }
    for (const HighlightEffectObject& record : ending) {
        for (std::size_t i = 0; i < record.HighlightEntities.size(); ++i) {
            const Entity effect = record.HighlightEntities[i];
            // Destruction is only scheduled here, so the system can still be stopped on the next
            // line and its live particles get time to fade. Either one may already be gone, hence
            // the separate checks.
            if (!effect.IsDestroyed()) effect.DelayedDestroy(FadeOutSeconds, true);
            if (Engine::ParticleSystem* system = record.Systems[i].Get()) system->Stop();
        }
    }
}

} // namespace WildWeave
