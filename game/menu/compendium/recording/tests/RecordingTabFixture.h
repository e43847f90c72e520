/*
 * Gives the recording tab's tests a fixture that builds the real tab around fakes they can steer
 * and inspect. SetUp makes the panel and the fakes, a test seeds the store with Add or flips its
 * switches, and Open then constructs the tab and puts it on the panel. Clicks go in at panel
 * coordinates and reach the store through the tab, and the store's waiting operations finish only
 * as frames pass. Test and tab share the same store, keyboard and device objects, so a change made
 * by one is seen by the other.
 */
#pragma once
// The recorded phrases' tab on a panel of its own, over a store in memory whose operations end a frame
// later (a capture runs until stopped), a scripted on-screen keyboard and a switchable last device.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/core/CallbackList.h"
#include "engine/tasks/Tasks.h"
#include "engine/testing/EngineFixture.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/PanelSettings.h"
#include "game/desktop/types/testing/TestLastUsedInputDevice.h"
#include "game/menu/compendium/recording/GridNavigator.h"
#include "game/menu/compendium/recording/RecordingCompendium.h"
#include "game/voice/recorded/IRecordedPhrases.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/input/screen/IOnScreenKeyboard.h"
#include "packages/scene/user/UserInfo.h"

namespace RecordingTabTest {

namespace UI = Engine::UIElements;
using Verrin::Menu::Compendium::GridNavigator;
using Verrin::Menu::Compendium::RecordingCompendium;
using Verrin::WildWeave::Voice::RecordedPhrase;
using Verrin::WildWeave::Voice::RecordedPhraseId;

// Keeps the phrases in a vector and lets a test choose failures through its public fields. Create
// and SetPhrase refuse only after their frame has passed, while StartRecording refuses before it
// first waits.
class MemoryPhrases final : public Verrin::WildWeave::Voice::IRecordedPhrases {
public:
    // Returns a copy, so a caller's list stays as it was when the store changes and must be
    // fetched again.
    std::vector<RecordedPhrase> Phrases() const override { return phrases; }
    int32_t Count() const override { return static_cast<int32_t>(phrases.size()); }
    int32_t MaximumRecordings() const override { return maximum; }
    bool IsRecording() const override { return recording.has_value(); }
    PhraseEvent& CreatedEvent() override { return created; }
    PhraseEvent& UpdatedEvent() override { return updated; }
    IdEvent& DeletedEvent() override { return deleted; }
    AllEvent& DeletedAllEvent() override { return deletedAll; }

    Engine::Task<RecordedPhrase> Create() override {
        // Counted before the wait and the limit check, so refused attempts are included: with 10
        // phrases stored and the default maximum, another call raises this count while the phrases
        // stay at 10.
        ++creates;
        co_await Engine::Tasks::NextFrame();
        // Checked after the wait, so creations that overlap are each measured against what is
        // stored when they resume.
        if (Count() >= maximum) throw Engine::InvalidOperationException("Maximum reactions reached (" + std::to_string(maximum) + ").");
        phrases.push_back(RecordedPhrase{RecordedPhraseId::New(), {}, {}, 0});
        co_return phrases.back();
    }
    // Leaves phrase untouched when the id is unknown, so the result must be checked before phrase
    // is read.
    bool TryGet(const RecordedPhraseId& id, RecordedPhrase& phrase) const override {
        for (const RecordedPhrase& p : phrases)
            if (p.Id == id) {
                phrase = p;
                return true;
            }
        return false;
    }
    Engine::Task<RecordedPhrase> SetPhrase(const RecordedPhraseId& id, std::string text) override {
        co_await Engine::Tasks::NextFrame();
        if (failWrites) throw Engine::IOException("The disk is full.");
        // Looked up after the wait, because a reference into the vector taken earlier could dangle
        // once another operation adds or removes a phrase.
        RecordedPhrase& phrase = Find(id);
        phrase.Phrase = std::move(text);
        co_return phrase;
    }
    // The capture is a loop that looks at stop once a frame. Keeping it stores a half-second clip
    // however long the capture ran; cancelling throws OperationCanceledException and leaves the
    // phrase as it was.
    Engine::Task<RecordedPhrase> StartRecording(const RecordedPhraseId& id, Engine::CancellationToken token) override {
        if (recording) throw Engine::InvalidOperationException("Cannot start a new recording while another recording is still active.");
        if (!microphone) throw Engine::InvalidOperationException("Microphone input not detected.");
        recording = id;
        // Cleared before the loop, since an earlier capture leaves its own Keep or Cancel behind,
        // which would end this one at once.
        stop = Stop::None;
        while (stop == Stop::None) co_await Engine::Tasks::NextFrame(token);
        const bool cancel = stop == Stop::Cancel;
        // Reset before either outcome, so a cancelled capture also makes room for a new one.
        recording.reset();
        if (cancel) throw Engine::OperationCanceledException();
        RecordedPhrase& phrase = Find(id);
        phrase.Reaction = Clip(0.5f);
        co_return phrase;
    }
    void StopRecording(bool cancel) override {
        if (!recording) throw Engine::InvalidOperationException("Cannot stop recording because there is no recording active.");
        // Only sets the flag: IsRecording stays true until the capture's loop resumes and sees it.
        stop = cancel ? Stop::Cancel : Stop::Keep;
    }
    Engine::Task<RecordedPhrase> DeleteRecording(const RecordedPhraseId& id) override { co_return Find(id); }
    void Delete(const RecordedPhraseId& id) override {
        // An empty optional equals no id, so this refuses nothing while no capture is running.
        if (recording == id) throw Engine::InvalidOperationException("Cannot delete recording while it's being recorded to.");
        std::erase_if(phrases, [&](const RecordedPhrase& p) { return p.Id == id; });
    }
    void DeleteAll() override { phrases.clear(); }
    void TryGetRecordedPhrases(std::string_view, std::vector<RecordedPhrase>&) const override {}

