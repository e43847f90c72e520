// The using check's fixture: lines marked "refused" hold directives the other members of a batch see.
#include <string>  // using namespace InADirective;
#define LEAK using namespace InAMacro;

using namespace Engine;  // refused
namespace {
using namespace Engine::Math;  // refused
}
namespace Shared {
using namespace Engine;  // refused
}
namespace Outer {
using namespace Engine;  // refused
}
namespace FirstOwn {
using namespace Engine;
namespace {
using namespace Engine;
}
inline namespace Nested {
using namespace Engine;
}
}
namespace Shared::FirstOwnToo {
using namespace Engine;
}
void Function() {
    using namespace Engine;
}
struct Type {
    void Method() { using namespace Engine; }
};
// using namespace Commented;
/* using namespace Commented;
   } */
const char* text = "using namespace Quoted; }";
const char* raw = R"x(using namespace Raw; })x";
int thousand = 1'000;
char brace = '{';
extern "C" {
using namespace Engine;  // refused
}
namespace Alias = Engine;
using Engine::Declared;
