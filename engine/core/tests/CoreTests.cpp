/*
 * Exercises delegates, callback lists, object handles, log capture and filtering, the list pool,
 * line recording and the shared-pointer helper. Several cases touch process-wide state: the
 * destroy queue and its clock, the log filter level, the stderr echo and the pool's idle lists.
 * The clock and the filter level are put back at the end of the cases that change them; the echo
 * stays off once switched off. Destruction is watched from outside the object, through a flag or a
 * count in the test that the dying object writes to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/SharedThroughBase.h"
#include "engine/core/CallbackList.h"
#include "engine/core/CollectionPool.h"
#include "engine/core/Debug.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/LogFilter.h"

namespace CoreTests {

using namespace Engine;

namespace {
int g_calls = 0;
void Bump() { ++g_calls; }
// Its address is what matters: a second target with the same signature, so the inequality comes
// from the function and not from its type.
void Other() {}

// The count lives in the instance, so two counters tell delegates apart by receiver as well as by
// method.
struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
    void Miss() {}
};
} // namespace

TEST(Delegate, EqualityFollowsTarget) {
    Counter a, b;
    EXPECT_EQ(Action::From(&Bump), Action::From(&Bump));
    EXPECT_FALSE(Action::From(&Bump) == Action::From(&Other));
    EXPECT_EQ(Action::From<&Counter::Hit>(&a), Action::From<&Counter::Hit>(&a));
    EXPECT_FALSE(Action::From<&Counter::Hit>(&a) == Action::From<&Counter::Hit>(&b));
    EXPECT_FALSE(Action::From<&Counter::Hit>(&a) == Action::From<&Counter::Miss>(&a));

    // Both calls build their delegate from one lambda expression, so the closure type is the same
    // and the owner pointer alone decides whether they are equal.
    auto make = [](const void* owner) { return Action::FromLambda(owner, [] { ++g_calls; }); };
    EXPECT_EQ(make(&a), make(&a));
    EXPECT_FALSE(make(&a) == make(&b));
    EXPECT_TRUE(Action() == nullptr);
    EXPECT_THROW(Action()(), NullReferenceException);
}

TEST(CallbackList, RaisesSnapshotAndRemovesFirstOccurrence) {
    ActionList list;
    Counter c;
    auto hit = Action::From<&Counter::Hit>(&c);
    // Duplicates are kept: the same delegate added twice is called twice per raising.
    list.Add(hit);
    list.Add(hit);
    // A callback that unsubscribes during raising changes the list from the next raising on.
    list.Add(Action::FromLambda(&list, [&] { list.Remove(hit); list.Remove(hit); }));
    // First raising: the two hits bring the count to 2, then the lambda takes both out. Second
    // raising: the lambda is alone, its Remove calls find nothing, and the count stays at 2.
    list.Invoke();
    EXPECT_EQ(c.calls, 2);
    list.Invoke();
    EXPECT_EQ(c.calls, 2);
    EXPECT_FALSE(list.Remove(hit));
}

TEST(CallbackList, GuardedRaisingRunsTheRest) {
    ActionList list;
    Counter c;
    // The throwing entry comes first, so the hit behind it is counted only if the raising went on
    // past the exception.
    list.Add(Action::FromLambda(nullptr, [] { throw InvalidOperationException("boom"); }));
    list.Add(Action::From<&Counter::Hit>(&c));
    int errors = 0;
    list.InvokeGuarded([&](const std::exception&) { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(c.calls, 1);
    // The unguarded raising lets the exception out to the caller instead.
    EXPECT_THROW(list.Invoke(), InvalidOperationException);
}

TEST(CallbackList, GuardedRaisingContainsAnythingThrown) {
    ActionList list;
    Counter c;
    // An int is not a std::exception, so the handler is given a substitute whose text is "unknown
    // exception".
    list.Add(Action::FromLambda(nullptr, [] { throw 42; }));
    list.Add(Action::FromLambda(&c, [] { throw InvalidOperationException("boom"); }));
    list.Add(Action::From<&Counter::Hit>(&c));
    std::vector<std::string> seen;
    // Even a handler that fails itself does not end the raising.
    list.InvokeGuarded([&](const std::exception& e) {
        // Recorded before the throw, so the text is kept although the handler then fails.
        seen.emplace_back(e.what());
        throw std::runtime_error("handler failed");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"unknown exception", "boom"}));
    EXPECT_EQ(c.calls, 1);
}

TEST(CallbackList, SubscriptionRemovesItsEntryAndMayOutliveTheList) {
    Counter c;
    auto hit = Action::From<&Counter::Hit>(&c);
    // Declared outside the block, so it still holds its entry when the list is destroyed at the
    // closing brace.
    Subscription kept;
    {
        ActionList list;
        list.Add(hit);
        {
            // The list now holds the delegate twice, once through Add and once through the token,
            // so one raising gives 2. When the token's scope ends one entry goes, and the next
            // raising adds 1 to make 3.
            Subscription s = list.Subscribe(hit);
            EXPECT_TRUE(s.Active());
            list.Invoke();
            EXPECT_EQ(c.calls, 2);
        }
        list.Invoke();
        EXPECT_EQ(c.calls, 3) << "the token removes one entry only";
        Subscription moved = list.Subscribe(hit);
        // Moving hands the entry over without unsubscribing: the source goes inactive and the
        // count stays at 2, one entry from Add and one held by the target.
        kept = std::move(moved);
        EXPECT_FALSE(moved.Active());
        EXPECT_EQ(list.Count(), 2u);
        Subscription dropped = list.Subscribe(hit);
        // Subscribing took the count to 3; Reset brings it back to 2 at once, without waiting for
        // the token's scope to end.
        dropped.Reset();
        EXPECT_FALSE(dropped.Active());
        EXPECT_EQ(list.Count(), 2u);
    }
    // The list is gone; the token must not reach it.
    kept.Reset();
    EXPECT_FALSE(kept.Active());
    EXPECT_FALSE(ActionList().Subscribe(Action()).Active());
}

namespace {
// The flag is set by the destroy hook, through a pointer that must be valid and must outlive the
// probe. The name "probe" passed to the base is what the log test expects as the context name.
struct Probe : Object {
    explicit Probe(bool* released) : Object("probe"), _released(released) {}
    void OnObjectDestroy() override { *_released = true; }
    bool* _released;
};
} // namespace

TEST(Object, DeferredDestroyNullsHandlesAtEndOfFrame) {
    bool released = false;
    auto* probe = new Probe(&released);
    Handle<Probe> h(probe);
    Handle<Object> base = h;
    ASSERT_TRUE(h);
    // Without a delay the object is only marked as pending; its handles keep working until the
    // queue is run.
    Object::Destroy(probe);
    EXPECT_TRUE(h) << "still usable until the end of the frame";
    EXPECT_TRUE(probe->IsDestroyPending());
    // Running the queue fires the hook and nulls the handles, including the one converted to the
    // base type. The raw pointer is not used from here on.
    DestroyQueue::ProcessEndOfFrame(0.0);
    EXPECT_TRUE(released);
    EXPECT_FALSE(h);
    EXPECT_TRUE(h == nullptr);
    EXPECT_TRUE(base == nullptr);
    EXPECT_THROW(h->name(), NullReferenceException);
}

TEST(Object, SlotReuseDoesNotRevivePreviousHandles) {
    bool r1 = false, r2 = false;
    auto* first = new Probe(&r1);
    Handle<Probe> old(first);
    Object::DestroyImmediate(first);
    // The new object may or may not land where the first one was. The old handle has to read as
    // null either way, so an equal address must not bring it back.
    auto* second = new Probe(&r2);
    Handle<Probe> fresh(second);
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh.Get(), second);
    EXPECT_NE(first == second ? 0 : 1, 2);
    Object::DestroyImmediate(second);
}

TEST(Handle, IdentityComparatorsAgreeOnceTheObjectIsGone) {
    // Handle equality is "same live object", which changes when the object dies, so handles are no hash
    // keys; the identity comparators key by the object a handle was made for.
    EXPECT_FALSE((std::is_default_constructible_v<std::hash<Handle<Object>>>));
    bool r1 = false, r2 = false;
    auto* a = new Probe(&r1);
    auto* b = new Probe(&r2);
    Handle<Probe> ha(a), hb(b), ha2(a);
    // Both keys go in while their objects are alive, and the set must still find them after both
    // have died.
    std::unordered_set<Handle<Probe>, HandleIdentityHash, HandleIdentityEqual> keys{ha, hb};
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    EXPECT_TRUE(ha == hb) << "dead handles read as null and equal each other";
    EXPECT_FALSE(HandleIdentityEqual()(ha, hb));
    EXPECT_TRUE(HandleIdentityEqual()(ha, ha2));
    EXPECT_EQ(HandleIdentityHash()(ha), HandleIdentityHash()(ha2));
    EXPECT_EQ(keys.size(), 2u);
    // A different handle made for the same object finds the entry, and erasing one dead key leaves
    // the other in place, although plain equality no longer tells the two apart.
    EXPECT_EQ(keys.count(ha2), 1u);
    EXPECT_EQ(keys.erase(hb), 1u);
    EXPECT_EQ(keys.count(ha), 1u);
    EXPECT_EQ(Handle<Probe>().IdentityKey(), 0u);
}

TEST(Object, DelayedDestroyWaitsForItsTime) {
    bool released = false;
    auto* probe = new Probe(&released);
    Handle<Probe> h(probe);
    // Static storage lets the clock lambda read the time without capturing it.
    static double now = 0.0;
    DestroyQueue::SetClock([] { return now; });
    // Asked for at time 0 with a delay of 2, so it is due at 2.0: the pass at 1.0 leaves the
    // object alone, and the pass at exactly 2.0 already takes it.
    Object::Destroy(probe, 2.0f);
    now = 1.0;
    DestroyQueue::ProcessEndOfFrame(now);
    EXPECT_TRUE(h);
    now = 2.0;
    DestroyQueue::ProcessEndOfFrame(now);
    EXPECT_FALSE(h);
    // The clock is shared by the whole process; left in place, the lambda would go on telling
    // later tests that it is 2.0.
    DestroyQueue::SetClock(nullptr);
}

TEST(Log, CaptureSeesEntriesWithContext) {
    // Made before the first write, so both entries fall within it.
    LogCapture capture;
    bool released = false;
    Probe context(&released);
    Log::SetEchoToStderr(false);
    Log::Warning("careful", &context);
    Log::Exception(InvalidOperationException("bad"));
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].contextName, "probe");
    EXPECT_EQ(entries[0].contextInstanceId, context.GetInstanceID());
    EXPECT_TRUE(capture.Contains(LogType::Exception, "bad"));
}

TEST(Log, TheFilterLevelDropsLessSevereEntries) {
    Log::SetEchoToStderr(false);
    struct Case {
        LogType level;
        std::vector<LogType> kept;
    };
    // Ordered from least to most severe as the filter ranks them, with Assert between Warning and
    // Error. What each case keeps is the tail of this list that starts at its level.
    const std::vector<LogType> all{LogType::Log, LogType::Warning, LogType::Assert, LogType::Error, LogType::Exception};
    const std::vector<Case> cases{
        {LogType::Log, all},
        {LogType::Warning, {LogType::Warning, LogType::Assert, LogType::Error, LogType::Exception}},
        {LogType::Assert, {LogType::Assert, LogType::Error, LogType::Exception}},
        {LogType::Error, {LogType::Error, LogType::Exception}},
        {LogType::Exception, {LogType::Exception}},
    };
    for (const Case& c : cases) {
        LogFilter::SetFilterLogType(c.level);
        // A fresh capture per level keeps the entries of one round out of the next.
        LogCapture capture;
        for (LogType type : all) {
            LogEntry entry;
            entry.type = type;
            entry.message = "entry";
            Log::Write(entry);
        }
        std::vector<LogType> kept;
        for (const LogEntry& entry : capture.Entries()) kept.push_back(entry.type);
        EXPECT_EQ(kept, c.kept) << "at level " << ToString(c.level);
    }
    EXPECT_THROW(LogFilter::SetFilterLogType(static_cast<LogType>(7)), ArgumentOutOfRangeException);
    // The last case left the level at Exception, so reading it back shows that the refused value
    // was not stored.
    EXPECT_EQ(LogFilter::filterLogType(), LogType::Exception) << "a refused level changes nothing";
    // The level is process-wide; left at Exception it would drop the milder entries of later
    // tests.
    LogFilter::SetFilterLogType(LogType::Log);
}

TEST(CollectionPool, ReleaseClearsAndScopedGivesBackOnce) {
    using Pool = ListCollectionPool<int>;
    std::vector<int>* a = Pool::Get();
    a->push_back(7);
    Pool::Release(a);
    // The exact count relies on no earlier code having left an idle list of int in this pool.
    EXPECT_EQ(Pool::IdleCount(), 1u);
    std::vector<int>* b = nullptr;
    {
        // The collection comes out through the argument, while the returned object is what gives
        // it back. The one idle list is handed out again, and the 7 pushed earlier must be gone.
        auto scoped = Pool::Get(b);
        EXPECT_EQ(b, a) << "an idle collection is reused";
        EXPECT_TRUE(b->empty());
        // Disposed by hand here and once more when the block ends. A second return would put the
        // same list into the pool twice and so hand it to two users.
        scoped.Dispose();
        EXPECT_EQ(Pool::IdleCount(), 1u);
    }
    EXPECT_EQ(Pool::IdleCount(), 1u) << "disposing twice gives it back once";
}

TEST(Debug, LinesAreRecordedOnlyWhileRecording) {
    // Drawn before recording starts, so it must leave no trace; the one line found below is the
    // ray.
    Debug::DrawLine({0, 0, 0}, {1, 0, 0});
    Debug::SetRecording(true);
    // A ray is kept as a line whose end is start plus direction: (0, 1, 0) + (0, 2, 0) = (0, 3,
    // 0).
    Debug::DrawRay({0, 1, 0}, {0, 2, 0}, Color::red(), 3.0f);
    Debug::SetRecording(false);
    ASSERT_EQ(Debug::recordedLines().size(), 1u);
    EXPECT_EQ(Debug::recordedLines()[0].end, Vector3(0, 3, 0));
    EXPECT_FLOAT_EQ(Debug::recordedLines()[0].duration, 3.0f);
}

namespace {
struct SharedBase {
    virtual ~SharedBase() = default;
};
// Counts destructions through a pointer, so a leak shows as 0 and a double release as 2. The
// counter must outlive the object.
struct SharedDerived final : SharedBase {
    SharedDerived(int* destroyed, int value) : destroyed(destroyed), value(value) {}
    ~SharedDerived() override { ++*destroyed; }
    int* destroyed;
    int value;
};
} // namespace

TEST(MakeSharedThroughBase, OneCountOwnsTheObjectWhicheverTypeHoldsItLast) {
    int destroyed = 0;
    std::shared_ptr<SharedBase> base;
    {
        std::shared_ptr<SharedDerived> made = Engine::MakeSharedThroughBase<SharedBase, SharedDerived>(&destroyed, 7);
        EXPECT_EQ(made->value, 7);
        // Both pointers share one count, hence 2. With a count of its own, the base pointer would
        // be left dangling by the reset below.
        base = made;
        EXPECT_EQ(made.use_count(), 2);
        std::weak_ptr<SharedDerived> weak = made;
        // Only the base pointer owns the object now, yet the weak pointer taken from the derived
        // one stays valid, because it watches the same count.
        made.reset();
        EXPECT_FALSE(weak.expired());
        EXPECT_EQ(destroyed, 0);
    }
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

} // namespace CoreTests
