// The held magic's companions on the scripted user: the world particle ring, the installer that binds
// the held magic, and the component that makes the magic's hand template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/magic/held/testing/HeldMagicScene.h"
#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/math/Color32.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/held/InstantiateWWPrefabsOnHands.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "game/magic/held/WildWeaveLoop.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace CompanionTests {

using namespace HeldMagicTest;

namespace {

// Fixture that adds a particle ring to the scripted held magic scene. Ring() has to run before
// Start(), so that the loop component already has its particle system and particles when its first
// frame comes.
class CompanionTest : public HeldMagicScene {
protected:
    // The ring beside the held magic, holding `count` particles.
    WildWeave::WildWeaveLoop* Ring(int count) {
        ring = HeldSystem("Ring", *magic);
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(count));
        // A lifetime of 100 s outlasts the roughly two seconds the longest test here runs, so no
        // particle expires and the particle counts checked at the end stay exact.
        for (Engine::Particle& p : particles) {
            p.startLifetime = p.remainingLifetime = 100.0f;
        }
        ring->SetParticles(particles);
        auto* loop = ring->sceneObject().AddComponent<WildWeave::WildWeaveLoop>();
        loop->SetParticleRingWorld(ring);
        return loop;
    }
    // Copies the live particles out. The vector is sized from the current count before the call,
    // so the colour checks cover the whole ring, all 600 in the large case.
    std::vector<Engine::Particle> RingParticles() const {
        std::vector<Engine::Particle> out(static_cast<std::size_t>(ring->particleCount()));
        ring->GetParticles(out);
        return out;
    }

    // Null until Ring() has run; RingParticles() reads through it without a check.
    Engine::ParticleSystem* ring = nullptr;
};

TEST_F(CompanionTest, TheRingFadesToTheActiveLookAndSlowsUnderTelekinesis) {
    WildWeave::WildWeaveLoop* loop = Ring(10);
    Start();
    // One frame of 0.02 s moves the colour 6 % of the way from white to the default blue.
    const Engine::Color expected = Engine::Color::Lerp(Engine::Color::white(), defaults->ParticleDefaultColor(), 0.06f);
    // The default look's red is about 0, as the last colour check shows, so after one frame red
    // has gone from 1 to about 0.94.
    EXPECT_NEAR(loop->CurrentParticleColor().r, expected.r, 1e-4f);
    EXPECT_NEAR(loop->CurrentParticleColor().b, expected.b, 1e-4f);
    // Particles hold 8-bit colours, so the loop's float colour is converted the same way before
    // the exact comparison.
    for (const Engine::Particle& p : RingParticles()) EXPECT_EQ(p.startColor, Engine::Color32(loop->CurrentParticleColor()));
    EXPECT_EQ(ring->limitVelocityOverLifetime().limitMultiplier(), 1.0f);

    // The grabbed marker sits on a fresh entity unrelated to the ring or the user: the limit drops
    // to 0.35 on the next frame because something is held, whatever it is.
    const Entity object = Entity::CreateEmpty();
    object.Add(WildWeave::TelekinesisGrabbedComponent{InputSource::RightHand});
    Frame();
    EXPECT_EQ(ring->limitVelocityOverLifetime().limitMultiplier(), 0.35f);
    object.Remove<WildWeave::TelekinesisGrabbedComponent>();
    // At 6 % of the remaining gap per frame, 100 frames of 0.02 s leave about 0.2 % of it (0.94 to
    // the power 100), well inside the 0.01 tolerance below.
    For(2.0f);
    EXPECT_EQ(ring->limitVelocityOverLifetime().limitMultiplier(), 1.0f);
    EXPECT_NEAR(loop->CurrentParticleColor().r, 0.0f, 0.01f) << "at the default look after two seconds";
    EXPECT_EQ(ring->particleCount(), 10);
}

TEST_F(CompanionTest, ARingLargerThanTheBufferKeepsItsParticlesAndColour) {
    Ring(600);
    // The capture begins before Start(), so a warning from the very first frame is counted too.
    Engine::LogCapture log;
    Start();
    Frame(3);
    EXPECT_EQ(ring->particleCount(), 600);
    for (const Engine::Particle& p : RingParticles()) EXPECT_EQ(p.startColor, Engine::Color32(255, 255, 255, 255));
    // Several frames have run by now, so a count of one also shows that the warning is not
    // repeated each frame.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
}

