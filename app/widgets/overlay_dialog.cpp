/*
 * Lays a window-sized dialog over its host, dims what lies beneath and places a card at the centre
 * or bottom. Both constructors go through _init, which makes the card and enters the dialog in the
 * list that openDialogs filters. Showing the dialog and resizing it or its host lead to
 * _placeCard, which works out the card's geometry from the options. Escape and barrier taps meet
 * in reject, and the finished signal sent by done resumes openAndWait.
 */
#include "platform/theme_palette.h"
#include "widgets/overlay_dialog.h"

#include "platform/theme.h"
#include "widgets/soft_shadow.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace dinevo {

namespace {
QList<QPointer<OverlayDialog>> &registry()
{
    // Each entry turns null by itself when its dialog is destroyed, so readers must test it before
    // use.
    static QList<QPointer<OverlayDialog>> list;
    return list;
}

// The dialog's white card, rounded at every corner, or at its top corners
// only when it lies on the window's bottom edge. A card given a style sheet
// of its own by its dialog is drawn by that sheet instead.
class OverlayCard : public QFrame {
public:
    OverlayCard(int radius, bool topCornersOnly, QWidget *parent)
        : QFrame(parent), _radius(radius), _topCornersOnly(topCornersOnly)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!styleSheet().isEmpty()) {
            QFrame::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        // The cap at half the shorter side also keeps the rounding out of the lower half: radius
        // 24 on a card 40 px high becomes 20.
        const qreal radius = std::min<qreal>(_radius, std::min(r.width(), r.height()) / 2);
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        // Uniting the path with a plain rectangle over the lower half squares the bottom corners
        // and leaves the top ones round.
        if (_topCornersOnly) {
            QPainterPath square;
            square.addRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2));
            path = path.united(square);
        }
        p.fillPath(path, Theme::color(Theme::kSurface));
    }

private:
    int _radius;
    bool _topCornersOnly;
};
} // namespace

OverlayDialog::OverlayDialog(QWidget *context, Options options) : QDialog(nullptr), _options(options)
{
    _init(context);
}

OverlayDialog::OverlayDialog(QWidget *context) : QDialog(nullptr)
{
    _init(context);
}

void OverlayDialog::_init(QWidget *context)
{
    // Qt::Widget clears the dialog's window flag, so it becomes a child drawn inside the host.
    // Without a context it stays a frameless window of its own.
    _host = context ? context->window() : nullptr;
    if (_host) {
        setParent(_host, Qt::Widget);
        _host->installEventFilter(this);
        setGeometry(_host->rect());
    } else {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        resize(900, 700);
    }
    // Both backgrounds stay off so that the page shows through the half-transparent fill of
    // paintEvent.
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus); // Escape reaches the dialog
    setAutoFillBackground(false);

    const int r = _options.radius;
    _card = new OverlayCard(r, _options.placement == Placement::bottomSheet, this);
    _card->setObjectName(QStringLiteral("OverlayDialogCard"));
    castSoftShadow(_card, {.radius = r, .blur = 30, .dy = 8, .colour = Theme::color(Theme::kBlack, 0.18)});
    _cardLayout = new QVBoxLayout(_card);
    _cardLayout->setContentsMargins(24, 24, 24, 24);
    _cardLayout->setSpacing(12);
    registry().append(this);
}

QList<OverlayDialog *> OverlayDialog::openDialogs()
{
    QList<OverlayDialog *> out;
    for (const auto &d : registry())
        if (d && d->isVisible())
            out.append(d.data());
    return out;
}

QCoro::Task<int> OverlayDialog::openAndWait()
{
    // The dialog may be destroyed during the wait, so it is touched afterwards only through the
    // guarded pointer. deleteLater leaves it alive while the caller resumes and reads from it.
    QPointer<OverlayDialog> self(this);
    open();
    raise();
    const int result = co_await qCoro(this, &QDialog::finished);
    if (self)
        self->deleteLater();
    co_return result;
}

// With _backAllowed false, a direct call to reject() does nothing either. Only mousePressEvent
// sets _barrierClose, just before calling here, and it is cleared at once so that it lets a single
// call through.
void OverlayDialog::reject()
{
    // The back action (Escape) and the barrier tap end here.
    if (!_backAllowed && !_barrierClose)
        return;
    _barrierClose = false;
    QDialog::reject();
}

void OverlayDialog::done(int result)
{
    QDialog::done(result);
    hide();
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // One scrim for every dialog and sheet: the page dims the same under each.
    p.fillRect(rect(), Theme::color(Theme::kBlack, 0.5));
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    if (!_card->geometry().contains(event->position().toPoint()) && _options.barrierDismissible) {
        _barrierClose = true;
        reject();
        return;
    }
    // A press on the card's bare area or on a fixed barrier is taken here, so it does not travel
    // on to the host window.
    event->accept();
}

void OverlayDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    _placeCard();
}

void OverlayDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (_host)
        setGeometry(_host->rect());
    _placeCard();
    raise();
    // A field inside the dialog that already has the focus keeps it.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A child does not follow its parent's size by itself, so the host's is copied on each resize.
    if (watched == _host && event->type() == QEvent::Resize) {
        setGeometry(_host->rect());
        _placeCard();
    }
    return QDialog::eventFilter(watched, event);
}

void OverlayDialog::_placeCard()
{
    const int w = width();
    const int h = height();
    if (_options.placement == Placement::bottomSheet) {
        // In a window 400 wide and 800 high, the default widths and a height hint of 300 give a
        // card 400 wide with its top at 500. A smaller hint is raised to 120.
        const int cardW = qMin(w, qMax(_options.minCardWidth, _options.maxCardWidth));
        const int hint = _card->sizeHint().height();
        const int cardH = qMin(h, qMax(hint, 120));
        _card->setGeometry((w - cardW) / 2, h - cardH, cardW, cardH);
        return;
    }
    if (_options.placement == Placement::floatingSheet) {
        // With the default options the same window gives a width of min(430, 400 - 40) = 360 and,
        // for a hint of 300, a top at 800 - 20 - 300 = 480.
        const int cardW = qMin(qMax(_options.minCardWidth, _options.maxCardWidth), qMax(0, w - 2 * _options.sideMargin));
        const int hint = _card->sizeHint().height();
        const int room = qMax(0, h - _options.bottomMargin - 20); // 20 px kept free at the top
        const int cardH = qMin(room, qMax(hint, 120));
        _card->setGeometry((w - cardW) / 2, h - _options.bottomMargin - cardH, cardW, cardH);
        return;
    }
    const int lo = _options.minCardWidth;
    // Keeps the range valid for qBound when the maximum is set below the minimum.
    const int hi = qMax(lo, _options.maxCardWidth);
    int cardW = qBound(lo, int(w * _options.widthFactor), hi);
    // The side margins win over the minimum width: a window 300 wide gives 270, raised to 320,
    // then cut to 260.
    cardW = qMin(cardW, qMax(0, w - 2 * _options.sideMargin));
    _card->setFixedWidth(cardW);
    // heightForWidth is -1 when nothing in the layout depends on the width, and the size hint
    // serves instead. At least 20 px stay free above and below.
    const int cardH = qMin(_card->heightForWidth(cardW) > 0 ? _card->heightForWidth(cardW) : _card->sizeHint().height(),
                           qMax(0, h - 40));
    _card->setGeometry((w - cardW) / 2, (h - cardH) / 2, cardW, cardH);
}

} // namespace dinevo
