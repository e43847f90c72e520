/*
 * Reacts to link and grab events with four handlers that share their state through the entities,
 * not through the component: the sets say who is linked, and a JointComponent stored under the
 * partner as key holds the joint. OnItemAdded writes both, OnItemRemoved takes both away, and the
 * grab handlers only change the mass scale of joints they look up. A joint sits on one of its two
 * entities, so the grab handlers try both directions. The handlers change sets and components that
 * raise these same events, and so must bear being entered again before they return.
 */
#include "game/concepts/glue/GlueImplementation.h"

#include <vector>

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/components/HashSetComponent.h"
#include "packages/entities/components/HashSetComponentExtensions.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::HashSetComponent;
using Verrin::Entities::Events::EntityEvents;

namespace {

// The bodies may shift a little within the linear limit while the drives, with a position spring
// of 10000, pull them back; rotation gets no such play.
void Configure(Engine::ConfigurableJoint& joint) {
    joint.SetXMotion(Engine::ConfigurableJointMotion::Limited);
    joint.SetYMotion(Engine::ConfigurableJointMotion::Limited);
    joint.SetZMotion(Engine::ConfigurableJointMotion::Limited);
    joint.SetAngularXMotion(Engine::ConfigurableJointMotion::Locked);
    joint.SetAngularYMotion(Engine::ConfigurableJointMotion::Locked);
    joint.SetAngularZMotion(Engine::ConfigurableJointMotion::Locked);
    joint.SetLinearLimitSpring({0.0f, 1.0f});
    joint.SetLinearLimit({0.1f, 1.0f, 10.0f});
    const Engine::JointDrive drive{10000.0f, 5.0f, 100.0f};
    joint.SetXDrive(drive);
    joint.SetYDrive(drive);
    joint.SetZDrive(drive);
}

// The joint that links a and b, on either side; null without one.
Engine::Joint* JointBetween(Entity a, Entity b) {
    // A stored component can outlast its joint, so the handle is tested too, and a dead one on a's
    // side still lets b's side be tried.
    GlueImplementation::JointComponent held;
    if (a.TryGet(b, held) && held.Joint.Get() != nullptr) return held.Joint.Get();
    if (b.TryGet(a, held) && held.Joint.Get() != nullptr) return held.Joint.Get();
    return nullptr;
}

// A copy of the entity's links, so that handlers may change the set meanwhile.
void CopyLinks(Entity entity, std::vector<Entity>& links) {
    // Cleared before the early return, so an entity without a set yields an empty list whatever
    // the vector held before.
    links.clear();
    HashSetComponent<AttachedEntity> set;
    if (!entity.TryGetHashSet(set)) return;
    for (const AttachedEntity& attached : set) links.push_back(attached.Entity);
}

} // namespace

// The subscriptions point at this object and must not outlive it; if OnDisable has already run,
// this call does nothing.
GlueImplementation::~GlueImplementation() { OnDisable(); }

void GlueImplementation::SetGlueOn(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect) {
    _glueOnAudio = Engine::Handle<Verrin::Audio::AudioAsset>(audio);
    _glueOnPrefab = effect;
}

void GlueImplementation::SetGlueOff(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect) {
    _glueOffAudio = Engine::Handle<Verrin::Audio::AudioAsset>(audio);
    _glueOffPrefab = effect;
}

void GlueImplementation::OnEnable() {
    // Keeps subscriptions paired with OnDisable: enabling twice must not subscribe twice, or one
    // link event would be handled two times.
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&GlueImplementation::OnItemAdded>(this, 0);
    EntityEvents::SubscribeTo<&GlueImplementation::OnItemRemoved>(this, 0);
    EntityEvents::SubscribeTo<&GlueImplementation::OnGrabbed>(this, 0);
    EntityEvents::SubscribeTo<&GlueImplementation::OnReleased>(this, 0);
}

void GlueImplementation::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&GlueImplementation::OnItemAdded>(this);
    EntityEvents::UnsubscribeFrom<&GlueImplementation::OnItemRemoved>(this);
    EntityEvents::UnsubscribeFrom<&GlueImplementation::OnGrabbed>(this);
    EntityEvents::UnsubscribeFrom<&GlueImplementation::OnReleased>(this);
}

