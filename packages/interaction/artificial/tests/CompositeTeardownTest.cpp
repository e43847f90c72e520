// A scripted grab handler holding an object whose grab interaction runs, with one part destroyed while
// the frames and physics steps run on: nothing freed is read, nothing is logged, the interaction ends
// with what it needs, and what is left grabs and interacts again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/artificial/GrabInteractHandler.h"
#include "packages/interaction/attributes/GrabInteractAttribute.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace CompositeTeardownTest {

using namespace Engine;
using namespace InteractionTests;
using Verrin::Input::InputSource;
using Verrin::Interaction::Attributes::GrabInteractAttribute;
using Verrin::Interaction::Handlers::ArtificialGrabHandler;
using Verrin::Interaction::Handlers::GrabEventHandler;
using Verrin::Interaction::Handlers::GrabInteractHandler;
using Verrin::Interaction::Handlers::IGrabHandler;
using Verrin::Interaction::Interactables::Grabbable;
using Verrin::Interaction::Interactables::IGrabbable;

namespace {

// A component and the scene object carrying it are separate cases: destroying HeldGrabbable leaves
// the attribute on its object, while HeldObject takes both.
enum class Part { HeldGrabbable, HeldObject, GrabInteractAttribute, GrabHandler, GrabHandlerObject, GrabInteractHandler };

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct Row {
    const char* name;
    Part destroyed;
};

// Builds the full chain from input to interaction once for each row. The raw pointers are not
// cleared when their part is destroyed, so the test has to work out from the row which of them it
// may still use.
class ArtificialGrabCompositeTeardownTest : public InteractionScene, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        handler = Node("Scripted")->AddComponent<ArtificialGrabHandler>();
        // Counts the stops of this handler only; the replacement made late in the test is not
        // counted.
        handler->SubscribeStopGrabEvent(
            GrabEventHandler::FromLambda(this, [this](IGrabHandler&, IGrabbable&) { ++stops; }));
        ball = GrabbableBall("Ball", Vector3(0, 0, 0.2f));
        interact = ball->sceneObject().AddComponent<GrabInteractAttribute>();
        action = std::make_shared<InputTest::TestBoolean>();
        container = DI::DiContainer::Create();
        container->Bind<IGrabHandler>().FromInstance(static_cast<IGrabHandler*>(handler));
        container->Bind<Verrin::Input::IInputAction_Boolean>()
            .WithId(Verrin::Interaction::InputActions::GrabInteract)
            .FromInstance(action);
        container->Bind<InputSource>().FromInstance(InputSource::RightHand);
        SceneObject* object = Prepared("GrabInteract");
        grabInteract = object->AddComponent<GrabInteractHandler>();
        // Done while the object is still inactive, so that enabling it subscribes to the injected
        // handler and input.
        container->Inject(*grabInteract);
        object->SetActive(true);
    }
    void TearDown() override {
        container.reset();
        InteractionScene::TearDown();
    }
    Object* PartToDestroy(Part part) {
        switch (part) {
        case Part::HeldGrabbable: return ball;
        case Part::HeldObject: return &ball->sceneObject();
        case Part::GrabInteractAttribute: return interact;
        case Part::GrabHandler: return handler;
        case Part::GrabHandlerObject: return &handler->sceneObject();
        case Part::GrabInteractHandler: return grabInteract;
        }
        // Reached only by a value outside the enumeration, as each enumerator returns above.
        return nullptr;
    }
    // The handler moves every frame, so the held object's grab processing runs on.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The count runs on across calls: three frames end at x = 0.03 and ten more at 0.13,
            // so the handler does not jump back. A destroyed handler is skipped, as its pointer is
            // dead.
            if (handlerAlive) handler->transform().SetPosition(Vector3(0.01f * static_cast<float>(++moves), 0, 0));
            Steps(1);
        }
    }
    void Press() { action->Set(InputSource::RightHand, true); }
    void Release() { action->Set(InputSource::RightHand, false); }

    ArtificialGrabHandler* handler = nullptr;
    bool handlerAlive = true;
    int moves = 0;
    int stops = 0;
    Grabbable* ball = nullptr;
    GrabInteractAttribute* interact = nullptr;
    GrabInteractHandler* grabInteract = nullptr;
    std::shared_ptr<InputTest::TestBoolean> action;
    std::shared_ptr<DI::DiContainer> container;
};