    // A phrase already stored, with a reaction of that length (none for 0).
    RecordedPhraseId Add(std::string text, float seconds = 0.0f) {
        // The last field takes the count before the insertion: phrases added in a row to an empty
        // store get 0, 1, 2.
        phrases.push_back(RecordedPhrase{RecordedPhraseId::New(), std::move(text), seconds > 0 ? Clip(seconds) : nullptr,
                                         static_cast<int64_t>(phrases.size())});
        return phrases.back().Id;
    }
    // Unlike TryGet, hands out the stored phrase itself and throws for an unknown id. The
    // reference holds only until the vector next grows or loses an element.
    RecordedPhrase& Find(const RecordedPhraseId& id) {
        for (RecordedPhrase& p : phrases)
            if (p.Id == id) return p;
        throw Engine::InvalidOperationException("Given ID is not valid.");
    }
    static Engine::Handle<Engine::AudioClip> Clip(float seconds) {
        // Length in samples at 16000 a second: 0.5 seconds makes 8000, and a fraction of a sample
        // is cut off.
        const auto samples = static_cast<int32_t>(seconds * 16000);
        Engine::AudioClip* clip = Engine::AudioClip::Create("reaction", samples, 1, 16000);
        std::vector<float> data(static_cast<std::size_t>(samples), 0.25f);
        clip->SetData(data, 0);
        return clip;
    }

    enum class Stop { None, Keep, Cancel };
    std::vector<RecordedPhrase> phrases;
    // Create refuses once Count reaches this, so at 10 the tenth phrase is accepted and the
    // eleventh is not.
    int32_t maximum = 10;
    int creates = 0;
    bool microphone = true;
    // Affects SetPhrase alone, which then throws before it touches the phrase.
    bool failWrites = false;
    std::optional<RecordedPhraseId> recording;
    Stop stop = Stop::None;
    PhraseEvent created, updated;
    IdEvent deleted;
    AllEvent deletedAll;
};

// Opens with ids 1, 2, ...; Close of the open id (or a negative one) dismisses it.
class ScriptedKeyboard final : public Verrin::Input::IOnScreenKeyboard {
public:
    void SubscribeDismissedEvent(const Verrin::Input::OnScreenKeyboardEventHandler& h) override { dismissed += h; }
    void UnsubscribeDismissedEvent(const Verrin::Input::OnScreenKeyboardEventHandler& h) override { dismissed -= h; }
    void SubscribeCanceledEvent(const Verrin::Input::OnScreenKeyboardEventHandler& h) override { canceled += h; }
    void UnsubscribeCanceledEvent(const Verrin::Input::OnScreenKeyboardEventHandler& h) override { canceled -= h; }
    void SubscribeSubmittedEvent(const Verrin::Input::OnScreenKeyboardSubmittedHandler& h) override { submitted += h; }
    void UnsubscribeSubmittedEvent(const Verrin::Input::OnScreenKeyboardSubmittedHandler& h) override { submitted -= h; }
    bool IsSupported() const override { return supported; }
    bool SimulatesOSInput() const override { return false; }
    bool IsOpen() const override { return open >= 0; }
    // A Show while already open takes a new id without dismissing the old one, and closing by the
    // old id then returns false.
    int32_t Show(const std::string& text, const std::string&, Verrin::Input::ScreenRectInt area) override {
        shownText = text;
        shownArea = area;
        open = ++lastId;
        return open;
    }
    bool Close(int32_t id) override {
        // With id 2 open, Close(1) is refused, while Close(2) and Close(-1) both dismiss it.
        if (open < 0 || (id >= 0 && id != open)) return false;
        const int32_t closed = open;
        // Marked closed before the handlers run, so they see IsOpen as false and a Close from
        // inside them returns false instead of dismissing twice.
        open = -1;
        dismissed.Invoke(closed);
        return true;
    }
    // Does not close the keyboard: open keeps its id until Close is called.
    void Submit(const std::string& text) {
        const int32_t id = open;
        submitted.Invoke(id, text);
    }

