/*
 * Opens Qt's own file dialog for one existing item and reports the outcome through a callback.
 * openItem sets up the dialog and returns while it is still showing; the subclass records the
 * choice in accept, and the finished handler reads it from there.
 */
#include "VeskUI/Design/FilePanels.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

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

    // One existing item that may be taken is recorded and closes the dialog through
    // QDialog::accept, skipping QFileDialog's own step of entering a folder. Anything else, such
    // as a folder when only files are wanted, goes to QFileDialog's usual handling.
    void accept() override {
        const QStringList selected = selectedFiles();
        if (selected.size() == 1 && QFileInfo::exists(selected.front()) &&
            (takesFolders_ || !QFileInfo(selected.front()).isDir())) {
            chosen_ = selected.front();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    bool takesFolders_;
    QString chosen_;
};

} // namespace

void DialogFilePanels::openItem(QWidget* window, const OpenItemRequest& request, OpenItemAnswer answer) {
    // Folders can be chosen only when the request has no file filter.
    auto* dialog = new ItemFileDialog(window, !request.fileFilter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setWindowTitle(request.title.value_or(request.message));
    if (request.title) {
        // Qt's own dialog lays itself out on a grid: the message goes beneath everything.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
            auto* message = new QLabel(request.message, dialog);
            message->setTextFormat(Qt::PlainText);
            message->setWordWrap(true);
            // rowCount is the first row past the existing ones, and the label spans all columns.
            grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    if (request.fileFilter) {
        dialog->setNameFilter(*request.fileFilter);
    }
    if (request.startFolder) {
        dialog->setDirectory(QString::fromStdString(request.startFolder->string()));
    }
    dialog->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The handler owns the answer, because openItem has returned by the time it runs. Cancelling
    // yields nullopt.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer = std::move(answer)](int result) {
        if (result == QDialog::Accepted && !dialog->chosen().isEmpty()) {
            answer(std::filesystem::path(dialog->chosen().toStdString()));
        } else {
            answer(std::nullopt);
        }
    });
    dialog->open();
}

} // namespace kestrune
