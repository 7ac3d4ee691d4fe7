#pragma once
// The pixels a window has painted: its widgets are painted into one picture
// of the window before it goes to the screen, and that picture holds what
// was painted last. A picture of a widget as it shows is a copy of them,
// where rendering the widget would paint it again.

#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;
class QRegion;

namespace dinevo {

// The window's painted picture, or none when the window is not on screen
// or is not painted into a picture that can be read.
const QImage *windowPixels(const QWidget *widget);

// The window's painted picture once what waits to be painted in it is
// painted, or none when widget is hidden or there is nothing to read.
const QImage *shownWindowPixels(QWidget *widget);

// rect of widget (in its own coordinates) as it shows, once what waits to
// be painted in its window is painted; null when there is nothing to read.
// The copy has the window's pixel ratio.
QImage copyShownPixels(QWidget *widget, const QRect &rect);

// The same copy written into into, which is kept (not allocated anew) when
// it has the copy's size and format already; false when there is nothing
// to read, into then untouched.
bool copyShownPixels(QWidget *widget, const QRect &rect, QImage &into);

// Whether a paint of widget under way goes into its window's picture (a
// grab or a render goes elsewhere). Call from its paintEvent, before any
// painter of its own is open.
bool paintsIntoWindow(QWidget *widget);

// Copies region (in the window's coordinates) of the window's picture into
// to, a picture of the window's pixel ratio whose corner stands at origin
// of the window.
void copyWindowPixels(const QImage &from, const QRegion &region, QImage &to, const QPoint &origin = QPoint());

} // namespace dinevo
