#pragma once

// The bar between the filters and the gallery that tells what the last addition, keep, save or
// export did, in one to three lines, with "Abrir perfil" after an addition that made a profile,
// "Desfazer" while the last addition can still be undone, and "Dispensar". It takes no room while
// there is no notice; the undo button goes by itself once the configuration changes again. A notice
// comes, goes or replaces another with a fade.

#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace kestrune {

class PresetsStore;
class Subscription;

class PresetNoticeBar final : public QWidget {
    Q_OBJECT

public:
    PresetNoticeBar(PresetsStore& store, std::function<void()> onShowKeyboard, QWidget* parent = nullptr);
    ~PresetNoticeBar() override;
    std::vector<QLabel*> lines() const;
    // Null while the bar does not offer them.
    QAbstractButton* openProfileButton() const { return openProfile_; }
    QAbstractButton* undoButton() const { return undo_; }
    QAbstractButton* dismissButton() const { return dismiss_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    PresetsStore& store_;
    std::function<void()> onShowKeyboard_;
    QWidget* content_ = nullptr;
    QAbstractButton* openProfile_ = nullptr;
    QAbstractButton* undo_ = nullptr;
    QAbstractButton* dismiss_ = nullptr;
    bool offersUndo_ = false;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
