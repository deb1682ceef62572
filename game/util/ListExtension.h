#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// Front insertion, end removal, random picks and fixed-direction sorts on lists. Random picks use
// an integer draw on [0, count) from the engine's shared Random.
class ListExtension {
public:
    template <class T> static void AddToFront(std::vector<T>& list, T item)
    {
        list.insert(list.begin(), std::move(item));
    }
    // Only for 0 < index < count; any other index leaves the list as it is.
    template <class T> static void MoveItemAtIndexToFront(std::vector<T>& list, int index)
    {
        if (index <= 0 || static_cast<size_t>(index) >= list.size())
            return;
        std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
    }
    // Callers never pass an empty list; one is left alone rather than broken.
    template <class T> static void RemoveAtEnd(std::vector<T>& list)
    {
        if (!list.empty())
            list.pop_back();
    }
    // An empty list gives the element type's default value.
    template <class T> static T GetRandomItem(const std::vector<T>& list)
    {
        return list.empty() ? T{} : list[randomIndex(list)];
    }
    template <class T> static T GetAndRemoveRandomItem(std::vector<T>& list)
    {
        if (list.empty())
            return T{};
        const auto it = list.begin() + static_cast<std::ptrdiff_t>(randomIndex(list));
        T item = std::move(*it);
        list.erase(it);
        return item;
    }
    // An empty list gives 0.
    template <class T> static int GetIndexOfRemovedRandomItem(std::vector<T>& list)
    {
        if (list.empty())
            return 0;
        const size_t index = randomIndex(list);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return static_cast<int>(index);
    }
    // The old item at a random index comes back; itemToReplace takes its place.
    template <class T> static T GetAndReplaceRandomItem(std::vector<T>& list, T itemToReplace)
    {
        if (list.empty())
            return T{};
        T& slot = list[randomIndex(list)];
        T old = std::move(slot);
        slot = std::move(itemToReplace);
        return old;
    }
    template <class T> static void SortLowestToHighest(std::vector<T>& list)
    {
        static_assert(std::is_arithmetic_v<T>);
        std::sort(list.begin(), list.end());
    }
    // Sorted ascending, then reversed.
    template <class T> static void SortHighestToLowest(std::vector<T>& list)
    {
        SortLowestToHighest(list);
        std::reverse(list.begin(), list.end());
    }

private:
    template <class T> static size_t randomIndex(const std::vector<T>& list)
    {
        return static_cast<size_t>(Random::range(0, static_cast<int>(list.size())));
    }
};
