#pragma once
// A scene component with inject members: the engine's contract under the package's name, so that
// the engine's injecting paths (scene contexts, the template instantiator) and the package's
// (SceneObjectInjector, the pools) find the same components.
//
//     class DoorLock : public Engine::SceneComponent, public Verrin::Common::IInjectable {
//     public:
//         void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); in.Into(_openAmount); }
//     };
//
// `in(member, id)` asks for the binding with that id; `in.Into(member)` injects into the object the
// member holds. A derived class calls its base's InjectMembers first.
#include "engine/runtime/IInjectableComponent.h"

namespace Verrin::Common {

using IInjectable = Engine::IInjectableComponent;

} // namespace Verrin::Common
