// The floating suggestion texts in the runner's own composition: the main scene's spawner makes a text
// container per suggestion that the counters of the world and of a thing bring, its word texts show the
// words, the spacing places and scales it, and a lowered counter takes it away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "game/voice/suggestions/text/VoiceSuggestion2DPhysics.h"
#include "game/voice/suggestions/text/VoiceSuggestionTextSpawner.h"
#include "game/voice/suggestions/text/VoiceSuggestionWordTextHandler.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/CounterComponentExtensions.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/components/ValueComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/UserInfo.h"

namespace SuggestionTextBootTests {

using namespace GameTest;
using Verrin::Entities::Entity;
namespace Voice = Verrin::WildWeave::Voice;

namespace {

// A raised counter gives its entity a list of containers, each an entity with a scene object whose
// children show the words. The helpers follow that chain from the target down to the text, and the
// tests compare positions before and after frames have run.
class SuggestionTextBootTest : public GameBoot {
protected:
    void SetUp() override { GameBoot::SetUp(); }

    // Copies the container entities out of the target's list, or returns nothing when it has no
    // list. The copy outlives the entry, so the test can still ask about a container after the
    // counter was lowered.
    static std::vector<Entity> Containers(Entity target) {
        std::vector<Entity> containers;
        Verrin::Entities::Components::ListComponent<Voice::SuggestionTextContainerEntity> list;
        if (target.TryGetList(list))
            for (int32_t i = 0; i < list.Count(); ++i) containers.push_back(std::as_const(list)[i].Entity);
        return containers;
    }
    static Engine::SceneObject* ObjectOf(Entity entity) { return Verrin::Entities::Components::GetGameObject(entity); }

    // A thing of the tower with a body, away from the player.
    static Entity Thing() {
        using Verrin::Entities::Components::EntityComponentsRegistry;
        // Takes the first registered entity that has both a centre of mass and a physics body and
        // is not part of the user. The centre of mass is needed later to measure how far from it
        // the text appears. Entity::Null means none was found, so callers check before use.
        for (const Entity entity : EntityComponentsRegistry<Verrin::Entities::Components::CenterOfMassComponent>::GetEntities())
            if (!entity.IsPartOfUser() && entity.Has<Verrin::Entities::Components::ValueComponent<Verrin::Common::PhysicsBody>>())
                return entity;
        return Entity::Null;
    }

    // The container's word texts show the suggestion's words, each as its own iteration reads it.
    static void ExpectWords(Entity container) {
        const Voice::SuggestionTextContainerComponent text = container.Get<Voice::SuggestionTextContainerComponent>();
        Engine::SceneObject* object = ObjectOf(container);
        // ASSERT leaves only this helper, which is why it returns void; the calling test goes on.
        ASSERT_NE(object, nullptr);
        std::vector<Engine::SceneObject*> words;
        // Children without a word handler are passed over. The rest keep their child order, so the
        // i-th one found is compared with the i-th word of the suggestion.
        for (std::size_t i = 0; i < object->childCount(); ++i)
            if (object->GetChild(i).GetComponent<Voice::VoiceSuggestionWordTextHandler>() != nullptr) words.push_back(&object->GetChild(i));
        // Hidden words count here too, and the match in number keeps the GetWord index below
        // within the suggestion.
        ASSERT_EQ(static_cast<int32_t>(words.size()), text.VoiceSuggestion->WordCount());
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Voice::WordPtr& word = text.VoiceSuggestion->GetWord(static_cast<int32_t>(i));
            const auto* handler = words[i]->GetComponent<Voice::VoiceSuggestionWordTextHandler>();
            if (!handler->ShouldShowWord()) continue;
            // A word can have several variants. The expected text is generated with the index the
            // handler itself holds, so the comparison holds whichever variant it picked.
            EXPECT_EQ(words[i]->GetComponent<Engine::RichText>()->text(),
                      word->GenerateVariant({text.TargetEntity}, handler->RandomIndex()));
        }
    }
};

TEST_F(SuggestionTextBootTest, TheCountersBringFloatingTextsThatTheSpacingPlacesAndALoweredCounterTakesAway) {
    Boot(false, WildWeave::GameDataAssets::DefaultFolder());
    const auto user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
    ASSERT_NE(user->Head(), nullptr);
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    const Engine::Vector3 offset(0.0f, -0.15f, 0.8f);
    // The offset is scaled, then turned, then added to the head position. For a head at (0, 1.6,
    // 0) with unit scale and no rotation, the point is (0, 1.45, 0.8).
    const Engine::Vector3 offsetPoint = head.position() + head.rotation() * Engine::Vector3::Scale(head.scale(), offset);

    const Entity world = Entity::World;
    world.Increment<Voice::EntityVoiceSuggestionComponent>();
    // No frame runs between the increment and this read: the container has to exist as soon as the
    // counter rises. Its starting position is also checked before the frames below, in which the
    // spacing may move it.
    const std::vector<Entity> general = Containers(world);
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general[0].Get<Voice::SuggestionTextContainerComponent>().TargetEntity, world);
    EXPECT_LT(Engine::Vector3::Distance(ObjectOf(general[0])->transform().position(), offsetPoint), 1e-3f);

