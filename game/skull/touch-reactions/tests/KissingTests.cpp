// The skull kissed: when the player's lips count as a kiss (distances, face angle, a skull flying free),
// the flat-screen kiss interaction, and what the skull does during and after a kiss.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/di/SceneContext.h"
#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/skull/touch-reactions/BonewickKissingBehavior.h"
#include "game/skull/touch-reactions/BonewickKissingDetection.h"
#include "game/skull/touch-reactions/IsBeingKissedByUserComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/wiring/DefaultGetComponentResolver.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace KissingTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using ReactionTest::Spoken;
using Verrin::Interaction::Indirect::IIndirectInteraction;
using WildWeave::BonewickKissingBehavior;
using WildWeave::BonewickKissingDetection;
using WildWeave::IsBeingKissedByUserComponent;

// The skull's mouth, facing +z, just in front of its head sphere of 0.1 m.
constexpr Vector3 LipsAt{0.0f, 0.0f, 0.11f};
// The player's lips in the head's space.
constexpr Vector3 UserLipsOffset{0.0f, -0.08f, 0.06f};

// Keeps the interaction offered to it, so the test can drive it as the flat-screen handler would.
class ScriptedHandler final : public Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler {
public:
    void EnableInteraction(IIndirectInteraction& interaction, int priority) override {
        offered = &interaction;
        offeredPriority = priority;
    }
    void DisableInteraction(IIndirectInteraction& interaction) override {
        if (offered == &interaction) offered = nullptr;
    }
    IIndirectInteraction* offered = nullptr;
    int offeredPriority = 0;
};

class KissingTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        BindPlayer();
        head = &Engine::SceneObject::Find("Head")->transform();
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        body = object->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        lips = &Node("Lips", LipsAt, object)->transform();
        // Wired as the template's instantiation would, with the skull counted active.
        Verrin::Common::DefaultGetComponentResolver::PendingActivation activating(*object);
        detection = object->AddComponent<BonewickKissingDetection>();
        detection->_lipsReference = lips;
        detection->_colliders = {object->GetComponent<Engine::SphereCollider>()};
        detection->_userLipsOffset = UserLipsOffset;
    }
    void TearDown() override {
        SkullFixture::TearDown();
        Engine::XRManager::Reset();
    }
    // Starts the skull's components, in the headset or on a flat screen.
    void Start(bool headset) {
        if (headset) {
            Engine::XRManager::AddLoader("Scripted Headset");
            ASSERT_TRUE(Engine::XRManager::InitializeLoader());
        }
        container->Inject(*detection);
        object->SetActive(true);
        Away();
    }
    // The head turned `yaw` degrees from facing the mouth, the player's lips at `at`.
    void LipsTo(Vector3 at, float yaw = 0.0f) {
        const Quaternion face = Quaternion::AngleAxis(yaw, Vector3::up()) * Quaternion::LookRotation(-lips->forward(), Vector3::up());
        head->SetRotation(face);
        head->SetPosition(at - face * UserLipsOffset);
    }
    // The player's lips `gap` in front of the skull's.
    void Gap(float gap, float yaw = 0.0f) {
        LipsTo(lips->position() + lips->forward() * gap, yaw);
        Seconds(0.05f);
    }
    void Away() { Gap(1.0f); }
    bool Kissed() const { return skullEntity.Has<IsBeingKissedByUserComponent>(); }

    Engine::Transform* head = nullptr;
    Engine::Transform* lips = nullptr;
    Engine::RigidBody* body = nullptr;
    BonewickKissingDetection* detection = nullptr;
};

} // namespace

