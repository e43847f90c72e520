/*
 * Runs the manager against a project context and its save record, using assets made in memory and
 * added under resource folders; the older save layout is checked on a record alone. SetUp clears
 * the manager's state, starts a run and subscribes to both unlock events, whose details are
 * collected in raised for the tests to compare. The manager loads its folder on its first call in
 * a run, so assets meant for its list must be added before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/ProjectContext.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/testing/SavingTestSupport.h"
#include "packages/unlockables/UnlockableEvents.h"
#include "packages/unlockables/UnlockableSaveData.h"
#include "packages/unlockables/UnlockablesManager.h"

namespace Verrin::Unlockables {
namespace {

using Entities::Entity;
using Entities::Events::EntityEvents;
using Saving::SaveDataTypes;

constexpr const char* kNoUnlockable = " -- No Unlockable SO referenced, this should not happen! --";

// One event in plain form: unlocked tells the success event from the failed one, and the id is
// copied so that it does not depend on the asset.
struct Raised {
    std::string id;
    bool unlocked;
    Entity target;
};

class UnlockablesTest : public Saving::Tests::SavingFixture {
protected:
    void SetUp() override {
        SavingFixture::SetUp();
        SaveDataTypes::Clear();
        SaveDataTypes::Register<UnlockableSaveData>();
        UnlockablesManager::ResetState();
        StartRun();
        EntityEvents::SubscribeTo<UnlockableUnlockedEvent>(Engine::Delegate<void(UnlockableUnlockedEvent&, Entity, Entity)>::FromLambda(
            this, [this](UnlockableUnlockedEvent& e, Entity target, Entity) { raised.push_back({e.Unlockable->ID(), true, target}); }));
        EntityEvents::SubscribeTo<UnlockableUnlockedFailedEvent>(
            Engine::Delegate<void(UnlockableUnlockedFailedEvent&, Entity, Entity)>::FromLambda(
                this, [this](UnlockableUnlockedFailedEvent& e, Entity target, Entity) { raised.push_back({e.Unlockable->ID(), false, target}); }));
    }
    void TearDown() override {
        // The manager lets go of its holder before the context whose container made it is
        // destroyed.
        UnlockablesManager::ResetState();
        Engine::Resources::Reset();
        project.reset();
        SavingFixture::TearDown();
    }

    // A project context with the save installer, as the game's start-up makes it.
    void StartRun() {
        // Destroys the old context before the new one is built; with the assignment below alone,
        // the two would exist together for a moment.
        project.reset();
        project = std::make_unique<Engine::DI::ProjectContext>();
        Engine::SceneObject* holder = Engine::SceneObject::Create("Save Data");
        installer = holder->AddComponent<Saving::SaveDataInstaller>();
        project->Container().Install(*installer);
    }
    // A new run over the same files and assets.
    void RestartRun() {
        // The holder still shares the old run's record, and keeping it would leave the manager
        // working on that object instead of the new run's.
        UnlockablesManager::ResetState();
        Restart();
        StartRun();
    }

    // The id doubles as the object's name. Two calls with the same id give two separate assets
    // that share one id.
    static Unlockable* Asset(const std::string& id, const std::string& folder = "Unlockables") {
        auto* asset = new Unlockable(id);
        asset->_id = id;
        Engine::Resources::Add(folder, asset);
        return asset;
    }
    // The checks depend on the container handing out the same record that was injected into the
    // manager's holder.
    std::shared_ptr<UnlockableSaveData> Record() { return project->Container().Resolve<UnlockableSaveData>(); }

    std::unique_ptr<Engine::DI::ProjectContext> project;
    std::vector<Raised> raised;
};

TEST_F(UnlockablesTest, UnlockRaisesOnItsEntityAndQueuesItForDisplay) {
    Unlockable* sticker = Asset("sticker-owl");
    EXPECT_FALSE(sticker->IsUnlocked());
    UnlockablesManager::Unlock(sticker);
    EXPECT_TRUE(UnlockablesManager::IsUnlocked(sticker));
    EXPECT_TRUE(UnlockablesManager::IsQueuedForDisplay(sticker));
    EXPECT_FALSE(UnlockablesManager::IsFullyUnlocked(sticker));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].unlocked);
    EXPECT_EQ(raised[0].target, sticker->Entity());
    EXPECT_FALSE(sticker->Entity().IsNull());
    EXPECT_EQ(sticker->Entity(), sticker->Entity()) << "made once";

    UnlockablesManager::Observed(sticker);
    EXPECT_TRUE(UnlockablesManager::IsFullyUnlocked(sticker));

    // The id is already listed, so the record returns before it reaches the display queue, and the
    // sticker does not become new again.
    UnlockablesManager::Unlock(sticker);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FALSE(raised[1].unlocked) << "already unlocked";
    EXPECT_TRUE(UnlockablesManager::IsFullyUnlocked(sticker)) << "the second unlock changes nothing";
    EXPECT_EQ(Record()->UnlockedCount(), 1);
}

TEST_F(UnlockablesTest, LockingLeavesTheDisplayQueue) {
    Unlockable* ward = Asset("ward-fire");
    UnlockablesManager::Unlock(ward);
    UnlockablesManager::Lock(ward);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked(ward));
    EXPECT_TRUE(UnlockablesManager::IsQueuedForDisplay(ward));
    EXPECT_FALSE(UnlockablesManager::IsFullyUnlocked(ward));
    // The id is still queued from the first unlock, so this one adds it to the unlocked list only.
    UnlockablesManager::Unlock(ward);
    EXPECT_EQ(Record()->QueuedForDisplayIds(), std::vector<std::string>{"ward-fire"}) << "queued once";
    UnlockablesManager::RemoveFromDisplayQueue(ward);
    EXPECT_TRUE(UnlockablesManager::IsFullyUnlocked(ward));
    EXPECT_FALSE(Record()->Lock(*Asset("never")));
}

TEST_F(UnlockablesTest, AssetsSharingAnIdAreWarnedAboutAndUnlockTogether) {
    Unlockable* first = Asset("cat");
    Unlockable* copy = Asset("cat");
    Asset("dog");
    Engine::LogCapture log;
    UnlockablesManager::Unlock(first);
    // The first manager call loads the assets and therefore gives the warning: two cats and one
    // dog make one.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Unlockable SO has duplicate ID (probably because SO was duplicated), consider regenerating: ID: cat"));
    EXPECT_EQ(UnlockablesManager::Unlockables().size(), 3u) << "duplicates stay loaded";
    EXPECT_TRUE(UnlockablesManager::IsUnlocked(copy));
    UnlockablesManager::Unlock(copy);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FALSE(raised[1].unlocked);
    EXPECT_EQ(raised[1].target, copy->Entity()) << "each asset has its own entity";
    EXPECT_NE(copy->Entity(), first->Entity());
    // The two assets share a single entry, so locking through the copy locks the first as well.
    UnlockablesManager::Lock(copy);
    EXPECT_FALSE(UnlockablesManager::IsUnlocked(first));
}

TEST_F(UnlockablesTest, UnlockAllGoesThroughTheUnlockablesFolderInLoadOrder) {
    // A subfolder of "Unlockables" counts, but a folder whose name merely begins that way does
    // not. Adding b before a tells load order apart from alphabetical order.
    Asset("b");
    Asset("a", "Unlockables/Stickers");
    Asset("elsewhere", "Other");
    Asset("near-miss", "UnlockablesOld");
    UnlockablesManager::UnlockAll();
    EXPECT_EQ(Record()->UnlockedIds(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(UnlockablesTest, WithoutAnUnlockableEveryOperationLogsAndQueriesAnswerFalse) {
    Unlockable* gone = Asset("gone");
    // Taken before the asset is destroyed, so the loop covers both an empty handle and one whose
    // asset is gone.
    const Engine::Handle<Unlockable> handle(gone);
    Engine::Object::DestroyImmediate(gone);
    for (const Engine::Handle<Unlockable>& missing : {Engine::Handle<Unlockable>(), handle}) {
        Engine::LogCapture log;
        UnlockablesManager::Unlock(missing);
        UnlockablesManager::Lock(missing);
        UnlockablesManager::Observed(missing);
        UnlockablesManager::RemoveFromDisplayQueue(missing);
        EXPECT_FALSE(UnlockablesManager::IsUnlocked(missing));
        EXPECT_FALSE(UnlockablesManager::IsQueuedForDisplay(missing));
        EXPECT_FALSE(UnlockablesManager::IsFullyUnlocked(missing));
        // Seven operations, each logging once through Get; the capture is made anew for each
        // handle, so the counts do not add up.
        EXPECT_EQ(log.Count(Engine::LogType::Log), 7u);
        EXPECT_TRUE(log.Contains(Engine::LogType::Log, kNoUnlockable));
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Record()->UnlockedCount(), 0);
}

TEST_F(UnlockablesTest, TheRecordSurvivesARestartAndCountsIdsWithoutAssets) {
    Unlockable* owl = Asset("owl");
    UnlockablesManager::Unlock(owl);
    // This asset is added after the folder was loaded, so it is not in the manager's list.
    // Unlocking still works, because it goes by the handle and the asset's id.
    UnlockablesManager::Unlock(Asset("retired"));
    UnlockablesManager::Observed(owl);
    // The owl was observed and so remains only in the unlocked list, while "retired" is in both.
    EXPECT_EQ(Saving::SaveJson::ToJson(*Record()), R"({"_version":0,"_unlocked":["owl","retired"],"_queuedForDisplay":["retired"]})");
    ASSERT_TRUE(Saving::SaveData::SaveAll());

    RestartRun();
    // Removes the assets so that only the owl can be added back, which leaves "retired" in the
    // record with no asset behind it.
    Engine::Resources::Reset();
    Unlockable* owlAgain = Asset("owl");
    EXPECT_TRUE(UnlockablesManager::IsFullyUnlocked(owlAgain));
    EXPECT_EQ(Record()->UnlockedCount(), 2) << "the retired asset still counts";
    // Emptying the record directly shows at once in the manager's answers, since it keeps no copy
    // of the lists.
    Record()->Reset();
    EXPECT_FALSE(UnlockablesManager::IsUnlocked(owlAgain));
    EXPECT_EQ(Record()->QueuedForDisplayIds().size(), 0u);
}

TEST_F(UnlockablesTest, AnEarlierLayoutsListNameReadsTheSame) {
    UnlockableSaveData record;
    // Only the older key is present, so the read of "_unlocked" that follows it must leave a and b
    // in place. Writing the record out then uses the current key alone.
    Saving::SaveJson::FromJsonOverwrite(R"({"_version":0,"_unlockedUnlockables":["a","b"],"_queuedForDisplay":["b"]})", record);
    EXPECT_EQ(record.UnlockedIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(record.UnlockedCount(), 2);
    EXPECT_EQ(Saving::SaveJson::ToJson(record), R"({"_version":0,"_unlocked":["a","b"],"_queuedForDisplay":["b"]})");
}

} // namespace
} // namespace Verrin::Unlockables
