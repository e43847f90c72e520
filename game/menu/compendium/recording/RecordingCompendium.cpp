/*
 * Builds the tab on which the player creates, records, previews, rewords and deletes recorded
 * phrases, as a four-column list over a local copy of the store's phrases. Clicks and edits in the
 * cells call the store first and then bring the copy and the table in line with it. The ids of the
 * running recording and preview are kept apart from the rows, so that binding can mark whichever
 * cell shows them. The table's size tells whether the tab is shown, and hiding it ends the tab's
 * recording, preview and on-screen keyboard.
 */
#include "game/menu/compendium/recording/RecordingCompendium.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Tasks.h"
#include "engine/uitk/Image.h"
#include "engine/uitk/Panel.h"
#include "game/menu/compendium/recording/CellData.h"
#include "game/menu/compendium/recording/GridNavigator.h"
#include "game/menu/settings/SettingsAnnotations.h"

namespace Verrin::Menu::Compendium {

namespace UI = Engine::UIElements;
using WildWeave::Voice::RecordedPhrase;
using WildWeave::Voice::RecordedPhraseId;

namespace {

constexpr const char* ButtonClass = "phrase-recording-ui-button";
constexpr const char* RecordClass = "recording-button";
constexpr const char* PreviewClass = "preview-button";
constexpr const char* DeleteClass = "delete-button";
constexpr const char* IsRecordingClass = "is-recording";
constexpr const char* IsPreviewingClass = "is-previewing";
constexpr const char* ForceAllowFocusClass = "force-allow-focus";

// The store's refusals of a capture that the player can act on; any other failure is unexpected.
bool IsCaptureRefusal(std::string_view message) {
    // The whole text is compared, because these refusals arrive as the same exception type as
    // other failures. If the wording differs, Record falls back to its general message.
    return message == "Cannot start a new recording while another recording is still active." ||
           message == "Microphone input not detected.";
}

// Null when the user data is not a CellData; the callers then leave the cell alone.
CellData* DataOf(UI::VisualElement& element) { return std::any_cast<CellData>(&element.userData()); }

UI::Column MakeColumn(const char* name, float width, bool stretchable) {
    UI::Column column;
    column.name = name;
    column.title = {};
    column.width = width;
    column.stretchable = stretchable;
    column.optional = false;
    column.resizable = false;
    column.sortable = false;
    return column;
}

} // namespace

void RegisterRecordingCompendium() {
    // The interface has to be registered first, because the builder below names it in Implements.
    RegisterCompendiumInterface();
    if (Engine::TypeRegistry::Get<RecordingCompendium>() != nullptr) return;
    Engine::TypeBuilder<RecordingCompendium>("Verrin.Menu.Compendium.RecordingCompendium", "Menu")
        .Implements<ICompendium>()
        .Factory()
        .Annotate(Settings::TabParentMenu{"Compendium"}, Settings::TabOrder{4}, Settings::TabLabel{"Reactions"})
        .Register();
}

RecordingCompendium::~RecordingCompendium() {
    // The keyboard service holds delegates bound to this object, so they must be gone before it
    // is. After a Dispose this does nothing, as the subscription flag is already down.
    SubscribeKeyboard(false);
    _showWarningDelayedInvoke.Cancel();
}

void RecordingCompendium::InjectMembers(Engine::DI::Injector& in) {
    // The options stand in the order of Construct's parameters. Only the last-used input device
    // may be missing, so each use of it checks for null.
    in.Method(this, &RecordingCompendium::Construct, {{}, {}, {}, {.optional = true}});
}

void RecordingCompendium::Construct(std::shared_ptr<WildWeave::Voice::IRecordedPhrases> recordedPhrases,
                                    std::shared_ptr<Scene::User::IUserInfo> userInfo,
                                    std::shared_ptr<Input::IOnScreenKeyboard> onScreenKeyboard,
                                    std::shared_ptr<WildWeave::LastUsedInputDevice> lastUsedInputDevice) {
    _recordedPhrases = std::move(recordedPhrases);
    _userInfo = std::move(userInfo);
    _onScreenKeyboard = std::move(onScreenKeyboard);
    _lastUsedInputDevice = std::move(lastUsedInputDevice);
}

void RecordingCompendium::Dispose() {
    // Hiding comes first, as it also stops a running recording or preview and closes the keyboard.
    if (_isShowing) OnHide();
    SubscribeKeyboard(false);
    _showWarningDelayedInvoke.Cancel();
}

void RecordingCompendium::InitializeRecordings() {
    _itemsSource.clear();
    if (!_recordedPhrases) return;
    for (const RecordedPhrase& phrase : _recordedPhrases->Phrases()) _itemsSource.push_back({phrase.Id, phrase.Phrase});
}

std::shared_ptr<UI::VisualElement> RecordingCompendium::GenerateElement(const std::shared_ptr<UI::VisualElement>&) {
    InitializeRecordings();
    // The callbacks hold this object weakly: it owns the button and the table that store them, and
    // a strong capture would make a cycle that keeps all of them alive.
    const std::weak_ptr<RecordingCompendium> weak = weak_from_this();

    // The button and the warning label are made before the table, because MakeHeader puts both
    // into the header and the cells pass the button on to GridNavigator.
    _createButton = std::make_shared<UI::Button>("Create New Reaction");
    _createButton->AddToClassList("phrase-recording-create-button");
    _createButton->AddToClassList("initial-focus");
    _createButton->clicked += Engine::Action::FromLambda(this, [weak] {
        if (auto self = weak.lock()) self->CreateRecording();
    });
    _createButton->RegisterCallback(Engine::Delegate<void(UI::NavigationMoveEvent&)>::FromLambda(this, [weak](UI::NavigationMoveEvent& move) {
        if (auto self = weak.lock()) self->OnCreateButtonMove(move);
    }));
    _warningLabel = std::make_shared<UI::Label>();
    _warningLabel->AddToClassList("phrase-recording-warning");

    auto table = std::make_shared<UI::MultiColumnListView>();
    _multiColumnListView = table;
    table->style().flexGrow = 1.0f;
    table->SetShowAlternatingRowBackgrounds(UI::AlternatingRowBackground::ContentOnly);
    table->SetSelectionType(UI::SelectionType::None);
    table->SetFixedItemHeight(RowHeight);
    table->SetReorderable(false);
    // The list is given only a count; the cells read their row from _itemsSource by index. A
    // change in the vector's size therefore has to be followed by RefreshTable.
    table->SetItemsSource(static_cast<int>(_itemsSource.size()));
    table->makeHeader = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::FromLambda(this, [weak] {
        auto self = weak.lock();
        return self ? self->MakeHeader() : nullptr;
    });
    table->makeNoneElement = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::FromLambda(this, [] {
        auto none = std::make_shared<UI::Label>(
            "No reaction found.\nClick '<i>Create New Reaction</i>' button above to create a custom reaction.");
        none->AddToClassList("no-phrase-recording");
        return std::static_pointer_cast<UI::VisualElement>(none);
    });
    table->RegisterCallback(Engine::Delegate<void(UI::GeometryChangedEvent&)>::FromLambda(this, [weak](UI::GeometryChangedEvent& change) {
        if (auto self = weak.lock()) self->OnTableGeometry(change);
    }));

    UI::Columns& columns = table->columns();
    // GridNavigator steps and wraps by column number, from 0 to 3 in the order of the Add calls
    // below. The column constants must follow that order, and no reordering may change it.
    columns.reorderable = false;
    columns.resizable = false;
    SetUpTextColumn(columns.Add(MakeColumn("Phrase", 200.0f, true)));
    SetUpButtonColumn(columns.Add(MakeColumn("Record", 63.0f, false)), RecordClass, RecordColumn);
    SetUpButtonColumn(columns.Add(MakeColumn("Preview", 63.0f, false)), PreviewClass, PreviewColumn);
    SetUpButtonColumn(columns.Add(MakeColumn("Delete", 63.0f, false)), DeleteClass, DeleteColumn);
    // Comes last, when the member pointer, the count, the header and the column callbacks that
    // building rows depends on are all set.
    table->Rebuild();
    return table;
}

std::shared_ptr<UI::VisualElement> RecordingCompendium::MakeHeader() {
    auto header = std::make_shared<UI::VisualElement>();
    header->AddToClassList("compendium-list-header");
    auto icon = std::make_shared<UI::Image>();
    icon->AddToClassList("compendium-list-header-icon");
    header->Add(icon);
    auto title = std::make_shared<UI::Label>(HeaderTitle);
    title->AddToClassList("compendium-list-header-title");
    header->Add(title);
    for (auto [text, className] : {std::pair{HeaderDescription, "compendium-list-header-text"},
                                   std::pair{HeaderInstruction, "compendium-list-header-instruction-text"}}) {
        auto label = std::make_shared<UI::Label>(text);
        label->AddToClassList(className);
        label->SetEnableRichText(true);
        label->SetParseEscapeSequences(true);
        header->Add(label);
    }
    // The one create button and warning label are reused here, so the cells' navigation and
    // ShowWarning keep addressing the elements that are on screen.
    header->Add(_createButton);
    header->Add(_warningLabel);
    return header;
}

// ---- Cells ----

void RecordingCompendium::SetUpTextColumn(UI::Column& column) {
    const std::weak_ptr<RecordingCompendium> weak = weak_from_this();
    column.makeCell = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::FromLambda(this, [] {
        auto field = std::make_shared<UI::TextField>();
        // A delayed field reports a change when the edit is committed, not at each keystroke, so
        // EditText saves once per edit.
        field->SetIsDelayed(true);
        field->SetPlaceholder("Enter phrase..");
        field->SetHidePlaceholderOnFocus(true);
        field->SetSelectAllOnFocus(false);
        field->SetSelectAllOnMouseUp(false);
        field->AddToClassList("phrase-recording-phrase-text");
        field->AddToClassList(ForceAllowFocusClass);
        field->inputElement().AddToClassList(ForceAllowFocusClass);
        field->textElement().AddToClassList(ForceAllowFocusClass);
        // Needed before the first binding: without a CellData, BindText returns early and the cell
        // stays empty and cannot be navigated.
        field->SetUserData(CellData{});
        return std::static_pointer_cast<UI::VisualElement>(field);
    });
    column.bindCell = Engine::Delegate<void(UI::VisualElement&, int)>::FromLambda(this, [weak](UI::VisualElement& cell, int row) {
        if (auto self = weak.lock()) self->BindText(cell, row);
    });
    column.unbindCell = Engine::Delegate<void(UI::VisualElement&, int)>::FromLambda(this, [weak](UI::VisualElement& cell, int) {
        if (auto self = weak.lock()) self->UnbindText(cell);
    });
}

// Serves the record, preview and delete columns alike. The cells are made the same way and get
// their style class, grid column and action only when bound.
void RecordingCompendium::SetUpButtonColumn(UI::Column& column, const char* className, int32_t gridColumn) {
    const std::weak_ptr<RecordingCompendium> weak = weak_from_this();
    column.makeCell = Engine::Delegate<std::shared_ptr<UI::VisualElement>()>::FromLambda(this, [] {
        auto button = std::make_shared<UI::Button>();
        button->SetUserData(CellData{});
        return std::static_pointer_cast<UI::VisualElement>(button);
    });
    // One lambda type per column: the three columns' delegates must not compare equal.
    column.bindCell = Engine::Delegate<void(UI::VisualElement&, int)>::FromLambda(
        className, [weak, className, gridColumn](UI::VisualElement& cell, int row) {
            if (auto self = weak.lock()) self->BindButton(cell, row, gridColumn, className);
        });
    column.unbindCell = Engine::Delegate<void(UI::VisualElement&, int)>::FromLambda(className, [weak](UI::VisualElement& cell, int) {
        if (auto self = weak.lock()) self->UnbindButton(cell);
    });
}

void RecordingCompendium::BindText(UI::VisualElement& cell, int32_t row) {
    auto* field = dynamic_cast<UI::TextField*>(&cell);
    CellData* data = DataOf(cell);
    if (field == nullptr || data == nullptr || row < 0 || row >= static_cast<int32_t>(_itemsSource.size())) return;
    const RecordedPhraseItemSource& item = _itemsSource[static_cast<std::size_t>(row)];
    // Filling a cell is not an edit, so no change event is raised and scrolling saves nothing back
    // to the store.
    field->SetValueWithoutNotify(item.Phrase);
    // Set from the phrase on each binding, so that a reused cell does not keep the placeholder
    // look of the row it showed before.
    field->inputElement().EnableInClassList(UI::TextField::placeholderUssClassName, item.Phrase.empty());

    const std::weak_ptr<RecordingCompendium> weak = weak_from_this();
    const std::weak_ptr<UI::TextField> weakField = std::static_pointer_cast<UI::TextField>(field->self());
    // The listener keeps the id and not the row, because rows shift: after row 1 is deleted, the
    // phrase of row 3 sits in row 2, and RowOf still finds it by id.
    const RecordedPhraseId id = item.Id;
    TextFieldListeners listeners;
    listeners.OnChange = Engine::Delegate<void(UI::ChangeEvent<std::string>&)>::FromLambda(
        field, [weak, id](UI::ChangeEvent<std::string>& change) {
            if (auto self = weak.lock()) self->EditText(id, change.newValue).Forget();
        });
    listeners.OnFocus = Engine::Delegate<void(UI::FocusInEvent&)>::FromLambda(field, [weak, weakField](UI::FocusInEvent&) {
        auto self = weak.lock();
        auto focused = weakField.lock();
        if (self && focused) self->OnTextFocus(*focused);
    });
    listeners.OnFocusOut = Engine::Delegate<void(UI::FocusOutEvent&)>::FromLambda(field, [weak, weakField](UI::FocusOutEvent& out) {
        auto self = weak.lock();
        auto left = weakField.lock();
        if (self && left) self->OnTextFocusOut(*left, out);
    });
    field->RegisterCallback(listeners.OnChange);
    field->RegisterCallback(listeners.OnFocus);
    field->RegisterCallback(listeners.OnFocusOut);
    // Moved only now, after the three registrations that read the local object.
    data->UserLogic = std::move(listeners);
    GridNavigator::Setup(*field, _multiColumnListView, _createButton, row, PhraseColumn);
}

void RecordingCompendium::UnbindText(UI::VisualElement& cell) {
    CellData* data = DataOf(cell);
    if (data == nullptr) return;
    if (auto* listeners = std::get_if<TextFieldListeners>(&data->UserLogic)) {
        cell.UnregisterCallback(listeners->OnChange);
        cell.UnregisterCallback(listeners->OnFocus);
        cell.UnregisterCallback(listeners->OnFocusOut);
    }
    // A keyboard still open for this cell is closed, since its text would otherwise be submitted
    // into whichever phrase the reused field shows next.
    if (_activeTextField.lock().get() == &cell) CloseKeyboard();
    data->UserLogic = std::monostate{};
}

void RecordingCompendium::BindButton(UI::VisualElement& cell, int32_t row, int32_t gridColumn, const char* className) {
    auto* button = dynamic_cast<UI::Button*>(&cell);
    CellData* data = DataOf(cell);
    if (button == nullptr || data == nullptr || row < 0 || row >= static_cast<int32_t>(_itemsSource.size())) return;
    button->AddToClassList(className);
    button->AddToClassList(ButtonClass);
    const std::weak_ptr<RecordingCompendium> weak = weak_from_this();
    // The click holds a row number, which stays right only because a change of the rows is
    // followed by a refresh that binds the cells again.
    const Engine::Action click = Engine::Action::FromLambda(button, [weak, row, gridColumn] {
        auto self = weak.lock();
        if (!self) return;
        if (gridColumn == RecordColumn) self->RecordToggle(row);
        else if (gridColumn == PreviewColumn) self->PreviewToggle(row);
        else self->DeleteRow(row);
    });
    button->clicked += click;
    data->UserLogic = click;
    GridNavigator::Setup(*button, _multiColumnListView, _createButton, row, gridColumn);
    const RecordedPhraseId& id = _itemsSource[static_cast<std::size_t>(row)].Id;
    // The class is switched both on and off, so a reused button loses the mark of its former row.
    // An empty current id equals no phrase's id, so nothing is marked while idle.
    if (gridColumn == RecordColumn) button->EnableInClassList(IsRecordingClass, _currentRecordingId == id);
    if (gridColumn == PreviewColumn) button->EnableInClassList(IsPreviewingClass, _currentPreviewingId == id);
}

void RecordingCompendium::UnbindButton(UI::VisualElement& cell) {
    CellData* data = DataOf(cell);
    if (data == nullptr) return;
    // Without this removal a reused button would still carry the click of the row it showed
    // before.
    if (auto* click = std::get_if<Engine::Action>(&data->UserLogic))
        if (auto* button = dynamic_cast<UI::Button*>(&cell)) button->clicked -= *click;
    data->UserLogic = std::monostate{};
}

void RecordingCompendium::RefreshTable() {
    if (!_multiColumnListView) return;
    // The count goes first, so that after a deletion the refresh does not ask for a row past the
    // end.
    _multiColumnListView->SetItemsSource(static_cast<int>(_itemsSource.size()));
    _multiColumnListView->RefreshItems();
}

int32_t RecordingCompendium::RowOf(const RecordedPhraseId& id) const {
    const auto found = std::find_if(_itemsSource.begin(), _itemsSource.end(), [&](const RecordedPhraseItemSource& item) { return item.Id == id; });
    return found == _itemsSource.end() ? -1 : static_cast<int32_t>(found - _itemsSource.begin());
}

// ---- Create ----

void RecordingCompendium::CreateRecording() { Create().Forget(); }

Engine::Task<> RecordingCompendium::Create() {
    // A click while the store is still creating is dropped. This return has to stand before the
    // guard below, or the second call would clear the first one's flag.
    if (_isCreating) co_return;
    // Holds the object for the whole coroutine, which nobody awaits. It is declared before the
    // guard, and locals are destroyed in reverse order, so the flag is cleared while the object
    // still exists.
    const auto keep = shared_from_this();
    _isCreating = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_isCreating};
    try {
        const RecordedPhrase phrase = co_await _recordedPhrases->Create();
        _itemsSource.push_back({phrase.Id, phrase.Phrase});
        RefreshTable();
        // The list gets a frame to take in the new last row before it is scrolled; -1 asks for the
        // end of the list.
        co_await Engine::Tasks::NextFrame();
        if (_multiColumnListView && _multiColumnListView->itemCount() > 0) _multiColumnListView->ScrollToItem(-1);
    } catch (const Engine::OperationCanceledException&) {
    } catch (const Engine::InvalidOperationException& refused) {
        ShowWarning(std::string("Create failed: ") + refused.what());
    } catch (const std::exception& error) {
        // A refusal's own text is shown to the player above. Other errors get this general text,
        // with the detail going to the log, and a cancellation shows nothing.
        ShowWarning("Create failed: Unexpected error during creation.");
        Engine::Log::Exception(error);
    }
}

