#pragma once

#include "VeskEngine/System/SystemServices.hpp"

#include <filesystem>
#include <memory>

namespace kestrune {

class Executor;
struct UserFolders;

// The user's trash as the XDG trash layout keeps it: the items in "files", their records in
// "info" and the size cache beside them, emptied directly, away from the main loop.
class XdgTrash final : public TrashEmptying {
public:
    // "Trash" in the user's data folder.
    static std::filesystem::path homeTrash(const UserFolders& folders);

    XdgTrash(std::filesystem::path folder, Executor& mainLoop);

    void emptyTrash(SystemDone done) override;

    // Removes every item and record; links are removed, never followed. A trash that does not
    // exist is empty already.
    static SystemResult<void> empty(const std::filesystem::path& folder);

private:
    std::filesystem::path folder_;
    Executor& mainLoop_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kestrune
