#pragma once
// Shuffles any list in place with the shared random generator (forward Fisher-Yates: every order is equally
// likely, and the generator is not reseeded, so two shuffles differ).
#include <utility>
#include <vector>

#include "platform/core/time.h"

namespace ferrowind::ListExtensions {

template <class T>
void Shuffle(std::vector<T>& list) {
    const int count = int(list.size());
    for (int i = 0; i < count; ++i) {
        int j = fw::Random::Range(i, count);
        std::swap(list[size_t(i)], list[size_t(j)]);
    }
}

}  // namespace ferrowind::ListExtensions
