// Build tool: decodes and renders, at build time, the pictures the window
// shows the moment it opens, so that the program takes them straight from its
// own image instead of loading a picture decoder and an SVG renderer while
// the user waits for the window.
//
//   halvora_prerender picture <picture> <out>
//       the picture decoded as the program's QImage and QPixmap loading
//       decode it
//   halvora_prerender icon <svg> <out> <size>...
//       the icon rendered at each size as the window system asks for it
//
// The output is a sequence of images, each a 16-byte header (the bytes
// "HVPX", then the width, the height and the QImage format as native 32-bit
// integers) followed by its rows of 32-bit pixels, without padding. The
// program reads it with prerenderedimages.h; the tests compare what it reads
// with what the decoders make at run time.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPixmap>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

int fail(const char *message, const char *what)
{
    std::fprintf(stderr, "halvora_prerender: %s: %s\n", message, what);
    return 1;
}

bool append(QByteArray &out, const QImage &image)
{
    if (image.isNull() || image.depth() != 32 || image.bytesPerLine() != image.width() * 4)
        return false;
    const std::uint32_t header[] = {0, std::uint32_t(image.width()), std::uint32_t(image.height()),
                                    std::uint32_t(image.format())};
    QByteArray bytes(reinterpret_cast<const char *>(header), sizeof header);
    std::memcpy(bytes.data(), "HVPX", 4);
    out += bytes;
    out.append(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return fail("usage", "picture <picture> <out> | icon <svg> <out> <size>...");
    const QByteArray mode = argv[1];
    const QString input = QString::fromLocal8Bit(argv[2]);
    QByteArray out;

    if (mode == "picture" && argc == 4) {
        // What QImage's and QPixmap::load()'s reading gives; a pixmap keeps
        // it as it is when it is already in the screen's format.
        if (!append(out, QImageReader(input).read()))
            return fail("cannot decode", argv[2]);
    } else if (mode == "icon" && argc > 4) {
        // The window system's icon is taken from QIcon::pixmap() at each size;
        // pixmaps need the GUI, which needs no screen here.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        QGuiApplication app(qtArgc, argv);
        const QIcon icon(input);
        for (int i = 4; i < argc; ++i) {
            const int size = QByteArray(argv[i]).toInt();
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            if (size <= 0 || image.size() != QSize(size, size) || !append(out, image))
                return fail("cannot render", argv[2]);
        }
    } else {
        return fail("unknown mode", argv[1]);
    }

    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush())
        return fail("cannot write", argv[3]);
    return 0;
}
