/*
 * Builds the player, right hand, slots and wearables that the equipping tests work on. SetUp makes
 * the player first and hangs the right hand below it, both in the scene and among the entities.
 * Tests then add slots through Slot and wearables through Wearable, and Hold marks a wearable as
 * grabbed by that hand. An object gets its entity proxy before its entity is looked up. The
 * wearables of one test are given the same save record, which the test can inspect through the
 * fixture.
 */
#pragma once
// Slot entities and wearables in a small scene: each slot and wearable is a scene object with an entity
// proxy, so the slots are found by their kind and the wearables by their object's name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/scavenger/EquippableSlotIDComponent.h"
#include "game/scavenger/IEquippableSlotComponent.h"
#include "game/scavenger/WearableObject.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/UserInfo.h"

namespace ScavengerTests {

using Engine::Vector3;
using Scavenger_Update::WearableObject;
using Verrin::Entities::Entity;

class WearableScene : public EngineTesting::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        player = EntityObject("Player", Vector3::zero());
        playerEntity = EntityOf(*player);
        playerEntity.Add<Verrin::Entities::Components::UserComponent>();
        rightHand = EntityObject("Right Hand", Vector3(0.3f, 1.0f, 0.0f), player);
        rightHandEntity = EntityOf(*rightHand);
        // The parent passed to EntityObject goes to the transform hierarchy; this call makes the
        // matching link between the entities and puts the hand below the entity that carries the
        // user component.
        rightHandEntity.MakeChildOf(playerEntity);
    }

    static Entity EntityOf(Engine::SceneObject& object) {
        Entity entity;
        Verrin::Entities::TryGetEntity(object, entity);
        return entity;
    }
    static Engine::SceneObject* EntityObject(const std::string& name, Vector3 position,
                                             Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
        // The proxy has to be in place before EntityOf can find an entity for the object.
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        object->transform().SetPosition(position);
        return object;
    }

    // A slot of kind T under the parent (an entity child of it too), with an identifier unless empty.
    template <class T>
    Entity Slot(const std::string& name, Vector3 position, Engine::SceneObject* parent, const std::string& id,
                float scale = 1.0f) {
        Engine::SceneObject* object = EntityObject(name, position, parent);
        const Entity slot = EntityOf(*object);
        slot.Add<T>(T(scale));
        if (!id.empty()) slot.Add<Scavenger_Update::EquippableSlotIDComponent>(Scavenger_Update::EquippableSlotIDComponent(id));
        // The parent needs an entity proxy of its own, since its entity is looked up here.
        if (parent != nullptr) slot.MakeChildOf(EntityOf(*parent));
        return slot;
    }

    // A wearable fitting the kinds, woken unless asked otherwise.
    WearableObject* Wearable(const std::string& name, Vector3 position, std::vector<Engine::TypeId> kinds,
                             float attachDistance = 0.1f, bool wake = true) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        // Kept inactive while it is put together, so that the wearable wakes with its kinds,
        // attach distance and save record already set. With wake false the caller gets it still
        // asleep and has to activate the object itself.
        object->SetActive(false);
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        object->transform().SetPosition(position);
        auto* wearable = object->AddComponent<WearableObject>();
        wearable->SetWearableTypes(std::move(kinds));
        wearable->SetAttachDistance(attachDistance);
        wearable->SetReferences(nullptr, record);
        if (wake) object->SetActive(true);
        return wearable;
    }

    // The right hand holds it from now on.
    void Hold(WearableObject& wearable) {
        wearable.WearableEntity().Set(Verrin::Entities::Components::Interaction::IsGrabbedComponent(rightHandEntity));
    }

    // Made anew with each fixture object, and googletest creates one per test, so no equipped
    // wearable carries over.
    std::shared_ptr<Verrin::WildWeave::Save::EquippedWearablesSaveData> record =
        std::make_shared<Verrin::WildWeave::Save::EquippedWearablesSaveData>();
    Engine::SceneObject* player = nullptr;
    Engine::SceneObject* rightHand = nullptr;
    Entity playerEntity;
    Entity rightHandEntity;
};

} // namespace ScavengerTests
