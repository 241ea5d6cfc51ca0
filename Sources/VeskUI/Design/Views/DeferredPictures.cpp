#include "VeskUI/Design/Views/DeferredPictures.hpp"

namespace kestrune {

DeferredPictures& DeferredPictures::shared() {
    static auto* pictures = new DeferredPictures;
    return *pictures;
}

void DeferredPictures::await() {
    ++awaited_;
}

void DeferredPictures::arrive() {
    if (awaited_ == 0 || --awaited_ > 0) {
        return;
    }
    // The picture is drawn in a paint still going on: the window has settled once it is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isSettled()) {
                emit settled();
            }
        },
        Qt::QueuedConnection);
}

} // namespace kestrune

#include "moc_DeferredPictures.cpp"
