// The mixed-reality room's components: the passthrough colour, the greeting dialog's timing, the
// navigation mesh rebuilt after anchor notices, and the posters shared out over the room's walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/courtyard/PosterTextureComponent.h"
#include "game/passthrough/PassthroughIntroDialog.h"
#include "game/passthrough/PassthroughManager.h"
#include "game/passthrough/PassthroughNavMeshBuilder.h"
#include "game/passthrough/PassthroughPostersSpawner.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/ui/IDialog.h"

namespace PassthroughRoomTests {

using namespace Verrin::WildWeave::Passthrough;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Verrin::Entities::Entity;

namespace {

// Steps a test scene in fixed 20 ms frames and checks how the room's components react to headset
// data, dialogs and the clock. Input goes into the headset runtime's feed, a frame is stepped, and
// the component is then built on an inactive object, given its data and activated. The runtime,
// pool cache, context registry and random state are shared by the whole process, so the base
// fixture resets or seeds them before each test. Tests that loop over cases destroy their objects
// at the end of each pass, so that two components never answer the same input.
constexpr float FrameDelta = 0.02f;

// The dialog as the greeting uses it: opened by anyone, closed by the test.
class ScriptedDialog final : public Verrin::UI::IDialog {
public:
    // Opening does not check whether a dialog is already open: it records the request and replaces
    // the current instance. The size of `opens` therefore counts every request, including ones
    // made by the test itself.
    Verrin::UI::DialogInstance Open(const std::string& title, const std::string& message,
                                    const std::vector<std::string>& buttons) override {
        opens.push_back({title, message, buttons});
        open = true;
        current = Verrin::UI::DialogInstance::New();
        return current;
    }
    void Close() override { open = false; }
    // Null as soon as the dialog is closed, although `current` keeps the last instance, so a
    // holder of that instance can tell that its dialog is gone.
    Verrin::UI::DialogInstance CurrentInstance() const override { return open ? current : Verrin::UI::DialogInstance::Null(); }
    bool IsOpen() const override { return open; }
    int LastButtonIndexPressed() const override { return -1; }
    // Handlers are dropped, so Close() notifies nobody. The greeting has to notice the closing
    // from the dialog's state, which is why the tests step two frames after Close().
    void SubscribeClosedEvent(const Verrin::UI::UserClosedDialogEventHandler&) override {}
    void UnsubscribeClosedEvent(const Verrin::UI::UserClosedDialogEventHandler&) override {}

    struct Opened {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    std::vector<Opened> opens;
    Verrin::UI::DialogInstance current;
    bool open = false;
};

class PassthroughRoomTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The base set-up comes first because the active scene is needed for the registration below.
    // The registry is cleared before that registration, since clearing it afterwards would drop
    // the container the posters are made through.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Engine::HeadsetRuntime::Reset();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        // The spawned posters are made through the scene's container.
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
        // A fixed seed makes the random poster placement the same on every run.
        Engine::Random::InitState(11);
    }
    // Empties the static caches while the scene still stands, then lets the base fixture take the
    // scene down.
    void TearDown() override {
        Engine::HeadsetRuntime::Reset();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneEntityFixture::TearDown();
    }
    std::shared_ptr<Engine::DI::SceneContext> sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(FrameDelta);
    }
    // Rounds to whole frames, since a plain cast could lose one when the float division lands just
    // under a whole number: 0.9 s is 45 frames. This is unscaled time, so at a time scale of 0.5
    // the game clock covers half of it.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / FrameDelta))); }

    // A component on an inactive object, so that its editor data is set before it wakes.
    template <class T>
    static T& Make(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        return *object->AddComponent<T>();
    }
};

// ---- Passthrough colour ----

