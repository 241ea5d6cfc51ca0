#pragma once

// Boolean preferences kept outside the configuration file. The users of the store choose the keys;
// a key that was never set reads false.

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace kestrune {

class FlagStore {
public:
    virtual ~FlagStore() = default;

    virtual bool boolForKey(std::string_view key) const = 0;
    virtual void set(bool value, std::string_view key) = 0;
};

// For previews and fixtures: nothing persists. Usable from any thread.
class InMemoryFlagStore final : public FlagStore {
public:
    bool boolForKey(std::string_view key) const override;
    void set(bool value, std::string_view key) override;

private:
    mutable std::mutex lock_;
    std::map<std::string, bool, std::less<>> flags_;
};

} // namespace kestrune
