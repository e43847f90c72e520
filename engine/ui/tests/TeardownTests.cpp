// Leaving the program with text typing out inside a laid-out column: static destruction must release the
// scene (labels, animations with listeners, the layout group) cleanly.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace TeardownTests {

using namespace Engine;

namespace {

int g_letters = 0;
void CountLetter(char32_t) { ++g_letters; }

[[noreturn]] void TypeAndExit() {
    Log::SetEchoToStderr(false);
    SceneObject* column = SceneObject::Create("Column");
    column->AddComponent<VerticalLayoutGroup>();
    SceneObject* row = SceneObject::Create("Row", &column->transform());
    row->AddComponent<LayoutElement>()->SetPreferredHeight(10);
    row->AddComponent<RichText>();
    auto* animation = row->AddComponent<TextAnimation>();
    animation->onCharacterVisible().Add(Delegate<void(char32_t)>::From(&CountLetter));
    animation->ShowText("<shake a=0.01>a long line of text</shake>");
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.02f);
    std::exit(g_letters > 0 && animation->isTyping() ? 0 : 3);
}

TEST(UiTeardownDeathTest, LeavingTheProgramWhileTextTypesExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TypeAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
