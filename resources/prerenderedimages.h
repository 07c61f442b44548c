#pragma once

// Reads the pictures the build decodes and renders in advance
// (resources/prerender.cpp) from the program's resources.
//
// A resource holds a sequence of images, each a 16-byte header (the bytes
// "HVPX", then the width, the height and the QImage format as native 32-bit
// integers) followed by its rows of 32-bit pixels, without padding.

#include <QImage>
#include <QList>
#include <QResource>
#include <QString>

#include <cstdint>
#include <cstring>

namespace halvora {

// The images of a prerendered resource, in order, sharing the program's
// bytes; empty when the resource is missing or not what the build writes.
inline QList<QImage> prerenderedImages(const QString &resourcePath)
{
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
            || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
                && format != QImage::Format_ARGB32_Premultiplied)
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

} // namespace halvora
