/*
 * Runs the contact step for Bullet pairs with a compound on at least one side, and takes a direct
 * route when no compound in the pair has other than one child. UseSingleChildCompounds puts the
 * create function into the dispatcher's table, and the dispatcher then makes one algorithm object
 * per pair through it. On each processCollision that object either runs the two inner shapes
 * against each other or hands the pair to Bullet's own compound algorithm. The inner algorithm is
 * kept between steps so that its contact points persist, and switching routes drops the other
 * route's algorithm first.
 */
#include "engine/physics/detail/SingleChildCompound.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

namespace Engine::Detail {

namespace {

const btCompoundShape* CompoundOf(const btCollisionObjectWrapper* wrapper) {
    const btCollisionShape* shape = wrapper->getCollisionShape();
    return shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
}

// Null stands for a side that is not a compound. An empty compound fails the test and takes the
// general route, so getChildShape(0) is reached only when a child exists.
bool OneChildOrNone(const btCompoundShape* compound) { return compound == nullptr || compound->getNumChildShapes() == 1; }

// The dispatcher runs its pairs one at a time; the list keeps its capacity, so refreshing allocates only
// the first time.
btManifoldArray& ScratchManifolds() {
    // One list serves all instances, so a user must be done with it before another
    // processCollision can start.
    static btManifoldArray manifolds;
    return manifolds;
}

// Whether the two shapes' bounds meet, and whether they do once the first is grown by the margin.
void AabbsOverlap(const btCollisionShape* shape0, const btTransform& pose0, const btCollisionShape* shape1,
                  const btTransform& pose1, btScalar margin, bool& meet, bool& meetWithMargin) {
    btVector3 min0, max0, min1, max1;
    shape0->getAabb(pose0, min0, max0);
    shape1->getAabb(pose1, min1, max1);
    meet = TestAabbAgainstAabb2(min0, max0, min1, max1);
    // Growing one box is enough to test the gap between both. With a margin of 0.02, a box ending
    // at x = 1 reaches 1.02 and meets one starting at 1.015, though the plain test fails.
    const btVector3 extend(margin, margin, margin);
    const btVector3 grownMin = min0 - extend;
    const btVector3 grownMax = max0 + extend;
    meetWithMargin = TestAabbAgainstAabb2(grownMin, grownMax, min1, max1);
}

class SingleChildCompoundAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    SingleChildCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                 const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(info, body0, body1), _sharedManifold(info.m_manifold) {}

