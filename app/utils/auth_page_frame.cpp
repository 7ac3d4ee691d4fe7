/*
 * Shows a form beside or below an image panel on a rounded card, centred in a scroll area over a
 * painted backdrop. The constructor builds the widgets once. The relayout step, run at the end of
 * construction and on each resize, derives two width flags and from them sets margins, card width,
 * pane direction and rounded corners. Painting clips the backdrop to the scroll area's geometry,
 * so it follows what the last relayout set.
 */
#include "utils/auth_page_frame.h"

#include "platform/theme.h"
#include "restaurant/views/auth/widgets/restaurant_auth_image_panel.h"
#include "utils/auth_bg_painter.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

namespace dinevo {

namespace {

// The card's translucent fill and hairline border.
class AuthCard : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset centres the one-pixel border inside the widget; on the bare edge
        // its outer half would be cut off.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
        p.fillPath(path, Theme::color(0xFF000000, 0.22));
        p.setPen(QPen(Theme::color(0xFFFFFFFF, 0.12), 1));
        p.drawPath(path);
    }
};

} // namespace

// The form must not be null; adding it to the pane's layout reparents it, so the frame owns it.
// The vertical padding applies only with two panes.
AuthPageFrame::AuthPageFrame(QWidget *form, int formVerticalPadding, QWidget *parent)
    : QWidget(parent), _form(form), _formVerticalPadding(formVerticalPadding)
{
    setObjectName(QStringLiteral("AuthPageFrame"));

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("AuthPageScroll"));
    // The holder grows with the viewport, which gives the stretches above and below the card room
    // to centre it.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // A filled viewport would hide the backdrop painted by the frame beneath.
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    _cardHolder = new QWidget;
    // setWidget() turns on background filling for its widget; this attribute keeps the holder
    // see-through all the same.
    _cardHolder->setAttribute(Qt::WA_TranslucentBackground);
    _holderLayout = new QVBoxLayout(_cardHolder);
    _holderLayout->addStretch(1);

    _card = new AuthCard(_cardHolder);
    _card->setObjectName(QStringLiteral("AuthCard"));
    _card->setMaximumWidth(950);
    auto *shadow = new QGraphicsDropShadowEffect(_card);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 12);
    shadow->setColor(Theme::color(0xFF000000, 0.30));
    _card->setGraphicsEffect(shadow);
    _holderLayout->addWidget(_card, 0, Qt::AlignHCenter);
    _holderLayout->addStretch(1);

    _cardLayout = new QBoxLayout(QBoxLayout::LeftToRight, _card);
    _cardLayout->setContentsMargins(0, 0, 0, 0);
    _cardLayout->setSpacing(0);
    _panel = new RestaurantAuthImagePanel(_card);
    _formPane = new QWidget(_card);
    _formPane->setObjectName(QStringLiteral("AuthFormPane"));
    _formLayout = new QVBoxLayout(_formPane);
    // The form keeps its own height, centred in its pane.
    _form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    _formLayout->addStretch(1);
    _formLayout->addWidget(_form);
    _formLayout->addStretch(1);
    _cardLayout->addWidget(_panel, 5);
    _cardLayout->addWidget(_formPane, 6);

    // Comes after the holder's layout is in place, as setWidget() requires, and passes ownership
    // of the holder to the scroll area.
    _scroll->setWidget(_cardHolder);
    // Wheel scrolling only: a mouse drag on the form selects text in its fields.
    _relayout();
}

void AuthPageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _relayout();
}

void AuthPageFrame::mousePressEvent(QMouseEvent *event)
{
    // A tap outside a control takes the keyboard focus away.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void AuthPageFrame::_relayout()
{
    const int w = width();
    _wide = w > kWideAbove;
    _twoPane = w > kTwoPaneAbove;

    const int outer = _wide ? 16 : 12;
    const int outerRight = _wide ? 24 : 18;
    // Must precede the card's width below, which reads the scroll area's new width.
    _scroll->setGeometry(rect().adjusted(outer, outer, -outerRight, -outer));

    const int side = _wide ? 40 : 20;
    _holderLayout->setContentsMargins(side, 20, side, 20);
    // The centred card would otherwise shrink to its size hint. In the wide case a 1000-pixel
    // frame leaves a 960-pixel scroll area and an 880-pixel card; a 1200-pixel frame reaches the
    // 950 cap.
    _card->setMinimumWidth(qMin(950, qMax(0, _scroll->width() - 2 * side)));

    if (_twoPane) {
        _cardLayout->setDirection(QBoxLayout::LeftToRight);
        _cardLayout->setStretch(0, 5);
        _cardLayout->setStretch(1, 6);
        const int fside = _wide ? 48 : 28;
        _formLayout->setContentsMargins(fside, _formVerticalPadding, fside, _formVerticalPadding);
        _panel->setRoundedCorners(RestaurantAuthImagePanel::Corners::left);
    } else {
        _cardLayout->setDirection(QBoxLayout::TopToBottom);
        // Stacked panes drop the 5 to 6 split, so their heights follow their own size hints and
        // policies.
        _cardLayout->setStretch(0, 0);
        _cardLayout->setStretch(1, 0);
        _formLayout->setContentsMargins(24, 32, 24, 32);
        _panel->setRoundedCorners(RestaurantAuthImagePanel::Corners::top);
    }
    _panel->updateVariant();
    update();
}

void AuthPageFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(_scroll->geometry());
    QPainterPath clip;
    clip.addRoundedRect(area, 20, 20);
    // The clip is set in frame coordinates before the origin moves; it stays in place while the
    // backdrop is drawn from (0, 0).
    p.setClipPath(clip);
    p.translate(area.topLeft());
    AuthBgPainter painter;
    painter.paint(p, area.size());
}

} // namespace dinevo