// ---- Record ----

void RecordingCompendium::RecordToggle(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(_itemsSource.size())) return;
    Record(_itemsSource[static_cast<std::size_t>(row)]).Forget();
}

// Starts a recording, or stops it when its own row is clicked again. The item is taken by value,
// because _itemsSource may grow or shrink during the wait.
Engine::Task<> RecordingCompendium::Record(RecordedPhraseItemSource item) {
    const auto keep = shared_from_this();
    if (_recordedPhrases->IsRecording()) {
        // This call ends here either way. The volume and the current id are put back by the call
        // that started the recording, once its own wait is over.
        if (_currentRecordingId == item.Id) _recordedPhrases->StopRecording(false);
        else ShowWarning("Another recording already taking place.");
        co_return;
    }
    // The volume to come back to is the one from before any of this tab's recordings muted it.
    if (_mutingRecordings++ == 0) _volumeBeforeRecording = Engine::AudioListener::volume();
    Engine::AudioListener::SetVolume(0.0f);
    // Set before the refresh, in which BindButton compares it with each row's id to mark the
    // button.
    _currentRecordingId = item.Id;
    RefreshTable();
    try {
        co_await _recordedPhrases->StartRecording(item.Id, {});
    } catch (const Engine::OperationCanceledException&) {
    } catch (const Engine::InvalidOperationException& failure) {
        ShowWarning(IsCaptureRefusal(failure.what()) ? std::string("Recording failed: ") + failure.what()
                                                     : std::string("Recording failed: Unexpected error."));
        Engine::Log::Exception(failure);
    } catch (const std::exception& failure) {
        ShowWarning("Recording failed: Unexpected error.");
        Engine::Log::Exception(failure);
    }
    // Reached after success and after each handled failure, as no handler above returns. With a
    // volume of 0.8 and two overlapping calls, the first stores 0.8, the count goes 2, 1, 0, and
    // only the last one out sets 0.8 again.
    if (--_mutingRecordings == 0) Engine::AudioListener::SetVolume(_volumeBeforeRecording);
    // A later recording may have put its own id here by now, and that one must stay.
    if (_currentRecordingId == item.Id) _currentRecordingId.reset();
    RefreshTable();
}

