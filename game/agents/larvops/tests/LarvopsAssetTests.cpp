// The attack's settings name its projectile by template key, and the creatures' settings are read before
// the templates: the key must still find the template once it is registered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "game/agents/larvops/LarvopsActionAssets.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace LarvopsAssetTests {

using Verrin::Common::AssetRegistry;
using Verrin::WildWeave::Agents::Larvops::LarvopsAttackScriptableObject;

class LarvopsAttackAssetTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void TearDown() override {
        AssetRegistry::Unregister("test-larvops-shot");
        SceneEntityFixture::TearDown();
    }
};

TEST_F(LarvopsAttackAssetTest, AProjectileKeyReadBeforeItsTemplateFindsItOnceRegistered) {
    LarvopsAttackScriptableObject asset;
    from_json(nlohmann::json::parse(R"({"_projectilePrefab": "test-larvops-shot", "_startingForce": 9})"), asset);
    EXPECT_FALSE(asset.ProjectilePrefab()) << "nothing is registered under the key yet";
    Engine::SceneObject* shot = Node("Shot", {0, 0, 0});
    AssetRegistry::Register("test-larvops-shot", *shot);
    EXPECT_EQ(asset.ProjectilePrefab().GameObject(), shot);
    EXPECT_FLOAT_EQ(asset.StartingForce(), 9.0f);
}

TEST_F(LarvopsAttackAssetTest, NoKeyIsTheEmptyReference) {
    LarvopsAttackScriptableObject asset;
    from_json(nlohmann::json::parse(R"({"_projectilePrefab": null})"), asset);
    EXPECT_FALSE(asset.ProjectilePrefab());
}

} // namespace LarvopsAssetTests