TEST_F(CompanionTest, TheInstallerBindsTheScenesHeldMagic) {
    Start();
    auto container = Engine::DI::DiContainer::Create();
    auto* installer = magic->AddComponent<WildWeave::WildWeaveInstaller>();
    installer->SetWildWeaveBehavior(behavior);
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    EXPECT_EQ(container->Resolve<WildWeaveBehavior>().get(), behavior);
    // The same container is asked again after the destruction: the binding has to notice that its
    // component is gone instead of handing out the old pointer.
    Engine::Object::DestroyImmediate(behavior);
    EXPECT_EQ(container->Resolve<WildWeaveBehavior>(), nullptr) << "null once the held magic is gone";

    auto other = Engine::DI::DiContainer::Create();
    auto* empty = SceneObject::Create("Empty Installer")->AddComponent<WildWeave::WildWeaveInstaller>();
    // A try block instead of EXPECT_THROW, because the message matters as well: it must name the
    // scene object whose installer was left without a held magic.
    try {
        other->Install(static_cast<Engine::DI::Installer&>(*empty));
        ADD_FAILURE() << "no error";
    } catch (const Engine::NullReferenceException& e) {
        EXPECT_NE(std::string(e.what()).find("Empty Installer"), std::string::npos) << e.what();
    }
}

// Sits on a hand template and records whether the container that made its copy injected it.
class TemplateProbe : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(wildWeave); }
    Engine::Ref<WildWeaveBehavior> wildWeave;
};

// One row of the template test: three switches for the setup, and in `made` the expected name of
// the copy, where null means that nothing may be made.
struct TemplateCase {
    const char* name;
    bool headset;
    bool bound;
    bool withTemplate;
    const char* made;

    friend void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }
};

class HandTemplateTest : public CompanionTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(HandTemplateTest, TheTemplateOfTheDisplayIsMadeThroughTheContainer) {
    const TemplateCase& c = GetParam();
    // The body runs once per row, possibly in one process, so the type is registered only if an
    // earlier row has not done it.
    if (!Engine::ComponentTypes::IsRegistered<TemplateProbe>()) Engine::ComponentTypes::Register<TemplateProbe>();
    if (c.headset) {
        Engine::XRManager::AddLoader("Oculus Loader");
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    }
    Start();
    // Both templates exist in each row, so the name of the copy shows which one the display
    // selected.
    Engine::ObjectTemplate* headsetHands = Engine::ObjectTemplate::Create("Headset Hands");
    headsetHands->root().AddComponent<TemplateProbe>();
    Engine::ObjectTemplate* desktopHands = Engine::ObjectTemplate::Create("Desktop Hands");
    desktopHands->root().AddComponent<TemplateProbe>();

    auto container = Engine::DI::DiContainer::Create();
    if (c.bound) {
        auto* installer = magic->AddComponent<WildWeave::WildWeaveInstaller>();
        installer->SetWildWeaveBehavior(behavior);
        container->Install(static_cast<Engine::DI::Installer&>(*installer));
    }
    SceneObject* holder = SceneObject::Create("Hand Templates");
    // The holder stays inactive while the component gets its prefabs and its injection. Activated
    // earlier, it could start without them; now it starts in the frame after SetActive(true),
    // which is why Instance() is still null just before that frame.
    holder->SetActive(false);
    auto* instantiate = holder->AddComponent<WildWeave::InstantiateWWPrefabsOnHands>();
    instantiate->SetPrefabs(c.withTemplate ? Verrin::Common::Prefab(headsetHands) : Verrin::Common::Prefab(),
                            c.withTemplate ? Verrin::Common::Prefab(desktopHands) : Verrin::Common::Prefab());
    container->Inject(*instantiate);
    holder->SetActive(true);
    EXPECT_EQ(instantiate->Instance(), nullptr) << "made when it starts";
    Frame();

    SceneObject* made = instantiate->Instance();
    if (c.made == nullptr) {
        EXPECT_EQ(made, nullptr);
        return;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), std::string(c.made));
    // The probe's field is filled only through InjectMembers, so finding the held magic in it
    // proves that the copy went through the container and was not merely cloned.
    EXPECT_EQ(made->GetComponent<TemplateProbe>()->wildWeave.Get(), behavior) << "injected by the container";
    EXPECT_EQ(made->transform().parent(), &holder->transform()) << "the hand's magic goes with the hand";
}

// The first two rows differ in the display alone. The last two each take away one requirement, the
// binding or the templates, and expect no copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandTemplateTest,
    ::testing::Values(TemplateCase{"Headset", true, true, true, "Headset Hands(Clone)"},
                      TemplateCase{"FlatScreen", false, true, true, "Desktop Hands(Clone)"},
                      TemplateCase{"NoHeldMagic", true, false, true, nullptr},
                      TemplateCase{"NoTemplate", false, true, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace CompanionTests