// ---- Preview ----

void RecordingCompendium::PreviewToggle(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(_itemsSource.size())) return;
    Preview(_itemsSource[static_cast<std::size_t>(row)]).Forget();
}

void RecordingCompendium::EnsurePreviewPlayer() {
    // One player is made at the first preview and reused for the later ones.
    if (_audioSource) return;
    Engine::SceneObject* player = Engine::SceneObject::Create(AudioPlayerName);
    player->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    player->transform().SetPosition(Engine::Vector3(50.0f, 100.0f, 50.0f));
    Engine::AudioSource* source = player->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    // Fully two-dimensional, so the listener's distance does not change the loudness, whatever the
    // position, rolloff and distances say.
    source->SetSpatialBlend(0.0f);
    // Lets the clip sound while the game's audio is paused, in step with Preview's wait, which
    // runs in unscaled time.
    source->SetIgnoreListenerPause(true);
    source->SetRolloffMode(Engine::AudioRolloffMode::Linear);
    source->SetMinDistance(30.0f);
    source->SetMaxDistance(30.0f);
    _audioSource = source;
}

// Leaves _currentPreviewingId as it is: Preview still reads it afterwards to tell a second click
// on the same row from a click on another, and OnHide clears it itself.
void RecordingCompendium::StopPreview() {
    if (_previewCts) {
        _previewCts->Cancel();
        _previewCts.reset();
    }
    if (Engine::AudioSource* player = _audioSource.Get()) player->Stop();
}

