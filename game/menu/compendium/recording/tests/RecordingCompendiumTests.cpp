#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/uitk/TextElement.h"
#include "game/menu/compendium/recording/tests/RecordingTabFixture.h"
#include "game/menu/settings/SettingsAnnotations.h"

namespace RecordingTabTest {

namespace {

class RecordingCompendiumTest : public RecordingTabFixture {};

bool Has(UI::VisualElement* element, const char* className) { return element != nullptr && element->ClassListContains(className); }

} // namespace

TEST_F(RecordingCompendiumTest, IsTheFourthReactionsTabOfTheCompendium) {
    Verrin::Menu::Compendium::RegisterRecordingCompendium();
    Verrin::Menu::Compendium::RegisterRecordingCompendium();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Get<RecordingCompendium>();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->CanCreate());
    EXPECT_EQ(type->annotations().Find<Verrin::Menu::Settings::TabParentMenu>()->ParentMenu, "Compendium");
    EXPECT_EQ(type->annotations().Find<Verrin::Menu::Settings::TabOrder>()->Order, 4);
    EXPECT_EQ(type->annotations().Find<Verrin::Menu::Settings::TabLabel>()->Label, "Reactions");
}

// The empty table says so under its header; the first phrase made shows as an empty field with the
// placeholder and the three buttons.
TEST_F(RecordingCompendiumTest, AnEmptyTableShowsTheNoReactionLabelAndTheFirstCreateOneEmptyRow) {
    Open();
    UI::VisualElement* header = content->Q({}, "compendium-list-header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Q<UI::Label>({}, "compendium-list-header-title")->text(), "Custom Bonewick Reactions");
    EXPECT_TRUE(Has(tab->createButton().get(), "initial-focus"));
    EXPECT_EQ(tab->createButton()->text(), "Create New Reaction");
    UI::VisualElement* none = content->Q({}, "no-phrase-recording");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->IsDisplayedInHierarchy());
    EXPECT_EQ(static_cast<UI::Label*>(none)->displayedText(),
              "No reaction found.\nClick 'Create New Reaction' button above to create a custom reaction.");

    ClickCreate();
    Frames(3);
    ASSERT_EQ(tab->itemsSource().size(), 1u);
    EXPECT_FALSE(none->IsDisplayedInHierarchy());
    UI::TextField* field = FieldAt(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->value(), "");
    EXPECT_TRUE(field->isShowingPlaceholder());
    EXPECT_EQ(field->placeholder(), "Enter phrase..");
    EXPECT_TRUE(Has(&field->inputElement(), UI::TextField::placeholderUssClassName));
    for (auto [column, className] : {std::pair{1, "recording-button"}, std::pair{2, "preview-button"}, std::pair{3, "delete-button"}}) {
        EXPECT_TRUE(Has(ButtonAt(0, column), className)) << column;
        EXPECT_TRUE(Has(ButtonAt(0, column), "phrase-recording-ui-button")) << column;
    }
    EXPECT_TRUE(Warning().empty());
}

TEST_F(RecordingCompendiumTest, TwoQuickPressesOfCreateMakeOnePhrase) {
    Open();
    ClickCreate();
    ClickCreate();
    Frames(3);
    EXPECT_EQ(store->creates, 1);
    EXPECT_EQ(store->Count(), 1);
    EXPECT_EQ(tab->itemsSource().size(), 1u);
    ClickCreate(); // the first has ended: a new one runs
    Frames(3);
    EXPECT_EQ(store->Count(), 2);
}

TEST_F(RecordingCompendiumTest, AtTheLimitCreateWarnsWithTheLimitAndAddsNoRow) {
    store->maximum = 2;
    store->Add("one");
    store->Add("two");
    Open();
    ClickCreate();
    Frames(3);
    EXPECT_EQ(Warning(), "Create failed: Maximum reactions reached (2).");
    EXPECT_EQ(tab->itemsSource().size(), 2u);
    EXPECT_EQ(store->Count(), 2);
}

// Record, Record on the same row keeps the capture; Record on another row meanwhile only warns.
TEST_F(RecordingCompendiumTest, RecordTwiceOnARowKeepsTheCaptureAndAnotherRowWarns) {
    const RecordedPhraseId first = store->Add("hello");
    store->Add("bye");
    Open();
    Click(0, 1);
    Frames(1);
    EXPECT_EQ(store->recording, first);
    EXPECT_EQ(tab->currentRecordingId(), first);
    EXPECT_TRUE(Has(ButtonAt(0, 1), "is-recording"));
    EXPECT_FALSE(Has(ButtonAt(1, 1), "is-recording"));

    Click(1, 1);
    Frames(1);
    EXPECT_EQ(Warning(), "Another recording already taking place.");
    EXPECT_EQ(store->recording, first) << "the running capture goes on";

    Click(0, 1);
    Frames(2);
    EXPECT_FALSE(store->recording.has_value());
    EXPECT_FALSE(store->Find(first).Reaction.IsNull()) << "the capture was kept";
    EXPECT_FALSE(tab->currentRecordingId().has_value());
    EXPECT_FALSE(Has(ButtonAt(0, 1), "is-recording"));
}

