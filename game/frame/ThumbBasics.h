// The small shared vocabulary of thumbs: one-based lists, row directions
// and picture names built from "%d" patterns.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace frame {

// A list numbered from 1, as the activities number their thumbs.
template <class T>
class OneBased {
public:
    T& operator[](int k) { return items_.at(static_cast<size_t>(k - 1)); }
    const T& operator[](int k) const { return items_.at(static_cast<size_t>(k - 1)); }
    int count() const { return static_cast<int>(items_.size()); }
    bool contains(int k) const { return k >= 1 && k <= count(); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

enum class RowDirection { Horizontal, Vertical };

// printf-style names of the thumbs' pictures.
std::string formatPicture(const std::string& pattern, int a);
std::string formatPicture(const std::string& pattern, int a, int b);

}  // namespace frame
