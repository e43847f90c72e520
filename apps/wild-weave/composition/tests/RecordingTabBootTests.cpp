// The compendium's Reactions tab in the game as composed, played from the pad: a phrase is made, typed,
// recorded from the microphone, previewed and deleted, and the store of phrases and its folder follow.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "apps/wild-weave/composition/TerminalMenu.h"
#include "apps/wild-weave/composition/tests/MenuPadBoot.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TabView.h"
#include "engine/uitk/TextField.h"
#include "engine/uitk/UIDocument.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "game/speech/MicInput.h"
#include "game/voice/recorded/IRecordedPhrases.h"

namespace RecordingTabBootTests {

using namespace GameTest;
namespace UI = Engine::UIElements;
using Verrin::WildWeave::Voice::IRecordedPhrases;
using Verrin::WildWeave::Voice::RecordedPhrase;

constexpr const char* Mic = "Headset Microphone";

class RecordingTabBootTest : public MenuPadBoot {
protected:

    void SetUp() override {
        GameBoot::SetUp();
        Engine::Microphone::SetDevices(std::vector<std::string>{Mic});
    }
    // Frames until the condition holds (the phrases' files are written on a worker): at most 20 s.
    static bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    UI::TabView& Tabs() const { return MenuPadBoot::Tabs("Compendium"); }
    UI::Tab* ReactionsTab() const {
        UI::Tab* tab = Tabs().activeTab();
        return tab != nullptr && tab->label() == "Reactions" && tab->ClassListContains("compendium-tab-reactions") ? tab : nullptr;
    }
    UI::VisualElement* CellIn(const char* column, const char* className = nullptr) const {
        UI::VisualElement* holder = ReactionsTab()->Q(column, "ww-list-view__cell");
        if (holder == nullptr) return nullptr;
        return className == nullptr ? holder->ElementAt(holder->childCount() - 1) : holder->Q({}, className);
    }
    static std::filesystem::path FileOf(const std::filesystem::path& data, const RecordedPhrase& phrase) {
        return data / "RecordedPhrases" / (phrase.Id.ToString() + ".bin");
    }
};

TEST_F(RecordingTabBootTest, APlayerMakesRecordsPreviewsAndDeletesAPhraseFromThePad) {
    BootWithPad();
    Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->SetUserConsented(true);
    const auto phrases = Scene().Resolve<IRecordedPhrases>();
    ASSERT_EQ(phrases->Count(), 0);

    Say("submit"); // the terms
    Say("down");
    Say("down");
    Say("submit"); // the compendium
    for (int i = 0; i < Tabs().tabCount() && ReactionsTab() == nullptr; ++i) Say("next tab");
    ASSERT_NE(ReactionsTab(), nullptr) << "a Reactions tab built from the recording compendium";
    auto* create = ReactionsTab()->Q<UI::Button>({}, "phrase-recording-create-button");
    ASSERT_NE(create, nullptr);
    EXPECT_NE(ReactionsTab()->Q({}, "no-phrase-recording"), nullptr);
    ASSERT_EQ(FocusedElement(), create) << "the pad's focus starts on the tab's initial focus";

    Say("submit");
    ASSERT_TRUE(Until([&] { return CellIn("Record") != nullptr; })) << "the new phrase's row";
    ASSERT_EQ(phrases->Count(), 1);
    const RecordedPhrase made = phrases->Phrases().front();
    EXPECT_TRUE(Until([&] { return std::filesystem::is_regular_file(FileOf(DataFolder(), made)); }));

    // Down from the create button to the row's Record cell, left into its text.
    Say("down");
    EXPECT_EQ(FocusedElement(), CellIn("Record"));
    Say("left");
    auto* field = dynamic_cast<UI::TextField*>(FocusedElement());
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isShowingPlaceholder() || field->value().empty());
    field->Type("hello skull");
    Say("right"); // the field lets go of its text as the focus leaves it
    EXPECT_EQ(FocusedElement(), CellIn("Record"));
    RecordedPhrase named;
    ASSERT_TRUE(Until([&] { return phrases->TryGet(made.Id, named) && named.Phrase == "hello skull"; }));

    // Record on the microphone, then stop with the same button.
    ASSERT_TRUE(Verrin::WildWeave::Speech::MicInput::IsRecording());
    // The scene's opening fade of the listener has ended by now.
    ASSERT_TRUE(Until([] { return Engine::AudioListener::volume() == 1.0f; }));
    const float volume = Engine::AudioListener::volume();
    Say("submit");
    EXPECT_TRUE(phrases->IsRecording());
    EXPECT_TRUE(CellIn("Record")->ClassListContains("is-recording"));
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f) << "the game is silent while recording";
    std::vector<float> voice(4800);
    for (std::size_t i = 0; i < voice.size(); ++i) voice[i] = 0.4f * static_cast<float>((i % 40) < 20 ? 1 : -1);
    Engine::Microphone::WriteInput(Mic, voice, 16000);
    For(0.4f);
    Say("submit");
    ASSERT_TRUE(Until([&] { return !phrases->IsRecording() && !CellIn("Record")->ClassListContains("is-recording"); }));
    RecordedPhrase recorded;
    ASSERT_TRUE(phrases->TryGet(made.Id, recorded));
    ASSERT_FALSE(recorded.Reaction.IsNull());
    EXPECT_GE(recorded.Reaction->samples(), static_cast<int32_t>(voice.size()));
    EXPECT_EQ(recorded.Phrase, "hello skull");
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), volume);

    // Preview plays the reaction on the tab's own player while the game is paused.
    Say("right");
    EXPECT_EQ(FocusedElement(), CellIn("Preview"));
    Say("submit");
    Engine::SceneObject* playerObject = Engine::SceneObject::Find("RecordedPhrase_AudioPlayer");
    ASSERT_NE(playerObject, nullptr);
    auto* player = playerObject->GetComponent<Engine::AudioSource>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip(), recorded.Reaction.Get());
    EXPECT_TRUE(CellIn("Preview")->ClassListContains("is-previewing"));
    ASSERT_TRUE(Until([&] { return !CellIn("Preview")->ClassListContains("is-previewing"); })) << "the preview ends by itself";

    // Delete: the phrase and its file are gone, and the pad's focus goes back to the create button.
    Say("right");
    EXPECT_EQ(FocusedElement(), CellIn("Delete"));
    Say("submit");
    EXPECT_EQ(phrases->Count(), 0);
    EXPECT_FALSE(phrases->TryGet(made.Id, recorded));
    EXPECT_TRUE(Until([&] { return !std::filesystem::exists(FileOf(DataFolder(), made)); }));
    EXPECT_EQ(FocusedElement(), create);
    EXPECT_TRUE(ReactionsTab()->Q({}, "no-phrase-recording")->IsDisplayedInHierarchy());
}

} // namespace RecordingTabBootTests
