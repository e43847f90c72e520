#pragma once
// The contact pair algorithm for pairs that involve a body's compound. Every body's colliders sit in a
// compound, and most bodies have one collider. Bullet's compound algorithms allocate caches from the heap
// whenever such a pair begins (a compound against a compound: a hashed pair cache; against anything
// else: the list of child algorithms), so a crowd of bodies rolling into one another allocated every
// frame. A compound of one child is here treated as that child at its place in the body: the pair runs
// the child's own algorithm, taken from the dispatcher's pools. Pairs with a compound of several children
// (or none) go to Bullet's compound algorithms as before, and a pair switches between the two forms when
// colliders are added or removed. Contacts, filtering (the child pair callbacks) and the shape ids the
// contact callback sees are those of Bullet's compound algorithms.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace Engine::Detail {

struct SingleChildCompoundCreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
};

// Makes every contact pair with a compound on either side use the algorithm above.
void UseSingleChildCompounds(btCollisionDispatcher& dispatcher, SingleChildCompoundCreateFunc& createFunc);

} // namespace Engine::Detail
