#include "packages/common/math/RandomUtil.h"

#include "engine/core/EngineState.h"

namespace Verrin::Common {

namespace {
// Keyed by address: a list of an earlier run must not lend its history to one made at its address.
struct BetterRandomHistory {
    std::unordered_map<const void*, std::unordered_set<int32_t>> returnedObjects;
    std::unordered_map<const void*, int32_t> lastReturnedIndex;
};

BetterRandomHistory& BetterRandomHistoryOfRun() {
    return Engine::EngineState::Get<BetterRandomHistory>(Engine::TeardownRank::LiveObjects);
}
} // namespace

void RandomUtil::ClearCache() noexcept {
    BetterRandomHistory& history = BetterRandomHistoryOfRun();
    history.returnedObjects.clear();
    history.lastReturnedIndex.clear();
}

int32_t RandomUtil::NextBetterIndex(const void* key, int32_t count) {
    BetterRandomHistory& history = BetterRandomHistoryOfRun();
    std::unordered_set<int32_t>& returned = history.returnedObjects[key];
    auto [last, isNew] = history.lastReturnedIndex.try_emplace(key, -1);
    (void)isNew;
    if (count <= 0) return -1;
    if (count == 1) {
        last->second = 0;
        return 0;
    }
    if (static_cast<int32_t>(returned.size()) >= count) returned.clear();

    // A list that shrank and grew again can leave every index taken (by the set or as the last one);
    // drawing would then never end, so such a run starts afresh.
    int32_t taken = 0;
    for (int32_t index : returned) {
        if (index >= 0 && index < count) ++taken;
    }
    const int32_t lastIndex = last->second;
    if (lastIndex >= 0 && lastIndex < count && returned.find(lastIndex) == returned.end()) ++taken;
    if (taken >= count) returned.clear();

    int32_t index;
    do {
        index = Engine::Random::Range(0, count);
    } while (index == lastIndex || returned.find(index) != returned.end());
    returned.insert(index);
    last->second = index;
    return index;
}

} // namespace Verrin::Common
