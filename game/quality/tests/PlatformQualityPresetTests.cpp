/*
 * Checks the presets by applying them and reading back the engine's global settings, then the
 * component that picks presets by platform and level, and last the console's bloom property. Most
 * state involved is static, so the fixture resets it around each test and binds a fake platform
 * and a real post-processing record in a fresh project context. Tests often write a value first
 * that the preset would not produce, so that a step that did nothing cannot pass for one that
 * worked. The second fixture builds on the first and adds helpers for presets, entries and an
 * active component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/Log.h"
#include "engine/core/LogFilter.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/HeadsetDisplay.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "game/quality/CameraPostProcessingQuality.h"
#include "game/quality/PlatformQualityPresetSO.h"
#include "game/quality/QualityCommands.h"
#include "game/quality/SetPlatformQualitySettings.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/rendering/QualityManager.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/texture-decals/TextureDecalManager.h"

namespace PlatformQualityPresetTests {

using Engine::FixedFoveatedRenderingLevel;
using Engine::HeadsetDisplay;
using Engine::QualitySettings;
using Verrin::Rendering::QualityLevel;
using Verrin::Rendering::QualityManager;
using Verrin::Rendering::RealtimeLightsManager;
using Verrin::TextureDecals::TextureDecalManager;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using namespace Verrin::WildWeave::Quality;

namespace {

// Stands in for the platform lookup. Quest2 is the starting platform, and a test changes the
// public field to move to another one without binding anything again.
class ScriptedPlatform final : public Verrin::Scene::IPlatformProvider {
public:
    Platform CurrentPlatform() const override { return platform; }
    bool IsSteamDeck() const override { return false; }
    Platform platform = Platform::Quest2;
};

// Writes down each step it takes, in the order taken.
class RecordingPreset final : public PlatformQualityPresetSO {
public:
    // None of the overrides calls its base, so applying this preset writes no setting through
    // them. SetSkinWeights is not virtual: it still does its real work and leaves no entry in the
    // list.
    std::vector<std::string> steps;
    void SetLogging() override { steps.push_back("SetLogging"); }
    void SetLogFilterType() override { steps.push_back("SetLogFilterType"); }
    void SetMSAA() override { steps.push_back("SetMSAA"); }
    void SetResolutionScale() override { steps.push_back("SetResolutionScale"); }
    void SetVSync() override { steps.push_back("SetVSync"); }
    void SetAnisotropicFiltering() override { steps.push_back("SetAnisotropicFiltering"); }
    void SetRealtimeLights() override { steps.push_back("SetRealtimeLights"); }
    void SetCapsuleShadows() override { steps.push_back("SetCapsuleShadows"); }
    void SetTextureDecals() override { steps.push_back("SetTextureDecals"); }
    void SetPostProcess() override { steps.push_back("SetPostProcess"); }
    void SetBloom() override { steps.push_back("SetBloom"); }
    void SetPhysicsFrequency() override { steps.push_back("SetPhysicsFrequency"); }
    void SetTextureQuality() override { steps.push_back("SetTextureQuality"); }
    void SetGlobalMaximumLOD() override { steps.push_back("SetGlobalMaximumLOD"); }
    void SetLODBias() override { steps.push_back("SetLODBias"); }
};

class PresetTest : public EngineTesting::EngineFixture {
protected:
    // The static settings are reset before the project context is made. The record and the
    // platform are member initialisers, so they exist by now, and each test gets its own pair
    // because the framework builds a new fixture object for every test.
    void SetUp() override {
        EngineFixture::SetUp();
        QualitySettings::Reset();
        HeadsetDisplay::Reset();
        Engine::DeviceInfo::Reset();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->Container().Bind<PostProcessSaveData>().FromInstance(record);
        project->Container().Bind<Verrin::Scene::IPlatformProvider>().FromInstance(platform);
    }
    void TearDown() override {
        // The log's switch and filter outlive a test. Without these two lines a preset that turns
        // logging off would leave it off for the tests that follow.
        Engine::Log::SetEnabled(true);
        Engine::LogFilter::SetFilterLogType(Engine::LogType::Log);
        QualitySettings::Reset();
        EngineFixture::TearDown();
        // Kept until the base fixture has finished its own teardown, so the container is still
        // there while that runs.
        project.reset();
        HeadsetDisplay::Reset();
        Engine::DeviceInfo::Reset();
    }

    // Every value set here differs from the default in Values except the texture quality, which
    // stays 0 so that the mobile kind's own rule is tested apart. The two log fields are not set
    // and keep their defaults.
    static PlatformQualityPresetSO::Values Rich() {
        PlatformQualityPresetSO::Values v;
        v._msaa = 4;
        v._resolutionScale = 1.25f;
        v._vsyncCount = 1;
        v._anisotropicFiltering = Engine::AnisotropicFiltering::ForceEnable;
        v._realtimeLights = true;
        v._capsuleShadows = true;
        v._textureDecals = true;
        v._postProcess = true;
        v._bloom = true;
        v._physicsFrequency = 90;
        v._textureQuality = 0;
        v._globalMaximumLOD = 600;
        v._lodBias = 1.5f;
        v._skinWeights = Engine::SkinWeights::TwoBones;
        return v;
    }

    std::unique_ptr<Engine::DI::ProjectContext> project;
    // The container is given this same shared object, so a test can read here what a preset wrote
    // through the container, or prepare it beforehand.
    std::shared_ptr<PostProcessSaveData> record = std::make_shared<PostProcessSaveData>();
    std::shared_ptr<ScriptedPlatform> platform = std::make_shared<ScriptedPlatform>();
};

} // namespace

TEST_F(PresetTest, EveryStepRunsInTheFixedOrderAndAKindsOverrideTakesItsPlace) {
    RecordingPreset preset;
    preset.ApplySettings();
    // Comparing whole lists also catches a step that is missing, repeated or added, not just one
    // out of place.
    EXPECT_EQ(preset.steps, (std::vector<std::string>{"SetMSAA", "SetResolutionScale", "SetVSync", "SetAnisotropicFiltering",
                                                      "SetRealtimeLights", "SetCapsuleShadows", "SetTextureDecals",
                                                      "SetPhysicsFrequency", "SetTextureQuality", "SetPostProcess", "SetBloom",
                                                      "SetGlobalMaximumLOD", "SetLogFilterType", "SetLogging", "SetLODBias"}));
    EXPECT_EQ(QualitySettings::skinWeights(), Engine::SkinWeights::FourBones) << "set directly after the steps";
}

TEST_F(PresetTest, EachKindAppliesItsSettingsToTheWorld) {
    // Holds only what may differ between kinds; the results they share are written as constants in
    // the loop. A target frame rate of -1 is what the reset setting reads when the kind does not
    // touch it, so only the mobile case expects another number.
    struct Case {
        const char* name;
        std::unique_ptr<PlatformQualityPresetSO> preset;
        int msaa;
        int mipLimit;
        int targetFrameRate;
        FixedFoveatedRenderingLevel foveation;
    };
    auto mobile = std::make_unique<MobilePlatformQualityPresetSO>("Phone");
    mobile->SetTargetFrameRate(30);
    auto quest = std::make_unique<QuestPlatformQualityPresetSO>("Headset");
    quest->SetFoveatedRenderingLevel(FixedFoveatedRenderingLevel::High);
    // Filled by push_back because a case owns its preset through a unique_ptr: an initialiser list
    // would have to copy its elements, which such a case does not allow.
    std::vector<Case> cases;
    cases.push_back({"plain", std::make_unique<PlatformQualityPresetSO>("Plain"), 4, 0, -1, FixedFoveatedRenderingLevel::Off});
    cases.push_back({"pc", std::make_unique<PCPlatformQualityPresetSO>("PC"), 4, 0, -1, FixedFoveatedRenderingLevel::Off});
    cases.push_back({"psvr", std::make_unique<PSVRPlatformQualityPresetSO>("PSVR"), 4, 0, -1, FixedFoveatedRenderingLevel::Off});
    cases.push_back({"mobile", std::move(mobile), 4, 0, 30, FixedFoveatedRenderingLevel::Off});
    cases.push_back({"quest", std::move(quest), 4, 0, -1, FixedFoveatedRenderingLevel::High});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        QualitySettings::Reset();
        HeadsetDisplay::Reset();
        // Every switch is set to the opposite of what Rich asks for. Otherwise the true left by
        // one case would satisfy the checks of the next even if its preset did nothing.
        RealtimeLightsManager::SetIsLightsEnabled(false);
        RealtimeLightsManager::SetIsShadowsEnabled(false);
        RealtimeLightsManager::SetUseForwardPlus(false);
        TextureDecalManager::SetIsEnabled(false);
        record->SetPostProcess(false);
        record->SetBloom(false);
        // Replaces the shared values only. The frame rate of 30 and the High foveation given above
        // live in the derived classes and stay.
        c.preset->SetValues(Rich());
        c.preset->ApplySettings();
        EXPECT_EQ(QualitySettings::antiAliasing(), c.msaa);
        EXPECT_EQ(QualitySettings::eyeTextureResolutionScale(), 1.25f);
        EXPECT_EQ(QualitySettings::vSyncCount(), 1);
        EXPECT_EQ(QualitySettings::anisotropicFiltering(), Engine::AnisotropicFiltering::ForceEnable);
        EXPECT_TRUE(RealtimeLightsManager::IsLightsEnabled());
        EXPECT_TRUE(RealtimeLightsManager::IsShadowsEnabled());
        EXPECT_TRUE(RealtimeLightsManager::UseForwardPlus());
        EXPECT_TRUE(TextureDecalManager::IsEnabled());
        EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 1.0f / 90.0f);
        // The mobile case can expect 0 only because the reset device reports at least 4500 MB;
        // with less, its limit for quality 0 would be 1.
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), c.mipLimit);
        EXPECT_TRUE(record->PostProcess());
        EXPECT_TRUE(record->Bloom());
        EXPECT_EQ(QualitySettings::globalMaximumShaderLOD(), 600);
        EXPECT_EQ(QualitySettings::lodBias(), 1.5f);
        EXPECT_EQ(QualitySettings::skinWeights(), Engine::SkinWeights::TwoBones);
        EXPECT_EQ(QualitySettings::targetFrameRate(), c.targetFrameRate);
        EXPECT_EQ(HeadsetDisplay::fixedFoveatedRenderingLevel(), c.foveation);
    }
}

TEST_F(PresetTest, WithoutCapsuleShadowsTheLightsStayOnTheFourLightPath) {
    PCPlatformQualityPresetSO preset("Lights Only");
    PlatformQualityPresetSO::Values v;
    v._realtimeLights = true;
    v._capsuleShadows = false;
    preset.SetValues(v);
    // Both start as true, so the preset has to switch them off itself; merely leaving them alone
    // would fail the checks below.
    RealtimeLightsManager::SetUseForwardPlus(true);
    RealtimeLightsManager::SetIsShadowsEnabled(true);
    preset.ApplySettings();
    EXPECT_TRUE(RealtimeLightsManager::IsLightsEnabled());
    EXPECT_FALSE(RealtimeLightsManager::IsShadowsEnabled());
    EXPECT_FALSE(RealtimeLightsManager::UseForwardPlus());
}

TEST_F(PresetTest, APhysicsFrequencyOfZeroOrLessIsRefusedAndNothingChanges) {
    PCPlatformQualityPresetSO preset("Desk");
    PlatformQualityPresetSO::Values v;
    // An accepted value that is neither the default 72 nor Rich's 90, so what is read later shows
    // which set of values is in force.
    v._physicsFrequency = 50;
    preset.SetValues(v);
    for (int frequency : {0, -72}) {
        // Everything else in this set is valid, so the exception can come from the frequency
        // alone. Its sample count of 4 would also reveal a partial write, since the preset holds
        // the default 2.
        PlatformQualityPresetSO::Values bad = Rich();
        bad._physicsFrequency = frequency;
        try {
            preset.SetValues(bad);
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the next frequency.
            ADD_FAILURE() << frequency << " was taken";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_NE(std::string(e.what()).find("_physicsFrequency must be above 0"), std::string::npos) << e.what();
        }
        EXPECT_EQ(preset.values()._physicsFrequency, 50);
        EXPECT_EQ(preset.values()._msaa, 2) << "the rest of the refused values was not taken either";
    }
    preset.ApplySettings();
    // One second divided by the 50 steps that were kept: 0.02.
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);

    PCPlatformQualityPresetSO read("Read");
    // The same refusal through the JSON reader. The preset is new, so what must remain is the
    // default 72.
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"_physicsFrequency": 0})"), read), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(read.values()._physicsFrequency, 72);
}

TEST_F(PresetTest, MobileTexturesAreHalvedOnSmallMemoryDevices) {
    struct Case {
        int memory;
        int textureQuality;
        int mipLimit;
    };
    // The columns are memory, quality asked for and resulting limit. Below 4500 MB the result is
    // the larger of the quality and 1: 0 becomes 1, 1 stays 1 and 2 stays 2. The pair 4499 and
    // 4500 pins the edge, where 4500 already counts as enough. A limit of 1 drops the largest mip
    // level, which halves width and height.
    for (const Case& c : std::vector<Case>{{4096, 0, 1}, {4096, 1, 1}, {4096, 2, 2}, {4499, 0, 1}, {4500, 0, 0}, {8192, 0, 0}}) {
        Engine::DeviceInfo::SetSystemMemorySize(c.memory);
        MobilePlatformQualityPresetSO preset("Phone");
        PlatformQualityPresetSO::Values v;
        v._textureQuality = c.textureQuality;
        preset.SetValues(v);
        preset.ApplySettings();
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), c.mipLimit) << c.memory << " MB, quality " << c.textureQuality;
    }
}

TEST_F(PresetTest, TheLogsFilterAndSwitchAreLeftAloneInADevelopmentBuild) {
    PCPlatformQualityPresetSO preset("Quiet");
    PlatformQualityPresetSO::Values v;
    v._loggingEnabled = false;
    v._logFilterTypeIfEnabled = Engine::LogType::Error;
    preset.SetValues(v);

    // One preset is applied twice and only the build flag changes between, so the difference in
    // the results comes from the flag and not from the preset's values.
    Engine::DeviceInfo::SetDevelopmentBuild(true);
    preset.ApplySettings();
    EXPECT_TRUE(Engine::Log::Enabled());
    EXPECT_EQ(Engine::LogFilter::filterLogType(), Engine::LogType::Log);

    Engine::DeviceInfo::SetDevelopmentBuild(false);
    preset.ApplySettings();
    EXPECT_FALSE(Engine::Log::Enabled());
    EXPECT_EQ(Engine::LogFilter::filterLogType(), Engine::LogType::Error);
}

TEST_F(PresetTest, TheHeadsetKindAsksForItsDisplayFrequencyEveryFrameUntilTheRuntimeReportsIt) {
    // Creates the global routine host. Without it the routine would wait in its queue and the
    // request expected straight after ApplySettings would not have been made.
    Verrin::Common::CoroutineStarter::Initialize();
    QuestPlatformQualityPresetSO preset("Headset");
    preset.SetDisplayFrequency(90);
    // The runtime offers 72 Hz only, so the wanted 90 is not reached and the routine has to keep
    // asking.
    HeadsetDisplay::SetSupportedDisplayFrequencies({72.0f});
    preset.ApplySettings();
    EXPECT_FALSE(preset.setFramerateRoutine().IsNull());
    EXPECT_EQ(HeadsetDisplay::displayFrequencyRequests(), 1) << "asked at once";
    Frames(3);
    // One request when the routine started and one in each of three frames: 1 + 3 = 4.
    EXPECT_EQ(HeadsetDisplay::displayFrequencyRequests(), 4) << "and again each frame";
    EXPECT_EQ(HeadsetDisplay::displayFrequency(), 72.0f);
    HeadsetDisplay::SetSupportedDisplayFrequencies({72.0f, 90.0f});
    // This frame still finds 72 reported and asks once more, and now the request is met. The
    // routine sees the result only in the frame after, so it has not ended yet.
    Frames(1);
    EXPECT_EQ(HeadsetDisplay::displayFrequency(), 90.0f);
    // Taken after the successful request. The next frame finds 90 reported and ends without
    // asking, so the count must not move again.
    const int asked = HeadsetDisplay::displayFrequencyRequests();
    Frames(3);
    EXPECT_EQ(HeadsetDisplay::displayFrequencyRequests(), asked) << "reported: the routine ended";
    EXPECT_FALSE(preset.setFramerateRoutine().IsRunning());

    // A new application stops the routine still asking and starts its own.
    HeadsetDisplay::SetSupportedDisplayFrequencies({72.0f});
    preset.SetDisplayFrequency(120);
    preset.ApplySettings();
    // A copy, not a reference: the accessor returns the one type-wide handle, which the next
    // ApplySettings replaces. A reference would then show the new routine and the check on the
    // stopped one would test nothing.
    const Engine::RoutineHandle first = preset.setFramerateRoutine();
    preset.SetDisplayFrequency(72);
    preset.ApplySettings();
    EXPECT_FALSE(first.IsRunning());
    // The request for 72 goes out when the routine starts; the frames give it the chance to see
    // the reported value and end.
    Frames(2);
    EXPECT_EQ(HeadsetDisplay::displayFrequency(), 72.0f);
    EXPECT_FALSE(preset.setFramerateRoutine().IsRunning());
}

TEST_F(PresetTest, TheRecommendedAntiAliasingNeedsTheRuntimesManager) {
    struct Case {
        bool recommended;
        bool manager;
        int msaa;
        bool managerOption;
    };
    // Without the recommended level the preset's 4 is written. With it and a manager,
    // anti-aliasing goes to 0 and the manager's option on. With it but no manager neither path
    // writes, so the 8 set beforehand remains.
    for (const Case& c : std::vector<Case>{{false, true, 4, false}, {true, true, 0, true}, {true, false, 8, false}}) {
        // Differs from both the preset's 4 and the 0 of the recommended path, which makes "not
        // written" visible as a result of its own.
        QualitySettings::SetAntiAliasing(8);
        HeadsetDisplay::SetManagerExists(c.manager);
        QuestPlatformQualityPresetSO preset("Headset");
        PlatformQualityPresetSO::Values v;
        v._msaa = 4;
        preset.SetValues(v);
        preset.SetUseRecommendedMSAALevel(c.recommended);
        preset.ApplySettings();
        EXPECT_EQ(QualitySettings::antiAliasing(), c.msaa) << c.recommended << c.manager;
        EXPECT_EQ(HeadsetDisplay::useRecommendedMSAALevel(), c.managerOption);
        // Clears the manager's option, which the second case turns on; the third expects it off.
        HeadsetDisplay::Reset();
    }
}

TEST_F(PresetTest, KindsReadTheirFieldsAndRefuseBadOnes) {
    QuestPlatformQualityPresetSO quest("Headset");
    // Every field given here differs from its default, so a field the reader skipped would show up
    // in the checks.
    from_json(nlohmann::json::parse(R"({"_msaa": 4, "_capsuleShadows": true, "_physicsFrequency": 90,
        "_anisotropicFiltering": "Enable", "_logFilterTypeIfEnabled": "Warning", "_skinWeights": "Unlimited",
        "_useRecommendedMSAALevel": true, "_foveatedRenderingLevel": "HighTop", "_displayFrequency": 90})"),
              quest);
    EXPECT_EQ(quest.values()._msaa, 4);
    EXPECT_TRUE(quest.values()._capsuleShadows);
    EXPECT_EQ(quest.values()._physicsFrequency, 90);
    EXPECT_EQ(quest.values()._anisotropicFiltering, Engine::AnisotropicFiltering::Enable);
    EXPECT_EQ(quest.values()._logFilterTypeIfEnabled, Engine::LogType::Warning);
    EXPECT_EQ(quest.values()._skinWeights, Engine::SkinWeights::Unlimited);
    EXPECT_TRUE(quest.useRecommendedMSAALevel());
    EXPECT_EQ(quest.foveatedRenderingLevel(), FixedFoveatedRenderingLevel::HighTop);
    EXPECT_EQ(quest.displayFrequency(), 90);

    MobilePlatformQualityPresetSO mobile("Phone");
    // An empty object is valid: with no field present each one falls back to its default.
    from_json(nlohmann::json::object(), mobile);
    EXPECT_EQ(mobile.targetFrameRate(), 60);
    EXPECT_EQ(mobile.values()._msaa, 2);
    EXPECT_EQ(mobile.values()._globalMaximumLOD, 3000);
    EXPECT_EQ(mobile.values()._logFilterTypeIfEnabled, Engine::LogType::Assert);

    // Each text has exactly one bad field. Some fields belong to a single kind, such as
    // _targetFrameRate to the mobile one and _displayFrequency to the headset one.
    for (const char* bad : {R"({"_msaa": 3})", R"({"_resolutionScale": 3})", R"({"_anisotropicFiltering": "Always"})",
                            R"({"_skinWeights": "ThreeBones"})", R"({"_lodBias": 0})", R"({"_targetFrameRate": 0})",
                            R"({"_displayFrequency": 0})", R"({"_foveatedRenderingLevel": "Max"})"}) {
        QuestPlatformQualityPresetSO a("A");
        MobilePlatformQualityPresetSO b("B");
        const nlohmann::json json = nlohmann::json::parse(bad);
        // The text is tried on both kinds and one refusal is enough, since the kind that does not
        // know a field has no reason to object to it. Only ArgumentException is caught: an
        // exception of the JSON library would leave the lambda and fail the test.
        const bool refusedByOne = [&] {
            try {
                from_json(json, a);
            } catch (const Engine::ArgumentException&) {
                return true;
            }
            try {
                from_json(json, b);
            } catch (const Engine::ArgumentException&) {
                return true;
            }
            return false;
        }();
        EXPECT_TRUE(refusedByOne) << bad;
    }
    PCPlatformQualityPresetSO wrongKind("C");
    // A value of the wrong JSON type is reported differently from a bad value of the right type:
    // the library's own exception comes through here, not an ArgumentException.
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"_bloom": "yes"})"), wrongKind), nlohmann::json::exception);
}

namespace {

// Each preset marks which one ran last through the anti-aliasing it sets.
class SetPlatformQualitySettingsTest : public PresetTest {
protected:
    PCPlatformQualityPresetSO* Preset(const char* name, int msaa) {
        auto* preset = new PCPlatformQualityPresetSO(name);
        PlatformQualityPresetSO::Values v;
        v._msaa = msaa;
        preset->SetValues(v);
        return preset;
    }
    // Without a level the flag is false and QualityLevel keeps its initial Low, which then has no
    // effect. The platforms argument may cover several platforms: with Quest2 current, entries for
    // Quest and for MetaStore both match.
    static SetPlatformQualitySettings::PlatformQuality Entry(Platform platforms, PlatformQualityPresetSO* preset,
                                                             std::optional<QualityLevel> level = std::nullopt) {
        SetPlatformQualitySettings::PlatformQuality entry;
        entry.Platforms.Type = PlatformMask::IncludeExclude::Include;
        entry.Platforms.Platforms = platforms;
        entry.PlatformQualityPreset = preset;
        entry.SpecificQualityLevelNeeded = level.has_value();
        if (level) entry.QualityLevel = *level;
        return entry;
    }
    SetPlatformQualitySettings* Component(std::vector<SetPlatformQualitySettings::PlatformQuality> entries) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Quality");
        // Inactive while it is built, so that OnEnable runs only after the entries are in place.
        // Added to an active object, the component could make its first application with an empty
        // list.
        object->SetActive(false);
        auto* component = object->AddComponent<SetPlatformQualitySettings>();
        component->SetPlatformQualities(std::move(entries));
        object->SetActive(true);
        Frames(1); // before the load-time hooks have run, the first application waits for Start
        return component;
    }
};

} // namespace

TEST_F(SetPlatformQualitySettingsTest, EveryMatchingEntryIsAppliedInOrderAndTheLastWins) {
    QualityManager::SetLevel(QualityLevel::High);
    // Must exist before the component is made, because the lines it checks are logged during the
    // first application.
    Engine::LogCapture capture;
    SetPlatformQualitySettings* component =
        Component({Entry(Platform::Quest, Preset("Quest Base", 2)), Entry(Platform::PCVR, Preset("PC Link", 8)),
                   Entry(Platform::MetaStore, Preset("Quest Store", 4))});
    // The first entry sets 2, the second is skipped because its platforms do not include Quest2,
    // and the third sets 4.
    EXPECT_EQ(QualitySettings::antiAliasing(), 4) << "both Quest entries ran, the second one last";
    EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "== Applying Quality Settings to: High"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "Applied Quality Settings: Quest Base"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Log, "Applied Quality Settings: Quest Store"));
    EXPECT_FALSE(capture.Contains(Engine::LogType::Log, "PC Link"));

    // Changing the platform triggers nothing by itself, hence the direct call. Of the three
    // entries only the PCVR one includes SteamVR, so its 8 is the result.
    platform->platform = Platform::SteamVR;
    component->ApplySettings(QualityLevel::High);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
}

TEST_F(SetPlatformQualitySettingsTest, ALevelBoundEntryAppliesOnlyAtItsLevelAndFollowsChangesWhileEnabled) {
    QualityManager::SetLevel(QualityLevel::High);
    SetPlatformQualitySettings* component =
        Component({Entry(Platform::Quest2, Preset("Any Level", 2)), Entry(Platform::Quest2, Preset("Low Only", 0), QualityLevel::Low)});
    // At High only the unbound entry runs and sets 2. At Low it sets 2 again and the bound entry
    // then sets 0; at Medium the unbound one is alone once more.
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    QualityManager::SetLevel(QualityLevel::Low);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    QualityManager::SetLevel(QualityLevel::Medium);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2) << "the unbound entry applies at every change";

    component->SetEnabled(false);
    // A value neither preset sets, so any application while disabled would overwrite it and be
    // noticed.
    QualitySettings::SetAntiAliasing(8);
    QualityManager::SetLevel(QualityLevel::Low);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8) << "disabled, it no longer listens";
    // The level became Low while the component was not listening. Enabling reads the current
    // level, so both entries run and the 0 of the second stays.
    component->SetEnabled(true);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0) << "enabled again: applied at once with the current level";
}

TEST_F(SetPlatformQualitySettingsTest, TheBloomPropertyReadsAndWritesTheProjectsRecord) {
    std::vector<bool> raised;
    // Collects every change the record reports, so the test sees that writes through the property
    // raise the event, in order and with their values.
    record->BloomChangedEvent.Add(PostProcessChangedHandler::FromLambda(&raised, [&raised](bool v) { raised.push_back(v); }));
    EXPECT_FALSE(QualityCommands::BloomEnabled());
    QualityCommands::SetBloomEnabled(true);
    EXPECT_TRUE(record->Bloom());
    EXPECT_TRUE(QualityCommands::BloomEnabled());

    // The command belongs to development runs, so the argument has to be in place before it is
    // registered.
    Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-development"});
    Engine::DeveloperConsole::SetEnabled(true);
    ASSERT_TRUE(QualityCommands::RegisterConsoleCommands());
    std::vector<std::string> printed;
    Engine::DeveloperConsole::lineWritten().Add(
        Engine::Delegate<void(const std::string&)>::FromLambda(&printed, [&printed](const std::string& line) { printed.push_back(line); }));
    EXPECT_EQ(Engine::DeveloperConsole::Execute("bloom false"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(Engine::DeveloperConsole::Execute("bloom"), Engine::ConsoleResult::Ran);
    // The command throws for this word, which the console reports as Failed. The record stays
    // false and no third change is raised, as the checks after it show.
    EXPECT_EQ(Engine::DeveloperConsole::Execute("bloom maybe"), Engine::ConsoleResult::Failed);
    EXPECT_FALSE(record->Bloom());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(printed.empty());
    // The first line printed comes from the bare "bloom"; the "bloom false" before it sets the
    // value and prints nothing.
    EXPECT_EQ(printed.front(), "bloom = False");
    // The console and the command line are static and are not reset by this file's TearDown, so
    // the test puts them back itself.
    Engine::DeveloperConsole::Reset();
    Engine::CommandLine::Reset();
}

} // namespace PlatformQualityPresetTests
