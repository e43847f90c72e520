#pragma once
// A scene service a hand's component reaches only after the hand is made: the hand is instantiated
// while the user's entities are being made (they need the hands' entities), so resolving them then
// would be circular. Injection keeps a lazy reference; the first Get after that resolves it (null when
// the scene binds none, or when nothing injected it). Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/di/Lazy.h"

namespace WildWeave {

template <class T>
class LateService {
public:
    void Inject(Engine::DI::Injector& in) {
        in.Optional(_lazy);
        _injected = true;
    }
    T* Get() {
        if (_value == nullptr && _injected) _value = _lazy.Value();
        return _value.get();
    }

private:
    Engine::DI::Lazy<T> _lazy;
    std::shared_ptr<T> _value;
    bool _injected = false;
};

} // namespace WildWeave