// Game sound is muted while a recording runs and comes back at the volume it had before, however the
// recording ends, also when a second press came in while it ran.
TEST_F(RecordingCompendiumTest, TheListenerIsMutedWhileRecordingAndGetsItsOwnVolumeBack) {
    struct Case {
        const char* name;
        bool microphone;
        bool pressOtherRow;
        bool hide;
        const char* warning;
    };
    for (const Case& c : {Case{"kept", true, false, false, ""}, Case{"with a press on another row", true, true, false, "Another recording already taking place."},
                          Case{"discarded by hiding", true, false, true, ""},
                          Case{"refused", false, false, false, "Recording failed: Microphone input not detected."}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        store->Add("hello");
        store->Add("bye");
        store->microphone = c.microphone;
        Engine::AudioListener::SetVolume(0.4f);
        Open();
        Click(0, 1);
        if (c.microphone) {
            Frames(1);
            EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
            if (c.pressOtherRow) {
                Click(1, 1);
                Frames(1);
                EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
            }
            if (c.hide) content->SetDisplay(UI::DisplayStyle::None);
            else Click(0, 1);
        }
        Frames(2);
        EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.4f);
        EXPECT_FALSE(tab->currentRecordingId().has_value());
        EXPECT_EQ(Warning(), c.warning);
        if (!c.microphone) {
            log->Clear(); // the refusal is logged
            // The next recording still comes back at 0.4, not at the 0 of the first.
            store->microphone = true;
            Click(0, 1);
            Frames(1);
            Click(0, 1);
            Frames(2);
            EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.4f);
        }
    }
}

TEST_F(RecordingCompendiumTest, HidingTheTabDiscardsTheRecordingAndKeepsTheOldReaction) {
    const RecordedPhraseId id = store->Add("hello", 0.3f);
    const Engine::AudioClip* before = store->Find(id).Reaction.Get();
    Open();
    Click(0, 1);
    Frames(1);
    ASSERT_TRUE(store->IsRecording());
    content->SetDisplay(UI::DisplayStyle::None);
    Frames(2);
    EXPECT_FALSE(tab->isShowing());
    EXPECT_FALSE(store->IsRecording());
    EXPECT_EQ(store->Find(id).Reaction.Get(), before);
    EXPECT_TRUE(Warning().empty()) << "a discarded recording ends quietly";
}

// A second press on the row stops its sound; a press on another row plays that one instead; a preview
// ends by itself after its reaction's length.
TEST_F(RecordingCompendiumTest, PreviewTogglesOnItsRowAndSwitchesToAnother) {
    const RecordedPhraseId first = store->Add("hello", 0.5f);
    const RecordedPhraseId second = store->Add("bye", 0.3f);
    Open();
    Click(0, 2);
    Engine::AudioSource* player = tab->previewPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->sceneObject().name(), "RecordedPhrase_AudioPlayer");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip(), store->Find(first).Reaction.Get());
    EXPECT_EQ(tab->currentPreviewingId(), first);
    EXPECT_TRUE(Has(ButtonAt(0, 2), "is-previewing"));

    Click(0, 2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(tab->currentPreviewingId().has_value());
    EXPECT_FALSE(Has(ButtonAt(0, 2), "is-previewing"));

    Click(0, 2);
    Click(1, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip(), store->Find(second).Reaction.Get());
    EXPECT_EQ(tab->currentPreviewingId(), second);
    EXPECT_FALSE(Has(ButtonAt(0, 2), "is-previewing"));
    EXPECT_TRUE(Has(ButtonAt(1, 2), "is-previewing"));
    EXPECT_EQ(tab->previewPlayer(), player) << "one player for every preview";

    Frames(20); // 0.4 s: past the second reaction
    EXPECT_FALSE(tab->currentPreviewingId().has_value());
    EXPECT_FALSE(Has(ButtonAt(1, 2), "is-previewing"));
}

TEST_F(RecordingCompendiumTest, PreviewOfARowWithoutReactionWarns) {
    store->Add("hello");
    Open();
    Click(0, 2);
    EXPECT_EQ(Warning(), "Cannot preview, no recording found");
    EXPECT_FALSE(tab->currentPreviewingId().has_value());
}

// Deleting with the pad keeps the focus in the table: on the Delete cell of the new last row, or on the
// create button once no row is left.
TEST_F(RecordingCompendiumTest, DeletingWithThePadMovesTheFocus) {
    struct Case {
        int rows;
        int deleted;
        int focusedRow; // -1: the create button
    };
    for (const Case& c : {Case{3, 2, 1}, Case{1, 0, -1}}) {
        SCOPED_TRACE(c.rows);
        TearDown();
        SetUp();
        for (int i = 0; i < c.rows; ++i) store->Add("phrase " + std::to_string(i));
        Open();
        ButtonAt(c.deleted, 3)->Focus();
        panel->NavigateSubmit();
        Frames(2);
        EXPECT_EQ(store->Count(), c.rows - 1);
        EXPECT_EQ(static_cast<int>(tab->itemsSource().size()), c.rows - 1);
        if (c.focusedRow < 0) EXPECT_EQ(Focused(), tab->createButton().get());
        else EXPECT_EQ(Focused(), Cell(c.focusedRow, 3));
    }
}

