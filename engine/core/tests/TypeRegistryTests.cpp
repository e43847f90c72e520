/*
 * Checks a runtime type registry against a small family of shape types. RegisterAll describes
 * those types through TypeBuilder once per process, and the fixture calls it before each of its
 * tests, so they share one global registry and must leave no extra registrations behind. The tests
 * follow the path a stored type name takes: name to TypeId, TypeId to an instance, instance to a
 * base or interface pointer, then member access by name. The last two tests use TypeId and
 * TypeTable directly and need no registration.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/TypeTable.h"

namespace Shapes {

using namespace Engine;

struct IShape {
    virtual ~IShape() = default;
    virtual std::string Describe() const = 0;
};

// Leaves Describe unimplemented, so it stays abstract and sits between the interface and the two
// concrete classes below.
struct Shape : IShape {
    int sides = 0;
};

// The initial radius is part of the expected text: std::to_string prints six decimals, so a new
// instance describes itself as "circle 1.000000".
struct Circle : Shape {
    float radius = 1.0f;
    // Being const, this can be registered for reading but has to refuse writes.
    const int id = 7;
    std::string Describe() const override { return "circle " + std::to_string(radius); }
    float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }
};

struct Square : Shape {
    std::string Describe() const override { return "square"; }
};

// An interface at a non-zero offset, to catch a missing pointer adjustment.
struct Padding {
    virtual ~Padding() = default;
    double bytes[3] = {1, 2, 3};
};
// Padding comes first in the base list, so a Badge and its IShape part have different addresses.
// Swapping the two bases would put IShape at the start and the adjustment checks would no longer
// prove anything.
struct Badge : Padding, IShape {
    std::string Describe() const override { return "badge"; }
};

// Has to stay unregistered: several tests use it as the type the registry does not know.
struct Unrelated {};

// A plain event value: the default factory must zero it.
struct Hit {
    // Neither field has an initialiser, so the zeros the creation test expects can come only from
    // value-initialisation.
    int damage;
    float force;
};

template <class A, class B>
struct Pair {};

struct Outer {
    struct Inner {};
};

// Backs the static property "Volume". The member test leaves it at 9, so a new test must not count
// on finding 3 here.
int g_volume = 3;

// SetUp runs this before every fixture test, but registering a type twice throws, hence the guard.
// The flag is set before the work, so a run cut short by an exception is not repeated by the next
// test. DerivedTypes is expected to list Circle, Square and Badge in the order used here.
void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeBuilder<IShape>("Tests.Shapes.IShape", "Tests.Shapes").Interface().Register();
    TypeBuilder<Shape>("Tests.Shapes.Shape", "Tests.Shapes").Implements<IShape>().Register();
    TypeBuilder<Circle>("Tests.Shapes.Circle", "Tests.Shapes")
        .Base<Shape>()
        .Factory()
        .Alias("Tests.Old.Round, Tests.Legacy")
        .Field("radius", &Circle::radius)
        .Field("id", &Circle::id)
        .Property("Radius", &Circle::Radius, &Circle::SetRadius)
        .Property("Description", &Circle::Describe)
        .StaticProperty<int>("Volume", [] { return g_volume; }, [](int v) { g_volume = v; })
        .Register();
    TypeBuilder<Square>("Tests.Shapes.Square", "Tests.Shapes").Base<Shape>().Register(); // no factory
    TypeBuilder<Badge>("Tests.Shapes.Badge", "Tests.Shapes").Implements<IShape>().Factory().Register();
    // With no package argument the stored name is the bare full name, without a comma.
    TypeBuilder<Hit>("Tests.Events.Hit").Factory().Register();
    // The commas between the brackets belong to the generic arguments. In a stored name, only the
    // comma after the closing brackets introduces the package.
    TypeBuilder<Pair<Circle, int>>("Tests.Shapes.Pair`2[[Tests.Shapes.Circle],[System.Int32]]", "Tests.Shapes")
        .GenericArguments<Circle, int>()
        .Register();
    TypeBuilder<Outer::Inner>("Tests.Shapes.Outer+Inner", "Tests.Shapes").Register();
}

} // namespace Shapes

namespace TypeRegistryTests {

using namespace Engine;
using namespace Shapes;

class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAll(); }
};

// Malformed or unknown names must give a null TypeId and not an exception, so a caller can test
// the result. A package, once given, has to match: "Tests.Shapes.Circle" resolves alone but not
// with "Other.Package". Spaces around the parts and trailing Version or Culture parts make no
// difference.
TEST_F(TypeRegistryTest, ResolvesStoredNamesAndNothingElse) {
    struct Case {
        const char* stored;
        TypeId expected;
    };
    const Case cases[] = {
        {"Tests.Shapes.Circle, Tests.Shapes", TypeId::Of<Circle>()},
        {"  Tests.Shapes.Circle ,Tests.Shapes ", TypeId::Of<Circle>()},
        {"Tests.Shapes.Circle, Tests.Shapes, Version=1.0.0.0, Culture=neutral", TypeId::Of<Circle>()},
        {"Tests.Shapes.Circle", TypeId::Of<Circle>()},       // a unique full name alone
        {"Tests.Old.Round, Tests.Legacy", TypeId::Of<Circle>()}, // a former name
        {"Tests.Events.Hit", TypeId::Of<Hit>()},
        {"Tests.Shapes.Pair`2[[Tests.Shapes.Circle],[System.Int32]], Tests.Shapes", TypeId::Of<Pair<Circle, int>>()},
        {"Tests.Shapes.Circle, Other.Package", TypeId()},
        {"Tests.Shapes.Triangle, Tests.Shapes", TypeId()},
        {"Circle", TypeId()}, // simple names are not stored names
        {"", TypeId()},
        {",", TypeId()},
        {", Tests.Shapes", TypeId()},
        {"[[[", TypeId()},
    };
    for (const Case& c : cases) {
        // Starts null for each case, so a result from the previous name cannot carry over.
        TypeId found;
        EXPECT_NO_THROW(found = TypeRegistry::FindId(c.stored)) << c.stored;
        EXPECT_EQ(found, c.expected) << "'" << c.stored << "'";
    }
    // The opposite direction: the name a type is written under is the first form in the table
    // above, so writing and reading back agree.
    EXPECT_EQ(TypeRegistry::Get<Circle>()->storedName(), "Tests.Shapes.Circle, Tests.Shapes");
    EXPECT_EQ(TypeRegistry::Get<Hit>()->storedName(), "Tests.Events.Hit");
    EXPECT_EQ(TypeRegistry::Get<Unrelated>(), nullptr);
}

// FindByName accepts the simple name "Circle", which FindId rejects. It returns a list, and the
// size assertions stop the test before an empty one is indexed.
TEST_F(TypeRegistryTest, FindsBySimpleOrFullName) {
    auto byFull = TypeRegistry::FindByName("Tests.Shapes.Square");
    ASSERT_EQ(byFull.size(), 1u);
    EXPECT_EQ(byFull[0]->id(), TypeId::Of<Square>());
    auto bySimple = TypeRegistry::FindByName("Circle");
    ASSERT_EQ(bySimple.size(), 1u);
    EXPECT_EQ(bySimple[0]->id(), TypeId::Of<Circle>());
    EXPECT_TRUE(TypeRegistry::FindByName("Nothing").empty());
}

// Each refused registration breaks one rule: the type is already known, the full name is taken,
// the alias is taken, or the name is empty. The first three are state errors, the last an argument
// error.
TEST_F(TypeRegistryTest, RegistersEachTypeAndNameOnce) {
    EXPECT_THROW(TypeBuilder<Circle>("Tests.Shapes.Circle2").Register(), InvalidOperationException);
    EXPECT_THROW(TypeBuilder<Unrelated>("Tests.Shapes.Circle", "Tests.Shapes").Register(), InvalidOperationException);
    EXPECT_THROW(TypeBuilder<Unrelated>("Tests.Free").Alias("Tests.Old.Round, Tests.Legacy").Register(),
                 InvalidOperationException);
    EXPECT_THROW(TypeBuilder<Unrelated>("").Register(), ArgumentException);
    // Covers all three failed attempts with Unrelated above: a refused Register must not leave the
    // type half entered, which would also upset the tests that expect it to be unknown.
    EXPECT_FALSE(TypeRegistry::IsRegistered(TypeId::Of<Unrelated>()));
}

// Separates three relations. IsSubclassOf follows base classes and excludes the type itself,
// Implements accepts only interfaces, and IsAssignableTo joins both and adds identity.
TEST_F(TypeRegistryTest, TypeTests) {
    const TypeId iShape = TypeId::Of<IShape>(), shape = TypeId::Of<Shape>(), circle = TypeId::Of<Circle>(),
                 badge = TypeId::Of<Badge>(), unrelated = TypeId::Of<Unrelated>();
    EXPECT_TRUE(TypeRegistry::IsSubclassOf(circle, shape));
    EXPECT_FALSE(TypeRegistry::IsSubclassOf(circle, iShape)); // an interface is not a base class
    EXPECT_FALSE(TypeRegistry::IsSubclassOf(circle, circle));
    EXPECT_FALSE(TypeRegistry::IsSubclassOf(shape, circle));

    EXPECT_TRUE(TypeRegistry::Implements(circle, iShape)); // through its base class
    EXPECT_TRUE(TypeRegistry::Implements(badge, iShape));
    EXPECT_TRUE(TypeRegistry::Implements(shape, iShape));
    EXPECT_FALSE(TypeRegistry::Implements(iShape, iShape));
    EXPECT_FALSE(TypeRegistry::Implements(circle, shape)); // a class is not an interface

    EXPECT_TRUE(TypeRegistry::IsAssignableTo(circle, circle));
    EXPECT_TRUE(TypeRegistry::IsAssignableTo(circle, iShape));
    EXPECT_FALSE(TypeRegistry::IsAssignableTo(iShape, circle));
    EXPECT_FALSE(TypeRegistry::IsAssignableTo(unrelated, iShape));
    // Identity does not extend to the null id, so two failed lookups never count as compatible
    // types.
    EXPECT_FALSE(TypeRegistry::IsAssignableTo(TypeId(), TypeId()));

    std::vector<TypeId> concrete;
    for (const TypeInfo* info : TypeRegistry::DerivedTypes(iShape)) concrete.push_back(info->id());
    // The comparison is order-sensitive. IShape itself is not in its own list; asking for abstract
    // types too adds Shape, which makes four.
    EXPECT_EQ(concrete, (std::vector<TypeId>{circle, TypeId::Of<Square>(), badge}));
    EXPECT_EQ(TypeRegistry::DerivedTypes(iShape, true).size(), 4u); // Shape is abstract

    EXPECT_TRUE(TypeRegistry::Get(iShape)->IsInterface());
    // Nothing in Shape's registration chain marks it abstract, so the answer has to come from the
    // C++ type.
    EXPECT_TRUE(TypeRegistry::Get(shape)->IsAbstract());
    EXPECT_FALSE(TypeRegistry::Get(circle)->IsAbstract());
}

// Creation reports failure with a null pointer, whether the factory, the base relation or the
// registration is absent.
TEST_F(TypeRegistryTest, CreatesInstancesSeenThroughBases) {
    auto fromName = TypeRegistry::CreateAs<IShape>(TypeRegistry::FindId("Tests.Shapes.Circle, Tests.Shapes"));
    ASSERT_NE(fromName, nullptr);
    EXPECT_EQ(fromName->Describe(), "circle 1.000000");

    // Without the adjustment, Describe would be called through the address of the Padding part.
    auto badge = TypeRegistry::CreateAs<IShape>(TypeId::Of<Badge>());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Describe(), "badge"); // the interface pointer was adjusted

    EXPECT_EQ(TypeRegistry::CreateAs<IShape>(TypeId::Of<Square>()), nullptr);    // no factory
    EXPECT_EQ(TypeRegistry::CreateAs<Unrelated>(TypeId::Of<Circle>()), nullptr); // not a base
    EXPECT_EQ(TypeRegistry::Create(TypeId::Of<Unrelated>()), nullptr);           // not registered
    // A failed FindId can be passed straight to Create, because a null id simply creates nothing.
    EXPECT_EQ(TypeRegistry::Create(TypeRegistry::FindId("No.Such.Type")), nullptr);

    // static_pointer_cast checks nothing at run time; it is valid here because the requested id is
    // Hit's own.
    auto hit = std::static_pointer_cast<Hit>(TypeRegistry::Create(TypeId::Of<Hit>()));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->damage, 0);
    EXPECT_EQ(hit->force, 0.0f);

    // Cast takes an address, the type it really points to and the wanted type. The compiler's own
    // static_cast supplies the expected address. Badge and Shape share an interface, but neither
    // derives from the other, so the second cast gives null.
    Badge b;
    EXPECT_EQ(TypeRegistry::Cast(&b, TypeId::Of<Badge>(), TypeId::Of<IShape>()), static_cast<IShape*>(&b));
    EXPECT_EQ(TypeRegistry::Cast(&b, TypeId::Of<Badge>(), TypeId::Of<Shape>()), nullptr);
}

// Values travel in std::any and must hold the member's exact type; no numeric conversion takes
// place, so 2.5f is accepted and 2.5 is not.
TEST_F(TypeRegistryTest, MembersReadAndWriteThroughTypeErasedAccessors) {
    const TypeInfo& info = *TypeRegistry::Get<Circle>();
    Circle c;

    const MemberInfo* radius = info.FindMember("radius");
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->type(), TypeId::Of<float>());
    radius->SetValue(&c, std::any(2.5f));
    EXPECT_EQ(c.radius, 2.5f);
    EXPECT_EQ(radius->GetValueAs<float>(&c), 2.5f);
    EXPECT_THROW(radius->SetValue(&c, std::any(2.5)), InvalidCastException); // a double is not a float
    EXPECT_THROW(radius->GetValueAs<int>(&c), InvalidCastException);
    EXPECT_THROW(radius->GetValue(nullptr), ArgumentNullException);

    const MemberInfo* id = info.FindMember("id");
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->CanRead());
    EXPECT_FALSE(id->CanWrite());
    // The value is an int, like the field, so the exception can only concern the missing write
    // access.
    EXPECT_THROW(id->SetValue(&c, std::any(1)), InvalidOperationException);

    // Names are case-sensitive: "Radius" is the getter and setter pair, "radius" the field. Both
    // reach the same float, which is why writing 4.0f here shows up in c.radius and in the
    // description.
    const MemberInfo* property = info.FindMember("Radius");
    ASSERT_NE(property, nullptr);
    property->SetValue(&c, std::any(4.0f));
    EXPECT_EQ(c.radius, 4.0f);
    EXPECT_EQ(info.FindMember("Description")->GetValueAs<std::string>(&c), "circle 4.000000");
    EXPECT_FALSE(info.FindMember("Description")->CanWrite());

    const MemberInfo* volume = info.FindMember("Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsStatic());
    // A static member ignores the instance, so null is valid here, whereas reading the field
    // "radius" with null throws.
    volume->SetValue(nullptr, std::any(9));
    EXPECT_EQ(volume->GetValueAs<int>(nullptr), 9);

    EXPECT_EQ(info.FindMember("sides"), nullptr); // declared on the base, not registered here
}

// The simple name follows the last '.' or '+' outside the generic brackets. Cutting
// "Tests.Shapes.Pair`2[[Tests.Shapes.Circle],[System.Int32]]" at its very last dot would give
// "Int32]]" instead of "Pair`2".
TEST_F(TypeRegistryTest, Names) {
    EXPECT_EQ(TypeRegistry::Get<Circle>()->simpleName(), "Circle");
    EXPECT_EQ(TypeRegistry::Get<Outer::Inner>()->simpleName(), "Inner");
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((TypeRegistry::Get<Pair<Circle, int>>()->simpleName()), "Pair`2");
    EXPECT_EQ(TypeRegistry::FriendlyName(TypeId::Of<Pair<Circle, int>>()), "Pair<Circle,int>");
    EXPECT_EQ(TypeRegistry::FullName(TypeId::Of<Circle>()), "Tests.Shapes.Circle");
    // An unregistered type falls back to its C++ name, recognisable by "::" where registered names
    // have dots.
    EXPECT_EQ(TypeRegistry::FullName(TypeId::Of<Unrelated>()), "Shapes::Unrelated");
    EXPECT_EQ(TypeRegistry::FullName(TypeId()), "");
}

TEST(TypeId, IdentityIgnoresQualifiersAndDistinguishesTypes) {
    EXPECT_EQ(TypeId::Of<const Circle&>(), TypeId::Of<Circle>());
    EXPECT_NE(TypeId::Of<Circle>(), TypeId::Of<Square>());
    EXPECT_NE((TypeId::Of<Pair<int, float>>()), (TypeId::Of<Pair<float, int>>()));
    EXPECT_TRUE(TypeId().IsNull());
    EXPECT_EQ(TypeId::Of<int>().CompilerName(), "int");
    // This spelling has a space after the comma, unlike FriendlyName's "Pair<Circle,int>", so the
    // two are not interchangeable as keys.
    EXPECT_EQ((TypeId::Of<Pair<int, float>>().CompilerName()), "Shapes::Pair<int, float>");
}

// GetOrAdd runs the factory only on a miss, so `made` stays at 1 after two calls. TryAdd refuses
// an existing key, while Set replaces its value, here "square" by "box". Once Square is removed,
// only Circle's entry remains.
TEST(TypeTable, OneValuePerType) {
    TypeTable<std::string> table(8);
    int made = 0;
    auto make = [&] {
        ++made;
        return std::string("circle");
    };
    EXPECT_EQ(table.GetOrAdd(TypeId::Of<Circle>(), make), "circle");
    EXPECT_EQ(table.GetOrAdd(TypeId::Of<Circle>(), make), "circle");
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(table.TryAdd(TypeId::Of<Circle>(), "other"));
    EXPECT_TRUE(table.TryAdd(TypeId::Of<Square>(), "square"));
    EXPECT_EQ(*table.Find<Square>(), "square");
    EXPECT_EQ(table.Find(TypeId::Of<Badge>()), nullptr);
    std::string value;
    EXPECT_FALSE(table.TryGetValue(TypeId::Of<Badge>(), value));
    table.Set(TypeId::Of<Square>(), "box");
    EXPECT_TRUE(table.TryGetValue(TypeId::Of<Square>(), value));
    EXPECT_EQ(value, "box");
    EXPECT_TRUE(table.Remove(TypeId::Of<Square>()));
    EXPECT_EQ(table.Count(), 1u);
}

} // namespace TypeRegistryTests
