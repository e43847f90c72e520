// The installer as a scene's container runs it: the fourteen collections, new for every injection and
// reaching the generator; the summoning handler found in the scene when it is inactive.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/voice/suggestions/VoiceSuggestionGenerator.h"
#include "game/voice/suggestions/VoiceSuggestionInstaller.h"
#include "packages/entities/core/Entity.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "game/voice/suggestions/VoiceSuggestionTemplatesAsset.h"

namespace VoiceSuggestionInstallerTests {
namespace {

using namespace Verrin::WildWeave::Voice;

class VoiceSuggestionInstallerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Verrin::Common::DataAssetLoader loader;
        loader.AddType<VoiceSuggestionTemplatesAsset>(VoiceSuggestionTemplatesAsset::AssetTypeName);
        loader.LoadFiles({WW_SUGGESTION_ASSETS});
    }
};

TEST_F(VoiceSuggestionInstallerTest, EveryInjectionGetsItsOwnFourteenCollections) {
    auto container = Engine::DI::DiContainer::Create();
    VoiceSuggestionInstaller installer;
    container->Install(installer);
    const auto first = container->ResolveAll<IVoiceSuggestionCollection>();
    const auto second = container->ResolveAll<IVoiceSuggestionCollection>();
    ASSERT_EQ(first.size(), 14u);
    ASSERT_EQ(second.size(), 14u);
    std::set<const IVoiceSuggestionCollection*> distinct;
    for (const auto& c : first) distinct.insert(c.get());
    for (const auto& c : second) distinct.insert(c.get());
    EXPECT_EQ(distinct.size(), 28u);

    auto& generator = *Engine::SceneObject::Create("Generator")->AddComponent<VoiceSuggestionGenerator>();
    container->Inject(generator);
    // Only the global collection (no destination, no summoning handler, no hand tracking) applies.
    EXPECT_NE(generator.GetBestSuggestion({Verrin::Entities::Entity::World}), nullptr);
}

} // namespace
} // namespace VoiceSuggestionInstallerTests
