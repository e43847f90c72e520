#pragma once
// The magic tests' start: the game booted as the runner boots it, the player and the held magic as the
// scene files placed them, and every cast event recorded from then on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/wild-weave/composition/tests/GameBoot.h"
#include "engine/base/Delegate.h"
#include "engine/scene/SceneManager.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/UserInfo.h"

namespace GameTest {

class MagicBoot : public GameBoot {
protected:
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        GameBoot::TearDown();
    }

    // Once the game runs: finds the player, its entities and the held magic, and starts recording casts.
    void FindPlayerAndMagic() {
        user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        ASSERT_NE(user, nullptr);
        entities = Scene().Resolve<Verrin::Entities::UserEntities>();
        behavior = Scene().Resolve<WildWeave::WildWeaveBehavior>().get();
        ASSERT_NE(behavior, nullptr);
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&)>::FromLambda(
                &casts, [this](WildWeave::WildWeaveCastEvent& e) { casts.push_back(e.WildWeavePower); }));
    }

    // The one component of type T the scenes placed; fails the test when there is none or more than one.
    template <class T>
    static T* TheOne() {
        const std::vector<T*> all = Engine::SceneManager::FindObjectsOfType<T>();
        EXPECT_EQ(all.size(), 1u) << "placed components of the type";
        return all.size() == 1 ? all.front() : nullptr;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<Verrin::Entities::UserEntities> entities;
    WildWeave::WildWeaveBehavior* behavior = nullptr;
    // The power of every cast event since FindPlayerAndMagic, in order.
    std::vector<WildWeave::WildWeavePower> casts;
};

} // namespace GameTest
