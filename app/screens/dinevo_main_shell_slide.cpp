// The main shell's frame laid out beside the sidebar, and the picture that
// stands for the content while the sidebar slides.
#include "screens/dinevo_main_shell.h"
#include "screens/dinevo_main_shell_frame.h"

#include "shell/folder_tab.h"
#include "shell/home_frame_parts.h"
#include "shell/shell_sidebar.h"
#include "widgets/soft_shadow.h"
#include "widgets/window_pixels.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <utility>

namespace dinevo {

using shell_parts::SlideCover;

namespace {

// Where the window's pixels over area (in frame's coordinates) show
// something besides the frame's own background and the given parts of it:
// the frame's other children (the sidebar's shadow), and what stands above
// the frame in the window.
QRegion shownOver(QWidget *frame, const QRect &area, std::initializer_list<const QWidget *> parts)
{
    QRegion over;
    QWidget *window = frame->window();
    const QPoint origin = frame->mapTo(window, QPoint());
    const auto add = [&](QObject *child) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->isVisible() && !w->isWindow())
            over += QRect(w->mapTo(window, QPoint()) - origin, w->size());
    };
    for (QObject *child : frame->children())
        if (std::find(parts.begin(), parts.end(), child) == parts.end())
            add(child);
    for (QWidget *w = frame; w != window && w->parentWidget(); w = w->parentWidget()) {
        const QObjectList &siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i)
            add(siblings[i]);
    }
    return over & area;
}

// Paints area of the frame (in its coordinates): its background, then the
// given parts with their children, into picture, whose corner stands at
// origin of the frame.
void paintContent(QImage &picture, QWidget *frame, std::initializer_list<QWidget *> parts, const QRegion &area,
                  const QPoint &origin)
{
    frame->render(&picture, area.boundingRect().topLeft() - origin, area, {});
    for (QWidget *part : parts) {
        if (!part->isVisible())
            continue;
        QRegion own = area.translated(-part->pos()) & part->rect();
        if (!part->mask().isEmpty())
            own &= part->mask();
        if (!own.isEmpty())
            part->render(&picture, part->pos() + own.boundingRect().topLeft() - origin, own, QWidget::DrawChildren);
    }
}

} // namespace

void DinevoMainShell::_layoutFrame()
{
    if (!_f)
        return;
    Frame &f = *_f;
    const int W = width();
    const int H = height();
    const bool wide = isWideWidth(W);
    if (f.cover && !wide) {
        _uncoverContent();
        return;
    }
    int regionX = 0;
    if (wide) {
        f.sidebar->show();
        f.sidebar->setGeometry(14, 14, f.sidebar->width(), qMax(0, H - 28));
        regionX = 14 + f.sidebar->width();
        closeDrawer();
    } else {
        f.sidebar->hide();
    }
    const QRect region(regionX, 0, W - regionX, H);
    if (f.cover) {
        // The content stays as it is under the cover until the slide ends.
        f.cover->place(region, f.coveredRoom);
        return;
    }
    const QMargins backdropInsets = wide ? QMargins(12, 14, 14, 14) : QMargins(10, 14, 10, 14);
    f.backdrop->setGeometry(region.marginsRemoved(backdropInsets));
    f.column->setGeometry(region.marginsRemoved(QMargins(45, 14, 45, 14)));
    if (f.drawer && f.drawer->isVisible()) {
        f.drawerBarrier->setGeometry(f.root->rect());
        f.drawer->setGeometry(0, 0, ShellSidebar::kDrawerWidth, H);
    }
}

void DinevoMainShell::_coverContent()
{
    if (!_f || _f->cover || !isVisible() || !isWide() || !_f->sidebar->isVisible())
        return;
    Frame &f = *_f;
    const int regionX = f.sidebar->geometry().right() + 1;
    const QRect region(regionX, 0, width() - regionX, height());
    if (region.isEmpty())
        return;
    // The content as the window painted it, once what waits to be painted
    // is: where the window shows something over the content there (the
    // sidebar's shadow, which stays live above the cover, a notice, a
    // bubble), the content is painted again into the picture. Rendered all
    // through where the window's pixels cannot be read.
    QImage picture;
    QRegion painted(region);
    if (copyShownPixels(f.root, region, picture)) {
        painted = shownOver(f.root, region, {f.backdrop, f.column});
    } else {
        const qreal ratio = devicePixelRatioF();
        picture = QImage((QSizeF(region.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
    }
    if (!painted.isEmpty())
        paintContent(picture, f.root, {f.backdrop, f.column}, painted, region.topLeft());
    f.cover = new SlideCover(std::move(picture), f.root);
    f.coveredRoom = region;
    // The cover lies over the content and under the sidebar and its shadow
    // (the content never reaches the sidebar, so it may stand under it too).
    QWidget *shadow = softShadowOf(f.sidebar);
    f.column->stackUnder(shadow ? shadow : f.sidebar);
    f.cover->stackUnder(shadow ? shadow : f.sidebar);
    f.cover->show();
    _layoutFrame();
}

void DinevoMainShell::_uncoverContent()
{
    if (!_f || !_f->cover)
        return;
    SlideCover *cover = std::exchange(_f->cover, nullptr);
    cover->hide();
    cover->deleteLater();
    _layoutFrame();
}

} // namespace dinevo