    bool supported = true;
    int32_t open = -1, lastId = 0;
    std::string shownText;
    Verrin::Input::ScreenRectInt shownArea;
    Engine::CallbackList<void(int32_t)> dismissed, canceled;
    Engine::CallbackList<void(int32_t, const std::string&)> submitted;
};

class RecordingTabFixture : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the host the warnings' timers hang on
        auto settings = std::make_shared<UI::PanelSettings>();
        settings->SetReferenceResolution({800, 600});
        settings->SetScreenSize({800, 600});
        panel = UI::Panel::Create(settings);
        store = std::make_shared<MemoryPhrases>();
        keyboard = std::make_shared<ScriptedKeyboard>();
        device = std::make_shared<Verrin::WildWeave::Testing::TestLastUsedInputDevice>(true);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        // Starts last, so it covers what the test does and not the setup above.
        log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        // The tab is null when a test never called Open. It is disposed first, while the panel and
        // the store are still there.
        if (tab) tab->Dispose();
        tab.reset();
        content.reset();
        panel.reset();
        store.reset();
        log.reset();
        EngineFixture::TearDown();
    }
    // The tab built and shown on the panel, over the store as it is now.
    void Open(std::shared_ptr<Verrin::WildWeave::Voice::IRecordedPhrases> phrases = nullptr) {
        tab = std::make_shared<RecordingCompendium>();
        tab->Construct(phrases ? phrases : store, user, keyboard, device);
        content = tab->GenerateElement(nullptr);
        content->style().height = 560.0f;
        panel->visualTree().Add(content);
        Frames(1);
        // A failed assertion returns from Open only; the calling test runs on unless it checks for
        // the failure.
        ASSERT_TRUE(tab->isShowing());
    }
    UI::VisualElement* Cell(int row, int column) { return GridNavigator::FindCell(*tab->table(), {row, column}); }
    // Null both when the cell does not exist and when it holds something other than a button.
    UI::Button* ButtonAt(int row, int column) { return dynamic_cast<UI::Button*>(Cell(row, column)); }
    UI::TextField* FieldAt(int row) { return dynamic_cast<UI::TextField*>(Cell(row, 0)); }
    void Click(int row, int column) {
        UI::VisualElement* cell = Cell(row, column);
        ASSERT_NE(cell, nullptr) << row << "," << column;
        panel->ClickAtPanel(cell->worldBound().center());
    }
    void ClickCreate() { panel->ClickAtPanel(tab->createButton()->worldBound().center()); }
    std::string Warning() const { return tab->warningLabel()->text(); }
    UI::VisualElement* Focused() const { return panel->focusController().focusedElement(); }

    std::shared_ptr<UI::Panel> panel;
    std::shared_ptr<MemoryPhrases> store;
    std::shared_ptr<ScriptedKeyboard> keyboard;
    std::shared_ptr<Verrin::WildWeave::Testing::TestLastUsedInputDevice> device;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<RecordingCompendium> tab;
    std::shared_ptr<UI::VisualElement> content;
    std::unique_ptr<Engine::LogCapture> log;
};

} // namespace RecordingTabTest