TEST_P(ArtificialGrabCompositeTeardownTest, APartDestroyedWhileHeldAndInteractingLeavesTheRestWorking) {
    const Part part = GetParam().destroyed;
    handler->ForceStartGrab(*ball);
    Press();
    Frames(3);
    // Without a running interaction the destruction below would prove nothing, so the test ends
    // here if the setup failed.
    ASSERT_TRUE(interact->IsInteracting());
    ASSERT_EQ(grabInteract->CurrentGrabInteract(), interact);

    // Captures from just before the destruction to the end of the test, so the count at the end
    // also covers the second grab.
    LogCapture log;
    Object::Destroy(PartToDestroy(part));
    // Must be set before the next call to Frames, which would otherwise move a destroyed handler.
    handlerAlive = part != Part::GrabHandler && part != Part::GrabHandlerObject;
    const bool ballAlive = part != Part::HeldGrabbable && part != Part::HeldObject;
    // Says whether the attribute outlived the ball, not whether it was the part destroyed: for the
    // GrabInteractAttribute row this is true as well, so the uses below rule that row out
    // themselves.
    const bool attributeAlive = ballAlive || part == Part::HeldGrabbable;
    Frames(10);
    Release();
    Press();
    Frames(2);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception) + log.Count(LogType::Warning), 0u)
        << (log.Entries().empty() ? std::string() : log.Entries().front().message);

    // Whatever went, the running interaction ended with it, and pressing again does not start it.
    if (attributeAlive && part != Part::GrabInteractAttribute) {
        EXPECT_FALSE(interact->IsInteracting());
    }
    if (handlerAlive) {
        EXPECT_EQ(handler->IsGrabbing(), ballAlive);
        EXPECT_EQ(handler->Grabbed(), ballAlive ? ball : nullptr);
        // The stop event belongs to the loss of the held object; losing the attribute or the input
        // component leaves the grab running with no stop.
        EXPECT_EQ(stops, ballAlive ? 0 : 1) << "a held object destroyed is let go with a stop event";
    }
    if (ballAlive) {
        // A ball that outlives its handler must not stay marked as grabbed, or it would still seem
        // held by something that is gone.
        EXPECT_EQ(ball->IsGrabbed(), handlerAlive);
    }
    if (part != Part::GrabInteractHandler) {
        const bool current = attributeAlive && ballAlive && handlerAlive && part != Part::GrabInteractAttribute;
        EXPECT_EQ(grabInteract->CurrentGrabInteract(), current ? interact : nullptr);
    }
    Release();

    // What is left grabs and interacts again.
    ArtificialGrabHandler* holder = handler;
    // The two rows that lose the handler go on with a new one that is not injected anywhere.
    if (!handlerAlive) holder = Node("Other")->AddComponent<ArtificialGrabHandler>();
    // The rows that lost only the attribute or the input component still hold the ball; letting go
    // makes the next grab start from empty hands.
    if (holder->IsGrabbing()) {
        EXPECT_TRUE(holder->ForceStopGrab());
    }
    Grabbable* next = ballAlive ? ball : GrabbableBall("Next", Vector3(0, 0, 0.2f));
    GrabInteractAttribute* nextInteract = interact;
    // A new ball has no attribute yet, and in the attribute's own row the old one is gone. It is
    // added before the grab, so that it is there when the grab start is handled.
    if (!ballAlive || part == Part::GrabInteractAttribute)
        nextInteract = next->sceneObject().AddComponent<GrabInteractAttribute>();
    holder->ForceStartGrab(*next);
    EXPECT_EQ(holder->Grabbed(), next);
    Frames(2);
    // Left out where the input component is gone, and where it was injected with the destroyed
    // handler and so hears nothing of the replacement.
    if (handlerAlive && part != Part::GrabInteractHandler) {
        // The hand's input drives the new interaction through the same grab-interact handler.
        EXPECT_EQ(grabInteract->CurrentGrabInteract(), nextInteract);
        Press();
        EXPECT_TRUE(nextInteract->IsInteracting());
        Release();
        EXPECT_FALSE(nextInteract->IsInteracting());
    }
    EXPECT_TRUE(holder->ForceStopGrab());
    EXPECT_FALSE(next->IsGrabbed());
    Frames(2);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Exception) + log.Count(LogType::Warning), 0u);
}

// Each row becomes its own test, named after the row by the lambda at the end, so a failure shows
// which part was destroyed.
INSTANTIATE_TEST_SUITE_P(Rows, ArtificialGrabCompositeTeardownTest,
                         ::testing::Values(Row{"HeldGrabbable", Part::HeldGrabbable},
                                           Row{"HeldSceneObject", Part::HeldObject},
                                           Row{"GrabInteractAttribute", Part::GrabInteractAttribute},
                                           Row{"GrabHandler", Part::GrabHandler},
                                           Row{"GrabHandlerSceneObject", Part::GrabHandlerObject},
                                           Row{"GrabInteractHandler", Part::GrabInteractHandler}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace CompositeTeardownTest
