#pragma once

// The desktop's own settings (GSettings, which the desktop keeps in dconf), for the few keys that
// turn a desktop's feature on. Not thread-bound, but one object is used from one thread at a time.

#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace kestrune {

class DesktopSettings {
public:
    // Where the settings are: the user's own by default; tests name a folder of compiled schemas
    // (looked in before the system's) and a key file that stands in for the user's database.
    struct Store {
        std::string schemaFolder;
        std::string keyFile;
    };

    explicit DesktopSettings(Store store = {});

    // Failures are sentences for the log and for the user's notice: "no settings org.gnome.shell".
    std::expected<std::vector<std::string>, std::string> strings(const std::string& schema,
                                                                 const std::string& key) const;
    std::expected<void, std::string> setStrings(const std::string& schema, const std::string& key,
                                                const std::vector<std::string>& values);
    std::expected<bool, std::string> flag(const std::string& schema, const std::string& key) const;
    std::expected<std::string, std::string> text(const std::string& schema, const std::string& key) const;
    // A list of pairs of texts (the type "a(ss)").
    std::expected<std::vector<std::pair<std::string, std::string>>, std::string>
    stringPairs(const std::string& schema, const std::string& key) const;

private:
    Store store_;
};

} // namespace kestrune