Engine::Task<> RecordingCompendium::Preview(RecordedPhraseItemSource item) {
    const auto keep = shared_from_this();
    EnsurePreviewPlayer();
    StopPreview();
    // The old preview is stopped by now. If A was playing, a click on A only clears the mark and
    // ends here, while a click on B goes on to play B.
    if (_currentPreviewingId == item.Id) {
        _currentPreviewingId.reset();
        RefreshTable();
        co_return;
    }
    RecordedPhrase phrase;
    // The clip is fetched from the store at each preview, since the table's rows hold only the id
    // and the text.
    if (!_recordedPhrases->TryGet(item.Id, phrase) || phrase.Reaction.IsNull()) {
        ShowWarning("Cannot preview, no recording found");
        co_return;
    }
    // Held locally as well as in the member, so that after the wait this call can tell whether the
    // member is still its own.
    const auto source = std::make_shared<Engine::CancellationSource>();
    _previewCts = source;
    _currentPreviewingId = item.Id;
    RefreshTable();
    Engine::AudioSource* player = _audioSource.Get();
    player->SetClip(phrase.Reaction.Get());
    player->Play();
    try {
        // Waits out the clip's length so that the button drops its mark when the sound ends: a
        // clip of 3.5 seconds keeps it for 3.5 seconds, even with the time scale at 0.
        co_await Engine::Tasks::Delay(phrase.Reaction->length(), Engine::DelayType::Unscaled, source->Token());
    } catch (const Engine::OperationCanceledException&) {
        // Whoever cancelled has taken charge of the current id and source. Clearing them here
        // could wipe out the preview that replaced this one.
        co_return;
    }
    _currentPreviewingId.reset();
    RefreshTable();
    if (_previewCts == source) _previewCts.reset();
}

