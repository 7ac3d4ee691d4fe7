#pragma once
// The sign-in pages' painted background: a dark vertical gradient, a grid of
// pointed-top hexagons, two soft corner glows and two translucent waves.

#include "platform/theme.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace dinevo {

class AuthBgPainter {
public:
    bool isDark = true;
    QColor backgroundTop = Theme::color(Theme::kAuthBackgroundTop);
    QColor backgroundBottom = Theme::color(Theme::kAuthBackgroundBottom);
    QColor primary = Theme::color(Theme::kPrimary);
    QColor secondary = Theme::color(Theme::kAuthSecondary);

    static constexpr double kHexRadius = 40.0;
    static constexpr double kRowStep = 60.0;     // three quarters of 80
    static constexpr double kColumnStep = 69.28; // the hexagon's width
    static constexpr double kOddRowShift = 34.64;

    // Rows and columns are numbered from -1 up to the last number below
    // h / 60 + 1 (w / 69.28 + 1), so the grid overlaps every edge.
    struct GridRange {
        int first = -1;
        int last = -1;
        int count() const { return last - first + 1; }
    };
    static GridRange rows(double height);
    static GridRange columns(double width);
    // Row -1 counts as odd (parity that holds for negative rows).
    static bool isOddRow(int row) { return (row & 1) != 0; }
    static QPointF hexCentre(int row, int column);

    void paint(QPainter &painter, const QSizeF &size) const;

private:
    static void _drawHex(QPainter &painter, const QPointF &centre);
    static void _drawWave(QPainter &painter, const QSizeF &size, double baseline, double amplitude, double halfWaves,
                          double phase, const QColor &color);
};

} // namespace dinevo
