#pragma once
// Lets a range-for walk an enumerator (MoveNext() then Current()). The iterator owns a copy of the
// enumerator, so an enumerator used this way is not advanced itself.
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Verrin::Common {

struct EnumeratorSentinel {};

template <class TEnumerator>
class EnumeratorIterator {
public:
    using value_type = std::remove_cvref_t<decltype(std::declval<const TEnumerator&>().Current())>;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    explicit EnumeratorIterator(TEnumerator enumerator) : _enumerator(std::move(enumerator)) {
        _valid = _enumerator.MoveNext();
    }

    decltype(auto) operator*() const { return _enumerator.Current(); }

    EnumeratorIterator& operator++() {
        _valid = _enumerator.MoveNext();
        return *this;
    }
    void operator++(int) { ++*this; }

    friend bool operator==(const EnumeratorIterator& it, EnumeratorSentinel) noexcept { return !it._valid; }

private:
    TEnumerator _enumerator;
    bool _valid = false;
};

} // namespace Verrin::Common