TEST_F(PassthroughRoomTest, OnlyAColourPassthroughHasItsColourTreatmentCleared) {
    // The flags combine as bits, and the result follows the bit of value 2 alone: 1 | 4 leaves the
    // layer as it was, while 1 | 2 | 4 clears it.
    const struct {
        uint32_t flags;
        bool cleared;
    } cases[] = {{0, false}, {1, false}, {4, false}, {1 | 4, false}, {2, true}, {1 | 2, true}, {1 | 2 | 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        Engine::HeadsetRuntime::Feed().passthroughCapabilities = c.flags;
        // The runtime goes through a frame with the new flags before the manager exists, so the
        // manager finds them in place when it wakes.
        Frames(1);
        auto& manager = Make<PassthroughManager>("Passthrough");
        auto* layer = manager.sceneObject().AddComponent<Engine::PassthroughLayer>();
        manager.SetPassthroughLayer(layer);
        manager.sceneObject().SetActive(true);
        // An assertion rather than an expectation, because the checks below dereference the
        // optional. In the other cases it must stay empty, meaning that the manager set no colour
        // map at all.
        ASSERT_EQ(layer->colorMap().has_value(), c.cleared);
        if (c.cleared) {
            EXPECT_EQ(layer->colorMap()->contrast, 0.0f);
            EXPECT_EQ(layer->colorMap()->brightness, 0.0f);
            EXPECT_EQ(layer->colorMap()->posterize, 0.0f);
            EXPECT_FALSE(layer->colorMap()->gradient.has_value());
            EXPECT_EQ(layer->colorMap()->type, Engine::PassthroughColorMapType::None);
        }
        Engine::Object::DestroyImmediate(&manager.sceneObject());
    }
}

// ---- Greeting dialog ----

class IntroDialogTest : public PassthroughRoomTest {
protected:
    void SetUp() override {
        PassthroughRoomTest::SetUp();
        container->Bind<Verrin::UI::IDialog>().FromInstance(dialog);
    }
    // Injection comes before activation so that the dialog is already there when the component
    // wakes. All callers in a test share the one scripted dialog.
    PassthroughIntroDialog& Intro() {
        auto& intro = Make<PassthroughIntroDialog>("Intro");
        intro.SetTitle("Your Room");
        intro.SetMessage("Magic has come to your room.");
        intro.SetButton("Begin");
        container->Inject(intro);
        intro.sceneObject().SetActive(true);
        return intro;
    }
    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<ScriptedDialog> dialog = std::make_shared<ScriptedDialog>();
};

// A second of real time: a stopped game clock does not hold it back.
TEST_F(IntroDialogTest, TheGreetingOpensAfterASecondOfRealTimeAndEndsWhenClosed) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        // The dialog outlives each pass, so the first pass's request has to be forgotten before
        // the second one counts its own.
        dialog->opens.clear();
        Engine::Time::SetTimeScale(timeScale);
        PassthroughIntroDialog& intro = Intro();
        // The two waits bracket the one-second mark: 45 frames reach 0.9 s with nothing opened,
        // and 10 more reach 1.1 s.
        Seconds(0.9f);
        EXPECT_TRUE(dialog->opens.empty());
        Seconds(0.2f);
        ASSERT_EQ(dialog->opens.size(), 1u);
        EXPECT_EQ(dialog->opens[0].title, "Your Room");
        EXPECT_EQ(dialog->opens[0].message, "Magic has come to your room.");
        EXPECT_EQ(dialog->opens[0].buttons, std::vector<std::string>{"Begin"});
        Seconds(1.0f);
        EXPECT_FALSE(intro.HasEnded()) << "waits while its dialog is open";
        dialog->Close();
        Frames(2);
        EXPECT_TRUE(intro.HasEnded());
        EXPECT_EQ(dialog->opens.size(), 1u);
        Engine::Object::DestroyImmediate(&intro.sceneObject());
        // The scale is a global setting, so it is put back before anything else is timed.
        Engine::Time::SetTimeScale(1.0f);
    }
}