    // The inner algorithms live in the dispatcher's memory, so the dispatcher must outlive this
    // object.
    ~SingleChildCompoundAlgorithm() override {
        DropChild();
        DropGeneral();
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override {
        const btCompoundShape* compound0 = CompoundOf(body0);
        const btCompoundShape* compound1 = CompoundOf(body1);
        // Child counts are read anew on every call, because a compound can gain or lose children
        // between steps. Going from one child to two drops the child pair with its points and
        // starts the general algorithm; going back does the reverse.
        if (!OneChildOrNone(compound0) || !OneChildOrNone(compound1)) {
            DropChild();
            if (_general == nullptr) _general = MakeGeneral(body0, body1, compound0 != nullptr, compound1 != nullptr);
            _general->processCollision(body0, body1, dispatchInfo, resultOut);
            return;
        }
        DropGeneral();

        const btCollisionShape* shape0 = compound0 != nullptr ? compound0->getChildShape(0) : body0->getCollisionShape();
        const btCollisionShape* shape1 = compound1 != nullptr ? compound1->getChildShape(0) : body1->getCollisionShape();
        const int revision0 = compound0 != nullptr ? compound0->getUpdateRevision() : 0;
        const int revision1 = compound1 != nullptr ? compound1->getUpdateRevision() : 0;
        // A changed compound starts its child pair afresh, as Bullet's compound algorithms do.
        if (shape0 != _shape0 || shape1 != _shape1 || revision0 != _revision0 || revision1 != _revision1) DropChild();
        // Remembered even when no child pair gets made below, so the next call compares with this
        // step. The revision catches a shape that was removed and added again: its address is the
        // same, but the compound's count has moved on.
        _shape0 = shape0;
        _shape1 = shape1;
        _revision0 = revision0;
        _revision1 = revision1;

        // The body's pose stands on the left so that the child's offset turns with the body. An
        // unrotated body at x = 2 with a child at 0.5 gives 2.5.
        const btTransform pose0 =
            compound0 != nullptr ? body0->getWorldTransform() * compound0->getChildTransform(0) : body0->getWorldTransform();
        const btTransform pose1 =
            compound1 != nullptr ? body1->getWorldTransform() * compound1->getChildTransform(0) : body1->getWorldTransform();

        // Points kept from earlier steps follow the bodies before new ones are found.
        if (_child != nullptr) {
            btManifoldArray& manifolds = ScratchManifolds();
            manifolds.resize(0);
            _child->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                // An empty manifold has no points to refresh. The result is pointed at each
                // manifold in turn and cleared afterwards, so it does not go on to the child run
                // still holding one of them.
                if (manifolds[m]->getNumContacts() == 0) continue;
                resultOut->setPersistentManifold(manifolds[m]);
                resultOut->refreshContactPoints();
                resultOut->setPersistentManifold(nullptr);
            }
            // Emptied before the child runs: a child that is itself a compound can lead back into
            // this class, which uses the same list.
            manifolds.resize(0);
        }

        bool meet = false;
        bool meetWithMargin = false;
        // With a threshold of 0 both answers are equal. With a larger one, meetWithMargin decides
        // whether the pair runs and meet decides whether it is kept.
        AabbsOverlap(shape0, pose0, shape1, pose1, resultOut->m_closestPointDistanceThreshold, meet, meetWithMargin);
        if (meetWithMargin && Wanted(compound0, compound1, body0, body1, shape0, shape1)) {
            // These wrappers live on the stack and refer to pose0 and pose1, so nothing may hold
            // on to them past this block.
            const btCollisionObjectWrapper child0(body0, shape0, body0->getCollisionObject(), pose0, -1, 0);
            const btCollisionObjectWrapper child1(body1, shape1, body1->getCollisionObject(), pose1, -1, 0);
            const btCollisionObjectWrapper* side0 = compound0 != nullptr ? &child0 : body0;
            const btCollisionObjectWrapper* side1 = compound1 != nullptr ? &child1 : body1;
            if (_child == nullptr) _child = m_dispatcher->findAlgorithm(side0, side1, _sharedManifold, BT_CONTACT_POINT_ALGORITHMS);

            // The result names the child shapes while the child pair runs (the contact callback reads them).
            const bool inOrder = resultOut->getBody0Internal() == body0->getCollisionObject();
            const btCollisionObjectWrapper* kept0 = resultOut->getBody0Wrap();
            const btCollisionObjectWrapper* kept1 = resultOut->getBody1Wrap();
            // The result may list the two bodies in the opposite order to this call. Then side0
            // belongs in its body 1 slot, with the B identifiers; without the swap, contacts would
            // be credited to the wrong object's child. Index 0 is the only child.
            if (compound0 != nullptr) {
                if (inOrder) {
                    resultOut->setBody0Wrap(side0);
                    resultOut->setShapeIdentifiersA(-1, 0);
                } else {
                    resultOut->setBody1Wrap(side0);
                    resultOut->setShapeIdentifiersB(-1, 0);
                }
            }
            if (compound1 != nullptr) {
                if (inOrder) {
                    resultOut->setBody1Wrap(side1);
                    resultOut->setShapeIdentifiersB(-1, 0);
                } else {
                    resultOut->setBody0Wrap(side1);
                    resultOut->setShapeIdentifiersA(-1, 0);
                }
            }
            _child->processCollision(side0, side1, dispatchInfo, resultOut);
            // The caller goes on using the result, and child0 and child1 end with this block, so
            // its own wrappers must go back in.
            resultOut->setBody0Wrap(kept0);
            resultOut->setBody1Wrap(kept1);
        }

        // A child pair whose bounds no longer meet is dropped (its points with it).
        if (_child != nullptr && !meet) DropChild();
    }

    // A fraction of 1 means no impact within the step, so this pair never shortens the motion.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return btScalar(1);
    }