// Lips at 3 cm start nothing; at 1.5 cm the kiss starts, holds to 3.5 cm and ends beyond 4 cm. Back at
// 1.5 cm before passing 6 cm is no new kiss; after 7 cm it is.
TEST_F(KissingTest, AKissStartsCloserThanItEndsAndANewOneNeedsTheLipsToMoveAwayFirst) {
    Start(true);
    struct Step {
        float gap;
        bool kissed;
    };
    const std::vector<Step> steps{{0.03f, false}, {0.015f, true}, {0.035f, true}, {0.045f, false},
                                  {0.015f, false}, {0.05f, false}, {0.015f, false}, {0.07f, false}, {0.015f, true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        Gap(steps[i].gap);
        EXPECT_EQ(Kissed(), steps[i].kissed) << "step " << i << " at " << steps[i].gap << " m";
    }
}

// Where and how the face meets the skull: on the lips within 40 degrees, the side of the head, and the
// lips with the face turned too far (no kiss at all).
TEST_F(KissingTest, TheKindOfKissFollowsWhereTheLipsLandAndHowTheFaceIsTurned) {
    Start(true);
    struct Case {
        const char* name;
        Vector3 at;
        float yaw;
        bool kissed;
        bool onLips;
    };
    const std::vector<Case> cases{
        {"lips, facing the mouth", LipsAt + Vector3(0.0f, 0.0f, 0.01f), 0.0f, true, true},
        {"lips, face turned 30 degrees", LipsAt + Vector3(0.0f, 0.0f, 0.01f), 30.0f, true, true},
        {"lips, face turned 50 degrees", LipsAt + Vector3(0.0f, 0.0f, 0.01f), 50.0f, false, false},
        {"side of the head", Vector3(0.11f, 0.0f, 0.0f), 90.0f, true, false},
        {"back of the head, facing away", Vector3(0.0f, 0.0f, -0.11f), 0.0f, true, false},
    };
    for (const Case& c : cases) {
        LipsTo(c.at, c.yaw);
        Seconds(0.05f);
        EXPECT_EQ(Kissed(), c.kissed) << c.name;
        IsBeingKissedByUserComponent kiss;
        if (c.kissed && skullEntity.TryGet(kiss)) {
            EXPECT_EQ(kiss.IsOnLips, c.onLips) << c.name;
            EXPECT_LT((kiss.Normal - head->forward()).magnitude(), 1e-4f) << c.name << ": the normal is the face's forward";
        }
        Away();
        Seconds(0.05f);
        ASSERT_FALSE(Kissed()) << c.name;
    }
}

// The kiss lands where a short ray from the lips, leaning up, meets the head.
TEST_F(KissingTest, TheKissLandsOnTheHeadInFrontOfTheLips) {
    Start(true);
    Gap(0.015f);
    IsBeingKissedByUserComponent kiss;
    ASSERT_TRUE(skullEntity.TryGet(kiss));
    EXPECT_TRUE(kiss.IsOnLips);
    EXPECT_NEAR(kiss.Position.magnitude(), 0.1f, 1e-3f) << "on the head's sphere";
    EXPECT_GT(kiss.Position.z, 0.0f) << "on its front";
}

// A free skull faster than 0.6 m/s cannot be kissed; held, it can at any speed.
TEST_F(KissingTest, AFastSkullIsKissedOnlyWhileHeld) {
    Start(true);
    LipsTo(LipsAt + Vector3(0.0f, 0.0f, 0.01f));
    struct Case {
        float speed;
        bool held;
        bool kissed;
    };
    for (const Case& c : std::vector<Case>{{0.5f, false, true}, {1.0f, false, false}, {1.0f, true, true}, {5.0f, true, true}}) {
        if (c.held) skullEntity.Set(Verrin::Entities::Components::Interaction::IsGrabbedComponent{});
        else skullEntity.Remove<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
        body->SetVelocity(Vector3(c.speed, 0.0f, 0.0f));
        bool onLips = false;
        Vector3 position;
        Vector3 normal;
        EXPECT_EQ(detection->IsKissingDetected(onLips, position, normal), c.kissed) << c.speed << " m/s, held " << c.held;
        EXPECT_EQ(onLips, c.kissed) << c.speed << " m/s, held " << c.held;
    }
}

// On a flat screen the interaction (priority 10) offers "Kiss" only within 0.2 m of the lips, and the
// kiss lasts as long as the input is held, whatever the distance in between.
TEST_F(KissingTest, OnAFlatScreenTheKissIsOfferedCloseByAndLastsWhileHeld) {
    auto handler = std::make_shared<ScriptedHandler>();
    container->Bind<Verrin::Interaction::Indirect::IIndirectInteractionHandler>().FromInstance(
        std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler>(handler));
    Start(false);
    ASSERT_NE(handler->offered, nullptr);
    EXPECT_EQ(handler->offeredPriority, BonewickKissingDetection::InteractionPriority);
    IIndirectInteraction& kiss = *handler->offered;
    EXPECT_EQ(kiss.InteractionSelectionType(), Verrin::Interaction::Indirect::IndirectInteractionSelectionType::Custom);

    for (const auto& [gap, offered] : std::vector<std::pair<float, bool>>{{0.25f, false}, {0.15f, true}}) {
        Gap(gap);
        Verrin::Entities::Entity target;
        std::string label;
        EXPECT_EQ(kiss.TryGetCustomSelectedEntity(*handler, target, label), offered) << gap << " m";
        if (offered) {
            EXPECT_EQ(target, skullEntity);
            EXPECT_EQ(label, "Kiss");
        }
    }
    EXPECT_FALSE(Kissed()) << "offered is not kissed";

    Verrin::Interaction::Indirect::InteractionInputType inputType = Verrin::Interaction::Indirect::InteractionInputType::Press;
    kiss.StartInteraction(skullEntity, *handler, Verrin::Interaction::Indirect::InteractionInputStartType{}, inputType);
    EXPECT_EQ(inputType, Verrin::Interaction::Indirect::InteractionInputType::Hold);
    Seconds(1.0f);
    EXPECT_TRUE(Kissed());
    Verrin::Interaction::Indirect::InteractionStopReason reason{};
    kiss.StopInteraction(skullEntity, *handler, reason);
    Seconds(0.05f);
    EXPECT_FALSE(Kissed());

    object->SetActive(false);
    EXPECT_EQ(handler->offered, nullptr) << "withdrawn when the skull goes";
}

class KissingBehaviorTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        // Sounds not spoken by the skull (the kissing sounds) play from a pool of sources.
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        Engine::SceneObject* sourceTemplate = &Engine::ObjectTemplate::Create("Source")->root();
        sourceTemplate->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        Node("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner =
            std::make_shared<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{sourceTemplate, {}, {}, {}, {}});
        behavior = object->AddComponent<BonewickKissingBehavior>();
        behavior->_quickKissAudio = Line("Smooch", 0.2f);
        behavior->_quickKissOnLipsReactionAudio = Line("Lips");
        behavior->_longKissOnLipsReactionAudio = Line("Long Lips");
        behavior->_kissOnHeadReactionAudio = Line("Head");
        object->SetActive(true);
        Seconds(0.05f);
    }
    // What the detection publishes.
    void Kiss(bool onLips) { skullEntity.Set(IsBeingKissedByUserComponent(onLips, Vector3(0.0f, 0.0f, 0.1f), Vector3::back())); }
    void Part() { skullEntity.Remove<IsBeingKissedByUserComponent>(); }
    bool Sleeping() const { return skullEntity.Has<WildWeave::IsSleepingComponent>(); }
    static bool Playing(const std::string& clip) {
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) return true;
        return false;
    }

    void TearDown() override {
        SkullFixture::TearDown();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
    }

    BonewickKissingBehavior* behavior = nullptr;
};