// ---- Text and delete ----

Engine::Task<> RecordingCompendium::EditText(RecordedPhraseId id, std::string text) {
    const auto keep = shared_from_this();
    const int32_t row = RowOf(id);
    // The phrase may have been deleted before its edit arrived; then there is nothing to save.
    if (row < 0) co_return;
    const std::string old = _itemsSource[static_cast<std::size_t>(row)].Phrase;
    try {
        co_await _recordedPhrases->SetPhrase(id, text);
        // The row is looked up again because rows may have shifted during the save: a phrase
        // edited in row 3 is in row 2 once row 1 is gone, and gives -1 if it was itself deleted.
        if (const int32_t now = RowOf(id); now >= 0) _itemsSource[static_cast<std::size_t>(now)].Phrase = text;
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& failure) {
        ShowWarning("Saving phrase failed: Unexpected error.");
        Engine::Log::Exception(failure);
        // The field still shows the text that was not saved. Restoring the old one and refreshing
        // binds the cell again with what the store had.
        if (const int32_t now = RowOf(id); now >= 0) _itemsSource[static_cast<std::size_t>(now)].Phrase = old;
        RefreshTable();
    }
}

void RecordingCompendium::DeleteRow(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(_itemsSource.size())) return;
    try {
        // The store deletes first; if it throws, the row stays in the table and the copy still
        // matches.
        _recordedPhrases->Delete(_itemsSource[static_cast<std::size_t>(row)].Id);
    } catch (const std::exception& refused) {
        ShowWarning(std::string("Delete failed: ") + refused.what());
        Engine::Log::Exception(refused);
        return;
    }
    _itemsSource.erase(_itemsSource.begin() + row);
    RefreshTable();
    // Only a pad needs the focus placed. Of 3 rows, deleting row 2 leaves 2, so the focus goes to
    // the delete cell of row 1. After deleting row 0 no move is made, as the next phrase takes
    // over that row number.
    if (!_lastUsedInputDevice || !_lastUsedInputDevice->IsGamepad()) return;
    const auto count = static_cast<int32_t>(_itemsSource.size());
    if (count == 0) {
        if (_createButton) _createButton->Focus();
    } else if (row >= count) {
        GridNavigator::NavigateToCell(_multiColumnListView, count - 1, DeleteColumn).Forget();
    }
}

