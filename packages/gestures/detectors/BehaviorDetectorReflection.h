#pragma once
// Which factory makes the detectors of a delegate type. A factory class registers itself at start-up
// (Register); the map from delegate type to factory is filled from the registered classes, in
// registration order, on the first look-up, and a class registered after that joins it at once. The
// registrations and the map are kept in the engine's state: releasing it forgets both.
// A second factory for one delegate type leaves the first in place and logs the warning "Found
// multiple detector implementation for {0}. Current is {1}, newly found is {2}" (delegate type,
// mapped factory, new factory, as the compiler spells them). Main thread only.
#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/base/TypeId.h"
#include "packages/gestures/detectors/IBehaviorDetectorFactory.h"

namespace Verrin::Gestures {

class BehaviorDetectorReflection {
public:
    // A factory class: its identity, and how to make one.
    struct DetectorType {
        Engine::TypeId Type;
        std::unique_ptr<IBehaviorDetectorFactory<>> (*Create)() = nullptr;
    };

    // TFactory implements IBehaviorDetectorFactory<TDelegate> and is default-constructible.
    template <class TFactory>
        requires std::derived_from<TFactory, IBehaviorDetectorFactory<typename TFactory::DelegateType>>
    static void Register() {
        static_assert(!std::is_abstract_v<TFactory>, "an abstract factory makes no detectors");
        Add(Engine::TypeId::Of<typename TFactory::DelegateType>(),
            DetectorType{Engine::TypeId::Of<TFactory>(),
                         []() -> std::unique_ptr<IBehaviorDetectorFactory<>> { return std::make_unique<TFactory>(); }});
    }

    // The factory of the delegate type's detectors; false (and detectorType left alone) when no
    // registered factory makes them.
    static bool TryGetDetectorTypeForDelegateType(Engine::TypeId detectorDelegateType, DetectorType& detectorType);

private:
    static void Add(Engine::TypeId delegateType, DetectorType detectorType);
};

} // namespace Verrin::Gestures
