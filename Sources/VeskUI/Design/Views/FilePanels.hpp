#pragma once

// The one seam for the desktop's file panels. The application shows Qt's own file dialog; tests
// answer from a script. A panel holds only the window it opens over, never the whole application.

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace kestrune {

// An open panel that picks one existing file or folder.
struct OpenItemRequest {
    QString prompt;  // the default button
    QString message; // what the panel asks for
    // Where the panel starts; the desktop's choice when none.
    std::optional<std::filesystem::path> startFolder;
    // The panel's own title, with the message beneath it; the message is the title when none.
    std::optional<QString> title = std::nullopt;
    // Only files whose names match it, such as "*.veskpreset"; folders are then only gone into.
    std::optional<QString> fileFilter = std::nullopt;
};

// A save panel that names one file to write, of one kind.
struct SaveFileRequest {
    QString title;
    QString message;
    QString prompt;
    QString proposedName;
    // The kind's name and patterns, such as "JSON (*.json)".
    QString fileFilter;
    // Given to a name typed without one, such as "json".
    QString suffix;
};

class FilePanels {
public:
    using OpenItemAnswer = std::function<void(std::optional<std::filesystem::path>)>;
    using SaveFileAnswer = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~FilePanels() = default;
    // Opens the panel over `window` and returns at once; `answer` gets the chosen item, or none
    // when the panel is cancelled. It runs on the main loop, possibly after `window` is gone.
    virtual void openItem(QWidget* window, const OpenItemRequest& request, OpenItemAnswer answer) = 0;
    // The same for a file to write; the panel asks before the user names a file that exists.
    virtual void saveFile(QWidget* window, const SaveFileRequest& request, SaveFileAnswer answer) = 0;
};

// Qt's own file dialog, drawn by Qt rather than by the desktop: the desktop's panels pick files or
// folders, never either.
class DialogFilePanels final : public FilePanels {
public:
    void openItem(QWidget* window, const OpenItemRequest& request, OpenItemAnswer answer) override;
    void saveFile(QWidget* window, const SaveFileRequest& request, SaveFileAnswer answer) override;
};

} // namespace kestrune