// ---- Warnings ----

void RecordingCompendium::ShowWarning(std::string text) {
    if (!_warningLabel) return;
    _warningLabel->SetText(std::move(text));
    // The timer of an earlier warning would otherwise blank this newer text before its time.
    _showWarningDelayedInvoke.Cancel();
    // Held weakly, so a pending timer does not keep the label alive.
    const std::weak_ptr<UI::Label> label = _warningLabel;
    _showWarningDelayedInvoke = Common::DelayedInvoke::DelayedUnscaledIgnorePause(
        Engine::Action::FromLambda(this, [label] {
            if (auto shown = label.lock()) shown->SetText({});
        }),
        WarningSeconds);
}

// ---- Shown and hidden ----

void RecordingCompendium::OnTableGeometry(UI::GeometryChangedEvent& change) {
    const float width = change.newRect.width();
    const float height = change.newRect.height();
    // The flag makes showing and hiding alternate: going from 0 by 0 to 600 by 400 shows the tab
    // once, a resize to 800 by 400 does nothing, and a width or height of 0 hides it.
    if ((width == 0.0f || height == 0.0f) && _isShowing) OnHide();
    else if (width > 0.0f && height > 0.0f && !_isShowing) OnShow();
}

void RecordingCompendium::SubscribeKeyboard(bool subscribe) {
    // The flag keeps the three handlers subscribed at most once and makes repeated calls harmless.
    if (!_onScreenKeyboard || subscribe == _keyboardSubscribed) return;
    _keyboardSubscribed = subscribe;
    // Built afresh for both directions: unsubscribing relies on delegates of the same method and
    // object comparing equal.
    const auto submitted = Input::OnScreenKeyboardSubmittedHandler::From<&RecordingCompendium::OnKeyboardSubmitted>(this);
    const auto canceled = Input::OnScreenKeyboardEventHandler::From<&RecordingCompendium::OnKeyboardCanceled>(this);
    const auto dismissed = Input::OnScreenKeyboardEventHandler::From<&RecordingCompendium::OnKeyboardDismissed>(this);
    if (subscribe) {
        _onScreenKeyboard->SubscribeSubmittedEvent(submitted);
        _onScreenKeyboard->SubscribeCanceledEvent(canceled);
        _onScreenKeyboard->SubscribeDismissedEvent(dismissed);
    } else {
        _onScreenKeyboard->UnsubscribeSubmittedEvent(submitted);
        _onScreenKeyboard->UnsubscribeCanceledEvent(canceled);
        _onScreenKeyboard->UnsubscribeDismissedEvent(dismissed);
    }
}