void GlueImplementation::OnItemAdded(ItemAdded& added, Entity a) {
    const Entity b = added.Value.Entity;
    // Tested before the mirror is written, so a link with the user stays one-sided: b remains in
    // a's set, but b's set gets nothing.
    if (a.IsPartOfUser() || b.IsPartOfUser()) return;
    // Already in B's set: this is the mirror of a link made from B's side, which has its joint.
    if (!b.GetOrCreateHashSet<AttachedEntity>().Add(AttachedEntity{a})) return;

    // Returning here also skips the IsBeingUsedComponent requests and the glue effect, not just
    // the joint.
    Engine::SceneObject* objectA = Verrin::Entities::Components::GetGameObject(a);
    Verrin::Common::PhysicsBody bodyB;
    if (objectA == nullptr || !Verrin::Entities::Components::TryGetPhysicsBody(b, bodyB)) return;
    auto* joint = objectA->AddComponent<Engine::ConfigurableJoint>();
    Configure(*joint);
    if (Engine::RigidBody* rigidbody = bodyB.rigidbody())
        joint->SetConnectedBody(rigidbody);
    else
        joint->SetConnectedArticulationBody(bodyB.articulationBody());
    // With b as the key, a can hold one joint for each partner it is glued to.
    a.AddOrReplace(b, JointComponent{Engine::Handle<Engine::Joint>(joint)});

    a.WantToAdd<IsBeingUsedComponent>(ObjectKey(this));
    b.WantToAdd<IsBeingUsedComponent>(ObjectKey(this));

    // Something glued while already held raises no new grab event, so the scale is chosen here.
    // The joint is on a: a held gives 1 / 100000 = 0.00001, b held gives 100000.
    if (a.Has<Grabbed>())
        joint->SetMassScale(1.0f / MassScaleWhenGrabbed);
    else if (b.Has<Grabbed>())
        joint->SetMassScale(MassScaleWhenGrabbed);

    Play(a, _glueOnAudio.Get(), _glueOnPrefab);
}

// Runs once for each side. Say A holds the joint and A is taken out of B's set: the first run has
// a = B, finds no joint under A, and removes B from A's set; that raises the event for A, whose
// run destroys the joint. The exchange ends there because A is already gone from B's set.
void GlueImplementation::OnItemRemoved(ItemRemoved& removed, Entity a) {
    const Entity b = removed.Value.Entity;
    HashSetComponent<AttachedEntity> setB;
    if (b.TryGetHashSet(setB)) setB.Remove(AttachedEntity{a});

    JointComponent held;
    if (a.TryGet(b, held)) {
        // The handle is null if the joint was destroyed some other way; the component is dropped
        // all the same, so no dead entry stays under b.
        if (Engine::Joint* joint = held.Joint.Get()) Engine::Object::Destroy(joint);
        a.Remove<JointComponent>(b);
    }
    a.WantToRemove<IsBeingUsedComponent>(ObjectKey(this));
    b.WantToRemove<IsBeingUsedComponent>(ObjectKey(this));
    Play(a, _glueOffAudio.Get(), _glueOffPrefab);
}

void GlueImplementation::OnGrabbed(GrabbedAdded&, Entity a) {
    std::vector<Entity>* links = nullptr;
    // Each call takes its own list from the pool, because removing Grabbed from a partner below
    // enters OnReleased, which needs a list while this one is still being walked.
    auto lease = Verrin::Common::ListPool<Entity>::Get(links);
    CopyLinks(a, *links);
    for (const Entity b : *links) {
        // Must come before the scale is set: the removal runs OnReleased for b, which puts the
        // shared joint back to 1 and would undo the new scale.
        b.Remove<Grabbed>();
        JointComponent held;
        // JointBetween would not do here, since the side that holds the joint decides between the
        // scale and its inverse.
        if (a.TryGet(b, held) && held.Joint.Get() != nullptr)
            held.Joint->SetMassScale(1.0f / MassScaleWhenGrabbed);
        else if (b.TryGet(a, held) && held.Joint.Get() != nullptr)
            held.Joint->SetMassScale(MassScaleWhenGrabbed);
    }
    links->clear();
}

void GlueImplementation::OnReleased(GrabbedRemoved&, Entity a) {
    std::vector<Entity>* links = nullptr;
    auto lease = Verrin::Common::ListPool<Entity>::Get(links);
    CopyLinks(a, *links);
    // The neutral scale is the same from either side, so it does not matter who holds the joint.
    for (const Entity b : *links)
        if (Engine::Joint* joint = JointBetween(a, b)) joint->SetMassScale(1.0f);
    links->clear();
}

// Without a centre of mass nothing is played. An empty prefab or null audio skips only its own
// half, so either may be left unset.
void GlueImplementation::Play(Entity at, Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect) const {
    Engine::Vector3 position;
    if (!at.TryGetCenterOfMass(position)) return;
    if (effect)
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect)
            .WithPosition(position)
            .SpawnedBy(Entity::Null)
            .DelayedDestroy(EffectLifetime, true);
    if (audio != nullptr) AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(Entity::Null);
}

} // namespace WildWeave
