// The voice suggestions in the runner's own composition: the main scene's generator, given the scene's
// collections, keeps the suggestions that an entity's counter asks for.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "packages/entities/components/CounterComponentExtensions.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace SuggestionBootTests {

using namespace GameTest;
using Verrin::Entities::Entity;
namespace Voice = Verrin::WildWeave::Voice;

namespace {

// Each test starts from the default data folder on the flat screen and raises or lowers counters
// on entities. The suggestions are read back from the list on the same entity, one frame after
// each change.
class SuggestionBootTest : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Boot(false, WildWeave::GameDataAssets::DefaultFolder());
    }

    // Anything but exactly one suggestion gives the placeholder text. It matches none of the
    // phrases the test looks for, so a missing or doubled suggestion fails there and the message
    // shows why.
    static std::string OnlySuggestion(Entity entity) {
        Verrin::Entities::Components::ListComponent<Voice::VoiceSuggestionPtr> list;
        if (!entity.TryGetList(list) || list.Count() != 1) return "(not one suggestion)";
        return Voice::VoiceSuggestionExtensions::GenerateVariation(*std::as_const(list)[0], {entity}, 0);
    }
};

TEST_F(SuggestionBootTest, TheCounterOfTheWorldAndOfThePlayerBringsTheirSuggestions) {
    const Entity world = Entity::World;
    world.Increment<Voice::EntityVoiceSuggestionComponent>();
    Frames(1);
    // Which general hint comes up is not fixed, so the check below accepts any of the known
    // phrasings.
    const std::string general = OnlySuggestion(world);
    // The general hints: the global ones, or a summon of the scene's summonable things.
    const bool isGeneral = general.rfind("Make time ", 0) == 0 || general.rfind("Make gravity ", 0) == 0 ||
                           general == "Make everything normal" || general.find(" the room") != std::string::npos ||
                           general.rfind("Give me a", 0) == 0 || general.rfind("Create a", 0) == 0 || general.rfind("Make a", 0) == 0;
    EXPECT_TRUE(isGeneral) << general;

    const Entity user = Scene().Resolve<Verrin::Entities::UserEntities>()->User;
    user.Increment<Voice::EntityVoiceSuggestionComponent>();
    Frames(1);
    const std::string aboutMe = OnlySuggestion(user);
    // The leading space matters: "Make time" contains "me" but not " me", so a general hint of
    // that kind does not pass as one about the player.
    EXPECT_NE(aboutMe.find(" me"), std::string::npos) << aboutMe;

    world.Decrement<Voice::EntityVoiceSuggestionComponent>();
    Frames(1);
    Verrin::Entities::Components::ListComponent<Voice::VoiceSuggestionPtr> list;
    // No list and an empty list both count as gone. Count() is read only when TryGetList found a
    // list.
    EXPECT_TRUE(!world.TryGetList(list) || list.Count() == 0);
}

} // namespace
} // namespace SuggestionBootTests