// Two seconds is well past the greeting's delay, so it is the other dialog that holds it back.
// Once that closes, two frames (0.04 s) are enough, which shows that the delay does not start
// over. The first entry in `opens` belongs to the other dialog, the second to the greeting.
TEST_F(IntroDialogTest, TheGreetingWaitsForAnotherOpenDialogToClose) {
    dialog->Open("Other", "Another dialog.", {"OK"});
    PassthroughIntroDialog& intro = Intro();
    Seconds(2.0f);
    EXPECT_EQ(dialog->opens.size(), 1u);
    EXPECT_FALSE(intro.HasOpened());
    dialog->Close();
    Frames(2);
    ASSERT_EQ(dialog->opens.size(), 2u);
    EXPECT_EQ(dialog->opens[1].title, "Your Room");
    EXPECT_TRUE(dialog->IsOpen());
}

// This component is never injected, so it has no dialog to open. The log capture is created before
// activation so that a warning is caught whether it comes on waking or after the delay. The
// greeting must still end, or whatever waits on HasEnded() would wait for good.
TEST_F(PassthroughRoomTest, WithoutADialogTheGreetingEndsWithAWarning) {
    Engine::LogCapture log;
    auto& intro = Make<PassthroughIntroDialog>("Intro");
    intro.sceneObject().SetActive(true);
    Seconds(1.2f);
    EXPECT_TRUE(intro.HasEnded());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no dialog"));
}

// ---- Navigation mesh ----

class NavMeshBuilderTest : public PassthroughRoomTest {
protected:
    // The floor gives the surface something to collect, so that a rebuild yields mesh data. The
    // surface is assigned before activation, and each call makes a new floor that the caller must
    // destroy before calling again.
    PassthroughNavMeshBuilder& Builder() {
        Box("Room Floor", {0, -0.05f, 0}, {6, 0.1f, 6});
        auto& builder = Make<PassthroughNavMeshBuilder>("Nav Mesh");
        auto* surface = builder.sceneObject().AddComponent<Engine::NavMeshSurface>();
        surface->SetCollectObjects(Engine::NavMeshCollectObjects::All);
        builder.SetNavSurface(surface);
        builder.sceneObject().SetActive(true);
        return builder;
    }
    // Adds an entry to the runtime's feed. Nothing is heard until a frame is stepped, so notices
    // pushed together arrive in the same frame.
    static void Notice(uint64_t space) { Engine::HeadsetRuntime::Feed().spaceComponentStatuses.push_back({space, 0, true, true}); }
};

