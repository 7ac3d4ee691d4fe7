/*
 * Fits one child widget inside margins and under a maximum width, and paints the translucent
 * rounded card that holds a screen's content. Each resize of the wrapper runs _place(), which sets
 * the child's geometry directly, with no QLayout on the wrapper. The buildCard() overloads don't
 * need a wrapper: they return a light GlassCard whose own layout holds the content. The card's
 * colour getters serve both the shadow, set up once in the constructor, and each paintEvent().
 */
#include "platform/theme_palette.h"
#include "shell/app_screen_wrapper.h"

#include "platform/theme.h"
#include "widgets/soft_shadow.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace dinevo {

AppScreenWrapper::AppScreenWrapper(QWidget *child, QMargins padding, int maxWidth, QWidget *parent)
    : QWidget(parent), _child(child), _padding(padding), _maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("AppScreenWrapper"));
    setAttribute(Qt::WA_TranslucentBackground);
    if (_child)
        _child->setParent(this);
}

void AppScreenWrapper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

void AppScreenWrapper::_place()
{
    if (!_child)
        return;
    const QRect inner = rect().marginsRemoved(_padding);
    // In a 1000 by 700 wrapper with the default padding, inner is 920 by 678 at (40, 10); a
    // maximum width of 600 then puts the child at x = 40 + 160 = 200. The lower bound of 0 matters
    // when the wrapper is narrower than its margins.
    const int w = qMax(0, qMin(inner.width(), _maxWidth));
    // Centred horizontally; the content takes the height it is given, or its
    // own preferred height when that is smaller (then centred vertically).
    int h = inner.height();
    if (_child->sizePolicy().verticalPolicy() == QSizePolicy::Fixed
        || _child->sizePolicy().verticalPolicy() == QSizePolicy::Maximum) {
        // The width has to be settled first, because wrapping content derives its height from it.
        int hint = _child->hasHeightForWidth() ? _child->heightForWidth(w) : _child->sizeHint().height();
        hint = qMax(hint, _child->minimumHeight());
        h = qMin(h, hint);
    }
    h = qMax(0, h);
    _child->setGeometry(inner.x() + (inner.width() - w) / 2, inner.y() + (inner.height() - h) / 2, w, h);
}

GlassCard::GlassCard(bool dark, QWidget *parent) : QFrame(parent), _dark(dark)
{
    setObjectName(QStringLiteral("GlassCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The getters depend on _dark, which the initialiser list has already set.
    castSoftShadow(this, {.radius = Theme::kRadiusCard, .blur = 16, .dy = 4, .colour = shadowColor(), .shapeAlpha = fillColor().alphaF()});
}

QColor GlassCard::fillColor() const
{
    return _dark ? Theme::color(Theme::kSidebarPanelDark, 0.5) : Theme::color(Theme::kWhite, 0.75);
}

QColor GlassCard::borderColor() const
{
    return _dark ? Theme::color(Theme::kPrimary, 0.25) : Theme::color(Theme::kBlack, 0.04);
}

QColor GlassCard::shadowColor() const
{
    return _dark ? Theme::color(Theme::kBlack, 0.35) : Theme::color(Theme::kBrandDark, 0.06);
}

void GlassCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.2 px pen, so the whole border stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    QPainterPath path;
    path.addRoundedRect(r, 20, 20);
    p.fillPath(path, fillColor());
    p.setPen(QPen(borderColor(), 1.2));
    p.drawPath(path);
}

QFrame *AppScreenWrapper::buildCard(QLayout *content, QWidget *context)
{
    auto *card = new GlassCard(false, context);
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(0);
    // Null content gives an empty card. Without a context the card has no parent, so the caller
    // owns it.
    if (content)
        outer->addLayout(content);
    return card;
}

QFrame *AppScreenWrapper::buildCard(QWidget *content, QWidget *context)
{
    auto *card = new GlassCard(false, context);
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(0);
    if (content)
        outer->addWidget(content);
    return card;
}

} // namespace dinevo
