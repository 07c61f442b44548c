#include "app/prerendered.h"

#include "resources/prerenderedimages.h"

#include <QGuiApplication>
#include <QImage>

namespace halvora {

QPixmap pageBackground(qreal devicePixelRatio)
{
    QPixmap background;
    if (devicePixelRatio > 1.0 && background.load(QStringLiteral(":/background@2x.jpg"))) {
        background.setDevicePixelRatio(2.0);
        return background;
    }
    // A pixmap in the screen's format takes the image as it is, so the
    // picture is drawn from the program's bytes without a copy.
    const QList<QImage> prerendered = prerenderedImages(QStringLiteral(":/prerendered/background.px"));
    if (prerendered.size() == 1)
        return QPixmap::fromImage(prerendered.first());
    background.load(QStringLiteral(":/background.jpg"));
    return background;
}

QIcon programIcon()
{
    // The sizes the window system is given for a scalable icon, in its order.
    if (qGuiApp && qGuiApp->devicePixelRatio() == 1.0) {
        const QList<QImage> prerendered = prerenderedImages(QStringLiteral(":/prerendered/icon.px"));
        if (!prerendered.isEmpty()) {
            QIcon icon;
            for (const QImage &image : prerendered)
                icon.addPixmap(QPixmap::fromImage(image));
            return icon;
        }
    }
    return QIcon(QStringLiteral(":/halvora.svg"));
}

} // namespace halvora
