#include "packages/native-render-events/NativeRenderEvents.h"

#include <atomic>

namespace {

std::atomic<VerrinRenderEventCallback> storedCallback{nullptr};
static_assert(std::atomic<VerrinRenderEventCallback>::is_always_lock_free);

// Read once, so a replacement between the test and the call cannot hand us a null.
void OnRenderEvent(int32_t eventId) {
    const VerrinRenderEventCallback callback = storedCallback.load(std::memory_order_acquire);
    if (callback != nullptr) callback(eventId);
}

} // namespace

extern "C" {

void SetCallbackPtr(VerrinRenderEventCallback callback) { storedCallback.store(callback, std::memory_order_release); }

VerrinRenderEventCallback GetEventFunc(void) { return &OnRenderEvent; }

} // extern "C"
