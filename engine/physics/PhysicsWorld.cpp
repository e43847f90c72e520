/*
 * Steps a Bullet multibody world for the scene's colliders and body hosts, and turns its contact
 * points into enter, stay and exit messages. A registered collider gets a slot id, a shape and a
 * place: a child of its host's compound, or a collision object of its own. Each step first carries
 * transform, layer, scale and attachment changes into Bullet, then runs the host hooks around the
 * Bullet step, and collects and dispatches contacts last. Bullet's global callbacks carry no
 * context, so they rely on the file-wide g_world and on the user pointers set on shapes and
 * objects. Registration, syncing and shape changes complete outstanding query jobs before they
 * touch the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PairTable.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace Detail {

// The settings live in the engine state beside the world, not inside it, so gravity, layer masks
// and ignored pairs stay as they were when DestroyInstance drops the world and a later Instance()
// builds a new one.
PhysicsSettings& PhysicsSettings::Get() {
    return EngineState::Get<PhysicsSettings>(TeardownRank::Services);
}

// ignoredCounts tells how many ignored pairs an id takes part in, so an id without an entry
// returns before the scan over all pairs. Example: 5 is paired with 7 and 9, and 7 also with 8.
// Forgetting 5 removes two pairs, lowers 7 from 2 to 1 and drops the entry of 9.
void PhysicsSettings::ForgetCollider(int32_t id) {
    auto count = ignoredCounts.find(id);
    if (count == ignoredCounts.end()) return;
    for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();) {
        // A key holds one id in its upper 32 bits and the other in its lower 32. Going through
        // uint32_t cuts off the other half and lets a negative id come back unchanged: a half of
        // 0xFFFFFFFE reads as -2.
        const auto hi = static_cast<int32_t>(static_cast<uint32_t>(*it >> 32));
        const auto lo = static_cast<int32_t>(static_cast<uint32_t>(*it));
        if (hi == id || lo == id) {
            const int32_t other = hi == id ? lo : hi;
            auto oc = ignoredCounts.find(other);
            if (oc != ignoredCounts.end() && --oc->second <= 0) ignoredCounts.erase(oc);
            it = ignoredPairs.erase(it);
        } else {
            ++it;
        }
    }
    // The loop lowers the partners' counts; the id's own entry goes here in one piece, once its
    // last pair is gone.
    ignoredCounts.erase(id);
}

btTransform MakeTransform(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

void SplitTransform(const btTransform& t, Vector3& position, Quaternion& rotation) {
    position = FromBt(t.getOrigin());
    rotation = FromBt(t.getRotation());
}

Collider* ColliderOfShape(const btCollisionShape* shape) noexcept {
    return shape == nullptr ? nullptr : static_cast<Collider*>(shape->getUserPointer());
}

// A compound does not say by itself which collider was hit, so childIndex picks the child, and an
// index out of range, such as -1, gives null. For a plain shape the shape's own user pointer comes
// first, then the object's ObjectInfo, whose collider is null for a host's own object.
Collider* ColliderOfHit(const btCollisionObject* object, int childIndex) noexcept {
    if (object == nullptr) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape != nullptr && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return ColliderOfShape(compound->getChildShape(childIndex));
    }
    if (Collider* c = ColliderOfShape(shape)) return c;
    const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    return info == nullptr ? nullptr : info->collider;
}

// Bullet nests wrappers during the narrow phase, for instance a temporary triangle inside its mesh
// inside a compound. The innermost shape with a user pointer wins, so the triangle, which has
// none, resolves to the mesh's collider and a compound child to its own collider rather than to
// the body.
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) noexcept {
    for (const btCollisionObjectWrapper* w = wrapper; w != nullptr; w = w->m_parent) {
        if (Collider* c = ColliderOfShape(w->getCollisionShape())) return c;
    }
    if (wrapper == nullptr) return nullptr;
    const auto* info = static_cast<const ObjectInfo*>(wrapper->getCollisionObject()->getUserPointer());
    return info == nullptr ? nullptr : info->collider;
}

} // namespace Detail

namespace {

using Detail::ColliderOfWrapper;
using Detail::ObjectInfo;

// Marks contact points whose part ids carry collider ids.
constexpr int kColliderTag = 0x57570000;

bool SamePose(Vector3 p, Quaternion q, Vector3 cp, Quaternion cq) {
    return p.ExactlyEquals(cp) && q.ExactlyEquals(cq);
}

// Scales computed from rotated parents differ in the last bits from one read to the next; a shape is
// rebuilt only for a real change.
bool SameScale(Vector3 a, Vector3 b) {
    // The tolerance is relative to the larger value: 2.0 against 2.00001 counts as the same scale,
    // 2.0 against 2.001 does not. Two zeros match, since 0 > 0 is false, while zero against any
    // other finite value is a change.
    for (int k = 0; k < 3; ++k) {
        const float x = a[k];
        const float y = b[k];
        if (std::fabs(x - y) > 1e-5f * std::max(std::fabs(x), std::fabs(y))) return false;
    }
    return true;
}

// The same for a child's pose relative to its body, recomputed from the two world poses every time.
bool NearPose(Vector3 p, Quaternion q, Vector3 cp, Quaternion cq) {
    // The relative part lets the tolerance grow with the offset, about 0.0001 at 10 units, and the
    // fixed 1e-6 keeps it above zero for a child that sits at its body's origin.
    for (int k = 0; k < 3; ++k)
        if (std::fabs(p[k] - cp[k]) > 1e-6f + 1e-5f * std::fabs(cp[k])) return false;
    // q and -q are the same rotation. A negative dot product means the two quaternions lie on
    // opposite sides, so one is flipped before the components are compared; without that an
    // unmoved child could look turned.
    const float sign = q.x * cq.x + q.y * cq.y + q.z * cq.z + q.w * cq.w < 0.0f ? -1.0f : 1.0f;
    return std::fabs(q.x - sign * cq.x) <= 1e-6f && std::fabs(q.y - sign * cq.y) <= 1e-6f &&
           std::fabs(q.z - sign * cq.z) <= 1e-6f && std::fabs(q.w - sign * cq.w) <= 1e-6f;
}

// Whether the collider's object or an ancestor moved, was re-parented or changed layer since `since`
// (a Transform change-clock value), or its recorded chain no longer matches.
bool ChainChangedSince(const Collider& c, const std::vector<const SceneObject*>& chain, uint64_t since) {
    // The chain runs from the collider's own object up to the root, and i counts the steps. The
    // test after the loop catches a chain that became shorter: recorded A, B, C and now A, B ends
    // with i = 2 against a size of 3.
    std::size_t i = 0;
    for (const SceneObject* o = &c.sceneObject(); o != nullptr; o = o->parent(), ++i) {
        if (i >= chain.size() || chain[i] != o || o->transform().changeStamp() > since) return true;
    }
    return i != chain.size();
}

// Ancestors count too, because moving a parent changes the host's world pose without touching the
// host's own transform.
bool HostMovedSince(PhysicsBodyHost& host, uint64_t since) {
    for (const SceneObject* o = &host.hostComponent().sceneObject(); o != nullptr; o = o->parent())
        if (o->transform().changeStamp() > since) return true;
    return false;
}


// A missing collider or material gets the default friction, no bounce and the Average mode.
// Average has the lowest priority, so the other side's material decides how the two values combine
// whenever it asks for another mode.
void MaterialOf(const Collider* c, float& friction, PhysicMaterialCombine& frictionMode, float& bounce,
                PhysicMaterialCombine& bounceMode) {
    const PhysicMaterial* m = c == nullptr ? nullptr : c->sharedMaterial();
    if (m != nullptr) {
        friction = m->dynamicFriction();
        frictionMode = m->frictionCombine();
        bounce = m->bounciness();
        bounceMode = m->bounceCombine();
    } else {
        friction = PhysicMaterial::DefaultDynamicFriction;
        frictionMode = PhysicMaterialCombine::Average;
        bounce = 0.0f;
        bounceMode = PhysicMaterialCombine::Average;
    }
}

// A plain alias of the instance that the engine state owns. Bullet's callbacks and the frame
// loop's delegate are free functions and find the world through it; it is null while no world
// exists, and they must test for that.
PhysicsWorld* g_world = nullptr;

void SimulateThunk(float deltaTime) {
    if (g_world != nullptr) g_world->Simulate(deltaTime);
}

} // namespace

// The dispatcher asks the world about every pair before the narrow phase runs, so filter changes take
// effect at the next step without rebuilding the broadphase.
class WorldDispatcher final : public btCollisionDispatcher {
public:
    // Runs from Impl's initializer list, while Impl is still being built, so the pointer may be
    // stored here but not used.
    WorldDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl* impl)
        : btCollisionDispatcher(config), _impl(impl) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    PhysicsWorld::Impl* _impl;
};

// Kept behind a unique_ptr so that its address holds while the hosts vector grows: hostIndex
// points at the record, and the user pointer of the host's Bullet object points at its info.
struct HostRecord {
    PhysicsBodyHost* host = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> compoundColliders;
    ObjectInfo info;
    // Set when the compound gains, loses or moves a child; FlushHostChanges clears it and tells
    // the host.
    bool changed = false;
};

// One pair of touching colliders, the one with the smaller slot id first. The two reports describe
// the same contacts from either side, with normals, impulses and relative velocity negated. Once
// reported is set, the pair's Enter has been queued and later steps give Stay.
struct PairRecord {
    Handle<Collider> first;
    Handle<Collider> second;
    int32_t firstId = -1;
    int32_t secondId = -1;
    bool trigger = false;
    bool reported = false;
    // Zero means not seen yet. Simulate raises the step counter before it collects contacts, so
    // the first step is number 1 and a new record always differs from the current step.
    uint64_t lastSeenStep = 0;
    Collision forFirst;
    Collision forSecond;
};

enum class EventKind : uint8_t { Enter, Stay, Exit };

// Enter and Stay find their record through the key at dispatch time. An Exit's record has left the
// table by then, so exitIndex points at its copy in the exits list; for the other kinds the index
// has no meaning.
struct PendingEvent {
    EventKind kind;
    uint64_t key;
    std::size_t exitIndex;
};

// Bullet's world with a pause between the velocity solve and the position update, where the hosts
// apply their speed caps (after the step would be too late: the positions moved at the uncapped speed).
class CappingWorld final : public btMultiBodyDynamicsWorld {
public:
    // The hosts vector is still empty at this point. It is held by reference, so hosts registered
    // later are capped as well.
    CappingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btMultiBodyConstraintSolver* solver,
                 btCollisionConfiguration* config, const std::vector<std::unique_ptr<HostRecord>>& hosts)
        : btMultiBodyDynamicsWorld(dispatcher, broadphase, solver, config), _hosts(hosts) {}

    void integrateTransforms(btScalar timeStep) override {
        for (const auto& record : _hosts) record->host->CapVelocities();
        btMultiBodyDynamicsWorld::integrateTransforms(timeStep);
    }

private:
    const std::vector<std::unique_ptr<HostRecord>>& _hosts;
};

// Members are built in the order they are declared and destroyed in reverse. The configuration,
// dispatcher, broadphase, solver and hosts must therefore stay above the world, which takes their
// addresses in its constructor and uses them in its destructor.
struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld* owner_)
        : owner(owner_), dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config, hosts) {}

    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config;
    WorldDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btMultiBodyConstraintSolver solver;
    // Before the world, which keeps a reference to it.
    std::vector<std::unique_ptr<HostRecord>> hosts;
    CappingWorld world;

    // Indexed by slot id, the number that contact points and pair keys carry. A freed slot holds
    // null and its id waits in freeSlots, so ids stay small but are used again.
    std::vector<Collider*> slots;
    std::vector<int32_t> freeSlots;
    std::vector<Collider*> colliders; // registered, in registration order
    std::unordered_map<const PhysicsBodyHost*, HostRecord*> hostIndex;
    std::vector<JobHandle> queryJobs;
    // Sync skips what has not changed since this Transform change-clock value; pendingWork makes it look
    // at every collider anyway (attachments to redo).
    uint64_t syncedClock = 0;
    bool pendingWork = true;
    std::size_t otherHosts = 0; // hosts that are not rigid bodies: always synced
    std::vector<Collider*> syncScratch;
    // Static colliders placed or moved since the last step: awake for one step so that their new pairs
    // are tested even against sleeping bodies, then sleeping again like Bullet's static bodies.
    std::vector<Collider*> wokenStatics;
    // Both flags block a nested Simulate and the dropping of the world. They are separate because
    // contact messages go out after the step has ended, when isSimulating() already answers false.
    bool simulating = false;
    bool dispatching = false;
    uint64_t step = 0;
    Vector3 appliedGravity;

    Detail::PairTable<PairRecord> pairs;
    // Keys of the pairs that touched in the last collected step, while current gathers those of
    // the step at hand. A key that is in active but was not seen again becomes an Exit, and then
    // the two lists are swapped.
    std::vector<uint64_t> active;
    std::vector<uint64_t> current;
    std::vector<PendingEvent> events;
    std::vector<PairRecord> exits;
    std::vector<Handle<SceneComponent>> receivers;
    // Reused by ComputeMassProperties.
    btCompoundShape massProbe{false, 8};
    std::vector<btScalar> massScratch;

    CallbackList<void(float)> before;
    CallbackList<void(float)> after;

    HostRecord* RecordOf(const PhysicsBodyHost* host) const {
        auto it = hostIndex.find(host);
        return it == hostIndex.end() ? nullptr : it->second;
    }

    // Filtering --------------------------------------------------------------------------------
    bool ObjectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const {
        // An object without ObjectInfo did not come through Place or PrepareHostObject, so none of
        // the rules below can be applied to it and the pair is let through.
        const auto* ia = static_cast<const ObjectInfo*>(a->getUserPointer());
        const auto* ib = static_cast<const ObjectInfo*>(b->getUserPointer());
        if (ia == nullptr || ib == nullptr) return true;
        if (ia->host != nullptr && ia->host == ib->host) return false;
        if (ia->host != nullptr && !ia->host->hostDetectsCollisions()) return false;
        if (ib->host != nullptr && !ib->host->hostDetectsCollisions()) return false;
        const bool triggerA = ia->collider != nullptr && ia->collider->isTrigger();
        const bool triggerB = ib->collider != nullptr && ib->collider->isTrigger();
        if (triggerA || triggerB) {
            // A trigger pair needs at least one side that belongs to a host. A trigger volume and
            // a plain floor therefore never report each other, however they overlap.
            if (ia->host == nullptr && ib->host == nullptr) return false;
        } else {
            // For solid pairs a side counts as dynamic when it is the host's own object. A
            // separate collider object that merely follows a dynamic body does not count, so such
            // a mesh tests against another dynamic body but not against a plain floor.
            const bool dynamicA = ia->isHostObject && ia->host->hostIsDynamic();
            const bool dynamicB = ib->isHostObject && ib->host->hostIsDynamic();
            if (!dynamicA && !dynamicB) return false;
        }
        // A host's compound object has no single collider, so pairs with one are let through here
        // and are filtered child by child in ChildPairFilter.
        if (ia->collider != nullptr && ib->collider != nullptr) return ShouldCollide(*ia->collider, *ib->collider);
        return true;
    }

    // The order of the tests sets their rank: an ignored pair or an exclude mask on either side
    // refuses, then the layer matrix allows, and an include mask can still allow what the matrix
    // does not. Layers must be 0 to 31 for the shifts. Just the row of a's layer is read, so the
    // matrix has to be symmetric for the answer not to depend on the order of the arguments.
    bool ShouldCollide(const Collider& a, const Collider& b) const noexcept {
        if (&a == &b) return false;
        const Detail::ColliderState* sa = a._state.get();
        const Detail::ColliderState* sb = b._state.get();
        if (sa == nullptr || sb == nullptr || !sa->registered || !sb->registered) return false;
        if (sa->host != nullptr && sa->host == sb->host) return false;
        const Detail::PhysicsSettings& settings = Detail::PhysicsSettings::Get();
        if (settings.IsIgnored(a.GetInstanceID(), b.GetInstanceID())) return false;
        const uint32_t bitA = 1u << sa->layer;
        const uint32_t bitB = 1u << sb->layer;
        const PhysicsBodyHost* ha = sa->host;
        const PhysicsBodyHost* hb = sb->host;
        if (ha != nullptr && (static_cast<uint32_t>(ha->hostExcludeLayers()) & bitB) != 0) return false;
        if (hb != nullptr && (static_cast<uint32_t>(hb->hostExcludeLayers()) & bitA) != 0) return false;
        if ((settings.layerMasks[static_cast<std::size_t>(sa->layer)] & bitB) != 0) return true;
        if (ha != nullptr && (static_cast<uint32_t>(ha->hostIncludeLayers()) & bitB) != 0) return true;
        if (hb != nullptr && (static_cast<uint32_t>(hb->hostIncludeLayers()) & bitA) != 0) return true;
        return false;
    }

    // Bullet calls this for the child shapes inside compounds, where the object-level filter could
    // not decide. A shape without a collider is let through.
    static bool ChildPairFilter(const btCollisionShape* s0, const btCollisionShape* s1) {
        Collider* a = Detail::ColliderOfShape(s0);
        Collider* b = Detail::ColliderOfShape(s1);
        if (a == nullptr || b == nullptr || g_world == nullptr) return true;
        return g_world->impl().ShouldCollide(*a, *b);
    }

    // Bullet calls this for a new contact point when one of the objects has the custom material
    // flag. The part id and index fields are overwritten with the tag and the collider's slot id,
    // which is how PointCollider later finds the exact child of a compound. An index of -1 stands
    // for no collider and makes that lookup return null.
    static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) {
        Collider* c0 = ColliderOfWrapper(w0);
        Collider* c1 = ColliderOfWrapper(w1);
        cp.m_partId0 = kColliderTag;
        cp.m_partId1 = kColliderTag;
        cp.m_index0 = c0 != nullptr && c0->_state ? c0->_state->id : -1;
        cp.m_index1 = c1 != nullptr && c1->_state ? c1->_state->id : -1;
        float f0, f1, b0, b1;
        PhysicMaterialCombine fm0, fm1, bm0, bm1;
        MaterialOf(c0, f0, fm0, b0, bm0);
        MaterialOf(c1, f1, fm1, b1, bm1);
        // Bullet has already filled in its own mix of the two objects' values. It is replaced
        // because the friction and bounce belong to the touching colliders' materials, which can
        // differ from child to child within one body.
        cp.m_combinedFriction = PhysicMaterial::Combine(f0, fm0, f1, fm1);
        cp.m_combinedRestitution = PhysicMaterial::Combine(b0, bm0, b1, bm1);
        cp.m_combinedRollingFriction = 0.0f;
        cp.m_combinedSpinningFriction = 0.0f;
        return true;
    }

    // Collider placement -----------------------------------------------------------------------
    PhysicsBodyHost* FindHost(const Collider& c) const {
        // The nearest host wins, beginning with the collider's own object. A host component that
        // is not in hostIndex is passed over, so a body that has not registered or has left does
        // not capture colliders below it.
        for (const SceneObject* o = &c.sceneObject(); o != nullptr; o = o->parent()) {
            for (std::size_t i = 0; i < o->componentCount(); ++i) {
                auto* host = dynamic_cast<PhysicsBodyHost*>(&o->GetComponentAtIndex(i));
                if (host != nullptr && hostIndex.count(host) != 0) return host;
            }
        }
        return nullptr;
    }

    // Compares identity alone, not change stamps: a chain that merely moved still matches, and its
    // collider keeps its attachment and only has its pose updated.
    static bool ChainMatches(const Collider& c, const std::vector<const SceneObject*>& chain) {
        std::size_t i = 0;
        for (const SceneObject* o = &c.sceneObject(); o != nullptr; o = o->parent(), ++i) {
            if (i >= chain.size() || chain[i] != o) return false;
        }
        return i == chain.size();
    }

    // The stored pointers are compared and never followed, so an object destroyed since then does
    // no harm in the list.
    static void RecordChain(const Collider& c, std::vector<const SceneObject*>& chain) {
        chain.clear();
        for (const SceneObject* o = &c.sceneObject(); o != nullptr; o = o->parent()) chain.push_back(o);
    }

    // Pose of a collider's shape relative to its host's compound frame.
    static btTransform CompoundChildTransform(const Collider& c, PhysicsBodyHost& host) {
        Vector3 p;
        Quaternion q;
        c.ShapeWorldPose(p, q);
        const Transform& ht = host.hostComponent().transform();
        Vector3 fp;
        Quaternion fq;
        host.GetCompoundFrame(fp, fq);
        const btTransform hostWorld = Detail::MakeTransform(ht.position(), ht.rotation());
        const btTransform frame = Detail::MakeTransform(fp, fq);
        // The shape's world pose is host * frame * child, so child comes from applying both
        // inverses. Without rotation: host at x = 10, frame offset 1, shape at 13 gives a child
        // offset of 2.
        return frame.inverse() * (hostWorld.inverse() * Detail::MakeTransform(p, q));
    }

    // Leaves the compound frame out, unlike CompoundChildTransform: the same host at 10 and shape
    // at 13 give 3. The cached pose therefore stays the same when the body's centre of mass moves
    // the frame, and that is not mistaken for a moved collider.
    static void RelativePose(const Collider& c, PhysicsBodyHost& host, Vector3& position, Quaternion& rotation) {
        Vector3 p;
        Quaternion q;
        c.ShapeWorldPose(p, q);
        const Transform& ht = host.hostComponent().transform();
        const Quaternion inv = Quaternion::Inverse(ht.rotation());
        position = inv * (p - ht.position());
        rotation = inv * q;
    }

    // Frees the old shape, so a compound that holds it must have let go of it first, and an object
    // that uses it must be given the new one right after. A collider that has no shape to offer
    // gets an empty one, so s.shape is never null from here on. The user pointer is what leads
    // from a Bullet shape back to its collider.
    void BuildShape(Collider& c) {
        Detail::ColliderState& s = *c._state;
        const Vector3 scale = c.transform().lossyScale();
        btCollisionShape* made = c.CreateShape(scale);
        if (made == nullptr) made = new btEmptyShape();
        made->setUserPointer(&c);
        s.shape.reset(made);
        s.shapeScale = scale;
        s.shapeDirty = false;
    }

    // The index is searched for each time and not stored, because removing a child from a Bullet
    // compound moves the last child into the gap.
    static int ChildIndexOf(const btCompoundShape& compound, const btCollisionShape* shape) {
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == shape) return i;
        return -1;
    }

    // Undoes either kind of placement and leaves the shape alive, so Place can put it back
    // elsewhere. The shape must leave the compound and the object must leave the world before
    // anything is freed, since Bullet keeps bare pointers to both.
    void Unplace(Collider& c) {
        Detail::ColliderState& s = *c._state;
        if (s.inCompound) {
            if (HostRecord* rec = RecordOf(s.host)) {
                rec->compound->removeChildShape(s.shape.get());
                auto& list = rec->compoundColliders;
                list.erase(std::remove(list.begin(), list.end(), &c), list.end());
                rec->changed = true;
                if (btCollisionObject* obj = rec->host->hostCollisionObject()) {
                    // Cached contacts and algorithms of the body were built for the old set of
                    // children; they are dropped so that the next step starts from the compound as
                    // it is now.
                    owner->InvalidatePairs(*obj);
                    if (obj->getBroadphaseHandle() != nullptr) world.updateSingleAabb(obj);
                }
            }
            s.inCompound = false;
        }
        if (s.object) {
            world.removeCollisionObject(s.object.get());
            s.object.reset();
        }
        // wokenStatics holds bare pointers, so a collider that loses its object has to leave the
        // list at once.
        if (s.staticAwake) {
            wokenStatics.erase(std::remove(wokenStatics.begin(), wokenStatics.end(), &c), wokenStatics.end());
            s.staticAwake = false;
        }
        s.host = nullptr;
        s.info = ObjectInfo{};
    }

    // A static collider without a body sleeps like Bullet's static bodies, so that sleeping bodies resting
    // on it run no narrow phase; placing or moving it wakes it for the next step.
    void WakeStatic(Collider& c) {
        Detail::ColliderState& s = *c._state;
        // An object that follows a host is created with DISABLE_DEACTIVATION and does not sleep,
        // so it needs no waking.
        if (!s.object || s.host != nullptr) return;
        s.object->setActivationState(ACTIVE_TAG);
        if (!s.staticAwake) {
            s.staticAwake = true;
            wokenStatics.push_back(&c);
        }
    }

    // Must run after the Bullet step, which needs these colliders awake to test their new pairs.
    // Called earlier, it would put them back to sleep before a sleeping body next to them was
    // tested.
    void SleepWokenStatics() {
        for (Collider* c : wokenStatics) {
            Detail::ColliderState& s = *c->_state;
            s.staticAwake = false;
            if (s.object && s.host == nullptr) s.object->setActivationState(ISLAND_SLEEPING);
        }
        wokenStatics.clear();
    }

    // Works out which host the collider belongs to and how, then rebuilds its placement if that
    // differs or force is set. The chain is recorded and the dirty flag cleared even when nothing
    // else changes, or the next Sync would come back to the same collider.
    void Place(Collider& c, bool force) {
        Detail::ColliderState& s = *c._state;
        PhysicsBodyHost* host = FindHost(c);
        const bool compound = host != nullptr && !c.isTrigger() && c.joinsCompound();
        RecordChain(c, s.chain);
        s.attachmentDirty = false;
        // The last test matters for a collider whose host was just unregistered: its host is null
        // and it is in no compound, which equals the new answer, yet its object is gone and has to
        // be made again.
        if (!force && !s.shapeDirty && host == s.host && compound == s.inCompound && (compound || s.object)) return;

        Unplace(c);
        if (!s.shape || s.shapeDirty) BuildShape(c);
        s.host = host;
        s.info = ObjectInfo{&c, host, false};
        if (compound) {
            // Never null here, because FindHost returns registered hosts only.
            HostRecord* rec = RecordOf(host);
            rec->compound->addChildShape(CompoundChildTransform(c, *host), s.shape.get());
            rec->compoundColliders.push_back(&c);
            rec->changed = true;
            RelativePose(c, *host, s.cachedPosition, s.cachedRotation);
            s.inCompound = true;
            if (btCollisionObject* obj = host->hostCollisionObject()) {
                if (obj->getBroadphaseHandle() != nullptr) world.updateSingleAabb(obj);
            }
        } else {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(s.shape.get());
            // The object is static for Bullet even when it follows a body: UpdatePose places it
            // from the transform and the solver does not move it. The custom material flag is what
            // makes Bullet call ContactAdded.
            int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
            if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(flags);
            object->setUserPointer(&s.info);
            object->setFriction(PhysicMaterial::DefaultDynamicFriction);
            object->setActivationState(host == nullptr ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
            c.ShapeWorldPose(s.cachedPosition, s.cachedRotation);
            object->setWorldTransform(Detail::MakeTransform(s.cachedPosition, s.cachedRotation));
            object->setInterpolationWorldTransform(object->getWorldTransform());
            // A plain static collider masks out other statics, so two of them never form a pair in
            // the broadphase. One that follows a host joins the default group and sees everything;
            // ObjectsMayCollide sorts out those pairs.
            const bool isStatic = host == nullptr;
            const int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
            const int mask = isStatic ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                                      : btBroadphaseProxy::AllFilter;
            world.addCollisionObject(object.get(), group, mask);
            s.object = std::move(object);
            WakeStatic(c);
            // Reached by a solid collider that does not join its host's compound. The flag stays
            // set through later placements, so one collider logs this once.
            if (host != nullptr && !c.isTrigger() && host->hostIsDynamic() && !s.warnedMeshOnDynamicBody) {
                s.warnedMeshOnDynamicBody = true;
                Log::Error("A non-convex mesh collider on '" + c.sceneObject().name() +
                               "' belongs to a dynamic body: it follows the body but adds no mass and does not "
                               "move it. Make the mesh convex or the body kinematic.",
                           &c);
            }
        }
        s.poseValid = true;
    }

    void RebuildShapeInPlace(Collider& c) {
        Detail::ColliderState& s = *c._state;
        if (s.inCompound) {
            // Re-adding puts the new shape into the compound at the current pose.
            s.shapeDirty = true;
            Place(c, true);
            return;
        }
        if (s.object) {
            // Cached collision algorithms may still refer to the old shape, which BuildShape
            // frees. They are dropped first, and the object gets the new shape directly
            // afterwards.
            owner->InvalidatePairs(*s.object);
            BuildShape(c);
            s.object->setCollisionShape(s.shape.get());
            world.updateSingleAabb(s.object.get());
            return;
        }
        BuildShape(c);
    }

    // A collider with its own object is compared by world pose, one inside a compound by its pose
    // relative to the host. A body that moves as a whole thus leaves its children untouched, and
    // only a child that moved within its body updates the compound and makes the host recompute
    // its mass properties.
    void UpdatePose(Collider& c) {
        Detail::ColliderState& s = *c._state;
        if (s.object) {
            Vector3 p;
            Quaternion q;
            c.ShapeWorldPose(p, q);
            if (s.poseValid && SamePose(p, q, s.cachedPosition, s.cachedRotation)) return;
            s.cachedPosition = p;
            s.cachedRotation = q;
            s.poseValid = true;
            s.object->setWorldTransform(Detail::MakeTransform(p, q));
            s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
            world.updateSingleAabb(s.object.get());
            WakeStatic(c);
        } else if (s.inCompound) {
            Vector3 p;
            Quaternion q;
            RelativePose(c, *s.host, p, q);
            if (s.poseValid && NearPose(p, q, s.cachedPosition, s.cachedRotation)) return;
            s.cachedPosition = p;
            s.cachedRotation = q;
            s.poseValid = true;
            HostRecord* rec = RecordOf(s.host);
            const int index = ChildIndexOf(*rec->compound, s.shape.get());
            if (index >= 0) rec->compound->updateChildTransform(index, CompoundChildTransform(c, *s.host), true);
            rec->changed = true;
            // Sleeping bodies' bounds are not refreshed by the step.
            if (btCollisionObject* obj = s.host->hostCollisionObject())
                if (obj->getBroadphaseHandle() != nullptr) world.updateSingleAabb(obj);
        }
    }

    // A compound collider on its rigid body's own root object, which only the step moved since: its
    // place in the compound and its scale are as they were.
    static bool MovedWithItsBody(const Collider& c) {
        const Detail::ColliderState& s = *c._state;
        if (!s.inCompound || s.host == nullptr || s.chain.size() != 1 || s.chain[0] != &c.sceneObject()) return false;
        const RigidBody* body = s.host->asRigidBody();
        return body != nullptr && &body->sceneObject() == &c.sceneObject() && body->movedOnlyBySimulation();
    }

    // Only colliders whose chain changed since `since` (or that have work pending) are looked at.
    void SyncColliders(uint64_t since) {
        // Works in passes over one list: mark re-parented colliders and refresh layers, then
        // place, then rebuild shapes and poses. Placement comes before poses because UpdatePose
        // takes its branch from s.object and s.inCompound, and a relative pose needs the right
        // host.
        std::vector<Collider*>& changed = syncScratch;
        changed.clear();
        for (Collider* c : colliders) {
            Detail::ColliderState& s = *c->_state;
            if (!s.attachmentDirty && !s.shapeDirty && MovedWithItsBody(*c)) continue;
            if (s.attachmentDirty || s.shapeDirty || ChainChangedSince(*c, s.chain, since)) changed.push_back(c);
        }
        for (Collider* c : changed) {
            Detail::ColliderState& s = *c->_state;
            if (!s.attachmentDirty && !ChainMatches(*c, s.chain)) s.attachmentDirty = true;
            const int32_t layer = c->sceneObject().layer();
            if (layer != s.layer) {
                // ShouldCollide reads this stored layer and not the scene object's, so a new layer
                // takes effect here. The pairs are dropped as well, since contacts kept from
                // before were allowed under the old layer.
                s.layer = layer;
                if (s.object) owner->InvalidatePairs(*s.object);
                else if (s.inCompound && s.host->hostCollisionObject()) owner->InvalidatePairs(*s.host->hostCollisionObject());
            }
        }
        for (Collider* c : changed) {
            Detail::ColliderState& s = *c->_state;
            // Without force, a collider whose host and kind of placement turn out unchanged
            // returns early and keeps its contacts.
            if (s.attachmentDirty && s.registered) Place(*c, false);
        }
        for (Collider* c : changed) {
            Detail::ColliderState& s = *c->_state;
            if (!s.registered) continue;
            // The scale is the world scale, so resizing a parent also ends up here, although the
            // collider itself was not touched.
            if (s.shapeDirty || !SameScale(c->transform().lossyScale(), s.shapeScale)) RebuildShapeInPlace(*c);
            UpdatePose(*c);
        }
        changed.clear();
        FlushHostChanges();
    }

    // Contacts ---------------------------------------------------------------------------------
    Collider* PointCollider(int partId, int index, const ObjectInfo* info) const {
        // A tagged point carries a slot id, and a slot freed since then gives null. Without the
        // tag the object's own collider is used, but a host's object gives null, as nothing tells
        // which child was touched.
        if (partId == kColliderTag) {
            if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
            return slots[static_cast<std::size_t>(index)];
        }
        return info->isHostObject ? nullptr : info->collider;
    }

    static bool Resting(const Collider& c) {
        const PhysicsBodyHost* h = c._state ? c._state->host : nullptr;
        return h == nullptr || h->hostIsSleeping();
    }

    // Fills one side's view and empties it for a new step. The body handle is set for any kind of
    // host, while the rigid body handle stays empty when the host is not a rigid body.
    static void BeginReport(Collision& report, const Collider& self, const Collider& other) {
        report._collider = Handle<Collider>(const_cast<Collider*>(&other));
        report._thisCollider = Handle<Collider>(const_cast<Collider*>(&self));
        PhysicsBodyHost* host = other._state ? other._state->host : nullptr;
        report._rigidbody = Handle<RigidBody>(host != nullptr ? host->asRigidBody() : nullptr);
        report._body = Handle<Component>(host != nullptr ? &host->hostComponent() : nullptr);
        report._contactCount = 0;
        report._impulse = Vector3::zero();
        report._relativeVelocity = Vector3::zero();
    }

    // Contacts are collected after the solver has changed the velocities, so the host is asked for
    // the value from before the step. A collider without a host stands still.
    static Vector3 PointVelocity(const Collider& c, Vector3 point) {
        const PhysicsBodyHost* h = c._state ? c._state->host : nullptr;
        return h == nullptr ? Vector3::zero() : h->PreStepPointVelocity(point);
    }

    void AddPoint(PairRecord& rec, const Collider& first, const Collider& second, const btManifoldPoint& cp,
                  bool firstIsBody0) {
        // Bullet's normal points from body 1 towards body 0. It is flipped when the first collider
        // is body 1, so the first side's normal always points towards the first collider: for a
        // ball lying on a floor, up in the ball's report and down in the floor's.
        const btVector3 n = firstIsBody0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        ContactPoint point;
        point.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
        point.normal = FromBt(n);
        point.separation = cp.getDistance();
        point.impulse = rec.trigger ? 0.0f : cp.getAppliedImpulse();
        // The relative velocity comes from the first point and is kept for the others. It is first
        // minus second: a ball falling at 3 onto a floor gives (0, -3, 0) on the ball's side and
        // (0, 3, 0) on the floor's.
        if (rec.forFirst._contactCount == 0) {
            const Vector3 rel = PointVelocity(first, point.point) - PointVelocity(second, point.point);
            rec.forFirst._relativeVelocity = rel;
            rec.forSecond._relativeVelocity = -rel;
        }
        // Points beyond MaxContacts are left out of the list, but their impulse is still added
        // below, so the report's total covers all points.
        if (rec.forFirst._contactCount < Collision::MaxContacts) {
            ContactPoint a = point;
            a._thisCollider = rec.first;
            a._otherCollider = rec.second;
            rec.forFirst._contacts[static_cast<std::size_t>(rec.forFirst._contactCount++)] = a;
            ContactPoint b = point;
            b.normal = -point.normal;
            b._thisCollider = rec.second;
            b._otherCollider = rec.first;
            rec.forSecond._contacts[static_cast<std::size_t>(rec.forSecond._contactCount++)] = b;
        }
        rec.forFirst._impulse += point.normal * point.impulse;
        rec.forSecond._impulse -= point.normal * point.impulse;
    }

    // Merges the manifolds into one record per collider pair, then compares this step with the
    // last. A pair touching in steps 4 and 5 and apart in step 6 gives Enter, Stay and Exit.
    // Nothing is delivered here: events are only queued, so game code cannot change the tables
    // while they are being walked.
    void CollectContacts() {
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const auto* info0 = static_cast<const ObjectInfo*>(m->getBody0()->getUserPointer());
            const auto* info1 = static_cast<const ObjectInfo*>(m->getBody1()->getUserPointer());
            if (info0 == nullptr || info1 == nullptr) continue;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& cp = m->getContactPoint(j);
                Collider* c0 = PointCollider(cp.m_partId0, cp.m_index0, info0);
                Collider* c1 = PointCollider(cp.m_partId1, cp.m_index1, info1);
                if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
                if (!c0->_state->registered || !c1->_state->registered) continue;
                // Bullet also keeps points of shapes that are merely close. The larger of the two
                // offsets decides: with 0.01 and 0.02, a gap of 0.015 counts as contact and one of
                // 0.025 does not.
                if (cp.getDistance() > std::max(c0->contactOffset(), c1->contactOffset())) continue;
                // Ordering by slot id gives the same key and the same first side whichever way
                // round Bullet lists the two bodies, also when one pair spreads over several
                // manifolds.
                const bool firstIsBody0 = c0->_state->id < c1->_state->id;
                Collider& first = firstIsBody0 ? *c0 : *c1;
                Collider& second = firstIsBody0 ? *c1 : *c0;
                const uint64_t key = Detail::PhysicsSettings::PairKey(first._state->id, second._state->id);
                auto [it, inserted] = pairs.try_emplace(key);
                PairRecord& rec = it->second;
                if (inserted) {
                    rec.first = Handle<Collider>(&first);
                    rec.second = Handle<Collider>(&second);
                    rec.firstId = first._state->id;
                    rec.secondId = second._state->id;
                }
                // The first point of a pair in this step clears last step's reports; later points,
                // from other manifolds too, add to them.
                if (rec.lastSeenStep != step) {
                    rec.lastSeenStep = step;
                    rec.trigger = first.isTrigger() || second.isTrigger();
                    BeginReport(rec.forFirst, first, second);
                    BeginReport(rec.forSecond, second, first);
                    current.push_back(key);
                }
                AddPoint(rec, first, second, cp, firstIsBody0);
            }
        }

        events.clear();
        exits.clear();
        for (uint64_t key : current) {
            PairRecord& rec = pairs[key];
            if (!rec.reported) {
                rec.reported = true;
                events.push_back({EventKind::Enter, key, 0});
            } else {
                Collider* a = rec.first.Get();
                Collider* b = rec.second.Get();
                // A pair at rest on both sides gets no Stay message, but its key is already in
                // current, so it stays active and no Exit follows from the silence.
                if (a != nullptr && b != nullptr && Resting(*a) && Resting(*b)) continue;
                events.push_back({EventKind::Stay, key, 0});
            }
        }
        for (uint64_t key : active) {
            auto it = pairs.find(key);
            if (it == pairs.end() || it->second.lastSeenStep == step) continue;
            PairRecord& rec = it->second;
            // An Exit report keeps its colliders, body and last relative velocity but has no
            // contacts and no impulse. The record is copied to exits before it leaves the table,
            // as Dispatch still needs it.
            rec.forFirst._contactCount = 0;
            rec.forFirst._impulse = Vector3::zero();
            rec.forSecond._contactCount = 0;
            rec.forSecond._impulse = Vector3::zero();
            exits.push_back(rec);
            events.push_back({EventKind::Exit, key, exits.size() - 1});
            pairs.erase(it);
        }
        // This step's keys become the ones to compare with next time; the old list is cleared at
        // the start of the next collection.
        active.swap(current);
    }

    // Every scene component on the collider's object and on its body's object (cached per collider).
    void GatherReceivers(const Collider& c) {
        receivers.clear();
        if (!c._state) {
            FindReceivers(c, receivers);
            return;
        }
        RefreshReceivers(c);
        receivers.assign(c._state->receivers.begin(), c._state->receivers.end());
    }

    // The list is built anew when a component was added anywhere or the collider changed its host.
    // Removals need no rebuild, because the list holds handles and Deliver skips those that no
    // longer lead to a component.
    static void RefreshReceivers(const Collider& c) {
        Detail::ColliderState& s = *c._state;
        const uint64_t additions = SceneObject::componentAdditions();
        if (s.receiversValid && s.receiversAdditions == additions && s.receiversHost == s.host) return;
        FindReceivers(c, s.receivers);
        s.receiversCallbacks = 0;
        for (const Handle<SceneComponent>& r : s.receivers)
            if (const SceneComponent* sc = r.Get()) s.receiversCallbacks |= sc->typeInfo().callbacks;
        s.receiversAdditions = additions;
        s.receiversHost = s.host;
        s.receiversValid = true;
    }

    // The SceneCallbacks some receiver of the collider overrides (a receiver gone since keeps its bits).
    static uint16_t ReceiverCallbacks(const Collider& c) {
        // Without state there is no cached mask, so all messages count as wanted and Deliver tests
        // each receiver by itself.
        if (!c._state) return SceneCallbacks::All;
        RefreshReceivers(c);
        return c._state->receiversCallbacks;
    }

    static uint16_t MessageOf(bool trigger, EventKind kind) {
        switch (kind) {
            case EventKind::Enter: return trigger ? SceneCallbacks::TriggerEnter : SceneCallbacks::CollisionEnter;
            case EventKind::Stay: return trigger ? SceneCallbacks::TriggerStay : SceneCallbacks::CollisionStay;
            case EventKind::Exit: break;
        }
        return trigger ? SceneCallbacks::TriggerExit : SceneCallbacks::CollisionExit;
    }

    // The collider's own object comes first, then the body's object if it is a different one, so
    // no component is listed twice. Objects between the two get nothing: for a wheel below an axle
    // below a car, the wheel and the car hear of the contact, the axle does not.
    static void FindReceivers(const Collider& c, std::vector<Handle<SceneComponent>>& out) {
        out.clear();
        auto gather = [&out](const SceneObject& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i)
                if (auto* sc = dynamic_cast<SceneComponent*>(&o.GetComponentAtIndex(i))) out.emplace_back(sc);
        };
        const SceneObject& own = c.sceneObject();
        gather(own);
        const PhysicsBodyHost* host = c._state ? c._state->host : nullptr;
        if (host != nullptr) {
            const SceneObject& bodyObject = const_cast<PhysicsBodyHost*>(host)->hostComponent().sceneObject();
            if (&bodyObject != &own) gather(bodyObject);
        }
    }

    // `fn(receiver, other)` for every receiver of `self`'s message about `other`. Both are re-read through
    // their handles before each receiver, since a receiver may destroy either of them (or the receivers
    // after it) at once; what is gone is skipped, and a message whose other collider is gone ends.
    // Receivers whose type does not override the message (`callback`) are skipped.
    template <class Fn>
    void Deliver(const Handle<Collider>& self, const Handle<Collider>& other, uint16_t callback, Fn&& fn) {
        Collider* c = self.Get();
        if (c == nullptr || other.Get() == nullptr) return;
        GatherReceivers(*c);
        // Delivery may add receivers for the other side: walk a copy of the count.
        const std::size_t count = receivers.size();
        for (std::size_t i = 0; i < count && i < receivers.size(); ++i) {
            SceneComponent* sc = receivers[i].Get();
            if (sc == nullptr || sc->IsDestroyed()) continue;
            if ((sc->typeInfo().callbacks & callback) == 0) continue;
            Collider* o = other.Get();
            if (o == nullptr) return;
            // A receiver that destroys itself (or its object) is released when its message ends.
            const BusyScope busy(sc);
            try {
                fn(*sc, *o);
            } catch (...) {
                // One failing receiver does not keep the message from the rest. It is read again
                // through its handle, because it may have been destroyed before it threw.
                Log::Exception(std::current_exception(), receivers[i].Get());
            }
        }
    }

    void Dispatch() {
        // Callbacks may unregister colliders, which removes their pairs from the table, so each
        // event looks its record up again and is skipped when the record is gone.
        for (std::size_t e = 0; e < events.size(); ++e) {
            const PendingEvent ev = events[e];
            const PairRecord* found = nullptr;
            if (ev.kind == EventKind::Exit) {
                found = &exits[ev.exitIndex];
            } else {
                auto it = pairs.find(ev.key);
                if (it == pairs.end()) continue;
                found = &it->second;
            }
            Collider* a = found->first.Get();
            Collider* b = found->second.Get();
            if (a == nullptr || b == nullptr) continue;
            // Enter and Stay are dropped when an earlier callback has unregistered one side. An
            // Exit is still sent as long as both colliders exist, so a receiver that counted the
            // Enter can undo it.
            if (ev.kind != EventKind::Exit && (!a->_state->registered || !b->_state->registered)) continue;
            // Nobody on either side listens: no copy of the reports, no delivery.
            const uint16_t message = MessageOf(found->trigger, ev.kind);
            if (((ReceiverCallbacks(*a) | ReceiverCallbacks(*b)) & message) == 0) continue;
            // A copy, because a callback that unregisters a collider erases the record in the
            // middle of the delivery.
            const PairRecord rec = *found;
            const Handle<Collider>& first = rec.first;
            const Handle<Collider>& second = rec.second;
            if (rec.trigger) {
                switch (ev.kind) {
                    case EventKind::Enter:
                        Deliver(first, second, message, [](SceneComponent& sc, Collider& o) { sc.OnTriggerEnter(o); });
                        Deliver(second, first, message, [](SceneComponent& sc, Collider& o) { sc.OnTriggerEnter(o); });
                        break;
                    case EventKind::Stay:
                        Deliver(first, second, message, [](SceneComponent& sc, Collider& o) { sc.OnTriggerStay(o); });
                        Deliver(second, first, message, [](SceneComponent& sc, Collider& o) { sc.OnTriggerStay(o); });
                        break;
                    case EventKind::Exit:
                        Deliver(first, second, message, [](SceneComponent& sc, Collider& o) { sc.OnTriggerExit(o); });
                        Deliver(second, first, message, [](SceneComponent& sc, Collider& o) { sc.OnTriggerExit(o); });
                        break;
                }
                continue;
            }
            // The reports are copies whose colliders are handles, so they stay readable when one goes.
            const Collision& forA = rec.forFirst;
            const Collision& forB = rec.forSecond;
            switch (ev.kind) {
                case EventKind::Enter:
                    Deliver(first, second, message, [&forA](SceneComponent& sc, Collider&) { sc.OnCollisionEnter(forA); });
                    Deliver(second, first, message, [&forB](SceneComponent& sc, Collider&) { sc.OnCollisionEnter(forB); });
                    break;
                case EventKind::Stay:
                    Deliver(first, second, message, [&forA](SceneComponent& sc, Collider&) { sc.OnCollisionStay(forA); });
                    Deliver(second, first, message, [&forB](SceneComponent& sc, Collider&) { sc.OnCollisionStay(forB); });
                    break;
                case EventKind::Exit:
                    Deliver(first, second, message, [&forA](SceneComponent& sc, Collider&) { sc.OnCollisionExit(forA); });
                    Deliver(second, first, message, [&forB](SceneComponent& sc, Collider&) { sc.OnCollisionExit(forB); });
                    break;
            }
        }
    }

    // Hosts whose compound changed recompute their mass properties now, so reads right after see them.
    void FlushHostChanges() {
        for (std::size_t k = 0; k < hosts.size(); ++k) {
            HostRecord& rec = *hosts[k];
            if (!rec.changed) continue;
            // Cleared before the call, so that a change the host makes in response sets the flag
            // again and is handled by a later flush.
            rec.changed = false;
            rec.host->OnAttachedCollidersChanged();
        }
    }

    // Silently forgets every contact of a collider.
    void PurgePairs(int32_t id) {
        // Pair keys are made of slot ids, which are given out again. A record left behind would
        // make the next collider in that slot inherit old contacts and miss its Enter. Keys
        // without a record then leave active, so no Exit is queued for them.
        pairs.erase_if([id](const auto& e) { return e.second.firstId == id || e.second.secondId == id; });
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [this](uint64_t key) { return pairs.find(key) == pairs.end(); }),
                     active.end());
    }
};

bool WorldDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's own test first: it drops pairs of two resting objects at no cost.
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    return _impl->ObjectsMayCollide(a, b);
}

// PhysicsWorld -------------------------------------------------------------------------------------

namespace {
// Released after the scene content (whose bodies and colliders leave the world as they go) and before
// the services the world's tear-down calls (the frame loop).
struct WorldHolder {
    std::unique_ptr<PhysicsWorld> world;
    ~WorldHolder() {
        if (!world) return;
        // Query jobs may still be reading the world and have to end before it is freed.
        world->CompleteQueryJobs();
        world.reset();
        // Cleared after the world is gone, so code called from its destructor, such as
        // OnWorldDestroyed, still gets it from Existing().
        g_world = nullptr;
    }
};
std::unique_ptr<PhysicsWorld>& WorldSlot() { return EngineState::Get<WorldHolder>(TeardownRank::Physics).world; }
} // namespace

// Creates the world on first use. g_world is set once the constructor has returned, so Existing()
// still answers null while the world is being built.
PhysicsWorld& PhysicsWorld::Instance() {
    auto& slot = WorldSlot();
    if (!slot) {
        slot.reset(new PhysicsWorld());
        g_world = slot.get();
    }
    return *slot;
}

// Never creates a world, unlike Instance(): null before the first use and after the world was
// dropped.
PhysicsWorld* PhysicsWorld::Existing() noexcept { return g_world; }

// Does nothing without a world. Colliders and hosts that outlive it are detached by the destructor
// and do not join a later world by themselves; they have to be registered again.
void PhysicsWorld::DestroyInstance() {
    auto& slot = WorldSlot();
    if (!slot) return;
    // A callback of the running step would return into a freed world.
    if (slot->_impl->simulating || slot->_impl->dispatching)
        throw InvalidOperationException("The physics world cannot be dropped while it runs a step.");
    slot->CompleteQueryJobs();
    slot.reset();
    g_world = nullptr;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(this)) {
    Impl& i = *_impl;
    i.world.setGravity(ToBt(Detail::PhysicsSettings::Get().gravity));
    // Remembered so that Sync hands gravity to Bullet again only after the setting has changed.
    i.appliedGravity = Detail::PhysicsSettings::Get().gravity;
    // With split impulses, pushing bodies out of an overlap does not add to their velocity, so a
    // deep overlap does not end in a jump.
    i.world.getSolverInfo().m_splitImpulse = 1;
    // Bullet stops iterating once its own rows' residual is 0, which it is with no contacts; the rows
    // of rigid-body joints are not counted in it, so a jointed chain in the air would get one iteration
    // a step and sag under its load. Every step runs all its iterations.
    i.world.getSolverInfo().m_leastSquaresResidualThreshold = btScalar(-1);
    // Sleeping objects keep their bounds; whatever moves one updates its bounds itself.
    i.world.setForceUpdateAllAabbs(false);
    // These are process-wide variables of Bullet, not members of a world, so there can be one
    // PhysicsWorld at a time; the destructor clears them only if they still hold its functions.
    gContactAddedCallback = &Impl::ContactAdded;
    gCompoundChildShapePairCallback = &Impl::ChildPairFilter;
    gCompoundCompoundChildShapePairCallback = &Impl::ChildPairFilter;
    FrameLoop::SetPhysicsSimulation(Delegate<void(float)>::From(&SimulateThunk));
}

PhysicsWorld::~PhysicsWorld() {
    Impl& i = *_impl;
    // Components outlive the world only in tear-down; detach them so they do not reach a dead world.
    for (Collider* c : i.colliders) {
        // The collider keeps its state and shape but ends up unregistered and placed nowhere.
        // UnregisterCollider then returns at once and does not reach into a freed world.
        Detail::ColliderState& s = *c->_state;
        if (s.object) i.world.removeCollisionObject(s.object.get());
        s.object.reset();
        s.registered = false;
        s.inCompound = false;
        s.staticAwake = false;
        s.host = nullptr;
        s.id = -1;
    }
    for (auto& rec : i.hosts) {
        if (btCollisionObject* obj = rec->host->hostCollisionObject()) {
            if (obj->getBroadphaseHandle() != nullptr) i.world.removeCollisionObject(obj);
        }
    }
    // Multibodies first: their links are collision objects too.
    while (i.world.getNumMultibodies() > 0) i.world.removeMultiBody(i.world.getMultiBody(i.world.getNumMultibodies() - 1));
    // The hosts are told after their objects and multibodies have left the world, so whatever they
    // free in response is no longer referenced by it.
    for (auto& rec : i.hosts) rec->host->OnWorldDestroyed();
    // Constraints and anything else still in the world belong to their components.
    while (i.world.getNumConstraints() > 0) i.world.removeConstraint(i.world.getConstraint(i.world.getNumConstraints() - 1));
    // Takes objects from the back, since each removal shortens the array that is being read.
    while (i.world.getNumCollisionObjects() > 0) {
        btCollisionObject* obj = i.world.getCollisionObjectArray()[i.world.getNumCollisionObjects() - 1];
        i.world.removeCollisionObject(obj);
    }
    if (gContactAddedCallback == &Impl::ContactAdded) gContactAddedCallback = nullptr;
    if (gCompoundChildShapePairCallback == &Impl::ChildPairFilter) gCompoundChildShapePairCallback = nullptr;
    if (gCompoundCompoundChildShapePairCallback == &Impl::ChildPairFilter) gCompoundCompoundChildShapePairCallback = nullptr;
    FrameLoop::SetPhysicsSimulation(nullptr);
}

btMultiBodyDynamicsWorld& PhysicsWorld::dynamicsWorld() noexcept { return _impl->world; }
btMultiBodyConstraintSolver& PhysicsWorld::constraintSolver() noexcept { return _impl->solver; }

// A second registration of the same host is ignored. Colliders at or below it are merely marked
// here; they move into its compound at the next Sync, so the compound is empty until then.
void PhysicsWorld::RegisterHost(PhysicsBodyHost& host) {
    CompleteQueryJobs();
    Impl& i = *_impl;
    if (i.hostIndex.count(&host) != 0) return;
    auto rec = std::make_unique<HostRecord>();
    rec->host = &host;
    rec->compound = std::make_unique<btCompoundShape>(true, 4);
    // The null collider and the set last field mark the host's own object. Contacts on it are
    // traced to a collider through the slot id in the contact point.
    rec->info = ObjectInfo{nullptr, &host, true};
    i.hostIndex[&host] = rec.get();
    i.hosts.push_back(std::move(rec));
    // Sync may skip a step in which no transform changed, but hosts that are not rigid bodies want
    // syncing every time. A count above zero turns that shortcut off.
    if (host.asRigidBody() == nullptr) ++i.otherHosts;
    i.pendingWork = true;
    // Colliders at or below the host may now belong to it.
    const SceneObject* hostObject = &host.hostComponent().sceneObject();
    for (Collider* c : i.colliders) {
        for (const SceneObject* o = &c->sceneObject(); o != nullptr; o = o->parent()) {
            if (o == hostObject) {
                c->_state->attachmentDirty = true;
                break;
            }
        }
    }
    FrameLoop::SetPhysicsSimulation(Delegate<void(float)>::From(&SimulateThunk));
}

void PhysicsWorld::UnregisterHost(PhysicsBodyHost& host) {
    CompleteQueryJobs();
    Impl& i = *_impl;
    auto found = i.hostIndex.find(&host);
    if (found == i.hostIndex.end()) return;
    for (Collider* c : i.colliders) {
        Detail::ColliderState& s = *c->_state;
        if (s.host != &host) continue;
        // The child is not removed from the compound, because the compound is freed with the
        // record below; the shape itself belongs to the collider and lives on. The collider has no
        // place in the world until the next Sync attaches it again.
        if (s.inCompound) {
            s.inCompound = false;
        } else if (s.object) {
            i.world.removeCollisionObject(s.object.get());
            s.object.reset();
        }
        s.host = nullptr;
        s.info = ObjectInfo{};
        s.attachmentDirty = true;
    }
    if (host.asRigidBody() == nullptr && i.otherHosts > 0) --i.otherHosts;
    i.pendingWork = true;
    i.hostIndex.erase(found);
    i.hosts.erase(std::remove_if(i.hosts.begin(), i.hosts.end(),
                                 [&host](const std::unique_ptr<HostRecord>& r) { return r->host == &host; }),
                  i.hosts.end());
}

btCompoundShape* PhysicsWorld::CompoundOf(const PhysicsBodyHost& host) const noexcept {
    HostRecord* rec = _impl->RecordOf(&host);
    return rec == nullptr ? nullptr : rec->compound.get();
}

// The object's user pointer leads into the host record, so the host must be registered first and
// the object must not be used in the world after UnregisterHost. An object not yet added to the
// world has no pairs to drop, and that call then does nothing.
void PhysicsWorld::PrepareHostObject(btCollisionObject& object, PhysicsBodyHost& host) {
    HostRecord* rec = _impl->RecordOf(&host);
    if (rec == nullptr) throw InvalidOperationException("PrepareHostObject: the body is not registered with the physics world.");
    object.setUserPointer(&rec->info);
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    InvalidatePairs(object);
}

// Recomputes each child's place after the compound frame has moved. Bounds are computed once after
// the loop and not per child. The changed flag is left alone: the colliders have not moved
// relative to the body, so its mass properties still hold.
void PhysicsWorld::RefreshCompound(PhysicsBodyHost& host) {
    HostRecord* rec = _impl->RecordOf(&host);
    if (rec == nullptr) return;
    for (Collider* c : rec->compoundColliders) {
        const int index = Impl::ChildIndexOf(*rec->compound, c->_state->shape.get());
        if (index >= 0) rec->compound->updateChildTransform(index, Impl::CompoundChildTransform(*c, host), false);
    }
    rec->compound->recalculateLocalAabb();
    if (btCollisionObject* obj = host.hostCollisionObject()) {
        if (obj->getBroadphaseHandle() != nullptr) _impl->world.updateSingleAabb(obj);
    }
}

// An unregistered host gets a shared empty list, so the returned reference is always valid. It
// shows the live list, which changes as colliders are placed or removed.
const std::vector<Collider*>& PhysicsWorld::CompoundColliders(const PhysicsBodyHost& host) const {
    static const std::vector<Collider*> none;
    HostRecord* rec = _impl->RecordOf(&host);
    return rec == nullptr ? none : rec->compoundColliders;
}

// Returns false and leaves the outputs untouched when the host is unregistered or has no compound
// colliders; the caller then needs values of its own. Results are in the host's frame, because
// they are what determines the compound frame.
bool PhysicsWorld::ComputeMassProperties(const PhysicsBodyHost& host, float mass, Vector3& centerOfMass,
                                         Vector3& inertia, Quaternion& inertiaRotation) const {
    HostRecord* rec = _impl->RecordOf(&host);
    if (rec == nullptr || rec->compoundColliders.empty()) return false;
    const std::size_t n = rec->compoundColliders.size();
    // Children in the host's frame (without the compound frame), weighted by volume.
    btCompoundShape& probe = _impl->massProbe;
    while (probe.getNumChildShapes() > 0) probe.removeChildShapeByIndex(probe.getNumChildShapes() - 1);
    std::vector<btScalar>& masses = _impl->massScratch;
    masses.resize(n);
    float totalVolume = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        const Collider& c = *rec->compoundColliders[k];
        const float v = std::max(0.0f, c.ShapeVolume(c._state->shapeScale));
        masses[k] = v;
        totalVolume += v;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const Collider& c = *rec->compoundColliders[k];
        // Mass is shared out by volume: 10 over volumes 1 and 3 gives 2.5 and 7.5. If no shape has
        // any volume it is split evenly, 5 each for two colliders, which also avoids dividing by
        // zero.
        masses[k] = totalVolume > 0.0f ? mass * masses[k] / totalVolume : mass / static_cast<float>(n);
        Vector3 p;
        Quaternion q;
        Impl::RelativePose(c, const_cast<PhysicsBodyHost&>(host), p, q);
        // The probe borrows the shapes and does not own them. It is emptied before and after use
        // so that it never keeps a pointer to a shape that a collider frees later.
        probe.addChildShape(Detail::MakeTransform(p, q), c._state->shape.get());
    }
    btTransform principal;
    btVector3 principalInertia;
    probe.calculatePrincipalAxisTransform(masses.data(), principal, principalInertia);
    while (probe.getNumChildShapes() > 0) probe.removeChildShapeByIndex(probe.getNumChildShapes() - 1);
    Detail::SplitTransform(principal, centerOfMass, inertiaRotation);
    // The inertia holds about the principal axes, so it has meaning only together with
    // centerOfMass and inertiaRotation. An axis that comes out as zero, negative or not finite is
    // set to 1e-4 times the mass below: 0.0002 for a mass of 2.
    inertia = FromBt(principalInertia);
    // Shapes without inertia (empty shapes) leave zeros; keep the body rotatable.
    for (int a = 0; a < 3; ++a)
        if (!(inertia[a] > 0.0f) || !std::isfinite(inertia[a])) inertia[a] = 1e-4f * std::max(mass, 1e-6f);
    return true;
}

// Frees the cached algorithms and contact manifolds of the object's pairs but keeps the overlaps
// themselves, so the next step tests them afresh. An object outside the world has no broadphase
// handle and is left alone.
void PhysicsWorld::InvalidatePairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    _impl->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), &_impl->dispatcher);
}

// For a compound child this drops the pairs of the whole body, because Bullet caches contacts per
// object and not per child.
void PhysicsWorld::InvalidatePairs(Collider& collider) {
    if (!collider._state) return;
    Detail::ColliderState& s = *collider._state;
    if (s.object) {
        InvalidatePairs(*s.object);
    } else if (s.inCompound && s.host != nullptr) {
        if (btCollisionObject* obj = s.host->hostCollisionObject()) InvalidatePairs(*obj);
    }
}

void PhysicsWorld::InvalidateAllPairs() {
    btCollisionObjectArray& objects = _impl->world.getCollisionObjectArray();
    for (int k = 0; k < objects.size(); ++k) InvalidatePairs(*objects[k]);
}

bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const noexcept { return _impl->ShouldCollide(a, b); }

void PhysicsWorld::Sync() {
    CompleteQueryJobs();
    Impl& i = *_impl;
    const Vector3 g = Detail::PhysicsSettings::Get().gravity;
    // Passing gravity on only after a change matters, because Bullet's setGravity also writes it
    // into the bodies in the world and would overwrite values set on them one by one.
    if (!g.ExactlyEquals(i.appliedGravity)) {
        i.appliedGravity = g;
        i.world.setGravity(ToBt(g));
    }
    const uint64_t clock = Transform::changeClock();
    // Nothing moved, nothing is waiting and no host needs constant syncing, so the walk over the
    // colliders is skipped. Mass changes flagged in the meantime are still passed on.
    if (clock == i.syncedClock && !i.pendingWork && i.otherHosts == 0) {
        i.FlushHostChanges();
        return;
    }
    // Zero makes every transform that has changed since the clock began count as new. Otherwise a
    // stamp has to be above the last synced clock: with 40 synced, a stamp of 41 is handled and
    // one of 40 was handled before.
    const uint64_t since = i.pendingWork ? 0 : i.syncedClock;
    // The clock was read before the work and pendingWork is cleared before it too, so a change
    // made while syncing gets a later stamp or sets the flag again and is picked up next time.
    i.syncedClock = clock;
    i.pendingWork = false;
    i.SyncColliders(since);
    for (std::size_t k = 0; k < i.hosts.size(); ++k) {
        PhysicsBodyHost& host = *i.hosts[k]->host;
        // A rigid body is synced only if it or an ancestor moved, so one at rest is not touched;
        // other hosts are synced each time.
        if (host.asRigidBody() == nullptr || HostMovedSince(host, since)) host.SyncFromTransform();
    }
    // Hosts may have changed their children (mass properties moving the compound frame).
    i.FlushHostChanges();
}

void PhysicsWorld::CompleteQueryJobs() {
    Impl& i = *_impl;
    if (i.queryJobs.empty()) return;
    // Completing may run other jobs on this thread; take the list first.
    std::vector<JobHandle> jobs;
    jobs.swap(i.queryJobs);
    for (const JobHandle& h : jobs) h.Complete();
}

void PhysicsWorld::AddQueryJob(JobHandle handle) {
    Impl& i = *_impl;
    // Drop finished ones so the list stays short.
    i.queryJobs.erase(std::remove_if(i.queryJobs.begin(), i.queryJobs.end(),
                                     [](const JobHandle& h) { return h.IsCompleted(); }),
                      i.queryJobs.end());
    i.queryJobs.push_back(std::move(handle));
}

// Runs one step in a fixed order: Sync, the before callbacks, the hosts' PreSimulate, Bullet, the
// hosts' PostSimulate, the after callbacks, contact collection and then the messages. Game code
// that receives messages therefore sees the finished state of the step.
void PhysicsWorld::Simulate(float deltaTime) {
    Impl& i = *_impl;
    if (i.simulating || i.dispatching)
        throw InvalidOperationException("The physics world is already running a step.");
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // steps.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime))
        throw ArgumentOutOfRangeException("step", "The simulation step must be positive and finite.");
    // Clears the flag on every way out. If an exception left it set, each later step would be
    // refused.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{i.simulating};
    i.simulating = true;
    Sync();
    auto logError = [](const std::exception& e) { Log::Exception(e); };
    // A failing host is logged with its component and the step goes on.
    auto eachHost = [&i](void (PhysicsBodyHost::*phase)(float), float dt) {
        for (std::size_t k = 0; k < i.hosts.size(); ++k) {
            PhysicsBodyHost* host = i.hosts[k]->host;
            // Taken before the call, since the phase may destroy the host; the log then gets null
            // and not a dangling component.
            const Handle<Component> component(&host->hostComponent());
            try {
                (host->*phase)(dt);
            } catch (...) {
                Log::Exception(std::current_exception(), component.Get());
            }
        }
    };
    i.before.InvokeGuarded(logError, deltaTime);
    eachHost(&PhysicsBodyHost::PreSimulate, deltaTime);
    // With zero sub-steps Bullet advances once by exactly deltaTime and does not collect leftover
    // time. How long and how often to step is therefore decided by the caller alone.
    i.world.stepSimulation(deltaTime, 0, deltaTime);
    i.SleepWokenStatics();
    eachHost(&PhysicsBodyHost::PostSimulate, deltaTime);
    i.after.InvokeGuarded(logError, deltaTime);
    // Raised before contacts are collected, because a new pair record's lastSeenStep of 0 must
    // differ from the current step.
    ++i.step;
    i.CollectContacts();
    // The step counts as over before messages go out, so isSimulating() is false inside the
    // callbacks; the dispatching flag set below takes over the guard against a nested step.
    i.simulating = false;
    struct DispatchGuard {
        bool& flag;
        ~DispatchGuard() { flag = false; }
    } dispatchGuard{i.dispatching};
    i.dispatching = true;
    i.Dispatch();
}

bool PhysicsWorld::isSimulating() const noexcept { return _impl->simulating; }
CallbackList<void(float)>& PhysicsWorld::beforeSimulate() noexcept { return _impl->before; }
CallbackList<void(float)>& PhysicsWorld::afterSimulate() noexcept { return _impl->after; }

} // namespace Engine

namespace Engine {

// The slot id is the last freed one if there is any, else the next new one: with three slots in
// use and slot 1 freed, the next collider gets 1 and the one after it 3. The layer is read here
// because filtering uses the stored copy from the first step on.
void PhysicsWorld::RegisterCollider(Collider& collider) {
    CompleteQueryJobs();
    Impl& i = *_impl;
    if (!collider._state) collider._state = std::make_unique<Detail::ColliderState>();
    Detail::ColliderState& s = *collider._state;
    if (s.registered) return;
    if (i.freeSlots.empty()) {
        s.id = static_cast<int32_t>(i.slots.size());
        i.slots.push_back(&collider);
    } else {
        s.id = i.freeSlots.back();
        i.freeSlots.pop_back();
        i.slots[static_cast<std::size_t>(s.id)] = &collider;
    }
    s.registered = true;
    s.attachmentDirty = true;
    s.poseValid = false;
    s.layer = collider.sceneObject().layer();
    i.colliders.push_back(&collider);
    i.pendingWork = true;
    // Placed at once, so that queries and the next step see it.
    i.Place(collider, true);
    i.FlushHostChanges();
    FrameLoop::SetPhysicsSimulation(Delegate<void(float)>::From(&SimulateThunk));
}

// The id must stay valid until the pairs are purged and the slot is emptied, so it is reset
// afterwards. The collider's contacts end without an Exit message. With recomputeHosts false the
// host's changed flag stays set, and its mass properties follow at the next flush.
void PhysicsWorld::UnregisterCollider(Collider& collider, bool recomputeHosts) {
    if (!collider._state || !collider._state->registered) return;
    CompleteQueryJobs();
    Impl& i = *_impl;
    Detail::ColliderState& s = *collider._state;
    i.Unplace(collider);
    i.pendingWork = true;
    i.PurgePairs(s.id);
    i.colliders.erase(std::remove(i.colliders.begin(), i.colliders.end(), &collider), i.colliders.end());
    i.slots[static_cast<std::size_t>(s.id)] = nullptr;
    i.freeSlots.push_back(s.id);
    s.id = -1;
    s.registered = false;
    s.attachmentDirty = true;
    s.poseValid = false;
    if (recomputeHosts) i.FlushHostChanges();
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool shapeChanged) {
    if (!collider._state) return;
    CompleteQueryJobs();
    Detail::ColliderState& s = *collider._state;
    // Recorded even for an unregistered collider, whose shape is then built anew when it is next
    // placed or asked for through EnsureShape.
    if (shapeChanged) s.shapeDirty = true;
    else s.attachmentDirty = true;
    if (!s.registered) return;
    Impl& i = *_impl;
    i.pendingWork = true;
    if (shapeChanged) i.RebuildShapeInPlace(collider);
    else i.Place(collider, true);
    i.FlushHostChanges();
}

// Also serves colliders that are not registered, which get a shape without being placed in the
// world. The collider keeps ownership, and the pointer holds until the next rebuild. Query jobs
// are waited for only when a rebuild is due, since that frees the shape they may be reading.
btCollisionShape* PhysicsWorld::EnsureShape(Collider& collider) {
    if (!collider._state) collider._state = std::make_unique<Detail::ColliderState>();
    Detail::ColliderState& s = *collider._state;
    if (!s.shape || s.shapeDirty || !SameScale(collider.transform().lossyScale(), s.shapeScale)) {
        CompleteQueryJobs();
        if (s.registered) _impl->RebuildShapeInPlace(collider);
        else _impl->BuildShape(collider);
    }
    return s.shape.get();
}

} // namespace Engine
