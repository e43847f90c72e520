// Immediate destroys of busy objects: what waits, for how long, and what is released once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace BusyScopeTests {

using namespace Engine;

namespace {

// Names in the order their releases finished, shared by the tests in this program and cleared by
// SetUp.
std::vector<std::string>& Released() {
    static std::vector<std::string> released;
    return released;
}

// An object released with its owner (as a component with its scene object); `onRelease` runs in its
// release, before it is freed.
struct Node : Object {
    explicit Node(std::string name, Node* owner = nullptr) : Object(std::move(name)), owner(owner) {
        if (owner != nullptr) owner->parts.push_back(this);
    }
    Node* owner;
    std::vector<Node*> parts;
    void (*onRelease)(Node&) = nullptr;

protected:
    // Names the object whose destruction takes this one along. Through this link a scope on a part
    // also holds back its object and its root.
    Object* DestroyedWith() const noexcept override { return owner; }
    void OnObjectDestroy() override {
        if (onRelease != nullptr) onRelease(*this);
        std::vector<Node*> taken;
        // The list is emptied first, and each part's owner cleared, so a part's release does not
        // erase from the vector being walked.
        taken.swap(parts);
        for (Node* part : taken) {
            part->owner = nullptr;
            Object::DestroyImmediate(part);
        }
        // Matters when a part goes before its owner: the owner must not keep a pointer to a freed
        // part. The owner therefore has to be alive until this line has run.
        if (owner != nullptr) std::erase(owner->parts, this);
        // Comes after the parts are gone, so parts are listed before their owner.
        Released().push_back(name());
    }
};

class BusyDestroy : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Released().clear();
    }
    // Keeps destroys still queued by one test from reaching the next.
    void TearDown() override { DestroyQueue::Reset(); }
};

TEST_F(BusyDestroy, ABusyObjectOrOneThatTakesItWithItIsReleasedWhenTheOutermostScopeEnds) {
    // Which object of a root > object > part chain is destroyed while a scope runs on the part.
    for (const int destroyed : {0, 1, 2}) {
        SCOPED_TRACE(destroyed);
        Released().clear();
        auto* root = new Node("root");
        auto* object = new Node("object", root);
        auto* part = new Node("part", object);
        Node* chain[] = {root, object, part};
        const Handle<Node> target(chain[destroyed]);
        auto* unrelated = new Node("unrelated");
        const Handle<Node> other(unrelated);
        {
            const BusyScope outer(part);
            {
                const BusyScope inner(part);
                // The scopes name only the part, yet the destroy must wait in all three rounds,
                // since releasing the root or the object would release the part too.
                Object::DestroyImmediate(chain[destroyed]);
                Object::DestroyImmediate(unrelated);
                EXPECT_TRUE(other.IsNull()) << "nothing busy in it: released at once";
                ASSERT_FALSE(target.IsNull());
                EXPECT_FALSE(target->IsDestroyed());
                EXPECT_TRUE(target->IsDestroyPending());
                EXPECT_EQ(part->name(), "part") << "the busy object's members are still there";
            }
            EXPECT_FALSE(target.IsNull()) << "the outer scope still runs";
            // Only the chain's destroy was put off; the unrelated object has already gone.
            EXPECT_EQ(BusyScope::DeferredCount(), 1u);
        }
        EXPECT_TRUE(target.IsNull());
        EXPECT_EQ(BusyScope::DeferredCount(), 0u);
        EXPECT_EQ(BusyScope::ActiveCount(), 0u);
        // In round 0 the root went with the scope. Otherwise it is still alive and is freed here
        // with what is left of its chain, giving three chain names plus the unrelated one.
        if (destroyed > 0) Object::DestroyImmediate(root);
        EXPECT_EQ(Released().size(), 4u) << "each object once";
    }
}

TEST_F(BusyDestroy, RepeatedAndQueuedDestroysReleaseOnceWithOneWarning) {
    LogCapture log;
    auto* node = new Node("node");
    const Handle<Node> alive(node);
    // Queued before the scope and again inside it, so the queue names the node both before and
    // after the immediate destroys.
    Object::Destroy(node);
    {
        const BusyScope busy(node);
        Object::DestroyImmediate(node);
        Object::DestroyImmediate(node);
        Object::Destroy(node);
        EXPECT_EQ(BusyScope::DeferredCount(), 1u);
    }
    EXPECT_TRUE(alive.IsNull());
    // The node has already been released when the queue runs, and its entries must not release it
    // a second time.
    DestroyQueue::ProcessEndOfFrame(0.0);
    EXPECT_EQ(Released(), std::vector<std::string>{"node"});
#ifndef NDEBUG
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "'node' was destroyed while a callback runs on it"));
#else
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
#endif
}

TEST_F(BusyDestroy, AScopeLeftByAnExceptionStillReleases) {
    auto* node = new Node("node");
    const Handle<Node> alive(node);
    try {
        const BusyScope busy(node);
        Object::DestroyImmediate(node);
        throw std::runtime_error("out of the callback");
    } catch (const std::runtime_error&) {
        // Unwinding destroys the scope before the handler is entered, so the put-off release has
        // already happened here.
        EXPECT_TRUE(alive.IsNull()) << "released while the exception left the scope";
    }
    EXPECT_EQ(BusyScope::ActiveCount(), 0u);
}

TEST_F(BusyDestroy, AResolvingScopeLooksItsObjectUpOnlyWhenADestroyAsks) {
    // Static because the resolver must become a plain function pointer, which a lambda with
    // captures cannot. They are reset below in case the test is repeated in one process.
    static int lookups = 0;
    static Node* found = nullptr;
    lookups = 0;
    found = new Node("found");
    const Handle<Node> alive(found);
    auto resolve = [](uint64_t key) -> Object* {
        ++lookups;
        return key == 7 ? found : nullptr;
    };
    {
        const BusyScope busy(+resolve, 7);
        // Making the scope only stores the resolver and its key; the destroy below causes the
        // first look-up.
        EXPECT_EQ(lookups, 0);
        Object::DestroyImmediate(found);
        EXPECT_FALSE(alive.IsNull());
        EXPECT_GE(lookups, 1);
    }
    EXPECT_TRUE(alive.IsNull());
    {
        // Key 8 resolves to null and the second scope has no resolver, so neither holds anything
        // back and the other object is released at once.
        const BusyScope nothing(+resolve, 8);
        const BusyScope none(nullptr, 0);
        auto* other = new Node("other");
        const Handle<Node> gone(other);
        Object::DestroyImmediate(other);
        EXPECT_TRUE(gone.IsNull());
    }
}

// A part whose release destroys what owns it (a component's OnDestroy destroying its root): the owner
// waits for the part's release to end, and each is released once.
TEST_F(BusyDestroy, AReleaseUnderWayKeepsItsOwnersBusy) {
    auto* root = new Node("root");
    auto* part = new Node("part", root);
    const Handle<Node> rootAlive(root);
    part->onRelease = [](Node& self) {
        // The part is still in its own release, which goes on to use the owner when it takes
        // itself off the owner's list. The root's release has to wait until that ends, giving the
        // order part, root.
        Object::DestroyImmediate(self.owner);
        EXPECT_EQ(self.owner->name(), "root") << "the owner waits";
        Object::DestroyImmediate(&self) /* under way: nothing */;
    };
    Object::DestroyImmediate(part);
    EXPECT_TRUE(rootAlive.IsNull());
    EXPECT_EQ(Released(), (std::vector<std::string>{"part", "root"}));
}

} // namespace

} // namespace BusyScopeTests
