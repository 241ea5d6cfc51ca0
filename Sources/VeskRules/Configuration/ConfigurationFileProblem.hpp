#pragma once

#include "Platform/Files/FileSystem.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace kestrune {

// Why the configuration file cannot be kept as it is (read, copied before a save writes over it,
// written through its link) or could not be written: told to the person with the file's name, so
// that they can mend it.
struct ConfigurationFileProblem {
    enum class Kind {
        notRegularFile,     // a folder, a pipe, a device
        tooLarge,           // larger than any configuration may be
        readDenied,         // no permission to read it
        unreadable,         // any other failure to look at it or read it
        ownedByAnotherUser, // what it would make this program do is not the user's to say
        notAConfiguration,  // a link to a file that does not read as a configuration
        diskFull,           // no room (or no quota) left for the write
        readOnly,           // its folder takes no writes
        writeDenied,        // no permission to write there
        writeFailed,        // any other failure to write it
    };

    Kind kind = Kind::unreadable;
    std::filesystem::path path;
    // Where the file's symbolic links lead, when it is one.
    std::optional<std::filesystem::path> linkTarget;
    // The system's reason, for the failures it names.
    int code = 0;

    // A failed look at or read of `path`, whose links lead to `linkTarget`.
    static ConfigurationFileProblem ofRead(const FileError& error,
                                           std::optional<std::filesystem::path> linkTarget);
    // A failed write, copy, flush, move or folder creation.
    static ConfigurationFileProblem ofWrite(const FileError& error);

    // "/home/ana/.config/Kestrune/config.json leads to /home/ana/.bashrc, which is not a Kestrune
    // configuration." in the language in force.
    std::string sentence() const;
    // The sentence and what the person can do about it, where there is something.
    std::string explanation() const;

    bool operator==(const ConfigurationFileProblem&) const = default;
};

} // namespace kestrune
