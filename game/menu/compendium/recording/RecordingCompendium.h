#pragma once
// The compendium's "Reactions" tab: the player's recorded phrases as a table (a text field and record,
// preview and delete buttons per phrase) under a header with a create button and a warning line.
//
// The rows are read from the store once, when the element is generated; afterwards they change only
// through this tab's create and delete. Create, record, preview and text edits run as tasks started
// from the cells' callbacks and interleave only at their waits; a create pressed while one runs does
// nothing.
// While a recording runs every game sound is muted: the listener's volume goes to 0 and back, after the
// recording however it ends, to what it was before the first of the overlapping recordings began. One
// row records at a time (the store captures one phrase), one row plays its preview at a time (starting
// one stops the other; a second press stops it). A warning stays 2.5 s of real time, also while paused;
// a newer one replaces it and its time.
//
// The tab counts as shown while its table has a size: hiding it (the menu closing, another tab)
// discards a running recording, stops the preview and closes the on-screen keyboard. The on-screen
// keyboard opens for a focused text field only where the engine has no touch keyboard of its own, the
// injected one is supported, and play is in the headset or on a device other than mouse and keyboard
// (without the last-used-device service, outside the headset, it stays closed).
//
// Callbacks on the table's elements reach the tab through a weak reference; a running operation keeps
// the tab alive until it ends. Dispose (the generator discarding the tab) hides it. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Injector.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/CollectionView.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/TextField.h"
#include "game/desktop/types/LastUsedInputDevice.h"
#include "game/menu/compendium/ICompendium.h"
#include "game/menu/compendium/recording/RecordedPhraseItemSource.h"
#include "game/voice/recorded/IRecordedPhrases.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/input/screen/IOnScreenKeyboard.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Menu::Compendium {

// Enters the tab's class in the type registry (once), as a tab of the "Compendium" menu.
void RegisterRecordingCompendium();

