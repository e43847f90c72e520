#pragma once
// Queues work from any thread for the main thread, which runs it at its next frame.
#include "engine/base/Delegate.h"

namespace Verrin::Common {

class IMainThreadDispatcher {
public:
    virtual ~IMainThreadDispatcher() = default;

    void Enqueue(Engine::Action action) { DoEnqueue(std::move(action)); }

protected:
    // Implementations (and test doubles) override this; callers use Enqueue.
    virtual void DoEnqueue(Engine::Action action) = 0;
};

} // namespace Verrin::Common
