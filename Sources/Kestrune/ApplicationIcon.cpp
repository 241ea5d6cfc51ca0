#include "Kestrune/ApplicationIcon.hpp"

#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskUI/Design/Kit.hpp"

#include <QDirIterator>

namespace kestrune {

QIcon applicationIcon() {
    const QString name = qText(applicationDesktopID);
    // The build renders the icon into the resources as the hicolor theme lays it out: one folder a
    // size, "<N>x<N>/apps/<ID>.png".
    QIcon builtIn;
    QDirIterator sizes(QStringLiteral(":/icons/hicolor"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext()) {
        builtIn.addFile(sizes.next() + QStringLiteral("/apps/") + name + QStringLiteral(".png"));
    }
    return QIcon::fromTheme(name, builtIn);
}

} // namespace kestrune