void RecordingCompendium::OnShow() {
    _isShowing = true;
    SubscribeKeyboard(true);
}

void RecordingCompendium::OnHide() {
    _isShowing = false;
    SubscribeKeyboard(false);
    // The id shows that the recording was started from this tab; one that the store runs for
    // something else is left alone.
    if (_currentRecordingId && _recordedPhrases && _recordedPhrases->IsRecording()) _recordedPhrases->StopRecording(true);
    if (_currentPreviewingId && _previewCts) {
        StopPreview();
        _currentPreviewingId.reset();
    }
    if (_currentKeyboardId != -1) CloseKeyboard();
}

// ---- On-screen keyboard ----

void RecordingCompendium::OnTextFocus(UI::TextField& field) {
    // Where the platform has its own touch keyboard, this one stays out of the way.
    if (Engine::TouchScreenKeyboard::isSupported()) return;
    if (!_onScreenKeyboard || !_onScreenKeyboard->IsSupported()) return;
    const bool vr = _userInfo && _userInfo->IsVR();
    // An unknown device counts as mouse and keyboard, so outside VR the keyboard then stays
    // closed.
    const bool otherDevice = _lastUsedInputDevice && !_lastUsedInputDevice->IsMouseOrKeyboard();
    if (!vr && !otherDevice) return;
    if (_currentKeyboardId != -1) CloseKeyboard();
    // Must follow the close above, which resets the active field.
    _activeTextField = std::static_pointer_cast<UI::TextField>(field.self());
    const Engine::Rect bounds = field.worldBound();
    const Input::ScreenRectInt area{static_cast<int32_t>(bounds.x()), static_cast<int32_t>(bounds.y()),
                                    static_cast<int32_t>(bounds.width()), static_cast<int32_t>(bounds.height())};
    _currentKeyboardId = _onScreenKeyboard->Show(field.value(), std::string(), area);
}