TEST_F(NavMeshBuilderTest, EachAnchorNoticeRebuildsTheMeshAfterItsDelayInGameTime) {
    // Times are real seconds around a delay counted in game time. At half speed, 2.3 s and 2.5 s
    // are 1.15 s and 1.25 s of game time, on either side of the same delay as 1.1 s and 1.3 s at
    // full speed. A delay in real time would already have rebuilt by 2.3 s and failed the second
    // case.
    const struct {
        float timeScale;
        float before, after;
    } cases[] = {{1.0f, 1.1f, 1.3f}, {0.5f, 2.3f, 2.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Engine::Time::SetTimeScale(c.timeScale);
        PassthroughNavMeshBuilder& builder = Builder();
        Notice(1);
        Seconds(c.before);
        EXPECT_EQ(builder.RebuildCount(), 0);
        EXPECT_EQ(builder.NavSurface()->navMeshData(), nullptr);
        Seconds(c.after - c.before);
        EXPECT_EQ(builder.RebuildCount(), 1);
        EXPECT_NE(builder.NavSurface()->navMeshData(), nullptr);
        Engine::Object::DestroyImmediate(&builder.sceneObject());
        // Found by name because Builder() does not return it. Without this the next pass would
        // have two floors.
        Engine::Object::DestroyImmediate(Engine::SceneObject::Find("Room Floor"));
        Engine::Time::SetTimeScale(1.0f);
    }
}

// Notices 1 and 2 arrive in one frame and notice 3 follows 0.1 s later, while the first delays are
// still running. Three rebuilds show that notices are neither merged nor restart a pending delay.
// Notice 4 passes while the builder is disabled, and enabling it again must not bring that notice
// back.
TEST_F(NavMeshBuilderTest, SeveralNoticesRebuildSeveralTimesAndADisabledBuilderHearsNone) {
    PassthroughNavMeshBuilder& builder = Builder();
    Notice(1);
    Notice(2);
    Frames(5);
    Notice(3);
    Seconds(1.5f);
    EXPECT_EQ(builder.RebuildCount(), 3);
    builder.SetEnabled(false);
    Notice(4);
    Seconds(1.5f);
    builder.SetEnabled(true);
    Seconds(1.5f);
    EXPECT_EQ(builder.RebuildCount(), 3);
}

// ---- Posters ----

TEST(PosterNodes, SplittingHalvesABoxOnceAndLeavesComeDepthFirst) {
    using Node = PassthroughPostersSpawner::Node;
    // The box is given by centre and full size, so it spans -3 to 5 along x. Splitting cuts it at
    // 1 into halves centred at -1 and 3, each with a half-width of 2.
    Node root(Engine::Bounds(Vector3(1, 0, 0), Vector3(8, 2, 0)));
    EXPECT_EQ(root.GetWholeChild(), &root) << "a leaf is its own whole child";
    root.Split();
    root.Split();
    ASSERT_TRUE(root.IsSplit());
    EXPECT_FALSE(root.ChildA()->IsSplit()) << "a second split does nothing";
    EXPECT_EQ(root.ChildA()->Box().center().x, -1.0f);
    EXPECT_EQ(root.ChildB()->Box().center().x, 3.0f);
    EXPECT_EQ(root.ChildB()->Box().extents(), Vector3(2, 1, 0));
    // With ChildB split, its own halves are leaves too, but they lie a level deeper. Drawing eight
    // times guards against a choice that is right merely by chance.
    root.ChildB()->Split();
    // A leaf child is taken before descending: only ChildA is whole now.
    for (int draw = 0; draw < 8; ++draw) EXPECT_EQ(root.GetWholeChild(), root.ChildA());
    root.ChildA()->Split();
    std::vector<float> centers;
    for (const Engine::Bounds& box : root.GetBounds()) centers.push_back(box.center().x);
    // ChildA's halves come before ChildB's: -1 gives -2 and 0, then 3 gives 2 and 4.
    EXPECT_EQ(centers, (std::vector<float>{-2, 0, 2, 4}));
}

TEST(PosterNodes, AWideBoxKeepsAMetreFromItsEndsANarrowOneAQuarterOfItsMiddle) {
    // At 3 m a metre comes off, leaving 2. At 1.2 m the result is a quarter, 0.3, and not the 0.2
    // that taking off a metre would leave, so the usable part never shrinks to nothing just above
    // one metre.
    const struct {
        float halfWidth, usable;
    } cases[] = {{3.0f, 2.0f}, {1.2f, 0.3f}, {1.0f, 0.25f}, {0.5f, 0.125f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PassthroughPostersSpawner::UsableHalfWidth(c.halfWidth), c.usable) << c.halfWidth;
}

class PostersTest : public PassthroughRoomTest {
protected:
    // Walls side by side along x, 10 m apart, 2.5 m high, each turned a quarter about y.
    void Room(const std::vector<float>& widths) {
        // The centre height of 1.25 m is half of 2.5 m, which puts the bottom edge at zero. The
        // quarter turn lays a wall's width along world z, so moving a poster sideways does not
        // change its x, and Posters() can tell the wall from x alone.
        Engine::HeadsetRoom room;
        for (std::size_t i = 0; i < widths.size(); ++i)
            room.walls.push_back({Engine::Pose(Vector3(10.0f * static_cast<float>(i), 1.25f, 0), Quaternion::Euler(0, 90, 0)),
                                  Vector2(widths[i], 2.5f)});
        Engine::HeadsetRuntime::Feed().room = room;
        Frames(1);
    }
    // Builds a spawner with numbered textures and the default 1 m padding unless told otherwise,
    // then steps a frame so that its posters can be read. Room() must have been called first. The
    // scene manager sits on the spawner's object and is kept in `manager`, so Posters() is valid
    // for the latest spawner and until that object is destroyed.
    PassthroughPostersSpawner& Spawner(int textures, float padding = 1.0f) {
        Engine::ObjectTemplate* poster = Engine::ObjectTemplate::Create("Poster");
        poster->root().AddComponent<Verrin::Entities::EntityBehavior>();
        auto& spawner = Make<PassthroughPostersSpawner>("Posters");
        manager = spawner.sceneObject().AddComponent<Engine::HeadsetSceneManager>();
        std::vector<Engine::Handle<Engine::Texture2D>> made;
        for (int i = 0; i < textures; ++i) {
            auto* texture = new Engine::Texture2D(1, 1);
            texture->SetName("Poster " + std::to_string(i));
            made.emplace_back(texture);
        }
        spawner.SetPosterPrefab(Verrin::Common::Prefab(poster));
        spawner.SetPosterTextures(made);
        spawner.SetSceneManager(manager);
        spawner.SetPadding(padding);
        spawner.sceneObject().SetActive(true);
        Frames(1);
        return spawner;
    }
    struct Placed {
        int wall;
        Vector3 local; // in the wall's space
        std::string texture;
        Quaternion rotation;
        Entity spawnedBy;
    };
    // Reads each living poster back as a wall number and a position in that wall's space, skipping
    // handles whose object is gone.
    std::vector<Placed> Posters(const PassthroughPostersSpawner& spawner) const {
        std::vector<Placed> placed;
        for (const Engine::Handle<Engine::SceneObject>& handle : spawner.SpawnedPosters()) {
            const Engine::SceneObject* object = handle.Get();
            if (object == nullptr) continue;
            const Vector3 p = object->transform().position();
            // Walls stand 10 m apart, so rounding absorbs the small gap between poster and wall: x
            // = 20.05 gives 2.005 and so wall 2.
            const int wall = static_cast<int>(std::lround(p.x / 10.0f));
            const Engine::Transform& wallTransform = manager->roomLayout().Walls.at(static_cast<std::size_t>(wall))->transform();
            Entity entity;
            Verrin::Entities::TryGetEntity(*object, entity);
            const Engine::Texture2D* texture = entity.Get<::WildWeave::PosterTextureComponent>().Texture.Get();
            placed.push_back({wall, wallTransform.InverseTransformPoint(p), texture == nullptr ? "" : texture->name(),
                              object->transform().rotation(), entity.Get<Verrin::Entities::Components::SpawnedByComponent>().Entity});
        }
        return placed;
    }
    Engine::HeadsetSceneManager* manager = nullptr;
};

// Tickets per wall: none for 1 m, three for 3.5 m, three for 4 m (m = 3 exactly); the textures bound
// how many are taken.
TEST_F(PostersTest, WallsGetTicketsByWidthAndTexturesBoundThePosters) {
    // The expected count is the smaller of the textures and the six tickets: ten textures still
    // give 6 posters, and two give 2.
    const struct {
        int textures;
        size_t posters;
    } cases[] = {{10, 6}, {2, 2}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textures);
        Room({1.0f, 3.5f, 4.0f});
        PassthroughPostersSpawner& spawner = Spawner(c.textures);
        const std::vector<Placed> placed = Posters(spawner);
        ASSERT_EQ(placed.size(), c.posters);
        int perWall[3] = {0, 0, 0};
        std::set<std::string> textures;
        for (const Placed& p : placed) {
            ++perWall[p.wall];
            textures.insert(p.texture);
            EXPECT_TRUE(p.spawnedBy.IsNull());
            // Local y is measured from the wall's centre, so a height of 1.4 m above the bottom
            // edge becomes 0.15.
            EXPECT_NEAR(p.local.y, 1.4f - 1.25f, 1e-4f) << "spawn height above the bottom edge";
            EXPECT_NEAR(p.local.z, 0.05f, 1e-4f);
            EXPECT_LT(Quaternion::Angle(p.rotation, Quaternion::Euler(0, 90, 0)), 0.01f);
        }
        EXPECT_EQ(perWall[0], 0) << "no wider than the padding";
        // Upper bounds, because which tickets are drawn is random: with two textures both posters
        // may land on the same wall. When all six are drawn, the two bounds together force three
        // on each wall.
        EXPECT_LE(perWall[1], 3);
        EXPECT_LE(perWall[2], 3);
        EXPECT_EQ(textures.size(), c.posters) << "each texture once";
        EXPECT_TRUE(textures.count("Poster 0") == 1 && textures.count("Poster " + std::to_string(c.posters - 1)) == 1)
            << "textures in order from the first";
        Engine::Object::DestroyImmediate(&spawner.sceneObject());
        Frames(1);
    }
}

TEST_F(PostersTest, PostersKeepToTheirShareOfTheWall) {
    // Each wall is divided among its posters. Two on 4 m get shares with a half-width of 1 around
    // -1 and 1, where a quarter, 0.25, is usable. One on 6 m has the whole half-width of 3 around
    // 0, less a metre, which leaves 2.
    const struct {
        const char* what;
        float width;
        int posters;
        std::vector<float> centers;
        float usable;
    } cases[] = {
        {"two on a 4 m wall: halves of 2 m", 4.0f, 2, {-1.0f, 1.0f}, 0.25f},
        {"one on a 6 m wall", 6.0f, 1, {0.0f}, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Room({c.width});
        PassthroughPostersSpawner& spawner = Spawner(c.posters);
        float widest = 0.0f;
        for (int seed = 0; seed < 40; ++seed) {
            // Forty seeds give varied placements that can still be repeated exactly if one fails.
            Engine::Random::InitState(seed);
            spawner.DebugSpawnPosters();
            std::vector<Placed> placed = Posters(spawner);
            ASSERT_EQ(placed.size(), static_cast<size_t>(c.posters));
            // The list need not follow the order along the wall, so it is sorted by local x to
            // pair each poster with its expected centre.
            std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.local.x < b.local.x; });
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const float off = placed[i].local.x - c.centers[i];
                EXPECT_LE(std::fabs(off), c.usable + 1e-4f);
                widest = std::max(widest, std::fabs(off));
            }
        }
        // The bound inside the loop would also pass if every poster sat at its centre. This asks
        // that some draw goes beyond 0.1875 m on the first wall and 1.5 m on the second.
        EXPECT_GT(widest, c.usable * 0.75f) << "the whole usable width is drawn from";
        Engine::Object::DestroyImmediate(&spawner.sceneObject());
        Frames(1);
    }
}

