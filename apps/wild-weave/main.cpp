#include <cstdio>
int main() {
    std::puts("wild-weave");
    return 0;
}