void RecordingCompendium::OnKeyboardSubmitted(int32_t id, const std::string& text) {
    // Ignores answers that belong to an earlier opening or to another user of the keyboard
    // service.
    if (id != _currentKeyboardId) return;
    // This setter does notify, so the change listener runs and EditText saves the text. It has to
    // come before the close, which forgets the field.
    if (auto field = _activeTextField.lock()) field->SetValue(text);
    CloseKeyboard();
}

void RecordingCompendium::OnKeyboardCanceled(int32_t id) {
    if (id == _currentKeyboardId) CloseKeyboard();
}

void RecordingCompendium::OnKeyboardDismissed(int32_t id) {
    if (id == _currentKeyboardId) CloseKeyboard();
}

void RecordingCompendium::CloseKeyboard() {
    std::shared_ptr<UI::TextField> field = _activeTextField.lock();
    // The keyboard opens when a field gains focus, so in VR the field gives the focus up;
    // selecting it again can then bring the keyboard back.
    if (field && _userInfo && _userInfo->IsVR()) field->Blur();
    _activeTextField.reset();
    // Cleared before the close, which raises the dismissal of this very opening.
    const int32_t id = _currentKeyboardId;
    // If opening 5 is closed, its dismissal arrives with 5 while the current id is already -1, so
    // OnKeyboardDismissed ignores it and the close does not run twice.
    _currentKeyboardId = -1;
    if (_onScreenKeyboard) _onScreenKeyboard->Close(id);
}

// ---- Pad navigation ----

void RecordingCompendium::OnCreateButtonMove(UI::NavigationMoveEvent& move) {
    // The move is consumed in every direction and even with an empty table, so the focus leaves
    // the button only through the jumps below.
    if (UI::Panel* panel = _createButton ? _createButton->panel() : nullptr) panel->focusController().IgnoreEvent(move);
    move.StopPropagation();
    if (_itemsSource.empty()) return;
    // With 5 rows, Up goes to row 4 and Down to row 0, which closes the loop with GridNavigator's
    // moves past the edges. The record column is the target, as focusing a text cell could open
    // the on-screen keyboard.
    if (move.direction == UI::NavigationDirection::Up)
        GridNavigator::NavigateToCell(_multiColumnListView, static_cast<int32_t>(_itemsSource.size()) - 1, RecordColumn).Forget();
    else if (move.direction == UI::NavigationDirection::Down)
        GridNavigator::NavigateToCell(_multiColumnListView, 0, RecordColumn).Forget();
}

void RecordingCompendium::OnTextFocusOut(UI::TextField& field, UI::FocusOutEvent& focusOut) {
    // A null related target means that the focus went to no other element. A pad would then have
    // nowhere to move from, so the record button of the same row takes it.
    if (focusOut.relatedTarget != nullptr || !_lastUsedInputDevice || !_lastUsedInputDevice->IsGamepad()) return;
    const CellData* data = DataOf(field);
    if (data == nullptr || !_multiColumnListView) return;
    if (UI::VisualElement* record = GridNavigator::FindCell(*_multiColumnListView, {data->Coords.Row, RecordColumn})) record->Focus();
    focusOut.StopPropagation();
}

} // namespace Verrin::Menu::Compendium
