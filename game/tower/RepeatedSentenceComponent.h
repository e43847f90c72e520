#pragma once
// How often a sentence was said: a counter kept on the speaker's entity, one per key (a clip, or the
// type of an intent), stepped with the entity framework's counter operations (Entity::Increment(key)).
#include <cstdint>

namespace WildWeave {

struct RepeatedSentenceComponent {
    int32_t _count = 0;
    int32_t Count() const noexcept { return _count; }
    void SetCount(int32_t count) noexcept { _count = count; }
};

} // namespace WildWeave
