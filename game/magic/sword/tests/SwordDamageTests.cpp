// The cut's damage and push on their own, on the flat screen (no headset loader: the rig is not in
// virtual reality), where the blade's rigid-body velocity counts at a quarter.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/magic/sword/WildWeaveSwordDamage.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/UserInfo.h"

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;

// The damage and pushes raised, in order.
class Recorder {
public:
    struct Damage {
        Entity target, source;
        float amount = 0.0f;
    };
    struct Push {
        Vector3 force;
        std::optional<Vector3> sourcePosition;
    };
    // The events keep this object's address, which is why copying is deleted: a copy would never
    // have been subscribed, yet its destructor would unsubscribe.
    Recorder() {
        Verrin::Entities::Events::EntityEvents::SubscribeTo<&Recorder::OnDamaged>(this, 100);
        Verrin::Entities::Events::EntityEvents::SubscribeTo<&Recorder::OnPushed>(this, 100);
    }
    ~Recorder() {
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&Recorder::OnDamaged>(this);
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&Recorder::OnPushed>(this);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Damage> damage;
    std::vector<Push> pushes;

private:
    void OnDamaged(WildWeave::EntityDamagedEvent& damaged, Entity target, Entity source) {
        damage.push_back({target, source, damaged.InflictedDamage.Amount()});
    }
    void OnPushed(WildWeave::EntityPushedEvent& pushed, Entity, Entity) { pushes.push_back({pushed.Force, pushed.SourcePosition}); }
};

class SwordDamage : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        recorder = std::make_unique<Recorder>();
        Engine::SceneObject* blade = Node("Blade");
        // The blade stays inactive until its components, ranges and user info are all in place, so
        // it is never active half set up.
        blade->SetActive(false);
        body = blade->AddComponent<Engine::RigidBody>();
        // Gravity would add a downward speed during the step and change the velocity the cut is
        // measured by.
        body->SetUseGravity(false);
        blade->AddComponent<Verrin::Entities::EntityBehavior>();
        damage = blade->AddComponent<WildWeave::WildWeaveSwordDamage>();
        // In order: damage per second 1..3, the velocity range 1..5 that places a cut between the
        // ends, and push per second 2..10. The expected numbers in the tests come from these.
        damage->SetRanges(Verrin::Common::CurvedRange(1.0f, 3.0f), Verrin::Common::Range(1.0f, 5.0f),
                          Verrin::Common::CurvedRange(2.0f, 10.0f));
        damage->SetUserInfo(std::make_shared<Verrin::Scene::User::UserInfo>());
        blade->SetActive(true);
        Verrin::Entities::TryGetEntity(*blade, bladeEntity);
    }
    void TearDown() override {
        // The recorder unsubscribes first, so nothing raised while the scene is taken down reaches
        // it.
        recorder.reset();
        PhysicsFixture::TearDown();
    }

    // One frame of 0.02 s with the blade moving at `speed` along x, then the cut.
    void Cut(float speed, Entity target) {
        body->SetVelocity({speed, 0.0f, 0.0f});
        Steps(1);
        // The slice handler is called directly, so the target needs no collider and no contact has
        // to happen. The fixed point is what the push must report as its source position.
        damage->SliceDecalDrawerOnEntitySliced(target, {0.0f, 1.0f, 0.5f});
    }

    std::unique_ptr<Recorder> recorder;
    Engine::RigidBody* body = nullptr;
    WildWeave::WildWeaveSwordDamage* damage = nullptr;
    Entity bladeEntity;
    Entity target = Entity::CreateEmpty();
};

TEST_F(SwordDamage, OnTheFlatScreenTheBladesBodyCountsAtAQuarterOfItsSpeed) {
    damage->SetInputSource(InputSource::RightHand);
    // Strength multiplies both results: 1.5 and 4 become 3 and 8 at strength 2. 20 m/s counts as
    // 5, the top of the range, giving the full 3 and 10. 3 m/s counts as 0.75, under the minimum
    // of 1, so no event is raised at all.
    struct Case {
        float bodySpeed, strength;
        bool cuts;
        float damagePerSecond, pushPerSecond;
    };
    // 8 m/s counts as 2: a quarter of the way through 1..5, so 1.5 of 1..3 and 4 of 2..10.
    for (const Case c : {Case{8.0f, 1.0f, true, 1.5f, 4.0f}, Case{8.0f, 2.0f, true, 3.0f, 8.0f},
                         Case{20.0f, 1.0f, true, 3.0f, 10.0f}, Case{3.0f, 1.0f, false, 0.0f, 0.0f}}) {
        // The recorder gathers over the whole test, so each case has to start from empty lists for
        // its counts of one to hold.
        recorder->damage.clear();
        recorder->pushes.clear();
        damage->StrengthModifier().SetBaseValue(c.strength);
        Cut(c.bodySpeed, target);
        // The table's values are per second and a cut delivers one frame's share: at 0.02 s, 1.5
        // gives 0.03 damage and 4 gives a push of 0.08.
        const float dt = Engine::Time::deltaTime();
        if (!c.cuts) {
            EXPECT_TRUE(recorder->damage.empty()) << c.bodySpeed << " counts below the range's minimum";
            EXPECT_TRUE(recorder->pushes.empty());
            continue;
        }
        ASSERT_EQ(recorder->damage.size(), 1u) << c.bodySpeed;
        EXPECT_EQ(recorder->damage[0].target, target);
        EXPECT_EQ(recorder->damage[0].source, bladeEntity);
        EXPECT_NEAR(recorder->damage[0].amount, c.damagePerSecond * dt, 1e-5f) << c.bodySpeed << " x" << c.strength;
        ASSERT_EQ(recorder->pushes.size(), 1u);
        EXPECT_NEAR(recorder->pushes[0].force.x, c.pushPerSecond * dt, 1e-5f) << c.bodySpeed << " x" << c.strength;
        EXPECT_EQ(recorder->pushes[0].sourcePosition, std::optional<Vector3>(Vector3{0.0f, 1.0f, 0.5f}));
    }
}

TEST_F(SwordDamage, NothingIsCutWithoutAHandOrWhenTheSlicedEntityIsPartOfTheUser) {
    Cut(8.0f, target);
    EXPECT_TRUE(recorder->damage.empty()) << "no hand holds the blade";

    // From here a hand is set, so the next empty result can only come from the sliced entity
    // itself.
    damage->SetInputSource(InputSource::LeftHand);
    const Entity user = Entity::CreateEmpty();
    user.Add(Verrin::Entities::Components::UserComponent{});
    Cut(8.0f, user);
    EXPECT_TRUE(recorder->damage.empty());
    EXPECT_TRUE(recorder->pushes.empty());
    // The same blade, hand and speed on an ordinary entity do cut, which proves that the user
    // component alone stopped the cut before. The count is 1 without clearing because nothing had
    // been recorded.
    Cut(8.0f, target);
    EXPECT_EQ(recorder->damage.size(), 1u);
}

} // namespace
