// The list adder and the typed reader are shared libraries in the test builds: each has its own
// instantiations of the registries of the components they share, and this program has none.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "packages/entities/linkage/list-adder/ListAdder.h"
#include "packages/entities/linkage/typed-reader/TypedReader.h"
#include "packages/entities/proxies/testing/ProxyTestSupport.h"

namespace Linkage = Verrin::Entities::Linkage;

namespace {

class ComponentsAcrossLibrariesTest : public ProxyTest::ProxyFixture {};

} // namespace

TEST_F(ComponentsAcrossLibrariesTest, ComponentsGivenByListAreSeenByTypedReadsInAnotherLibrary) {
    Engine::LogCapture log;
    const Verrin::Entities::Entity first = Linkage::CreateListedEntity("First", 7);
    const Verrin::Entities::Entity second = Linkage::CreateListedEntity("Second", 9);

    EXPECT_TRUE(Linkage::HasBeing(first)) << "a field-less tag";
    EXPECT_TRUE(Linkage::HasBeing(second));
    EXPECT_EQ(Linkage::ListedValue(first), 7);
    EXPECT_EQ(Linkage::ListedValue(second), 9);
    for (const Engine::LogEntry& entry : log.Entries())
        EXPECT_FALSE(entry.type == Engine::LogType::Exception) << entry.message;
}

TEST(ComponentsAcrossLibraries, ATypeHasOneIdentityInEveryLibrary) {
    EXPECT_FALSE(Linkage::BeingType().IsNull());
    EXPECT_EQ(Linkage::ListedBeingType(), Linkage::BeingType());
    EXPECT_EQ(Linkage::ListedBeingType().Hash(), Linkage::BeingType().Hash());
    EXPECT_EQ(Linkage::BeingType().CompilerName(), "Verrin::Entities::Components::BeingComponent");
}