class RecordingCompendium final : public ICompendium,
                                  public Engine::DI::IDisposable,
                                  public std::enable_shared_from_this<RecordingCompendium> {
public:
    static constexpr const char* HeaderTitle = "Custom Bonewick Reactions";
    static constexpr const char* HeaderDescription = "Create and manage custom voice reactions for Bonewick";
    static constexpr const char* HeaderInstruction =
        "How to use:\n"
        "1. Click <b>'Create new Recording'</b> button to create a new reaction.\n"
        "2. Type what phrase you want him to react to (e.g. \"Hello\", \"I love you\")\n"
        "3. Press the <b>Microphone</b> button to start recording the reaction.\n"
        "4. Utter the phrase to him in-game and he will react using your recording.";
    static constexpr const char* AudioPlayerName = "RecordedPhrase_AudioPlayer";
    static constexpr float WarningSeconds = 2.5f;
    static constexpr float RowHeight = 60.0f;

    // Grid columns.
    static constexpr int32_t PhraseColumn = 0;
    static constexpr int32_t RecordColumn = 1;
    static constexpr int32_t PreviewColumn = 2;
    static constexpr int32_t DeleteColumn = 3;

    RecordingCompendium() = default;
    ~RecordingCompendium() override;
    RecordingCompendium(const RecordingCompendium&) = delete;
    RecordingCompendium& operator=(const RecordingCompendium&) = delete;

    void InjectMembers(Engine::DI::Injector& in) override;
    void Construct(std::shared_ptr<WildWeave::Voice::IRecordedPhrases> recordedPhrases,
                   std::shared_ptr<Scene::User::IUserInfo> userInfo, std::shared_ptr<Input::IOnScreenKeyboard> onScreenKeyboard,
                   std::shared_ptr<WildWeave::LastUsedInputDevice> lastUsedInputDevice = nullptr);

    // Fills the rows from the store and builds the table. The back button is not used.
    std::shared_ptr<Engine::UIElements::VisualElement> GenerateElement(
        const std::shared_ptr<Engine::UIElements::VisualElement>& backButton) override;
    void Dispose() override;

    // The cells' actions, by row.
    void CreateRecording();
    void RecordToggle(int32_t row);
    void PreviewToggle(int32_t row);
    void DeleteRow(int32_t row);
    void ShowWarning(std::string text);

    const std::vector<RecordedPhraseItemSource>& itemsSource() const noexcept { return _itemsSource; }
    bool isShowing() const noexcept { return _isShowing; }
    const std::optional<WildWeave::Voice::RecordedPhraseId>& currentRecordingId() const noexcept { return _currentRecordingId; }
    const std::optional<WildWeave::Voice::RecordedPhraseId>& currentPreviewingId() const noexcept { return _currentPreviewingId; }
    int32_t currentKeyboardId() const noexcept { return _currentKeyboardId; }
    const std::shared_ptr<Engine::UIElements::MultiColumnListView>& table() const noexcept { return _multiColumnListView; }
    const std::shared_ptr<Engine::UIElements::Button>& createButton() const noexcept { return _createButton; }
    const std::shared_ptr<Engine::UIElements::Label>& warningLabel() const noexcept { return _warningLabel; }
    // The preview player, once made (null before, or once its object is gone).
    Engine::AudioSource* previewPlayer() const noexcept { return _audioSource.Get(); }

private:
    void InitializeRecordings();
    std::shared_ptr<Engine::UIElements::VisualElement> MakeHeader();
    void SetUpTextColumn(Engine::UIElements::Column& column);
    void SetUpButtonColumn(Engine::UIElements::Column& column, const char* className, int32_t gridColumn);
    void BindText(Engine::UIElements::VisualElement& cell, int32_t row);
    void UnbindText(Engine::UIElements::VisualElement& cell);
    void BindButton(Engine::UIElements::VisualElement& cell, int32_t row, int32_t gridColumn, const char* className);
    void UnbindButton(Engine::UIElements::VisualElement& cell);
    void RefreshTable();
    int32_t RowOf(const WildWeave::Voice::RecordedPhraseId& id) const;

    Engine::Task<> Create();
    Engine::Task<> Record(RecordedPhraseItemSource item);
    Engine::Task<> Preview(RecordedPhraseItemSource item);
    Engine::Task<> EditText(WildWeave::Voice::RecordedPhraseId id, std::string text);
    void EnsurePreviewPlayer();
    void StopPreview();

    void OnTableGeometry(Engine::UIElements::GeometryChangedEvent& change);
    void OnShow();
    void OnHide();
    void OnCreateButtonMove(Engine::UIElements::NavigationMoveEvent& move);
    void OnTextFocus(Engine::UIElements::TextField& field);
    void OnTextFocusOut(Engine::UIElements::TextField& field, Engine::UIElements::FocusOutEvent& focusOut);
    void OnKeyboardSubmitted(int32_t id, const std::string& text);
    void OnKeyboardCanceled(int32_t id);
    void OnKeyboardDismissed(int32_t id);
    void CloseKeyboard();
    void SubscribeKeyboard(bool subscribe);

    std::vector<RecordedPhraseItemSource> _itemsSource;
    bool _isShowing = false;
    std::shared_ptr<Engine::UIElements::MultiColumnListView> _multiColumnListView;
    std::shared_ptr<Engine::UIElements::Button> _createButton;
    std::shared_ptr<Engine::UIElements::Label> _warningLabel;
    Common::DelayedInvoke _showWarningDelayedInvoke;
    std::optional<WildWeave::Voice::RecordedPhraseId> _currentRecordingId;
    std::optional<WildWeave::Voice::RecordedPhraseId> _currentPreviewingId;
    Engine::Handle<Engine::AudioSource> _audioSource;
    std::shared_ptr<Engine::CancellationSource> _previewCts;
    std::shared_ptr<WildWeave::Voice::IRecordedPhrases> _recordedPhrases;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Input::IOnScreenKeyboard> _onScreenKeyboard;
    std::shared_ptr<WildWeave::LastUsedInputDevice> _lastUsedInputDevice;
    int32_t _currentKeyboardId = -1;
    std::weak_ptr<Engine::UIElements::TextField> _activeTextField;
    bool _isCreating = false;
    // Recordings of this tab under way, and the listener's volume from before the first of them.
    int32_t _mutingRecordings = 0;
    float _volumeBeforeRecording = 1.0f;
    bool _keyboardSubscribed = false;
};

} // namespace Verrin::Menu::Compendium
