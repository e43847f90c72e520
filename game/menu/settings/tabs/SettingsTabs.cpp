/*
 * Describes the settings tabs to the type registry, so that the menu's rows come from data and not
 * from code per row. Each Register function opens a builder through Tab, annotates the tab, adds
 * properties by name with their accessors, and finishes with Register. A With call annotates the
 * property added just before it, so the order within a chain matters. RegisterSettingsTabs runs
 * these functions behind a check that they have not run yet, then registers the microphone
 * installer's field table.
 */
#include "game/menu/settings/tabs/SettingsTabs.h"

#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "game/menu/settings/SettingsAnnotations.h"
#include "game/menu/settings/tabs/AccessibilitySettings.h"
#include "game/menu/settings/tabs/DebugSettings.h"
#include "game/menu/settings/tabs/ExperimentalSettings.h"
#include "game/menu/settings/tabs/GameplaySettings.h"
#include "game/menu/settings/tabs/MicrophoneOptionsProvider.h"
#include "game/menu/settings/tabs/MicrophoneSettings.h"
#include "game/menu/settings/tabs/MiscSettings.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::Menu::Settings {

namespace {

using WildWeave::Platform;
using Kind = SettingElementType;

// Starts the description the tabs have in common: a name under the shared prefix, the ISettings
// interface and a factory. Tab<G>("GameplaySettings") is thus registered as
// "Verrin.Menu.Settings.GameplaySettings". Nothing is registered until the caller ends with
// Register.
template <class T>
Engine::TypeBuilder<T> Tab(const char* name) {
    Engine::TypeBuilder<T> builder(std::string("Verrin.Menu.Settings.") + name, "Menu");
    // The template keyword is required because the builder's type depends on T; without it the <
    // would parse as a comparison.
    builder.template Implements<ISettings>().Factory();
    return builder;
}

// N is deduced from the argument, so the four locomotion names and the three quality names go
// through the same helper.
template <std::size_t N>
ArrayOptions Options(const std::array<const char*, N>& names) {
    // Copies the names into strings in array order. That order is the contract with the tab's
    // index functions, since a choice is known by its position alone.
    return ArrayOptions{std::vector<std::string>(names.begin(), names.end())};
}

ElementType As(Kind kind) { return ElementType{kind}; }

// Adds the gameplay rows. Quality and MobileQuality are two properties over one stored level,
// because MobileQuality forwards to Quality; they differ in captions and platforms. The option
// arrays must keep step with the index functions: "Smooth Movement" stands at position 2, which
// LocomotionAt turns into SmoothMovementHead, and "High" at position 0, which QualityAt turns into
// level 2. Reordering the names alone would make a row select something other than it shows.
void RegisterGameplay() {
    using G = GameplaySettings;
    // ValueRange and SliderStepSize describe the slider only; the tab's setters pass on what they
    // are given. Haptics runs from 0 to 2 in steps of 0.1, which is 20 steps, while Camera
    // Sensitivity starts at 0.2 and so has 18. The section named in a row's Section has to match
    // one of the names listed in Sections, letter for letter, as both are plain strings.
    Tab<G>("GameplaySettings")
        .Annotate(TabLabel{"Gameplay"}, TabOrder{0}, Sections{{"Controls", "Camera", "Graphics"}})
        .Property("VirtualJoystick", &G::VirtualJoystick, &G::SetVirtualJoystick)
        .With(Section{"Controls"}, LabelName{"Virtual Joystick"}, As(Kind::Checkbox), Platforms{Platform::iOSScreenMode},
              TooltipDescription{"Enables an on-screen joystick for movement."})
        .Property("Haptics", &G::Haptics, &G::SetHaptics)
        .With(Section{"Controls"}, LabelName{"Haptics Intensity"}, As(Kind::Slider), ValueRange{0.0f, 2.0f},
              SliderStepSize{0.1f}, Platforms{Platform::iOSScreenMode})
        .Property("Locomotion", &G::Locomotion, &G::SetLocomotion)
        .With(Section{"Controls"}, LabelName{"Locomotion"}, As(Kind::Dropdown), Options(G::LocomotionOptions),
              Platforms{Platform::VR})
        .Property("HandLocomotion", &G::HandLocomotion, &G::SetHandLocomotion)
        .With(Section{"Controls"}, LabelName{"Hand Tracking Locomotion"}, As(Kind::Dropdown), Options(G::HandLocomotionOptions),
              Platforms{Platform::Quest1 | Platform::QuestLink | Platform::Quest2 | Platform::QuestPro | Platform::PSVR2},
              TooltipDescription{"Note: Smooth Movement is not available in hand tracking.\n\nWill default to "
                                 "'Telepath(Smooth)' if 'Same as above' and 'Smooth Movement' are picked."})
        .Property("SmoothRotation", &G::SmoothRotation, &G::SetSmoothRotation)
        .With(Section{"Camera"}, LabelName{"Smooth Rotation"}, As(Kind::Checkbox), Platforms{Platform::VR})
        .Property("CameraSensitivity", &G::CameraSensitivity, &G::SetCameraSensitivity)
        .With(Section{"Camera"}, LabelName{"Camera Sensitivity"}, As(Kind::Slider), ValueRange{0.2f, 2.0f}, SliderStepSize{0.1f},
              Platforms{Platform::ScreenMode})
        .Property("InvertTouchScreenCamera", &G::InvertTouchScreenCamera, &G::SetInvertTouchScreenCamera)
        .With(Section{"Camera"}, LabelName{"Invert Camera"}, As(Kind::Checkbox), Platforms{Platform::iOSScreenMode})
        .Property("VideoRecordingMode", &G::VideoRecordingMode, &G::SetVideoRecordingMode)
        .With(Section{"Camera"}, LabelName{"Video Recording Mode"}, As(Kind::Checkbox), Platforms{Platform::PCVR},
              TooltipDescription{"Adds smooth camera movement and rotation for your gameplay footage captures."})
        .Property("Quality", &G::Quality, &G::SetQuality)
        .With(Section{"Graphics"}, LabelName{"Quality"}, As(Kind::Dropdown), Options(G::QualityOptions),
              EnumOptions::Of(Rendering::QualityLevel::Low), Platforms{Platform::PC})
        .Property("MobileQuality", &G::MobileQuality, &G::SetMobileQuality)
        .With(Section{"Graphics"}, LabelName{"Graphics Mode"}, As(Kind::Dropdown), Options(G::MobileQualityOptions),
              EnumOptions::Of(Rendering::QualityLevel::Low), Platforms{Platform::MobileScreenMode},
              TooltipDescription{"<b>Quality:</b> High quality graphics, but uses more battery power.\n\n<b>Balanced:</b> A "
                                 "balance between quality and performance.\n\n<b>Performance:</b> Lower quality for high "
                                 "performance."})
        .Register();
}

// Adds the microphone and voice rows. Several properties share one pair of accessors: the three
// headset push-to-talk rows all use PushToTalkVR, and the four type-to-talk rows all use
// TypeToTalk. They are separate properties so that each platform gets a tooltip naming its own
// button, yet a change through one is read back through the others. Their property names must
// differ, since the accessors do not tell them apart.
void RegisterMicrophone() {
    using M = MicrophoneSettings;
    // Serves the Quest push-to-talk row only; the Quest type-to-talk row is limited by
    // Platform::MetaStore instead, so a change to this mask does not reach it.
    const Platform quest = Platform::Quest1 | Platform::QuestLink | Platform::Quest2 | Platform::QuestPro;
    // Common start of the type-to-talk tooltips. Where a button hint follows, it is wrapped in
    // std::string first, because two C strings cannot be joined with +.
    const char* typeToTalk = "Lets you talk with Bonewick and use voice magic by typing.";
    // The Mic row names a provider type instead of a fixed array, since devices come and go while
    // the menu runs. Its value is a position in that provider's list: a stored index of -1 reads
    // as 0, the default device, and a stored 2 reads as 3. MicrophoneCalibrationLoudness has no
    // setter and no With call, so it carries no label, section or element type; it uses the same
    // scale as MicrophoneCalibration, which makes the two comparable.
    Tab<M>("MicrophoneSettings")
        .Annotate(TabLabel{"Audio"}, TabOrder{1}, Sections{{"Microphone", "Voice"}})
        .Property("Mic", &M::Mic, &M::SetMic)
        .With(Section{"Microphone"}, LabelName{"Active Microphone"}, As(Kind::Dropdown),
              ArrayOptionsProvider::Of<MicrophoneOptionsProvider>(), Platforms{Platform::PC})
        .Property("PushToTalkScreen", &M::PushToTalkScreen, &M::SetPushToTalkScreen)
        .With(Section{"Microphone"}, LabelName{"Push to Talk"}, As(Kind::Checkbox), Platforms{Platform::ScreenMode},
              TooltipDescription{"Hold down a button to talk instead of using voice detection."})
        .Property("PushToTalkPSVR2", &M::PushToTalkVR, &M::SetPushToTalkVR)
        .With(Section{"Microphone"}, LabelName{"Push to Talk"}, As(Kind::Checkbox), Platforms{Platform::PSVR2},
              TooltipDescription{"Hold down the Cross button to talk instead of using voice detection."})
        .Property("PushToTalkQuest", &M::PushToTalkVR, &M::SetPushToTalkVR)
        .With(Section{"Microphone"}, LabelName{"Push to Talk"}, As(Kind::Checkbox), Platforms{quest},
              TooltipDescription{"Hold down the B button to talk instead of using voice detection."})
        .Property("PushToTalkSteamVR", &M::PushToTalkVR, &M::SetPushToTalkVR)
        .With(Section{"Microphone"}, LabelName{"Push to Talk"}, As(Kind::Checkbox), Platforms{Platform::SteamVR},
              TooltipDescription{"Hold down a button to talk instead of using voice detection.\n(Default binding is the A or "
                                 "primary button on the right controller)"})
        .Property("MicrophoneCalibration", &M::MicrophoneCalibration, &M::SetMicrophoneCalibration)
        .With(Section{"Microphone"}, LabelName{"Microphone Calibration"}, As(Kind::Custom), CustomElement{"MicrophoneCalibration"},
              TooltipDescription{"Controls how loud you need to speak to recognize your words. Very important to adjust "
                                 "correctly!\n\nAdjust the marker so the green bar crosses it when you speak and stays left of "
                                 "it when silent.\nMake sure your mic is on and unmuted."})
        .Property("MicrophoneCalibrationLoudness", &M::MicrophoneCalibrationLoudness)
        .Property("VoiceSubtitles", &M::VoiceSubtitles, &M::SetVoiceSubtitles)
        .With(Section{"Voice"}, LabelName{"Voice Subtitles"}, As(Kind::Checkbox),
              TooltipDescription{"Display subtitles for your voice input."})
        .Property("TypeToTalkScreen", &M::TypeToTalk, &M::SetTypeToTalk)
        .With(Section{"Voice"}, LabelName{"Type to Talk"}, As(Kind::Checkbox), Platforms{Platform::ScreenMode},
              TooltipDescription{typeToTalk})
        .Property("TypeToTalkPSVR2", &M::TypeToTalk, &M::SetTypeToTalk)
        .With(Section{"Voice"}, LabelName{"Type to Talk"}, As(Kind::Checkbox), Platforms{Platform::PSVR2},
              TooltipDescription{std::string(typeToTalk) + "\nPress the Triangle button."})
        .Property("TypeToTalkQuest", &M::TypeToTalk, &M::SetTypeToTalk)
        .With(Section{"Voice"}, LabelName{"Type to Talk"}, As(Kind::Checkbox), Platforms{Platform::MetaStore},
              TooltipDescription{std::string(typeToTalk) + "\nPress the Y button."})
        .Property("TypeToTalkSteamVR", &M::TypeToTalk, &M::SetTypeToTalk)
        .With(Section{"Voice"}, LabelName{"Type to Talk"}, As(Kind::Checkbox), Platforms{Platform::SteamVR},
              TooltipDescription{std::string(typeToTalk) +
                                 "\n(Default binding is the X or primary button on the left controller)"})
        .Property("VoiceReverb", &M::VoiceReverb, &M::SetVoiceReverb)
        .With(Section{"Voice"}, LabelName{"Voice Reverb"}, As(Kind::Checkbox), Platforms{Platform::VR},
              TooltipDescription{"Makes your voice reverberate around you.\n(Headphones recommended)"})
        .Register();
}

// Makes a separate getter and setter for each hand and finger. The builder takes accessors without
// a place for extra arguments, so the hand and the finger number are fixed as template arguments
// instead. The settings object is accepted to fit the accessor form and then ignored, as the
// underlying functions are called statically.
template <bool Left, int Finger>
struct FingerFlag {
    static bool Get(const AccessibilitySettings&) {
        return Left ? AccessibilitySettings::LeftFingerMissing(Finger) : AccessibilitySettings::RightFingerMissing(Finger);
    }
    static void Set(AccessibilitySettings&, bool missing) {
        // Left is a compile-time constant, so each instance only ever takes one of these branches:
        // FingerFlag<false, 2>::Set writes finger 2 of the right hand.
        if (Left) AccessibilitySettings::SetLeftFingerMissing(Finger, missing);
        else AccessibilitySettings::SetRightFingerMissing(Finger, missing);
    }
};

// Adds one finger flag as a property with no annotations, so it has a name and a value but no
// label or element type. The name is not derived from the template arguments, so the caller must
// keep the two in agreement.
template <bool Left, int Finger>
void AddFinger(Engine::TypeBuilder<AccessibilitySettings>& builder, const char* name) {
    builder.Property(name, &FingerFlag<Left, Finger>::Get, &FingerFlag<Left, Finger>::Set);
}

// Adds the height and missing-finger rows, then eight plain flags, four for each hand. The visible
// finger row is a single custom element; the flags give every finger a property name of its own.
void RegisterAccessibility() {
    using A = AccessibilitySettings;
    // Held in a variable, unlike in the other tabs, because the finger properties are added by
    // separate calls that take the builder by reference.
    auto builder = Tab<A>("AccessibilitySettings");
    builder.Annotate(TabLabel{"Accessibility"}, TabOrder{3}, Sections{{"VR", "Fingers"}})
        .Property("UserHeightAccessibility", &A::UserHeightAccessibility, &A::SetUserHeightAccessibility)
        .With(Section{"VR"}, LabelName{"Added User Height"}, As(Kind::Custom), CustomElement{"UserHeight"}, Platforms{Platform::VR},
              TooltipDescription{"Adjust to match your preferred default height in VR, useful for a more comfortable "
                                 "experience while seated."})
        .Property("FingerAccessibility", &A::FingerAccessibility, &A::SetFingerAccessibility)
        .With(Section{"Fingers"}, LabelName{"Missing Fingers"}, As(Kind::Custom), CustomElement{"FingerAccessibility"},
              Platforms{Platform::Quest1 | Platform::QuestLink | Platform::Quest2 | Platform::QuestPro | Platform::PSVR2},
              TooltipDescription{"If you have a missing finger or fingers, check each one on the list.\n\nA missing finger "
                                 "will be linked to the movement of another finger.\n\nLimited to 3 fingers on each "
                                 "hand.\n\nOnly used in hand tracking"});
    // Fingers are numbered from 1 for the index finger to 4 for the pinky, the same on both hands.
    // No property is added for a thumb.
    AddFinger<true, 1>(builder, "LeftHandMissingIndexFinger");
    AddFinger<true, 2>(builder, "LeftHandMissingMiddleFinger");
    AddFinger<true, 3>(builder, "LeftHandMissingRingFinger");
    AddFinger<true, 4>(builder, "LeftHandMissingPinkyFinger");
    // The same numbers with false as the first argument, which selects the right hand's accessors.
    AddFinger<false, 1>(builder, "RightHandMissingIndexFinger");
    AddFinger<false, 2>(builder, "RightHandMissingMiddleFinger");
    AddFinger<false, 3>(builder, "RightHandMissingRingFinger");
    AddFinger<false, 4>(builder, "RightHandMissingPinkyFinger");
    // Comes after the last AddFinger call, so that the finished description holds all eight flags.
    builder.Register();
}

// Adds the debug rows. The four buttons have a getter alone. The iOS rows carry a SectionOrder:
// both override checkboxes have 0, the FOV and aspect ratio sliders have 1, and UI Transparency
// has 2, so these numbers do not by themselves separate rows that share one.
void RegisterDebug() {
    using D = DebugSettings;
    // One value used by all five iOS rows, so that they stay limited to the same platform.
    const Platforms ios{Platform::iOSScreenMode};
    Tab<D>("DebugSettings")
        .Annotate(TabLabel{"Debug"}, TabOrder{3}, Sections{{"Unlock", "Debug", "iOS"}})
        .Property("UnlockTower", &D::UnlockTower)
        .With(Section{"Unlock"}, LabelName{"Unlock Tower"}, As(Kind::Button), ButtonLabel{"Unlock Tower"})
        .Property("UnlockWW", &D::UnlockWW)
        .With(Section{"Unlock"}, LabelName{"Unlock WW"}, As(Kind::Button), ButtonLabel{"Unlock WW"})
        .Property("UnlockStickers", &D::UnlockStickers)
        .With(Section{"Unlock"}, LabelName{"Unlock Stickers"}, As(Kind::Button), ButtonLabel{"Unlock Stickers"})
        .Property("SendLogs", &D::SendLogs)
        .With(Section{"Debug"}, LabelName{"Send Logs"}, As(Kind::Button), ButtonLabel{"Send Logs"})
        .Property("OverrideFOV", &D::OverrideFOV, &D::SetOverrideFOV)
        .With(Section{"iOS"}, SectionOrder{0}, LabelName{"Override FOV"}, As(Kind::Checkbox), ios)
        .Property("FOV", &D::FOV, &D::SetFOV)
        .With(Section{"iOS"}, SectionOrder{1}, LabelName{"FOV"}, As(Kind::Slider), ValueRange{40.0f, 120.0f}, SliderStepSize{1.0f}, ios)
        .Property("OverrideAspectRatio", &D::OverrideAspectRatio, &D::SetOverrideAspectRatio)
        .With(Section{"iOS"}, SectionOrder{0}, LabelName{"Override Max Aspect Ratio"}, As(Kind::Checkbox), ios)
        .Property("MaxAspectRatio", &D::MaxAspectRatio, &D::SetMaxAspectRatio)
        .With(Section{"iOS"}, SectionOrder{1}, LabelName{"Max Aspect Ratio"}, As(Kind::Slider), ValueRange{0.5f, 2.0f},
              SliderStepSize{0.1f}, ios)
        .Property("UITransparency", &D::UITransparency, &D::SetUITransparency)
        .With(Section{"iOS"}, SectionOrder{2}, LabelName{"UI Transparency"}, As(Kind::Slider), ValueRange{0.0f, 1.0f},
              SliderStepSize{0.1f}, ios)
        .Register();
}

// Adds the miscellaneous rows. The button properties have a getter that returns the action, so
// reading one does nothing yet; the work happens when the returned function is called. DataSharing
// is the reverse of the stored opt-out flag: a ticked box means HasOptedOutOfAnalytics is false.
// AnalyticsID has no setter and is shown as a label.
void RegisterMisc() {
    using M = MiscSettings;
    Tab<M>("MiscSettings")
        .Annotate(TabLabel{"Misc"}, TabOrder{3}, Sections{{"Tutorial", "Data Sharing", "Save Data"}})
        .Property("RestartTutorial", &M::RestartTutorial)
        .With(Section{"Tutorial"}, LabelName{"Reset Tutorial"}, As(Kind::Button), ButtonLabel{"Reset"}, Platforms{Platform::iOSScreenMode})
        .Property("OpenPrivacyPolicy", &M::OpenPrivacyPolicy)
        .With(Section{"Data Sharing"}, LabelName{"Privacy Policy"}, As(Kind::Button), ButtonLabel{"Open"})
        .Property("DataSharing", &M::DataSharing, &M::SetDataSharing)
        .With(Section{"Data Sharing"}, LabelName{"Share usage data (analytics)"}, As(Kind::Checkbox))
        .Property("AnalyticsID", &M::AnalyticsID)
        .With(Section{"Data Sharing"}, LabelName{"Analytics ID"}, As(Kind::Label))
        .Property("ResetProgress", &M::ResetProgress)
        .With(Section{"Save Data"}, LabelName{"Delete Save Data"}, As(Kind::Button), ButtonLabel{"Delete"},
              TooltipDescription{"WARNING!!\nPressing this button deletes all progress!"})
        .Register();
}

// Adds the experimental modes. RealityMode and ActivateCoop are checkboxes with a getter and a
// setter, while MixedReality is a button and has a getter alone. Each row names its own platforms,
// so the tab can offer different rows on different devices.
void RegisterExperimental() {
    using E = ExperimentalSettings;
    Tab<E>("ExperimentalSettings")
        .Annotate(TabLabel{"Experimental"}, TabOrder{4}, Sections{{"Modes"}})
        .Property("RealityMode", &E::RealityMode, &E::SetRealityMode)
        .With(Section{"Modes"}, LabelName{"Reality Mode"}, As(Kind::Checkbox), Platforms{Platform::iOSScreenMode},
              TooltipDescription{"After closing the menu, the Reality Mode toggle is available.\n\nIn Reality Mode, hold your "
                                 "device in one hand and reach out with your other hand behind the device, so the rear camera "
                                 "can see it. With your hand in the Thrane reality, you can grab things by pinching or making "
                                 "a fist, and use spells in the Tower!\n\nAdditionally, Bonewick can react to when you wink "
                                 "at him or close your eyes."})
        .Property("MixedReality", &E::MixedReality)
        .With(Section{"Modes"}, LabelName{"Mixed Reality Sandbox"}, As(Kind::Button), ButtonLabel{"Enter"}, Platforms{Platform::QuestPro},
              TooltipDescription{"Use your voice powers to cause some real world magical mayhem!"})
        .Property("ActivateCoop", &E::ActivateCoop, &E::SetActivateCoop)
        .With(Section{"Modes"}, LabelName{"Co-Op Mode"}, As(Kind::Checkbox),
              Platforms{Platform::QuestLink | Platform::SteamVR | Platform::PSVR1 | Platform::PSVR2 | Platform::PS5ScreenMode},
              TooltipDescription{"Allows a friend to join you by playing another character on screen."})
        .Register();
}

} // namespace

