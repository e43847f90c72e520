// The game's subtitle panel as the runner composes it: a typed command the game refuses shows its line
// on the panel in front of the player's head, stacked on the drawn background, and the line leaves; a
// warning timed by its length stays for as long as it takes to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/ui/ISubtitles.h"
#include "packages/ui/SubtitlesExtensions.h"
#include "packages/ui/subtitles/SubtitleTextBehaviour.h"
#include "packages/ui/subtitles/SubtitlesDisplay.h"

namespace SubtitlesBootTests {

using namespace GameTest;
using Engine::Vector3;
using Verrin::UI::SubtitlesDisplay;
using Verrin::UI::SubtitleTextBehaviour;

namespace {

class SubtitlesBootTest : public GameBoot {
protected:
    static SubtitlesDisplay& Display() {
        auto* display = dynamic_cast<SubtitlesDisplay*>(Scene().Resolve<Verrin::UI::ISubtitles>().get());
        if (display == nullptr) throw std::logic_error("the game's subtitles are not the display");
        return *display;
    }
    static const Verrin::Common::ITransform& Head() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform(); }
    // Where the panel stands for a head looking level along `forward`.
    static Vector3 Ahead(const SubtitlesDisplay& display, Vector3 forward) {
        const float scale = Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Scale();
        return Head().position() + forward * (display.zOffset() * scale) + Vector3(0.0f, display.yOffset() * scale, 0.0f);
    }
};

} // namespace

TEST_F(SubtitlesBootTest, ALockedPlaceIsRefusedOnThePanelInFrontOfTheHead) {
    Boot(true);
    SubtitlesDisplay& display = Display();
    ASSERT_NE(display.lineTemplate().Get(), nullptr) << "the shipped template names its line";
    Engine::Renderer* background = display.backgroundQuad().Get();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->enabled()) << "nothing shown yet";

    WildWeave::PlayReport report;
    Scene().Resolve<Verrin::Entities::UserEntities>()->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    report.Type("teleport me to the courtyard");
    const std::vector<SubtitleTextBehaviour*> lines = display.Lines();
    ASSERT_EQ(lines.size(), 1u);
    SubtitleTextBehaviour& line = *lines[0];
    EXPECT_EQ(line.Text(), "You haven\u2019t unlocked that area yet");
    EXPECT_EQ(line.transform().parent(), &display.textParent().Get()->transform());

    For(0.5f);
    EXPECT_EQ(line.state(), SubtitleTextBehaviour::State::Displaying);
    EXPECT_GT(line.Height(), 0.0f);
    EXPECT_TRUE(background->enabled());
    EXPECT_FLOAT_EQ(display.textParent().Get()->rect().height(), line.Height());
    Engine::MaterialPropertyBlock block;
    background->GetPropertyBlock(block);
    EXPECT_GT(block.GetVector("_Dimensions").y, 0.0f);

    // In front of the head, facing it, under the rig.
    const Vector3 forward = Vector3(Head().forward().x, 0.0f, Head().forward().z);
    EXPECT_EQ(display.transform().position(), Ahead(display, forward));
    EXPECT_EQ(display.transform().forward(), (Head().position() - display.transform().position()).normalized());
    EXPECT_EQ(display.transform().parent(), &Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform());

    // A small turn of the head leaves it; a large one drags it along at the dead zone's edge.
    const Vector3 before = display.transform().position();
    TrackNode(Engine::HeadsetNode::EyeCenter, Runtime(Vector3(0.0f, 1.6f, 0.0f)), Runtime(Engine::Quaternion::Euler(0.0f, 10.0f, 0.0f)));
    Frames(2);
    EXPECT_EQ(display.transform().position(), before);
    TrackNode(Engine::HeadsetNode::EyeCenter, Runtime(Vector3(0.0f, 1.6f, 0.0f)), Runtime(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    Frames(2);
    const float edge = 90.0f - display.horizontalDeadZoneAngle() * 0.5f;
    const Vector3 level = Vector3(Head().forward().x, 0.0f, Head().forward().z);
    EXPECT_EQ(display.transform().position(), Ahead(display, Engine::Quaternion::Euler(0.0f, -90.0f + edge, 0.0f) * level));

    // Its time passes and it goes back to its pool; the background goes with the last line.
    For(6.0f);
    EXPECT_EQ(display.LineCount(), 0u);
    EXPECT_FALSE(line.sceneObject().activeSelf());
    EXPECT_FALSE(background->enabled());
}

TEST_F(SubtitlesBootTest, TheSpeedWarningStaysForAsLongAsItTakesToReadAndIsPrintedAsItShowsAndGoes) {
    Boot(true);
    SubtitlesDisplay& display = Display();
    WildWeave::PlayReport report;
    Scene().Resolve<Verrin::Entities::UserEntities>()->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    const std::vector<std::string> said = report.Type("make me faster");
    const std::vector<SubtitleTextBehaviour*> lines = display.Lines();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(said);
    SubtitleTextBehaviour& line = *lines[0];
    const std::string warning = "Warning - high speeds may cause discomfort";
    ASSERT_EQ(line.Text(), warning);
    // Seven words: 2.52 s, above the 1.5 s a short line gets.
    EXPECT_NEAR(line.duration(), 7.0f / 200.0f * 60.0f * 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(line.duration(), Verrin::UI::SubtitlesExtensions::DisplayTime(warning));
    EXPECT_NE(std::find(said.begin(), said.end(), "subtitle: " + warning + " (2.5s)"), said.end()) << ::testing::PrintToString(said);

    // Coming in takes 0.2 s; a 1.5 s line would be leaving by 1.8 s, this one is still read at 2.5 s.
    For(2.5f);
    EXPECT_EQ(line.state(), SubtitleTextBehaviour::State::Displaying);
    EXPECT_EQ(display.LineCount(), 1u);
    std::vector<std::string> printed = report.Poll();
    EXPECT_EQ(std::find(printed.begin(), printed.end(), "subtitle gone: " + warning), printed.end());
    For(0.5f);
    EXPECT_EQ(display.LineCount(), 0u) << "2.52 s, then 0.2 s going";
    printed = report.Poll();
    EXPECT_NE(std::find(printed.begin(), printed.end(), "subtitle gone: " + warning), printed.end()) << ::testing::PrintToString(printed);
}

} // namespace SubtitlesBootTests
