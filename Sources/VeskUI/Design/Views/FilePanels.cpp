#include "VeskUI/Design/Views/FilePanels.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

namespace kestrune {

namespace {

// A file dialog that takes a folder as readily as a file: choosing a selected folder picks it
// instead of going into it (double-clicking still goes in).
class ItemFileDialog final : public QFileDialog {
public:
    ItemFileDialog(QWidget* window, bool takesFolders)
        : QFileDialog(window)
        , takesFolders_(takesFolders) {}

    const QString& chosen() const { return chosen_; }

    void accept() override {
        const QStringList selected = selectedFiles();
        if (selected.size() == 1 && QFileInfo::exists(selected.front()) &&
            (takesFolders_ || !QFileInfo(selected.front()).isDir())) {
            chosen_ = selected.front();
            // Past the file dialog's own check, which would go into a folder rather than take it.
            QDialog::accept(); // NOLINT(bugprone-parent-virtual-call)
            return;
        }
        QFileDialog::accept();
    }

private:
    bool takesFolders_;
    QString chosen_;
};

// Qt's own dialog lays itself out on a grid: the message goes beneath everything.
void addPanelMessage(QFileDialog* dialog, const QString& text) {
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
        auto* message = new QLabel(text, dialog);
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

// Wide enough for the details' every column, on a small screen as large as it allows: the name
// takes what the size, kind and date leave, and those take what their texts need. The places beside
// them show their whole names, which Qt's dialog would otherwise cut ("Com…").
void fitFileDialog(QFileDialog* dialog, QWidget* window) {
    if (auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
    }
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    QSize size(880, 560);
    if (const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    }
    dialog->resize(size.expandedTo(dialog->minimumSizeHint()));
}

// Window-modal over a window, else over the whole application; the dialog goes once answered,
// with what `chosen` reads from it when it was accepted.
void showFileDialog(QFileDialog* dialog, QWidget* window, std::function<QString()> chosen,
                    FilePanels::OpenItemAnswer answer) {
    dialog->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    fitFileDialog(dialog, window);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [chosen = std::move(chosen), answer = std::move(answer)](int result) {
                         const QString path = result == QDialog::Accepted ? chosen() : QString();
                         if (path.isEmpty()) {
                             answer(std::nullopt);
                         } else {
                             answer(std::filesystem::path(path.toStdString()));
                         }
                     });
    dialog->open();
}

} // namespace

void DialogFilePanels::openItem(QWidget* window, const OpenItemRequest& request, OpenItemAnswer answer) {
    auto* dialog = new ItemFileDialog(window, !request.fileFilter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setWindowTitle(request.title.value_or(request.message));
    if (request.title) {
        addPanelMessage(dialog, request.message);
    }
    if (request.fileFilter) {
        dialog->setNameFilter(*request.fileFilter);
    }
    if (request.startFolder) {
        dialog->setDirectory(QString::fromStdString(request.startFolder->string()));
    }
    showFileDialog(dialog, window, [dialog] { return dialog->chosen(); }, std::move(answer));
}

void DialogFilePanels::saveFile(QWidget* window, const SaveFileRequest& request, SaveFileAnswer answer) {
    auto* dialog = new QFileDialog(window, request.title);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    if (!request.message.isEmpty()) {
        addPanelMessage(dialog, request.message);
    }
    dialog->setNameFilter(request.fileFilter);
    dialog->setDefaultSuffix(request.suffix);
    dialog->selectFile(request.proposedName);
    showFileDialog(
        dialog, window,
        [dialog] {
            const QStringList selected = dialog->selectedFiles();
            return selected.size() == 1 ? selected.front() : QString();
        },
        std::move(answer));
}

} // namespace kestrune
