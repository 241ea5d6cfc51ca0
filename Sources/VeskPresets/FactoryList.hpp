#pragma once

// A group's built-in presets in order. Each preset is declared once, by its own function, and every
// list it is in refers to that one declaration rather than holding a copy: the documents are large,
// and the catalog copies each of them once anyway. Read as a sequence of the presets themselves.

#include <compare>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace kestrune {

struct FactoryPreset;

class FactoryList {
public:
    class Iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = FactoryPreset;
        using difference_type = std::ptrdiff_t;
        using pointer = const FactoryPreset*;
        using reference = const FactoryPreset&;

        Iterator() = default;
        explicit Iterator(const FactoryPreset* const* at)
            : at_(at) {}

        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        reference operator[](difference_type offset) const { return *at_[offset]; }

        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(at_++); }
        Iterator& operator--() {
            --at_;
            return *this;
        }
        Iterator operator--(int) { return Iterator(at_--); }
        Iterator& operator+=(difference_type offset) {
            at_ += offset;
            return *this;
        }
        Iterator& operator-=(difference_type offset) {
            at_ -= offset;
            return *this;
        }
        friend Iterator operator+(Iterator at, difference_type offset) { return at += offset; }
        friend Iterator operator+(difference_type offset, Iterator at) { return at += offset; }
        friend Iterator operator-(Iterator at, difference_type offset) { return at -= offset; }
        friend difference_type operator-(Iterator end, Iterator start) { return end.at_ - start.at_; }

        auto operator<=>(const Iterator&) const = default;

    private:
        const FactoryPreset* const* at_ = nullptr;
    };

    FactoryList() = default;
    explicit FactoryList(std::vector<const FactoryPreset*> presets)
        : presets_(std::move(presets)) {}

    Iterator begin() const { return Iterator(presets_.data()); }
    Iterator end() const { return Iterator(presets_.data() + presets_.size()); }
    std::size_t size() const { return presets_.size(); }
    bool empty() const { return presets_.empty(); }
    const FactoryPreset& operator[](std::size_t index) const { return *presets_[index]; }
    const FactoryPreset& front() const { return *presets_.front(); }
    const FactoryPreset& back() const { return *presets_.back(); }

private:
    std::vector<const FactoryPreset*> presets_;
};

} // namespace kestrune
