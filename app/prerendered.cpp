#include "app/prerendered.h"

#include <QGuiApplication>
#include <QImage>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace halvora {

QList<QImage> prerenderedImages(const QString &resourcePath)
{
    // Each image: "HVPX", width, height and QImage format as native 32-bit
    // integers, then its rows of 32-bit pixels without padding.
    const QResource resource(resourcePath);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const uchar *data = resource.data();
    qint64 left = resource.size();
    QList<QImage> images;
    while (left > 0) {
        std::uint32_t header[4];
        if (left < qint64(sizeof header))
            return {};
        std::memcpy(header, data, sizeof header);
        const auto format = QImage::Format(header[3]);
        const qint64 width = header[1];
        const qint64 height = header[2];
        if (std::memcmp(header, "HVPX", 4) != 0
            || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
            || width <= 0 || height <= 0 || width > 16384 || height > 16384
            || width * height * 4 > left - qint64(sizeof header))
            return {};
        const uchar *pixels = data + sizeof header;
        const QImage image(pixels, int(width), int(height), int(width * 4), format);
        // Pixels of 32 bits must be aligned to 32 bits to be read in place.
        images.append(reinterpret_cast<quintptr>(pixels) % 4 == 0 ? image : image.copy());
        data += sizeof header + width * height * 4;
        left -= qint64(sizeof header) + width * height * 4;
    }
    return images;
}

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
