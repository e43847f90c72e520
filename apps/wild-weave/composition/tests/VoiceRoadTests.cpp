// A sentence typed into the game as the runner composes it: the console's "say" raises it as finished
// speech, the voice road classifies it over the game's phrase graph and invokes the mapped voice event
// on the entity the player looks at, and the console says what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/base/Delegate.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/voice/dispatch/GenericWitIntentVoiceEvent.h"
#include "packages/entities/core/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/IUserInfo.h"

using namespace GameTest;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Voice::GenericWitIntentVoiceEvent;

namespace {

struct Delivered {
    Entity target;
    std::string intentName;
};
std::vector<Delivered>& Deliveries() {
    static std::vector<Delivered> deliveries;
    return deliveries;
}
void OnGenericIntent(GenericWitIntentVoiceEvent& e, Entity target, Entity) { Deliveries().push_back({target, e.IntentName}); }

class VoiceRoadTest : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Deliveries().clear();
        Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
        Engine::DeveloperConsole::SetEnabled(true);
        Engine::DeveloperConsole::lineWritten().Add(Engine::Delegate<void(const std::string&)>::FromLambda(
            &lines, [this](const std::string& line) { lines.push_back(line); }));
    }
    void TearDown() override {
        Engine::DeveloperConsole::Reset();
        GameBoot::TearDown();
    }
    bool Printed(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::vector<std::string> lines;
};

TEST_F(VoiceRoadTest, ASentenceSaidAtTheConsoleReachesItsVoiceEventOnTheEntityLookedAt) {
    // A crate three metres ahead of the player's eyes.
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
    crate->transform().SetPosition(head.position() + head.rotation() * Engine::Vector3::forward() * 3.0f);
    crate->AddComponent<Engine::BoxCollider>();
    const Entity crateEntity = crate->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    Frames(2);
    Verrin::Entities::Events::EntityEvents::Implement<GenericWitIntentVoiceEvent>(
        Engine::Delegate<void(GenericWitIntentVoiceEvent&, Entity, Entity)>::From(&OnGenericIntent));

    EXPECT_EQ(Engine::DeveloperConsole::Execute("say make this bigger"), Engine::ConsoleResult::Ran);
    ASSERT_EQ(Deliveries().size(), 1u);
    EXPECT_EQ(Deliveries()[0].target, crateEntity);
    EXPECT_EQ(Deliveries()[0].intentName, "MakeBiggerIntent");
    EXPECT_TRUE(Printed("Intent: Verrin.WildWeave.Voice.Intents.MakeBiggerIntent"));
    EXPECT_TRUE(Printed("Voice event: Verrin.WildWeave.Voice.GenericWitIntentVoiceEvent on entity " +
                        std::to_string(crateEntity.ID)));
}

TEST_F(VoiceRoadTest, SmallTalkIsUnderstoodButMapsToNoEventAndNonsenseIsNotUnderstood) {
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say hello there"), Engine::ConsoleResult::Ran);
    EXPECT_TRUE(Printed("Intent: Verrin.WildWeave.Voice.Intents.Character.GreetingIntent"));
    EXPECT_TRUE(Printed("No voice event is mapped to this intent."));
    lines.clear();
    EXPECT_EQ(Engine::DeveloperConsole::Execute("say flibber wobble"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(lines, (std::vector<std::string>{"Heard \"flibber wobble\"", "Not understood: no intent matches."}));
}

} // namespace