TEST_F(PostersTest, RespawningReplacesThePostersAndABadPaddingPlacesNone) {
    Room({3.0f, 3.0f});
    PassthroughPostersSpawner& spawner = Spawner(3);
    // A copy, because respawning changes the spawner's own list. The copied handles outlive their
    // objects and read as null once the old posters are destroyed.
    const std::vector<Engine::Handle<Engine::SceneObject>> first = spawner.SpawnedPosters();
    ASSERT_EQ(first.size(), 3u);
    spawner.DebugSpawnPosters();
    Frames(1);
    for (const auto& old : first) EXPECT_TRUE(old.IsNull());
    EXPECT_EQ(Posters(spawner).size(), 3u);
    Engine::Object::DestroyImmediate(&spawner.sceneObject());

    // The room fed above is still in place, so there are walls to fill and the empty result comes
    // from the padding.
    for (const float padding : {0.0f, -1.0f}) {
        SCOPED_TRACE(padding);
        // Created anew on each pass and before the spawner, so the warning must come from this
        // padding and not from the one before.
        Engine::LogCapture log;
        PassthroughPostersSpawner& bad = Spawner(3, padding);
        EXPECT_TRUE(bad.SpawnedPosters().empty());
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "padding"));
        Engine::Object::DestroyImmediate(&bad.sceneObject());
    }
}

} // namespace

} // namespace PassthroughRoomTests
