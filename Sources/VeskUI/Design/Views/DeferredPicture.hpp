#pragma once

// One picture a widget draws that takes long to make, kept for the widget. The first time the widget
// asks for it while pictures are deferred (`DeferredPictures`), it is made on a worker thread and
// the frame goes without it; once made, the widget is updated and the next frame draws it. After
// that, and whenever nothing is deferred, a picture asked for anew (another look, another size) is
// made at once, in the frame that asks: the widget is on the screen by then, and a frame that
// showed it without its picture would flicker.
//
// The making runs on another thread: it paints on a QImage and reads only what it captured by
// value (and what is itself safe to read from any thread, such as the theme in force).

#include <QImage>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kestrune {

class DeferredPicture {
public:
    using Making = std::function<QImage()>;

    // Lives on the GUI thread, as `shownBy`, which it updates when the picture comes.
    explicit DeferredPicture(QWidget& shownBy);
    ~DeferredPicture();

    DeferredPicture(const DeferredPicture&) = delete;
    DeferredPicture& operator=(const DeferredPicture&) = delete;

    // The picture made for `key` (which tells the pictures apart), if it is there.
    const QImage* kept(std::size_t key);
    // The picture that `make` makes for `key`, made at once or on a worker; null while it is being
    // made elsewhere. A making is built only when `kept` has nothing: it copies what it draws.
    const QImage* make(std::size_t key, const Making& make);

private:
    struct Arrival;

    void received(std::size_t key, QImage picture);
    // The picture awaited is drawn or no longer wanted.
    void stopAwaiting();

    QWidget& shownBy_;
    std::optional<std::size_t> key_;
    QImage picture_;
    // The key of the picture on its way from a worker.
    std::optional<std::size_t> coming_;
    bool awaited_ = false;
    // What a worker hands its picture to; it is gone once this is.
    std::shared_ptr<Arrival> arrival_;
};

} // namespace kestrune
