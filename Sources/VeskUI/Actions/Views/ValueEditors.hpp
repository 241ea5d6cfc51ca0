#pragma once

// The editors that show a chosen thing as a row to click: the row itself, the app editor with its
// list of installed apps, and the file or folder editor with its open panel.

#include "VeskRules/AppReference.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

class AnchoredPopup;
class AppPickerView;
class AppServices;
class FilePanels;
class MainModel;
class Subscription;

// A chosen thing (or the placeholder) with an optional second line, on the editors' field surface;
// the whole row is the button.
class EditorValueRow final : public ControlButton {
    Q_OBJECT

public:
    // `icon` may be none; the texts are shown as written.
    EditorValueRow(QString placeholder, std::optional<QString> title, std::optional<QString> detail,
                   QWidget* icon, QWidget* parent = nullptr);
    const QString& mainText() const { return mainText_; }
    // The second line; none when there is no detail or it is empty.
    const std::optional<QString>& detailText() const { return detailText_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mainText_;
    std::optional<QString> detailText_;
};

// The app a key opens: the row opens the installed apps' list at once, which fills in as the apps
// load; choosing closes the list first.
class AppActionEditor final : public QWidget {
    Q_OBJECT

public:
    AppActionEditor(std::optional<AppReference> current, AppServices& services, MainModel& model,
                    std::function<void(const AppReference&)> onPick, QWidget* parent = nullptr);
    ~AppActionEditor() override;

    EditorValueRow* row() const { return row_; }
    bool isPicking() const;
    // The list shown while picking; none otherwise.
    AppPickerView* picker() const { return picker_; }

private:
    void openList();
    void fillList();
    // The row of the app in force, and its list's popover.
    void showCurrent();

    std::optional<AppReference> current_;
    AppServices& services_;
    MainModel& model_;
    std::function<void(const AppReference&)> onPick_;
    EditorValueRow* row_ = nullptr;
    AnchoredPopup* popover_ = nullptr;
    AppPickerView* picker_ = nullptr;
    std::unique_ptr<Subscription> appsWatch_;
};

// The file or folder a key opens, chosen in an open panel that starts in the chosen one's folder.
class PathActionEditor final : public QWidget {
    Q_OBJECT

public:
    // What receives the panel's answer; asked for as the panel opens, so that the answer goes where
    // the choice was started even if the window changed meanwhile.
    using PathPick = std::function<void(const std::string& path)>;

    PathActionEditor(std::optional<std::string> path, AppServices& services, FilePanels& panels,
                     std::function<PathPick()> beginPick, QWidget* parent = nullptr);

    EditorValueRow* row() const { return row_; }
    // Where the panel starts for a stored path: its folder, with "~" for the home folder.
    static std::optional<std::filesystem::path> startFolder(const std::optional<std::string>& path,
                                                            const std::filesystem::path& home);

private:
    void choose();

    std::optional<std::string> path_;
    FilePanels& panels_;
    std::function<PathPick()> beginPick_;
    EditorValueRow* row_;
};

} // namespace kestrune
