/*
 * Follows unlock requests through AchievementManager with a fake store as back end and two
 * recorders. OnEvent notes the id of each request raised as an entity event, while OnUnlocked
 * notes what the back end reports as newly unlocked. The fixture connects both recorders before a
 * test body runs, and its tests compare the recorded ids, in order, with the requests made.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "game/services/AchievementManager.h"
#include "game/services/AchievementUnlockedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace AchievementManagerTests {

namespace {

using namespace Managers::Achievements;
using Verrin::Entities::Events::EntityEvents;

class StoreAchievement final : public IAchievement {
public:
    explicit StoreAchievement(Achievements id) : _id(id) {}
    Achievements ID() const override { return _id; }
    const std::string& Name() const override { return _name; }
    const std::string& Description() const override { return _name; }
    bool IsUnlocked() const override { return unlocked; }
    bool unlocked = false;

private:
    Achievements _id;
    std::string _name = "achievement";
};

// Unlocks each known achievement once, like a store.
class StoreBackEnd final : public IAchievementManager {
public:
    IAchievement* UnlockAchievement(Achievements id) override {
        // Noted before the lookup, so refused and unknown ids count too; the test with three
        // requests expects a size of 3.
        asked.push_back(id);
        auto it = achievements.find(id);
        // Unknown and already unlocked ids both give null, which keeps the manager from calling
        // its listeners. The end() check must come first, since it->second may not be read without
        // an entry.
        if (it == achievements.end() || it->second.unlocked) return nullptr;
        it->second.unlocked = true;
        // Points into the map, whose elements stay in place when others are added, so the pointer
        // holds as long as the entry does.
        return &it->second;
    }
    std::map<Achievements, StoreAchievement> achievements;
    std::vector<Achievements> asked;
};

std::vector<Achievements> g_events;
std::vector<Achievements> g_unlocked;
void OnEvent(AchievementUnlockedEvent& e) { g_events.push_back(e.Achievement); }
void OnUnlocked(IAchievement& a) { g_unlocked.push_back(a.ID()); }

class AchievementManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EntityEvents::SubscribeTo<AchievementUnlockedEvent>(Engine::Delegate<void(AchievementUnlockedEvent&)>::From(&OnEvent));
        AchievementManager::SubscribeAchievementUnlockedEvent(AchievementUnlockedHandler::From(&OnUnlocked));
    }
    void TearDown() override {
        AchievementManager::UnsubscribeAchievementUnlockedEvent(AchievementUnlockedHandler::From(&OnUnlocked));
        // Makes the manager let go of the test's store; the next Manager() call creates an empty
        // back end.
        AchievementManager::SetManager(nullptr);
    }
};

TEST(AchievementsTest, HandTrackingIdIsSixteen) {
    EXPECT_EQ(static_cast<int>(Achievements::USED_HAND_TRACKING), 16);
    EXPECT_EQ(static_cast<int>(Achievements::USE_CO_OP_MODE), 28);
    // The hash code is the enum's own number, 3 for ARMOR_CATCHER.
    EXPECT_EQ(AchievementUnlockedEvent{Achievements::ARMOR_CATCHER}.GetHashCode(), 3);
    EXPECT_EQ((AchievementUnlockedEvent{Achievements::ARMOR_CATCHER}), (AchievementUnlockedEvent{Achievements::ARMOR_CATCHER}));
}

TEST_F(AchievementManagerTest, WithoutBackEndTheEventIsStillRaisedButNothingUnlocks) {
    AchievementManager::UnlockAchievement(Achievements::USED_HAND_TRACKING);
    EXPECT_EQ(g_events, std::vector<Achievements>{Achievements::USED_HAND_TRACKING});
    EXPECT_TRUE(g_unlocked.empty());
}

TEST_F(AchievementManagerTest, UnlockingTwiceRaisesTheEventTwiceAndTheCallbackOnce) {
    auto store = std::make_shared<StoreBackEnd>();
    store->achievements.emplace(Achievements::USED_HAND_TRACKING, StoreAchievement(Achievements::USED_HAND_TRACKING));
    // The test keeps its own shared_ptr, so it can still read asked after handing the store over.
    AchievementManager::SetManager(store);

    AchievementManager::UnlockAchievement(Achievements::USED_HAND_TRACKING);
    // The first call set unlocked and returned the entry; this one finds it set and gets null, so
    // the event is raised again but the callback is not.
    AchievementManager::UnlockAchievement(Achievements::USED_HAND_TRACKING);
    AchievementManager::UnlockAchievement(Achievements::ARMOR_CATCHER); // unknown to the store

    EXPECT_EQ(g_events, (std::vector<Achievements>{Achievements::USED_HAND_TRACKING, Achievements::USED_HAND_TRACKING,
                                                   Achievements::ARMOR_CATCHER}));
    EXPECT_EQ(store->asked.size(), 3u);
    EXPECT_EQ(g_unlocked, std::vector<Achievements>{Achievements::USED_HAND_TRACKING});
}

} // namespace

} // namespace AchievementManagerTests