    const Entity thing = Thing();
    ASSERT_FALSE(thing.IsNull());
    thing.Increment<Voice::EntityVoiceSuggestionComponent>();
    const std::vector<Entity> about = Containers(thing);
    ASSERT_EQ(about.size(), 1u);
    // Only the distance from the centre of mass is fixed; the direction is left open.
    EXPECT_NEAR(Engine::Vector3::Distance(ObjectOf(about[0])->transform().position(), thing.GetCenterOfMass()),
                Voice::VoiceSuggestionTextSpawner::ObjectSpread, 1e-3f);

    // The words, size, scale and facing checked below are read only after these frames.
    Frames(3);
    for (const Entity container : {general[0], about[0]}) {
        SCOPED_TRACE(container.ToString());
        ExpectWords(container);
        const Engine::Vector2 size = container.Get<Voice::SuggestionTextContainerComponent>().Size;
        EXPECT_GT(size.x, 0.0f);
        EXPECT_GT(size.y, 0.0f);
        const Engine::Transform& placed = ObjectOf(container)->transform();
        const float scale = placed.localScale().x;
        // A scale of exactly 1 is refused although it lies in the range, so an object whose scale
        // was left at 1 does not pass.
        EXPECT_TRUE(scale >= 0.5f && scale <= 1.5f && scale != 1.0f) << scale;
        Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The text's forward points from the camera towards the text, the same way the player
        // looks at it, within 0.1 degrees.
        EXPECT_LT(Engine::Vector3::Angle(placed.forward(), placed.position() - camera->transform().position()), 0.1f);
    }

    // Lowering the counter takes the mark at once and the container half a second of real time later.
    world.Decrement<Voice::EntityVoiceSuggestionComponent>();
    // Checked before any frame runs, so the component and the list entry must go within the
    // decrement itself, while the scene object stays for now.
    EXPECT_FALSE(general[0].Has<Voice::SuggestionTextContainerComponent>());
    EXPECT_TRUE(Containers(world).empty());
    For(0.3f);
    // 0.3 s is short of the half second, so the object is still there; the second wait brings the
    // total to 0.6 s, past it.
    EXPECT_NE(ObjectOf(general[0]), nullptr);
    For(0.3f);
    EXPECT_EQ(ObjectOf(general[0]), nullptr);
    // The thing's counter is still raised, so lowering the world's must leave its text alone.
    EXPECT_TRUE(about[0].Has<Voice::SuggestionTextContainerComponent>());
}

TEST_F(SuggestionTextBootTest, InTheHeadsetAGeneralTextSettlesAtTheOffsetTurnedWithTheLevelledGaze) {
    Boot(true, WildWeave::GameDataAssets::DefaultFolder());
    // The player looks 40 degrees down: the text appears along the gaze and settles level with it.
    const Engine::Quaternion down = Engine::Quaternion::Euler(40.0f, 0.0f, 0.0f);
    TrackNode(Engine::HeadsetNode::EyeCenter, Runtime(Engine::Vector3(0.0f, 1.6f, 0.0f)), Runtime(down));
    // The camera has to take up the tracked pose before its position and forward are read below.
    Frames(2);
    const Engine::Vector3 offset(0.0f, -0.15f, 0.8f);
    const Engine::Transform& camera = Engine::Camera::main()->transform();
    Engine::Vector3 level = camera.forward();
    // Dropping the height leaves a shorter vector, about 0.77 long at 40 degrees, but LookRotation
    // uses only its direction. The settled point is therefore 0.15 below and 0.8 ahead of the
    // camera, however far down the player looks.
    level.y = 0.0f;
    const Engine::Vector3 settled = camera.position() + Engine::Quaternion::LookRotation(level) * offset;

    Entity::World.Increment<Voice::EntityVoiceSuggestionComponent>();
    // at(0) throws when no container was made, which ends the test there instead of reading past
    // the list.
    const Entity container = Containers(Entity::World).at(0);
    const float start = Engine::Vector3::Distance(ObjectOf(container)->transform().position(), settled);
    // The offset is about 0.81 long, so turning it by 40 degrees moves its end by 2 * 0.81 *
    // sin(20°), about 0.56 at unit scale. The limit of 0.3 shows that the text really starts away
    // from its resting place, so the check after the ten frames proves movement.
    EXPECT_GT(start, 0.3f);
    Frames(10);
    EXPECT_LT(Engine::Vector3::Distance(ObjectOf(container)->transform().position(), settled), 0.01f);
}

} // namespace
} // namespace SuggestionTextBootTests
