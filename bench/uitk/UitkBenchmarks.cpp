// The retained-mode UI toolkit: building and laying out a document of 500 elements; refreshing 200
// bound rows after MarkDirty; scrolling a list view of 10,000 items (only the visible rows bound).
// Time and heap allocations per operation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/CollectionView.h"
#include "engine/uitk/DataBinding.h"
#include "engine/uitk/IDataSource.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/Toggle.h"

namespace UitkBenchmarks {

using namespace Engine;
using namespace Engine::UIElements;

namespace {

void Reset() {
    Application::Reset();
    Log::SetEchoToStderr(false);
    Time::SetClock(std::make_shared<ManualClock>());
}

// 50 sections of a label and 9 rows of a row element with a label and a button: 500 elements.
void BuildDocument(VisualElement& root) {
    // Each pass adds 15 elements: the section, its label, four rows of three and a spacer.
    for (int s = 0; s < 50; ++s) {
        auto section = std::make_shared<VisualElement>("section");
        section->AddToClassList("settings-section");
        section->style().padding = Edges::All(4);
        section->Add(std::make_shared<Label>("Section"));
        for (int r = 0; r < 4; ++r) {
            auto row = std::make_shared<VisualElement>("row");
            row->style().flexDirection = FlexDirection::Row;
            row->style().flexWrap = Wrap::Wrap;
            auto label = std::make_shared<Label>("Setting name");
            // The label takes the row's spare width, so layout has growth to work out as well as
            // wrapping.
            label->style().flexGrow = 1.0f;
            row->Add(label);
            row->Add(std::make_shared<Button>("Go"));
            section->Add(row);
        }
        section->Add(std::make_shared<VisualElement>("spacer"));
        root.Add(section);
    }
}

void BM_BuildAndLayOut500Elements(benchmark::State& state) {
    Reset();
    auto panel = Panel::Create();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            BuildDocument(panel->visualTree());
            panel->Layout();
            state.PauseTiming();
            // Empties the tree off the clock. Without it each iteration would add 50 more sections
            // to the last ones, and the time would climb with the iteration count.
            panel->visualTree().Clear();
            state.ResumeTiming();
        }
    }
    panel.reset();
    Reset();
}
BENCHMARK(BM_BuildAndLayOut500Elements)->Unit(benchmark::kMicrosecond);

void BM_RefreshOf200BoundRows(benchmark::State& state) {
    Reset();
    auto panel = Panel::Create();
    // Full size from the start, as the source's getters and setters hold pointers to its elements.
    std::vector<float> values(200, 0.5f);
    auto source = std::make_shared<DataSourceTable>();
    for (int i = 0; i < 200; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // The name is the link between the two loops: "Value7" here is what the eighth binding
        // below looks up.
        source->AddTyped<float>("Value" + std::to_string(i), [v] { return *v; }, [v](float x) { *v = x; });
    }
    panel->visualTree().SetDataSource(source);
    std::vector<std::shared_ptr<DataBinding>> bindings;
    for (int i = 0; i < 200; ++i) {
        auto label = std::make_shared<Label>();
        auto binding = std::make_shared<DataBinding>("Value" + std::to_string(i), BindingMode::ToTarget);
        label->SetBinding("text", binding);
        bindings.push_back(binding);
        panel->visualTree().Add(label);
    }
    // The first update, with its initial binding and layout, is done before counting starts.
    panel->Update();
    float next = 0.0f;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            // A new number on every pass, so each label gets a text unlike the one it shows; with
            // a constant the refresh could find nothing to change.
            next += 0.25f;
            for (float& v : values) v = next;
            for (auto& b : bindings) b->MarkDirty();
            panel->Update();
        }
    }
    // Locals are destroyed in reverse order, so without this the panel would outlive `values` and
    // the bindings declared after it.
    panel.reset();
    Reset();
}
BENCHMARK(BM_RefreshOf200BoundRows)->Unit(benchmark::kMicrosecond);

void BM_ScrollAListOf10000Items(benchmark::State& state) {
    Reset();
    auto panel = Panel::Create();
    auto list = std::make_shared<MultiColumnListView>();
    list->style().flexGrow = 1.0f;
    list->SetFixedItemHeight(30.0f);
    std::vector<std::string> names;
    // Filled before any cell is bound; the bind delegates index it by item number.
    for (int i = 0; i < 10000; ++i) names.push_back("Item " + std::to_string(i));
    for (const char* column : {"name", "flag"}) {
        Column c;
        c.name = column;
        c.width = 200.0f;
        const bool isFlag = std::string(column) == "flag";
        // `isFlag` is captured by value, since the delegate lives on in the column after this pass
        // of the loop has ended.
        c.makeCell = Delegate<std::shared_ptr<VisualElement>()>::FromLambda(list.get(), [isFlag]() -> std::shared_ptr<VisualElement> {
            if (isFlag) return std::make_shared<Toggle>();
            return std::make_shared<Label>();
        });
        // Holds `names` by reference, so the vector must outlive the list. The casts rely on
        // makeCell having chosen the cell's type by the same flag: Toggle for "flag", Label for
        // "name". Items 0, 3, 6 and so on are switched on.
        c.bindCell = Delegate<void(VisualElement&, int)>::FromLambda(list.get(), [&names, isFlag](VisualElement& cell, int i) {
            if (isFlag)
                static_cast<Toggle&>(cell).SetValueWithoutNotify(i % 3 == 0);
            else
                static_cast<Label&>(cell).SetText(names[static_cast<std::size_t>(i)]);
        });
        list->columns().Add(std::move(c));
    }
    // The columns are in place before the rows are counted and built, so the rebuild already knows
    // how to make both cells.
    list->SetItemsSource(10000);
    list->Rebuild();
    panel->visualTree().Add(list);
    panel->Update();
    float offset = 0.0f;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            offset += 95.0f; // about three rows a step
            // 10,000 rows of 30 make 300,000 in height, so the offset turns back before the end is
            // reached. At 95 a step, the 3,053rd step gives 290,035 and goes back to 0.
            if (offset > 290000.0f) offset = 0.0f;
            list->scrollView().SetScrollOffset({0, offset});
            panel->Update();
        }
    }
    // Read while the list still exists; a number near the item count would mean that off-screen
    // rows are bound too.
    state.counters["boundRows"] = benchmark::Counter(list->boundRowCount());
    // Gives up only this function's hold; the tree keeps the list until the panel goes. Both are
    // released before `names`, which is declared later and would otherwise be destroyed first.
    list.reset();
    panel.reset();
    Reset();
}
BENCHMARK(BM_ScrollAListOf10000Items)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace UitkBenchmarks
