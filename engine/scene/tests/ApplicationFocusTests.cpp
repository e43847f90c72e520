// Focus changes for services: heard after the scene components, only on a change, and a failing
// listener does not keep the others from hearing it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Delegate.h"
#include "engine/scene/ApplicationFocus.h"
#include "engine/scene/SceneObject.h"

namespace ApplicationFocusTests {

using namespace Engine;
using namespace SceneTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

void Heard(bool focused) { Calls().push_back(focused ? "service.Focus" : "service.Blur"); }
void Fails(bool) { throw InvalidOperationException("focus listener failed"); }

class ApplicationFocusTest : public EngineFixture {};

TEST_F(ApplicationFocusTest, ServicesHearChangesAfterTheSceneAndPastAFailingListener) {
    SceneObject::Create("o")->AddComponent<Recorder>("scene");
    Take();
    ApplicationFocus::focusChanged().Add(Delegate<void(bool)>::From(&Fails));
    ApplicationFocus::focusChanged().Add(Delegate<void(bool)>::From(&Heard));

    LogCapture log;
    Application::SetFocus(false);
    EXPECT_THAT(Take(), ElementsAre("scene.Blur", "service.Blur"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "focus listener failed"));

    Application::SetFocus(false); // no change, no call
    EXPECT_THAT(Take(), IsEmpty());

    ApplicationFocus::focusChanged().Remove(Delegate<void(bool)>::From(&Heard));
    Application::SetFocus(true);
    EXPECT_THAT(Take(), ElementsAre("scene.Focus"));
}

} // namespace

} // namespace ApplicationFocusTests
