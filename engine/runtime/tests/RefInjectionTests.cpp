// A component bound in a container and injected as a checked reference reads as null once destroyed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace RefInjectionTests {

using namespace Engine;

namespace {

struct ILamp {
    virtual ~ILamp() = default;
    virtual int Brightness() const = 0;
};
class Lamp final : public SceneComponent, public ILamp {
public:
    int Brightness() const override { return 3; }
};
struct ILampService {
    virtual ~ILampService() = default;
};
struct LampService : ILampService {};

// Holds both as Ref, which neither owns its target nor keeps it alive, so each must be tested
// before use.
struct Switch {
    Ref<ILamp> lamp;
    Ref<ILampService> service;
    void InjectMembers(DI::Injector& in) {
        in(lamp);
        // The lamp is required, while a container without ILampService would leave service unset.
        in.Optional(service);
    }
};

} // namespace

TEST(RefInjection, AnInjectedComponentReadsAsNullOnceDestroyedAndAServiceOnceReleased) {
    SceneObject* object = SceneObject::Create("lamp");
    Lamp* lamp = object->AddComponent<Lamp>();
    auto container = DI::DiContainer::Create();
    container->Bind<ILamp>().FromInstance(lamp);
    auto service = std::make_shared<LampService>();
    // The cast shares ownership with service, so from here the local pointer and the container's
    // binding both keep the object alive.
    container->Bind<ILampService>().FromInstance(std::static_pointer_cast<ILampService>(service));
    Switch button;
    container->Inject(button);
    ASSERT_TRUE(button.lamp);
    EXPECT_EQ(button.lamp->Brightness(), 3);
    ASSERT_TRUE(button.service);

    Object::DestroyImmediate(lamp);
    EXPECT_FALSE(button.lamp);
    // Both owners have to go: while either the container or the local pointer remained, the
    // reference would still read as set.
    container.reset();
    service.reset();
    EXPECT_FALSE(button.service) << "the reference does not keep a service alive";
    Object::DestroyImmediate(object);
}

} // namespace RefInjectionTests
