/*
 * Stacks a dialog card from three parts, with the middle one in a scroll area, and limits the card
 * to a share of the dialog's height. The constructor only makes the empty parts; refit() measures
 * them once they are filled and fixes the scroll area's height. It runs on show and on resize, so
 * content changed at other times needs a call to it.
 */
#include "widgets/capped_dialog.h"

#include "platform/theme.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo {

CappedDialog::CappedDialog(QWidget *context, Options options, qreal maxHeightFactor)
    : OverlayDialog(context, options), _factor(maxHeightFactor)
{
    auto *layout = cardLayout();
    _top = new QVBoxLayout;
    _top->setSpacing(Theme::kSpace12);
    _bottom = new QVBoxLayout;
    _bottom->setSpacing(Theme::kSpace8);
    _scroll = new QScrollArea(card());
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(_scroll);
    _bodyWidget = new QWidget;
    _body = new QVBoxLayout(_bodyWidget);
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(Theme::kSpace12);
    _scroll->setWidget(_bodyWidget);
    layout->addLayout(_top);
    layout->addWidget(_scroll, 1);
    layout->addLayout(_bottom);
}

void CappedDialog::refit()
{
    if (!card())
        return;
    // Brings the body's layout up to date first, so the hints read below count newly added
    // widgets.
    _body->activate();
    const int cap = int(height() * _factor);
    const QMargins m = card()->contentsMargins();
    const QMargins lm = cardLayout()->contentsMargins();
    const int chrome = _top->sizeHint().height() + _bottom->sizeHint().height() + m.top() + m.bottom() + lm.top()
                       + lm.bottom() + 2 * cardLayout()->spacing();
    const int cardW = card()->width() > 0 ? card()->width() : options().maxCardWidth;
    const int innerW = qMax(100, cardW - m.left() - m.right() - lm.left() - lm.right());
    // Wrapped text grows taller as it gets narrower, so its height is asked for at the card's
    // inner width.
    const int bodyHint = _bodyWidget->hasHeightForWidth() ? _bodyWidget->heightForWidth(innerW)
                                                          : _bodyWidget->sizeHint().height();
    // With a height of 1000, a factor of 0.5 and 140 of chrome, room is 360: a body of 200 gets
    // 200, one of 900 gets 360 and scrolls. The floor of 60 wins over the cap in a very low
    // window.
    const int room = qMax(60, cap - chrome);
    _scroll->setFixedHeight(qMin(bodyHint, room));
    relayoutCard();
}

void CappedDialog::resizeEvent(QResizeEvent *event)
{
    OverlayDialog::resizeEvent(event);
    refit();
}

void CappedDialog::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    refit();
}

} // namespace dinevo
