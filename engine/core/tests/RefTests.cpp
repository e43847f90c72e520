// Checked references: what they read once the object behind them is gone, whatever way it was given.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "engine/core/Ref.h"

namespace RefTests {

using namespace Engine;

namespace {

// Not derived from Object, so a reference given only an IGreeter pointer has to find out at run
// time whether an engine object stands behind it.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};
struct ISecond {
    virtual ~ISecond() = default;
    int tag = 7;
};

// An engine object implementing two interfaces, with the interface base second so that the interface
// pointer differs from the object's.
struct Greeter : Object, ISecond, IGreeter {
    int Greet() const override { return 42; }
};
// The same interface without an Object behind it: there is no engine lifetime for a reference to
// check.
struct PlainGreeter : IGreeter {
    int Greet() const override { return 1; }
};

} // namespace

TEST(Ref, ReadsNullOnceTheEngineObjectIsReleased) {
    // Every way of making a reference to an engine object, through the class and through an interface.
    enum class Made { FromPointer, FromReference, FromHandle, FromNonOwningShared, FromDerivedRef };
    for (Made made : {Made::FromPointer, Made::FromReference, Made::FromHandle, Made::FromNonOwningShared, Made::FromDerivedRef}) {
        SCOPED_TRACE(static_cast<int>(made));
        auto* greeter = new Greeter();
        Ref<IGreeter> ref;
        switch (made) {
        case Made::FromPointer: ref = static_cast<IGreeter*>(greeter); break;
        case Made::FromReference: ref = Ref<IGreeter>(*greeter); break;
        case Made::FromHandle: ref = Handle<Greeter>(greeter); break;
        // The aliasing constructor with an empty owner gives a shared_ptr that points at the
        // greeter but owns nothing. Its use count is 0, so the reference must follow the engine
        // object instead of a weak count.
        case Made::FromNonOwningShared: ref = std::shared_ptr<IGreeter>(std::shared_ptr<void>(), greeter); break;
        case Made::FromDerivedRef: ref = Ref<Greeter>(greeter); break;
        }
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref.Get(), static_cast<IGreeter*>(greeter));
        EXPECT_EQ(ref->Greet(), 42);
        EXPECT_TRUE(IsAlive(ref));
        // Destroy only queues the object. It stays readable until ProcessEndOfFrame runs, so both
        // sides of that call are checked.
        Object::Destroy(greeter);
        EXPECT_TRUE(ref) << "usable until the end of the frame, as the object is";
        DestroyQueue::ProcessEndOfFrame(0.0);
        EXPECT_FALSE(ref);
        EXPECT_EQ(ref.Get(), nullptr);
        EXPECT_TRUE(ref == nullptr);
        // Tells a reference whose object has died from one that was never given an object,
        // although both read as null.
        EXPECT_TRUE(ref.WasAssigned());
        EXPECT_FALSE(IsAlive(ref));
        EXPECT_THROW(ref->Greet(), NullReferenceException);
        EXPECT_EQ(Ref<const IGreeter>(ref).Get(), nullptr) << "a converted dead reference is null too";
    }
}

TEST(Ref, ASlotReusedByAnotherObjectDoesNotReviveIt) {
    auto* first = new Greeter();
    Ref<IGreeter> old = first;
    const uint64_t key = old.IdentityKey();
    Object::DestroyImmediate(first);
    // Made straight after the release, so that it can take over the storage slot the first object
    // gave up. The old reference must not then read the newcomer.
    auto* second = new Greeter();
    Ref<IGreeter> fresh = second;
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh->Greet(), 42);
    EXPECT_NE(old.IdentityKey(), fresh.IdentityKey());
    EXPECT_EQ(old.IdentityKey(), key) << "the identity stays the object's it was made for";
    Object::DestroyImmediate(second);
}

TEST(Ref, ObjectsThatAreNotEngineObjectsAreKeptWeakOrRefused) {
    auto shared = std::make_shared<PlainGreeter>();
    Ref<IGreeter> weak = std::shared_ptr<IGreeter>(shared);
    EXPECT_EQ(weak->Greet(), 1);
    // Still 1 with the reference in place, so the reset below destroys the object and the
    // reference turns null.
    EXPECT_EQ(shared.use_count(), 1) << "a reference does not keep the object alive";
    shared.reset();
    EXPECT_FALSE(weak);

    // A plain pointer, or a shared_ptr that owns nothing, to anything but an engine object cannot be
    // checked later, so it is refused at once.
    PlainGreeter onStack;
    EXPECT_THROW(Ref<IGreeter>(static_cast<IGreeter*>(&onStack)), ArgumentException);
    EXPECT_THROW(Ref<IGreeter>(std::shared_ptr<IGreeter>(std::shared_ptr<void>(), &onStack)), ArgumentException);
    // Null input is no error: a null pointer and an empty shared_ptr both give a null reference,
    // while a non-null object that cannot be checked throws.
    EXPECT_FALSE(Ref<IGreeter>(static_cast<IGreeter*>(nullptr)));
    EXPECT_FALSE(Ref<IGreeter>(std::shared_ptr<IGreeter>()));
}

TEST(Ref, EqualityFollowsTheLiveObjectAndIdentityTheMadeOne) {
    auto* a = new Greeter();
    auto* b = new Greeter();
    Ref<IGreeter> ra = a, rb = b, ra2 = static_cast<IGreeter*>(a);
    Ref<const IGreeter> constRef = ra;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_EQ(constRef.Get(), ra.Get());
    // Hashes and compares by identity, which does not change when an object dies. With the
    // ordinary equality the two keys would become equal inside the set once both objects were
    // gone. The lookup through ra2 finds the entry made from ra, since both were made for the same
    // object.
    std::unordered_set<Ref<IGreeter>, RefIdentityHash, RefIdentityEqual> keys{ra, rb};
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    EXPECT_TRUE(ra == rb) << "dead references read as null and equal each other";
    EXPECT_FALSE(constRef);
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys.count(ra2), 1u);
    EXPECT_EQ(keys.erase(rb), 1u);
}

TEST(Ref, AnObjectAlreadyDestroyedGivesANullReference) {
    auto* greeter = new Greeter();
    Handle<Greeter> handle = greeter;
    Object::DestroyImmediate(greeter);
    EXPECT_FALSE(Ref<IGreeter>(handle));
    // Differs from a reference that outlived its object: one made from a handle that is already
    // dead counts as never assigned.
    EXPECT_FALSE(Ref<IGreeter>(handle).WasAssigned());
}

} // namespace RefTests
