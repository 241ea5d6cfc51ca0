#pragma once

// A value made the first time it is asked for, by the function given; until then none of it
// exists, and whether it was made can be asked. One thread only.

#include <functional>
#include <memory>
#include <utility>

namespace kestrune {

template <class T> class OnDemand {
public:
    using Make = std::function<std::unique_ptr<T>()>;

    explicit OnDemand(Make make)
        : make_(std::move(make)) {}
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;

    T& get() {
        if (!made_) {
            made_ = make_();
        }
        return *made_;
    }
    T* operator->() { return &get(); }
    bool isMade() const { return made_ != nullptr; }

private:
    Make make_;
    std::unique_ptr<T> made_;
};

} // namespace kestrune
