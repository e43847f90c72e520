#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/testing/EngineFixture.h"
#include "game/flow/GlobalSceneManagementInstaller.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/scene/spawning/SpawnManager.h"

using Verrin::Audio::AudioSpawner;
using Verrin::Scene::SpawnManager;
using Verrin::WildWeave::GlobalSceneManagementInstaller;

namespace {

template <class T, class U>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const U* item) {
    return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<T>& e) { return dynamic_cast<const U*>(e.get()) == item; });
}

class GlobalSceneManagementInstallerTest : public EngineTesting::EngineFixture {};

} // namespace

// One spawn queue the container ticks and one audio player it initialises, each reached as itself.
TEST_F(GlobalSceneManagementInstallerTest, BindsOneSpawnQueueAndOneAudioPlayerToTheirContractsAndThemselves) {
    Engine::ObjectTemplate* source = Engine::ObjectTemplate::Create("AudioSource");
    Engine::AudioMixer* mixer = Engine::AudioMixer::Create("Mixer");
    const AudioSpawner::References references{&source->root(), mixer->masterGroup(), mixer->AddGroup("SFX"),
                                              mixer->AddGroup("Music"), mixer->AddGroup("Dialog")};
    auto container = Engine::DI::DiContainer::Create();
    container->Install<GlobalSceneManagementInstaller>(references);

    const auto spawnManager = container->Resolve<SpawnManager>();
    const auto audioSpawner = container->Resolve<AudioSpawner>();
    ASSERT_NE(spawnManager, nullptr);
    ASSERT_NE(audioSpawner, nullptr);
    EXPECT_EQ(container->Resolve<SpawnManager>(), spawnManager);
    EXPECT_EQ(container->Resolve<AudioSpawner>(), audioSpawner);
    EXPECT_TRUE(Holds(container->ResolveAll<Engine::DI::ITickable>(), spawnManager.get()));
    EXPECT_TRUE(Holds(container->ResolveAll<Engine::DI::IInitializable>(), audioSpawner.get()));
    EXPECT_EQ(audioSpawner->references().AudioSourcePrefab, references.AudioSourcePrefab);
    EXPECT_EQ(audioSpawner->references().SFXGroup.Get(), references.SFXGroup.Get());
    EXPECT_EQ(audioSpawner->references().DialogGroup.Get(), references.DialogGroup.Get());
    container.reset();
    Engine::Object::DestroyImmediate(source);
    Engine::Object::DestroyImmediate(mixer);
}
