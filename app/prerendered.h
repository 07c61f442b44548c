#pragma once

// The pictures the window shows the moment it opens. The build decodes and
// renders them for a screen of ordinary density (resources/prerender.cpp) and
// compiles them in, so that they are shown from the program's own image
// without loading the JPEG decoder and the SVG renderer first; on a denser
// screen, or in a build without them, they are decoded and rendered here as
// they always were, with the same result.

#include <QIcon>
#include <QPixmap>

namespace halvora {

// The page background for a widget at the given pixel ratio: 673 x 452
// logical pixels, drawn at twice the size on screens of twice the density.
QPixmap pageBackground(qreal devicePixelRatio);

// The program's icon, for its windows.
QIcon programIcon();

} // namespace halvora
