#include "packages/common/math/RandomUtil.h"

namespace Verrin::Common {

std::unordered_map<const void*, std::unordered_set<int32_t>> RandomUtil::_returnedObjects;
std::unordered_map<const void*, int32_t> RandomUtil::_lastReturnedIndex;

void RandomUtil::ClearCache() noexcept {
    _returnedObjects.clear();
    _lastReturnedIndex.clear();
}

int32_t RandomUtil::NextBetterIndex(const void* key, int32_t count) {
    std::unordered_set<int32_t>& returned = _returnedObjects[key];
    auto [last, isNew] = _lastReturnedIndex.try_emplace(key, -1);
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
