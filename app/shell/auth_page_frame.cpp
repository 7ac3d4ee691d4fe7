#include "platform/theme_palette.h"
#include "shell/auth_page_frame.h"
#include "widgets/ui/surface.h"

#include "platform/theme.h"
#include "shell/restaurant_auth_image_panel.h"
#include "shell/auth_bg_painter.h"

#include <QBoxLayout>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QScrollArea>

#include <vector>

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
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
        p.fillPath(path, Theme::color(Theme::kBlack, 0.22));
        p.setPen(QPen(Theme::color(Theme::kWhite, 0.12), 1));
        p.drawPath(path);
    }
};

// The card's soft shadow, drawn by the widget that holds the card. It is
// worked out once per card size from the card's own picture (black at 30 %
// of its opacity, blurred, 12 px lower): a shadow effect on the card itself
// would blur the whole card again at every repaint inside it, such as each
// step of the sign-in spinner.
class CardHolder : public QWidget {
public:
    static constexpr int kBlur = 40;
    static constexpr int kOffsetY = 12;
    static constexpr qreal kOpacity = 0.30;

    using QWidget::QWidget;
    void setCard(QWidget *card)
    {
        _card = card;
        _card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _card && event->type() == QEvent::Resize && _card->size() != _shadowFor) {
            QPointer<CardHolder> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->_makeShadow();
            });
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!_card || _shadow.isNull())
            return;
        QPainter p(this);
        p.drawImage(_card->geometry().topLeft() + QPoint(-kBlur, -kBlur + kOffsetY), _shadow);
    }

private:
    void _makeShadow()
    {
        if (!_card || _card->size().isEmpty())
            return;
        _shadowFor = _card->size();
        const QImage picture = _card->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QSize size = _shadowFor + QSize(2 * kBlur, 2 * kBlur);
        // The card's opacity, scaled, in one channel with room for the blur.
        std::vector<float> alpha(size_t(size.width()) * size.height(), 0.f);
        for (int y = 0; y < _shadowFor.height() && y < picture.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < _shadowFor.width() && x < picture.width(); ++x)
                alpha[size_t(y + kBlur) * size.width() + (x + kBlur)] = float(qAlpha(line[x]) / 255.0 * kOpacity);
        }
        // Three box blurs in each direction come close to a Gaussian blur.
        const int radius = kBlur / 3;
        std::vector<float> scratch(alpha.size());
        const auto pass = [&](int length, int count, int step, int stride) {
            for (int i = 0; i < count; ++i) {
                const size_t base = size_t(i) * stride;
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += alpha[base + size_t(qBound(0, k, length - 1)) * step];
                for (int j = 0; j < length; ++j) {
                    scratch[base + size_t(j) * step] = sum / float(2 * radius + 1);
                    sum += alpha[base + size_t(qMin(j + radius + 1, length - 1)) * step];
                    sum -= alpha[base + size_t(qMax(j - radius, 0)) * step];
                }
            }
            alpha.swap(scratch);
        };
        for (int round = 0; round < 3; ++round) {
            pass(size.width(), size.height(), 1, size.width());
            pass(size.height(), size.width(), size.width(), 1);
        }
        _shadow = QImage(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(_shadow.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgba(0, 0, 0, qBound(0, qRound(alpha[size_t(y) * size.width() + x] * 255), 255));
        }
        update();
    }

    QPointer<QWidget> _card;
    QSize _shadowFor;
    QImage _shadow;
};

} // namespace

AuthPageFrame::AuthPageFrame(QWidget *form, int formVerticalPadding, QWidget *parent)
    : QWidget(parent), _form(form), _formVerticalPadding(formVerticalPadding)
{
    setObjectName(QStringLiteral("AuthPageFrame"));

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("AuthPageScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    ui::setTransparent(_scroll);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *holder = new CardHolder;
    _cardHolder = holder;
    _cardHolder->setAttribute(Qt::WA_TranslucentBackground);
    _holderLayout = new QVBoxLayout(_cardHolder);
    _holderLayout->addStretch(1);

    _card = new AuthCard(_cardHolder);
    _card->setObjectName(QStringLiteral("AuthCard"));
    _card->setMaximumWidth(950);
    holder->setCard(_card);
    // Centred by stretches beside it rather than by an alignment: the column
    // then asks the card for its height at the width it really gets (at most
    // 950), so a form that wraps more lines there is not cut at the bottom.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(_card);
    row->addStretch(1);
    _holderLayout->addLayout(row);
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
    _scroll->setGeometry(rect().adjusted(outer, outer, -outerRight, -outer));

    const int side = _wide ? 40 : 20;
    _holderLayout->setContentsMargins(side, 20, side, 20);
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
        _cardLayout->setStretch(0, 0);
        _cardLayout->setStretch(1, 0);
        _formLayout->setContentsMargins(24, 32, 24, 32);
        _panel->setRoundedCorners(RestaurantAuthImagePanel::Corners::top);
    }
    _panel->updateVariant();
    _background = QPixmap(); // drawn again for the new scroll area
    update();
}

void AuthPageFrame::paintEvent(QPaintEvent *event)
{
    // The background is drawn once per size and then copied: the spinner of
    // a waiting sign-in repaints a small part of the page many times a second.
    const qreal dpr = devicePixelRatioF();
    if (_background.size() != size() * dpr) {
        _background = QPixmap(size() * dpr);
        _background.setDevicePixelRatio(dpr);
        _background.fill(Qt::transparent);
        QPainter p(&_background);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(_scroll->geometry());
        QPainterPath clip;
        clip.addRoundedRect(area, 20, 20);
        p.setClipPath(clip);
        p.translate(area.topLeft());
        AuthBgPainter painter;
        painter.paint(p, area.size());
    }
    QPainter p(this);
    const QRect r = event->rect();
    p.drawPixmap(r, _background, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
}

} // namespace dinevo
