#pragma once
// Private: a stable merge sort that stays within its range whatever the order answers: handlers
// (OnCompare) may be inconsistent, which the standard sorts do not allow.
#include <cstddef>
#include <vector>

namespace qmx::detail {

// compare(a, b) < 0 / == 0 / > 0; equal elements keep their order.
template <class T, class Compare>
void GuardedStableSort(std::vector<T>& items, Compare compare) {
    const std::size_t n = items.size();
    if (n < 2) return;
    std::vector<T> buffer(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t mid = left + width < n ? left + width : n;
            const std::size_t right = left + 2 * width < n ? left + 2 * width : n;
            std::size_t i = left, j = mid, k = left;
            while (i < mid && j < right) {
                if (compare(items[j], items[i]) < 0) buffer[k++] = items[j++];
                else buffer[k++] = items[i++];
            }
            while (i < mid) buffer[k++] = items[i++];
            while (j < right) buffer[k++] = items[j++];
        }
        items.swap(buffer);
    }
}

} // namespace qmx::detail
