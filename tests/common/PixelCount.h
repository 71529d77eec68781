#pragma once

// Counting what a widget drew: how many pixels of an area of a picture (QWidget::grab) are nearly
// the colour given, each channel within 40 of it. Enough to tell a drawn text from none.

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>

inline int PixelsOfColour(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}