// Can be called more than once: the tabs are guarded by a registry lookup and the field table by
// its key.
void RegisterSettingsTabs() {
    // Comes first because every tab declares that it implements ISettings. It stands outside the
    // check below, so it runs on every call.
    RegisterSettingsInterface();
    // GameplaySettings stands for all six tabs, which are registered together. A new tab belongs
    // inside this block, or it would be registered again on the next call.
    if (Engine::TypeRegistry::Get<GameplaySettings>() == nullptr) {
        // Registration order is the order of tabs with equal TabOrder: Accessibility, Debug, Misc.
        RegisterGameplay();
        RegisterMicrophone();
        RegisterAccessibility();
        RegisterDebug();
        RegisterMisc();
        RegisterExperimental();
    }
    // Guarded by its own key, independently of the tabs, so it is still reached when they are
    // already registered.
    Engine::FieldTables::RegisterOnce("Menu.Settings.Tabs", [] {
        // The installer names RegisterSettingsTabs as a friend, which lets this lambda take the
        // address of the private _platformMask; moved to a helper above, it would not compile. The
        // mask is the one field in the table, matching CopyFields, so a platform set through
        // SetPlatform belongs to that one instance and is not carried over.
        Engine::FieldTableBuilder<MicrophoneOptionsProviderInstaller>("Verrin.Menu.Settings.MicrophoneOptionsProviderInstaller", "Menu")
            .Field("_platformMask", &MicrophoneOptionsProviderInstaller::_platformMask)
            .Register();
    });
}

} // namespace Verrin::Menu::Settings
