#include "VeskUI/Design/Views/DeferredPicture.hpp"

#include "VeskUI/Design/Views/DeferredPictures.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

namespace kestrune {

namespace {

// One worker for the pictures of every widget: the window's first frames go without them, and on a
// machine of two cores the GUI thread keeps a core of its own meanwhile. Its thread leaves soon
// after the last picture, and the pictures under way are finished before the application ends.
QThreadPool& pictureMakers() {
    static QPointer<QThreadPool> pool;
    if (pool == nullptr) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(2000);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, pool,
                         [made = pool.data()] { made->waitForDone(); });
    }
    return *pool;
}

} // namespace

struct DeferredPicture::Arrival {
    DeferredPicture* picture;
};

DeferredPicture::DeferredPicture(QWidget& shownBy)
    : shownBy_(shownBy)
    , arrival_(std::make_shared<Arrival>(Arrival{this})) {}

DeferredPicture::~DeferredPicture() {
    stopAwaiting();
}

const QImage* DeferredPicture::kept(std::size_t key) {
    if (key_ != key) {
        return nullptr;
    }
    stopAwaiting();
    return &picture_;
}

const QImage* DeferredPicture::make(std::size_t key, const Making& make) {
    if (key_ == key) {
        return kept(key);
    }
    const bool deferred = !key_ && DeferredPictures::shared().isDeferring() &&
                          QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!deferred) {
        picture_ = make();
        key_ = key;
        coming_.reset();
        stopAwaiting();
        return &picture_;
    }
    if (coming_ != key) {
        coming_ = key;
        if (!awaited_) {
            awaited_ = true;
            DeferredPictures::shared().await();
        }
        // The worker starts once the frame that asks is drawn: the two would take turns at the
        // locks of the fonts. It holds the arrival weakly and hands the picture over on the GUI
        // thread, where the arrival goes with this.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [make, key, arrival = std::weak_ptr<Arrival>(arrival_)] {
                pictureMakers().start([make, key, arrival] {
                    QImage made = make();
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [key, arrival, made = std::move(made)]() mutable {
                            if (const std::shared_ptr<Arrival> alive = arrival.lock()) {
                                alive->picture->received(key, std::move(made));
                            }
                        },
                        Qt::QueuedConnection);
                });
            },
            Qt::QueuedConnection);
    }
    return nullptr;
}

void DeferredPicture::received(std::size_t key, QImage picture) {
    // A picture for a key no longer wanted: the one wanted is on its way.
    if (coming_ != key) {
        return;
    }
    coming_.reset();
    picture_ = std::move(picture);
    key_ = key;
    shownBy_.update();
    // A widget off the screen draws it whenever it comes back; nothing waits for it meanwhile.
    if (!shownBy_.isVisible()) {
        stopAwaiting();
    }
}

void DeferredPicture::stopAwaiting() {
    if (awaited_) {
        awaited_ = false;
        DeferredPictures::shared().arrive();
    }
}

} // namespace kestrune
