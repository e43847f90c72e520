/*
 * Exercises the type registry from registration to use. A fixture registers a few tab classes and
 * an enumeration once, and the tests look them up by type to check their annotations, members and
 * named values. Annotations are ordinary structs found again by their C++ type; they belong to a
 * type, or to the member named just before them in the builder chain. Member values are read and
 * written through an untyped instance pointer, so the value's type is checked at run time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

// A settings menu in miniature: tabs found as the classes implementing an interface, built from the
// annotations of the tab classes and their properties, read and written through the registry.
namespace TypeAnnotationTests {

struct ISettingsTab {
    virtual ~ISettingsTab() = default;
    virtual bool Enabled() const = 0;
};

struct TabLabel {
    std::string Label;
};
// The default equals the fallback used when the tabs are sorted, so a class without this
// annotation sorts like one that leaves the order at its default.
struct TabOrder {
    int Order = 999;
};
// Annotates a tab class with the list of its sections, while Section below marks the single member
// that belongs to one.
struct Sections {
    std::vector<std::string> SectionsList;
};
struct Section {
    std::string Name;
};
struct LabelName {
    std::string Name;
};
struct ValueRange {
    float min = 0.0f;
    float max = 100.0f;
};

// The gap between 1 and 5 keeps value and position apart: High is at index 2 but has the value 5,
// and no enumerator has the value 2.
enum class Quality { Low = 0, Medium = 1, High = 5 };

struct SoundTab : ISettingsTab {
    float volume = 0.5f;
    bool Enabled() const override { return true; }
    float Volume() const { return volume; }
    void SetVolume(float v) { volume = v; }
    // Returns the action instead of performing it, so reading this property has no effect on the
    // tab.
    std::function<void()> Reset() const {
        return [] {};
    }
};

struct GraphicsTab : ISettingsTab {
    Quality quality = Quality::Medium;
    bool Enabled() const override { return false; }
    Quality GetQuality() const { return quality; }
    void SetQuality(Quality q) { quality = q; }
};

// Leaves Enabled unimplemented and so cannot be instantiated. It is registered without a factory.
struct AbstractTab : ISettingsTab {};

void RegisterTabs() {
    // SetUp runs before each test, but the registrations must be made only once per process.
    static bool done = false;
    if (done) return;
    done = true;
    using Engine::TypeBuilder;
    TypeBuilder<ISettingsTab>("Tests.Menu.ISettingsTab", "Tests.Menu").Interface().Register();
    TypeBuilder<Quality>("Tests.Menu.Quality", "Tests.Menu")
        .Enumerator("Low", Quality::Low)
        .Enumerator("Medium", Quality::Medium)
        .Enumerator("High", Quality::High)
        .Register();
    // The order of the chain matters: Annotate applies to the class, and each With to the Property
    // just before it. Reset is given no setter, which makes it read-only.
    TypeBuilder<SoundTab>("Tests.Menu.SoundTab", "Tests.Menu")
        .Implements<ISettingsTab>()
        .Factory()
        .Annotate(TabLabel{"Sound"}, TabOrder{2}, Sections{{"Volume", "Other"}})
        .Property("Volume", &SoundTab::Volume, &SoundTab::SetVolume)
        .With(Section{"Volume"}, LabelName{"Master Volume"}, ValueRange{0.0f, 1.0f})
        .Property("Reset", &SoundTab::Reset)
        .With(Section{"Other"}, LabelName{"Reset"})
        .Field("volume", &SoundTab::volume) // no annotations: no row
        .Register();
    TypeBuilder<AbstractTab>("Tests.Menu.AbstractTab", "Tests.Menu").Implements<ISettingsTab>().Register();
    TypeBuilder<GraphicsTab>("Tests.Menu.GraphicsTab", "Tests.Menu")
        .Implements<ISettingsTab>()
        .Factory()
        .Annotate(TabLabel{"Graphics"}) // no order: 999 by the menu's rule
        .Property("Quality", &GraphicsTab::GetQuality, &GraphicsTab::SetQuality)
        .With(Section{"Display"})
        .Register();
}

class TypeAnnotationTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTabs(); }
};

TEST_F(TypeAnnotationTest, TabsAreTheConcreteImplementationsReadFromTheirAnnotations) {
    using namespace Engine;
    std::vector<const TypeInfo*> tabs = TypeRegistry::DerivedTypes(TypeId::Of<ISettingsTab>());
    ASSERT_EQ(tabs.size(), 2u); // the abstract tab is left out
    // Sorts by the annotated order, so the result does not rest on the order in which the registry
    // lists the types. Sound has 2 and Graphics falls back to 999, which puts Sound first. A
    // stable sort keeps tabs of equal order as they were listed.
    std::stable_sort(tabs.begin(), tabs.end(), [](const TypeInfo* a, const TypeInfo* b) {
        auto order = [](const TypeInfo* t) {
            const TabOrder* o = t->annotations().Find<TabOrder>();
            return o ? o->Order : 999;
        };
        return order(a) < order(b);
    });
    EXPECT_EQ(tabs[0]->annotations().Find<TabLabel>()->Label, "Sound");
    EXPECT_EQ(tabs[1]->annotations().Find<TabLabel>()->Label, "Graphics");
    EXPECT_EQ(tabs[1]->annotations().Find<Sections>(), nullptr);
    EXPECT_EQ(tabs[0]->annotations().Find<Sections>()->SectionsList, (std::vector<std::string>{"Volume", "Other"}));
    // The annotation types come back in the order they were passed to Annotate.
    EXPECT_EQ(tabs[0]->annotations().types(),
              (std::vector<TypeId>{TypeId::Of<TabLabel>(), TypeId::Of<TabOrder>(), TypeId::Of<Sections>()}));

    // Rows: the members with a Section, in declaration order, with their own annotations.
    std::vector<std::string> rows;
    // The Volume property gives "Volume/Master Volume" and Reset gives "Other/Reset". The volume
    // field has no Section and is passed over.
    for (const MemberInfo& member : tabs[0]->members())
        if (const Section* section = member.annotations().Find<Section>())
            rows.push_back(section->Name + "/" + member.annotations().Find<LabelName>()->Name);
    EXPECT_EQ(rows, (std::vector<std::string>{"Volume/Master Volume", "Other/Reset"}));
    const ValueRange* range = tabs[0]->FindMember("Volume")->annotations().Find<ValueRange>();
    ASSERT_NE(range, nullptr);
    // The registered 1, not the struct's default of 100, shows that the annotation's own values
    // were kept.
    EXPECT_EQ(range->max, 1.0f);
    // Member names are case-sensitive: "volume" is the bare field, "Volume" the annotated
    // property.
    EXPECT_TRUE(tabs[0]->FindMember("volume")->annotations().empty());
}

TEST_F(TypeAnnotationTest, TypedGetAndSetThroughAnInstanceTheRegistryMade) {
    using namespace Engine;
    const TypeInfo& info = *TypeRegistry::Get<SoundTab>();
    // Members take the complete object, which Create gives.
    std::shared_ptr<void> made = TypeRegistry::Create(info.id());
    ASSERT_NE(made, nullptr);
    // Only borrowed: the instance lives as long as the shared pointer above, which must outlast
    // each member access below.
    void* instance = made.get();

    const MemberInfo& volume = *info.FindMember("Volume");
    volume.SetValueAs(instance, 0.75f);
    EXPECT_EQ(volume.GetValueAs<float>(instance), 0.75f);
    // The type must match exactly. Neither the double nor the int below is converted, though C++
    // itself would convert both to float.
    EXPECT_THROW(volume.SetValueAs(instance, 1.0), InvalidCastException); // a double is not a float
    EXPECT_THROW(volume.SetValueAs(instance, 1), InvalidCastException);
    EXPECT_EQ(volume.GetValueAs<float>(instance), 0.75f); // a refused write changes nothing

    // A button row's action is read once from its property.
    std::function<void()> action = info.FindMember("Reset")->GetValueAs<std::function<void()>>(instance);
    EXPECT_TRUE(static_cast<bool>(action));
    EXPECT_FALSE(info.FindMember("Reset")->CanWrite());

    GraphicsTab graphics;
    const MemberInfo& quality = *TypeRegistry::Get<GraphicsTab>()->FindMember("Quality");
    // The instance need not come from the registry: a pointer to a local object of the right class
    // works too, and the write goes through its setter.
    quality.SetValueAs(&graphics, Quality::High);
    EXPECT_EQ(graphics.quality, Quality::High);
}

TEST_F(TypeAnnotationTest, EnumerationsListTheirNamedValues) {
    using namespace Engine;
    const TypeInfo& quality = *TypeRegistry::Get<Quality>();
    EXPECT_TRUE(quality.IsEnum());
    ASSERT_EQ(quality.enumerators().size(), 3u);
    EXPECT_EQ(quality.enumerators()[2].name, "High");
    EXPECT_EQ(quality.enumerators()[2].value, 5);
    EXPECT_EQ(quality.FindEnumerator("Medium")->value, 1);
    // An int64_t argument searches by value and a string by name. Both give null when nothing
    // matches, as the next two lines show.
    EXPECT_EQ(quality.FindEnumerator(int64_t{5})->name, "High");
    EXPECT_EQ(quality.FindEnumerator(int64_t{2}), nullptr);
    EXPECT_EQ(quality.FindEnumerator("Ultra"), nullptr);
    EXPECT_FALSE(TypeRegistry::Get<SoundTab>()->IsEnum());
}

TEST_F(TypeAnnotationTest, AnAnnotationGivenTwiceOrWithoutAMemberIsRefused) {
    using namespace Engine;
    // Local to this test, so no other code can have registered it before the last check.
    struct Lonely {
        int x = 0;
    };
    // Two annotations of one type would make a lookup by type ambiguous, so the builder throws at
    // once, before any Register call.
    EXPECT_THROW(TypeBuilder<Lonely>("Tests.Menu.Lonely").Annotate(TabOrder{1}, TabOrder{2}), InvalidOperationException);
    // With needs a member to attach to, and none has been named yet in this chain.
    EXPECT_THROW(TypeBuilder<Lonely>("Tests.Menu.Lonely").With(Section{"A"}), InvalidOperationException);
    // The limit of one annotation per type also holds for a member, even when the two come from
    // separate With calls.
    EXPECT_THROW(TypeBuilder<Lonely>("Tests.Menu.Lonely").Field("x", &Lonely::x).With(Section{"A"}).With(Section{"B"}),
                 InvalidOperationException);
    // Each chain stopped before Register, so the abandoned builders must have left nothing in the
    // registry.
    EXPECT_FALSE(TypeRegistry::IsRegistered(TypeId::Of<Lonely>()));
}

} // namespace TypeAnnotationTests
