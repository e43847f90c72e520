// The order in which the engine's state is released: the game's lists of live objects before the scene
// content they name, the services last, and within a rank the newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineState.h"

namespace {

std::vector<std::string>& ReleaseOrder() {
    static std::vector<std::string> order;
    return order;
}

template <int N>
struct RankedState {
    std::string name;
    // Fresh state made after the test (left to the program's end) records nothing.
    ~RankedState() {
        if (!name.empty()) ReleaseOrder().push_back(name);
    }
};

template <int N>
void Make(Engine::TeardownRank rank, const char* name) {
    Engine::EngineState::Get<RankedState<N>>(rank).name = name;
}

TEST(EngineStateRankTest, LiveObjectsGoFirstServicesLastAndTheNewestFirstWithinARank) {
    Make<0>(Engine::TeardownRank::Services, "services");
    Make<1>(Engine::TeardownRank::SceneContent, "scene");
    Make<2>(Engine::TeardownRank::LiveObjects, "older live list");
    Make<3>(Engine::TeardownRank::Physics, "physics");
    Make<4>(Engine::TeardownRank::LiveObjects, "newer live list");
    Make<5>(Engine::TeardownRank::Templates, "templates");
    Make<6>(Engine::TeardownRank::Runtime, "runtime");

    Engine::EngineState::Teardown();

    const std::vector<std::string> expected{"newer live list", "older live list", "scene", "templates",
                                            "runtime",         "physics",         "services"};
    EXPECT_EQ(ReleaseOrder(), expected);
    // A later use makes fresh state.
    EXPECT_TRUE(Engine::EngineState::Get<RankedState<2>>(Engine::TeardownRank::LiveObjects).name.empty());
}

} // namespace
