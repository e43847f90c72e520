/*
 * Checks when custom render textures initialise and update, and what is recorded of each piece of
 * work. Tests configure a texture and perhaps ask for work, FrameLoop::Step carries it out, and
 * the list shared by the class then describes that frame in running order. The list covers the
 * latest frame only, so it has to be read before the next step. Counters and the current buffer
 * index live on the texture and carry over between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/render/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "RenderTestSupport.h"

namespace CustomRenderTextureTests {

using namespace Engine;

namespace {

using Mode = CustomRenderTextureUpdateMode;
using Zone = CustomRenderTextureUpdateZone;

class CustomRenderTextureTest : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Time::SetClock(std::make_shared<ManualClock>());
    }
    // Initialisation defaults to on demand, so a texture adds no initialisation of its own to the
    // recorded work unless a test asks for it.
    CustomRenderTexture* Make(const std::string& name, Mode update, Mode initialization = Mode::OnDemand) {
        auto* t = Keep(new CustomRenderTexture(64, 64, RenderTextureFormat::ARGBHalf));
        t->SetName(name);
        t->SetUpdateMode(update);
        t->SetInitializationMode(initialization);
        return t;
    }
    // The frame's work as "name:init" / "name:update(zones)" lines.
    static std::vector<std::string> Work() {
        std::vector<std::string> lines;
        for (const CustomRenderTextureUpdate& u : CustomRenderTexture::frameUpdates())
            lines.push_back(u.textureName + (u.initialization ? ":init" : ":update(" + std::to_string(u.zones.size()) + ")"));
        return lines;
    }
};

// Differs from a default zone only in its pass and its swap flag; the area keeps its default.
Zone Whole(int32_t pass) {
    Zone z;
    z.passIndex = pass;
    z.needSwap = true;
    return z;
}

// How a height field is stepped: one zoned update to set it up, then plain updates several at a time.
TEST_F(CustomRenderTextureTest, AskedUpdatesRunBeforeTheNextRenderWithTheZonesTheyWereAskedWith) {
    auto* waves = Make("Waves", Mode::OnDemand);
    auto* shader = Keep(new Material("Hidden/WavePropagation"));
    // Renaming the material keeps its shader name, so the record can be checked for carrying the
    // two separately.
    shader->SetName("Propagate");
    waves->SetMaterial(shader);
    waves->SetDoubleBuffered(true);
    const Zone zones[] = {Whole(2)};
    waves->SetUpdateZones(zones);
    // The zones are taken when the update is asked for. Clearing them on the next line leaves this
    // update with its one zone, while the four asked after that have none.
    waves->Update();
    waves->ClearUpdateZones();
    waves->Update(4);
    // The single update and the four add up; nothing has run yet, so the completed count is still
    // 0.
    EXPECT_EQ(waves->pendingUpdateCount(), 5);
    EXPECT_EQ(waves->updateCount(), 0);

    FrameLoop::Step(0.02f);
    EXPECT_EQ(Work(), (std::vector<std::string>{"Waves:update(1)", "Waves:update(0)", "Waves:update(0)",
                                                "Waves:update(0)", "Waves:update(0)"}));
    // Refers into the shared list, so it is used only before the next step replaces that frame's
    // work.
    const CustomRenderTextureUpdate& first = CustomRenderTexture::frameUpdates().front();
    ASSERT_EQ(first.zones.size(), 1u);
    EXPECT_EQ(first.zones[0].passIndex, 2);
    EXPECT_EQ(first.materialName, "Propagate");
    EXPECT_EQ(first.shaderName, "Hidden/WavePropagation");
    // The first update moves from buffer 0 to buffer 1. Its zone is flagged to swap, but the flag
    // on a first zone adds nothing to the swap the update makes anyway.
    EXPECT_EQ(first.buffer, 1);
    EXPECT_EQ(first.frame, Time::frameCount());
    EXPECT_EQ(waves->updateCount(), 5);
    EXPECT_EQ(waves->pendingUpdateCount(), 0);
    // One swap per update takes the index through 1, 0, 1, 0, 1.
    EXPECT_EQ(waves->currentBuffer(), 1) << "five swaps";

    FrameLoop::Step(0.02f);
    EXPECT_TRUE(Work().empty()) << "an on-demand texture waits to be asked";
    EXPECT_EQ(waves->updateCount(), 5);
}

TEST_F(CustomRenderTextureTest, EachModeUpdatesAndInitialisesInItsOwnRhythm) {
    struct Case {
        const char* name;
        Mode update, initialization;
        float period;
        std::vector<int64_t> updates, initializations; // totals after each of four 0.02 s frames
    };
    // A period of 0 lets a realtime texture update in each frame. With 0.05 it updates in the
    // first frame, then waits while 0.02 and 0.04 s pass, and updates again in the fourth frame,
    // when 0.06 s have passed.
    const Case cases[] = {
        {"OnLoad", Mode::OnLoad, Mode::OnLoad, 0.0f, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"Realtime", Mode::Realtime, Mode::OnLoad, 0.0f, {1, 2, 3, 4}, {1, 1, 1, 1}},
        {"RealtimeEvery0.05", Mode::Realtime, Mode::OnDemand, 0.05f, {1, 1, 1, 2}, {0, 0, 0, 0}},
        {"RealtimeInit", Mode::OnDemand, Mode::Realtime, 0.0f, {0, 0, 0, 0}, {1, 2, 3, 4}},
        {"OnDemand", Mode::OnDemand, Mode::OnDemand, 0.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    // The textures share the same four frames, so one mode disturbing another would show. Entry i
    // belongs to case i, so the two lists must keep the same order.
    std::vector<CustomRenderTexture*> textures;
    for (const Case& c : cases) {
        textures.push_back(Make(c.name, c.update, c.initialization));
        textures.back()->SetUpdatePeriod(c.period);
    }
    for (int frame = 0; frame < 4; ++frame) {
        FrameLoop::Step(0.02f);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            EXPECT_EQ(textures[i]->updateCount(), cases[i].updates[frame]) << cases[i].name << " frame " << frame;
            EXPECT_EQ(textures[i]->initializationCount(), cases[i].initializations[frame]) << cases[i].name << " frame " << frame;
        }
    }
}

TEST_F(CustomRenderTextureTest, AnInitialisationComesFirstOnceAFrameFromItsColourOrMaterial) {
    auto* coloured = Make("Coloured", Mode::OnDemand);
    coloured->SetInitializationColor(Color(0, 0, 0, 1));
    auto* shaded = Make("Shaded", Mode::OnDemand);
    auto* flat = Keep(new Material("Hidden/Flat"));
    shaded->SetInitializationSource(CustomRenderTextureInitializationSource::Material);
    shaded->SetInitializationMaterial(flat);
    // The update is asked for before the initialisation, yet runs after it, since otherwise the
    // initial colour would wipe out its result.
    coloured->Update();
    coloured->Initialize();
    // Asking twice within a frame still gives one initialisation, whereas repeated updates are
    // counted one by one.
    coloured->Initialize();
    shaded->Initialize();

    FrameLoop::Step(0.02f);
    // Work is grouped by texture, and within a texture the initialisation leads.
    EXPECT_EQ(Work(), (std::vector<std::string>{"Coloured:init", "Coloured:update(0)", "Shaded:init"}));
    const auto& work = CustomRenderTexture::frameUpdates();
    EXPECT_EQ(work[0].initializationColor, Color(0, 0, 0, 1));
    // No source was chosen for this texture, so the colour is used and the record names no
    // material.
    EXPECT_TRUE(work[0].materialName.empty());
    EXPECT_EQ(work[2].shaderName, "Hidden/Flat");
    EXPECT_EQ(coloured->initializationCount(), 1);
}

TEST_F(CustomRenderTextureTest, ZonesThatAskToSwapFlipTheBuffersOfADoubleBufferedTexture) {
    Zone plain, swapping;
    swapping.needSwap = true;
    struct Case {
        bool doubleBuffered;
        std::vector<Zone> zones;
        int32_t buffer;
    };
    // Expected indices follow from one swap per update plus one for each flagged zone after the
    // first. No zones: one swap, buffer 1. Four zones with the third and fourth flagged: 1 + 2 = 3
    // swaps, buffer 1. Plain then swapping: 1 + 1 = 2 swaps, back to buffer 0. Without double
    // buffering the index stays 0.
    const Case cases[] = {{true, {}, 1}, {true, {swapping, plain, swapping, swapping}, 1},
                          {true, {plain, swapping}, 0}, {false, {swapping, swapping}, 0}};
    for (const Case& c : cases) {
        // A new texture for each case, because the buffer index would otherwise carry over from
        // the case before.
        auto* t = Make("Zoned", Mode::OnDemand);
        t->SetDoubleBuffered(c.doubleBuffered);
        t->SetUpdateZones(c.zones);
        t->Update();
        FrameLoop::Step(0.02f);
        EXPECT_EQ(t->currentBuffer(), c.buffer) << c.zones.size() << " zones, double " << c.doubleBuffered;
    }
}

TEST_F(CustomRenderTextureTest, BadSizesCountsZonesAndPeriodsAreRefusedAndChangeNothing) {
    EXPECT_THROW(CustomRenderTexture(0, 64), ArgumentOutOfRangeException);
    auto* t = Make("Checked", Mode::OnDemand);
    // A valid list goes in first, so that a refused one can be seen to leave it in place.
    const Zone kept[] = {Whole(1)};
    t->SetUpdateZones(kept);
    Zone nan, badPass;
    nan.updateZoneSize.x = std::nanf("");
    badPass.passIndex = -2;
    // Each bad zone is tried in a list of its own, so neither can hide behind the other's refusal.
    for (const Zone& z : {nan, badPass}) {
        const Zone one[] = {z};
        EXPECT_THROW(t->SetUpdateZones(one), ArgumentException);
    }
    EXPECT_EQ(t->updateZones(), std::vector<Zone>(std::begin(kept), std::end(kept)));
    // An update count of zero is an error, not a silent no-op, and leaves nothing pending.
    EXPECT_THROW(t->Update(0), ArgumentOutOfRangeException);
    EXPECT_EQ(t->pendingUpdateCount(), 0);
    EXPECT_THROW(t->SetUpdatePeriod(-1.0f), ArgumentOutOfRangeException);
    // A period must be finite as well as not negative; both refusals leave the default of 0.
    EXPECT_THROW(t->SetUpdatePeriod(INFINITY), ArgumentOutOfRangeException);
    EXPECT_EQ(t->updatePeriod(), 0.0f);

    // A texture destroyed with updates asked for is simply gone.
    t->Update(2);
    // The two pending updates must go with the texture, or the next step would work on a destroyed
    // object.
    Object::DestroyImmediate(t);
    FrameLoop::Step(0.02f);
    // Reads the class-wide list, so the destroyed texture is not touched here.
    EXPECT_TRUE(Work().empty());
}

} // namespace

} // namespace CustomRenderTextureTests