TEST_F(RecordingCompendiumTest, DeletingTheRowBeingRecordedIsRefusedAndTheRowStays) {
    store->Add("hello");
    Open();
    Click(0, 1);
    Frames(1);
    Click(0, 3);
    EXPECT_EQ(Warning(), "Delete failed: Cannot delete recording while it's being recorded to.");
    EXPECT_EQ(tab->itemsSource().size(), 1u);
    EXPECT_EQ(store->Count(), 1);
    log->Clear();
}

// A newer warning replaces the shown one and stays its own 2.5 s, also while the game stands still.
TEST_F(RecordingCompendiumTest, ASecondWarningReplacesTheFirstAndStays2Point5SecondsFromItsStart) {
    store->Add("hello");
    Open();
    Click(0, 2);
    EXPECT_EQ(Warning(), "Cannot preview, no recording found");
    Frames(75); // 1.5 s
    tab->ShowWarning("Another recording already taking place.");
    Frames(75); // 3.0 s: past the first warning's end
    EXPECT_EQ(Warning(), "Another recording already taking place.");
    Frames(55); // 4.1 s
    EXPECT_EQ(Warning(), "");
}

TEST_F(RecordingCompendiumTest, AFailedTextSaveWarnsAndPutsTheOldTextBack) {
    const RecordedPhraseId id = store->Add("hello");
    Open();
    UI::TextField* field = FieldAt(0);
    field->Focus();
    field->Type(" there");
    field->Blur();
    Frames(2);
    EXPECT_EQ(store->Find(id).Phrase, "hello there");
    EXPECT_EQ(tab->itemsSource()[0].Phrase, "hello there");

    store->failWrites = true;
    field->Focus();
    field->SetEditingText("goodbye");
    field->Blur();
    Frames(2);
    EXPECT_EQ(Warning(), "Saving phrase failed: Unexpected error.");
    EXPECT_EQ(tab->itemsSource()[0].Phrase, "hello there");
    EXPECT_EQ(FieldAt(0)->value(), "hello there");
    log->Clear();
}

// The on-screen keyboard opens for a focused field only off the mouse and keyboard (in the headset it
// would too); what it submits becomes the phrase's text, and the keyboard closes.
TEST_F(RecordingCompendiumTest, TheOnScreenKeyboardEditsAFocusedFieldOnThePad) {
    struct Case {
        bool pad;
        bool supported;
        bool opens;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.pad << c.supported);
        TearDown();
        SetUp();
        const RecordedPhraseId id = store->Add("hello");
        device->gamepad = c.pad;
        keyboard->supported = c.supported;
        Open();
        FieldAt(0)->Focus();
        EXPECT_EQ(keyboard->IsOpen(), c.opens);
        if (!c.opens) continue;
        EXPECT_EQ(keyboard->shownText, "hello");
        EXPECT_EQ(keyboard->shownArea.width, static_cast<int32_t>(FieldAt(0)->worldBound().width()));
        EXPECT_EQ(tab->currentKeyboardId(), keyboard->open);
        keyboard->Submit("good morning");
        EXPECT_FALSE(keyboard->IsOpen());
        EXPECT_EQ(tab->currentKeyboardId(), -1);
        Frames(2);
        EXPECT_EQ(store->Find(id).Phrase, "good morning");
    }
}

// With the pad, a field that loses the focus to nothing hands it to its row's Record cell; the create
// button takes every move and leads up to the last row and down to the first.
TEST_F(RecordingCompendiumTest, ThePadMovesFromTheCreateButtonAndFromALeftField) {
    for (int i = 0; i < 3; ++i) store->Add("phrase " + std::to_string(i));
    Open();
    tab->createButton()->Focus();
    panel->NavigateMove(UI::NavigationDirection::Up);
    Frames(1);
    EXPECT_EQ(Focused(), Cell(2, 1));
    tab->createButton()->Focus();
    panel->NavigateMove(UI::NavigationDirection::Down);
    Frames(1);
    EXPECT_EQ(Focused(), Cell(0, 1));
    tab->createButton()->Focus();
    panel->NavigateMove(UI::NavigationDirection::Left);
    Frames(1);
    EXPECT_EQ(Focused(), tab->createButton().get()) << "other moves are swallowed";

    FieldAt(1)->Focus();
    FieldAt(1)->Blur();
    EXPECT_EQ(Focused(), Cell(1, 1));
}

} // namespace RecordingTabTest
