// The other member of the fixture's target: it opens namespaces the first one uses.
namespace Shared {
int x = 0;
}
namespace Outer::Inner {
int y = 0;
}
