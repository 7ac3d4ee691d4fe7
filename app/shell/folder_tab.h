#pragma once
// The shell's folder-shaped backdrop: a tab at the top left as high as the
// folder header (44), then the body. The tab is 240 wide while back
// navigation is offered and 200 otherwise.

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QImage>
#include <QRegion>
#include <QSizeF>
#include <QWidget>

namespace dinevo {

struct FolderTabClipper {
    static constexpr double kRadius = 28;
    static constexpr double kTabHeight = 44;
    static QPainterPath createFolderTabPath(const QSizeF &size, double tabWidth);
};

class FolderTabPainter : public QWidget {
    Q_OBJECT
public:
    explicit FolderTabPainter(QWidget *parent = nullptr);
    void setTabWidth(double tabWidth);
    double tabWidth() const { return _tabWidth; }
    void setDark(bool dark);
    // Standing on its parent's page gradient (the shell's frame): the
    // backdrop paints that gradient under itself and covers its whole
    // rectangle, so nothing behind it is painted when the content over it
    // repaints.
    void setOverPageGradient(bool over);
    bool isOverPageGradient() const { return _overPage; }
    QList<QColor> gradientColors() const;
    QColor shadowColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _paintBackdrop(QPainter &p) const;

    // The gradient under it, in its own coordinates (none when not over it).
    QRectF _pageRect() const;

    double _tabWidth = 200;
    bool _dark = false;
    bool _overPage = false;
    // The backdrop as last drawn: anything repainting over the folder (a
    // scroll, a hover, a sheet sliding in) copies its part of it instead of
    // stroking and filling the outline again.
    QImage _drawn;
    QList<QColor> _drawnColours;
    QRectF _drawnPage; // the gradient's rectangle it was drawn over
    QSize _lastPaintedSize;
    QRegion _drawnRegion; // where _drawn holds the backdrop
};

} // namespace dinevo