    // Appends to the caller's array. At most one of the two pointers is set, so a contact is not
    // listed through both routes.
    void getAllContactManifolds(btManifoldArray& manifoldArray) override {
        if (_child != nullptr) _child->getAllContactManifolds(manifoldArray);
        if (_general != nullptr) _general->getAllContactManifolds(manifoldArray);
    }

private:
    // The child pair filters of Bullet's compound algorithms, asked the same way.
    static bool Wanted(const btCompoundShape* compound0, const btCompoundShape* compound1, const btCollisionObjectWrapper* body0,
                       const btCollisionObjectWrapper* body1, const btCollisionShape* shape0, const btCollisionShape* shape1) {
        // Two compounds use a separate filter that gets both children. With a single compound, the
        // plain side's shape is the first argument and the child the second, whichever side the
        // compound is on. A filter that is not set accepts the pair.
        if (compound0 != nullptr && compound1 != nullptr)
            return gCompoundCompoundChildShapePairCallback == nullptr || gCompoundCompoundChildShapePairCallback(shape0, shape1);
        if (gCompoundChildShapePairCallback == nullptr) return true;
        return compound0 != nullptr ? gCompoundChildShapePairCallback(body1->getCollisionShape(), shape0)
                                    : gCompoundChildShapePairCallback(body0->getCollisionShape(), shape1);
    }

    // Needs at least one true flag: the last case takes the second side to be the compound. The
    // swapped creator is what tells Bullet's algorithm so. The creators are static and shared by
    // all pairs.
    btCollisionAlgorithm* MakeGeneral(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool compound0,
                                      bool compound1) {
        static btCompoundCompoundCollisionAlgorithm::CreateFunc bothCompounds;
        static btCompoundCollisionAlgorithm::CreateFunc firstCompound;
        static btCompoundCollisionAlgorithm::SwappedCreateFunc secondCompound;
        btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
        info.m_manifold = _sharedManifold;
        btCollisionAlgorithmCreateFunc& make = compound0 && compound1 ? static_cast<btCollisionAlgorithmCreateFunc&>(bothCompounds)
                                               : compound0            ? static_cast<btCollisionAlgorithmCreateFunc&>(firstCompound)
                                                                      : static_cast<btCollisionAlgorithmCreateFunc&>(secondCompound);
        return make.CreateCollisionAlgorithm(info, body0, body1);
    }

    // The algorithm was built in memory from the dispatcher, so it is destroyed by hand and its
    // memory handed back rather than deleted. The pointer is taken by reference and set to null,
    // which makes a repeated call do nothing and lets the next step create a new one.
    void Free(btCollisionAlgorithm*& algorithm) {
        if (algorithm == nullptr) return;
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
        algorithm = nullptr;
    }
    void DropChild() { Free(_child); }
    void DropGeneral() { Free(_general); }

    // Taken from the construction info and only passed on to the inner algorithms; this class does
    // not release it.
    btPersistentManifold* _sharedManifold;
    btCollisionAlgorithm* _child = nullptr;   // the two shapes' own algorithm, while their bounds meet
    btCollisionAlgorithm* _general = nullptr; // Bullet's compound algorithm, while a side has several children
    // Shapes and revisions of the last direct run. The stored pointers are only compared, never
    // followed, so they may outlast their shapes.
    const btCollisionShape* _shape0 = nullptr;
    const btCollisionShape* _shape1 = nullptr;
    int _revision0 = 0;
    int _revision1 = 0;
};

} // namespace

btCollisionAlgorithm* SingleChildCompoundCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                              const btCollisionObjectWrapper* body0,
                                                                              const btCollisionObjectWrapper* body1) {
    // The memory has to come from the dispatcher, because Bullet gives it back there when the pair
    // ends.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SingleChildCompoundAlgorithm));
    return new (memory) SingleChildCompoundAlgorithm(info, body0, body1);
}

// The dispatcher stores the address of createFunc, so the object must live as long as the
// dispatcher uses it. Both orders are registered because the compound may be either side; compound
// against compound is simply set twice to the same value.
void UseSingleChildCompounds(btCollisionDispatcher& dispatcher, SingleChildCompoundCreateFunc& createFunc) {
    for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other) {
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &createFunc);
        dispatcher.registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &createFunc);
    }
}

} // namespace Engine::Detail