// The comment by kind and length, said 0.8 to 1.3 s after the lips part; a kiss longer than 4 s puts the
// skull to sleep from the 4th second until it ends. Kissing sounds play all along.
TEST_F(KissingBehaviorTest, TheCommentAfterAKissFollowsItsKindAndLengthAndALongKissSleeps) {
    struct Case {
        bool onLips;
        float seconds;
        const char* line;
    };
    const std::vector<Case> cases{{true, 1.0f, "Lips"}, {true, 5.0f, "Long Lips"}, {false, 1.0f, "Head"}, {false, 5.0f, "Head"}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.line) + " after " + std::to_string(c.seconds) + " s";
        Spoken().clear();
        Kiss(c.onLips);
        bool smooched = false;
        for (float t = 0.0f; t < c.seconds; t += 0.01f) {
            Engine::FrameLoop::Step(0.01f);
            smooched = smooched || Playing("Smooch");
            if (t > 0.1f && t < 3.9f) {
                ASSERT_FALSE(Sleeping()) << name << " at " << t;
            }
            if (t > 4.2f) {
                ASSERT_TRUE(Sleeping()) << name << " at " << t;
            }
        }
        EXPECT_TRUE(smooched) << name;
        Part();
        Seconds(0.05f);
        EXPECT_FALSE(Sleeping()) << name << ": awake once the kiss ends";
        Seconds(0.7f);
        EXPECT_TRUE(Spoken().empty()) << name << ": not before 0.8 s";
        Seconds(0.6f);
        EXPECT_EQ(Spoken(), std::vector<std::string>{c.line}) << name;
        Silence();
    }
}

// A kiss begun again before the comment is said cancels it; the second kiss has its own.
TEST_F(KissingBehaviorTest, ANewKissCancelsTheCommentNotYetSaid) {
    Kiss(false);
    Seconds(0.5f);
    Part();
    Seconds(0.3f);
    Kiss(true);
    Seconds(2.0f);
    EXPECT_TRUE(Spoken().empty());
    Part();
    Seconds(1.5f);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Lips"});
}

// A kiss cuts off whatever the skull was saying.
TEST_F(KissingBehaviorTest, AKissCutsTheSkullOff) {
    WildWeave::ReactionLine::Say(skullEntity, Line("Chatter", 3.0f).Get());
    Seconds(0.2f);
    ASSERT_TRUE(Speaking());
    Kiss(true);
    Seconds(0.1f);
    EXPECT_FALSE(Speaking());
}

} // namespace KissingTests
