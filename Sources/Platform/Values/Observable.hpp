#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// How the stores tell their views (and each other) that something changed: a signal that
// observers subscribe to, and a value holder on top of it that speaks only when its value really
// changes. Main loop only; nothing here locks.
//
// Qt's moc cannot read the standard <concepts> header when it comes before Qt's own, as this one may
// in a view's header: the constraints below are written without it.

namespace kestrune {

namespace detail {
// What a subscription reaches back to when it ends.
class SubscriberList {
public:
    virtual ~SubscriberList() = default;
    virtual void remove(std::uint64_t id) = 0;
};
} // namespace detail

// The token of one observer. The observer is called until the token is cancelled, destroyed or
// reassigned; ending it after its signal is gone is harmless. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriberList> list, std::uint64_t id);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void cancel();
    bool isActive() const;

private:
    std::weak_ptr<detail::SubscriberList> list_;
    std::uint64_t id_ = 0;
};

// Calls its observers in the order they subscribed. An observer may subscribe, cancel (itself or
// another) or notify again while it runs: one cancelled before its turn is not called, one added
// during an emission first hears the next one.
// The member is `notify`, not `emit`, as Qt's keyword macro of that name would erase it in every
// source that includes a Qt header first.
template <typename... Args> class Signal {
public:
    using Observer = std::function<void(const Args&...)>;

    Signal() = default;
    // Observers still waiting in a running emission are not called once the signal is gone.
    ~Signal() { list_->entries.clear(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Subscription subscribe(Observer observer) const {
        const auto id = list_->nextId++;
        list_->entries.push_back({id, std::make_shared<Observer>(std::move(observer))});
        return Subscription(list_, id);
    }

    void notify(const Args&... args) const {
        // A copy, so that observers may change the list while it is walked; each one is looked
        // up again before its turn so that a cancelled one stays quiet. The list itself is held,
        // so an observer may even destroy the signal's owner.
        const auto list = list_;
        const auto entries = list->entries;
        for (const auto& entry : entries) {
            if (list->contains(entry.id)) {
                (*entry.observer)(args...);
            }
        }
    }

    bool hasObservers() const { return !list_->entries.empty(); }

private:
    struct Entry {
        std::uint64_t id;
        // Shared so that the copy taken for an emission keeps a running observer alive even when
        // it cancels itself.
        std::shared_ptr<Observer> observer;
    };
    struct List final : detail::SubscriberList {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        void remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
        }
        bool contains(std::uint64_t id) const {
            for (const auto& entry : entries) {
                if (entry.id == id) {
                    return true;
                }
            }
            return false;
        }
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

// A value that tells its observers when it changes. `set` speaks only when the new value differs
// from the held one; `assign` speaks on every assignment, for values whose every replacement
// counts (a library read again from disk) or that cannot be compared. Observers receive the value
// held when they run.
template <typename T> class Observable {
    static constexpr bool isComparable = requires(const T& held, const T& other) { bool(held == other); };

public:
    using Observer = std::function<void(const T&)>;

    Observable()
        requires std::is_default_constructible_v<T>
        : value_() {}
    explicit Observable(T initial)
        : value_(std::move(initial)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& value() const { return value_; }

    // Returns whether the value changed (and so whether the observers were told).
    bool set(T value)
        requires isComparable
    {
        if (value_ == value) {
            return false;
        }
        value_ = std::move(value);
        changed_.notify(value_);
        return true;
    }

    void assign(T value) {
        value_ = std::move(value);
        changed_.notify(value_);
    }

    // Changes the held value in place; tells the observers when it ends up different.
    template <typename Edit>
        requires isComparable
    bool modify(Edit&& edit) {
        T copy = value_;
        std::forward<Edit>(edit)(copy);
        return set(std::move(copy));
    }

    Subscription observe(Observer observer) const { return changed_.subscribe(std::move(observer)); }

private:
    T value_;
    Signal<T> changed_;
};

} // namespace kestrune
