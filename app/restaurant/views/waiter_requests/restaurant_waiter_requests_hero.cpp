// The waiter board's hero card: its bell, title and count of active calls,
// the stale-list notice, the Live Sync pill with its dot, and the Sync,
// Simulate Call and Resolve All buttons.
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"

#include "widgets/ui/mark.h"
#include "widgets/ui/looks.h"
#include "widgets/kept_page.h"
#include "platform/clock.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/order_bill_sheet.h"
#include "restaurant/views/waiter_requests/raise_call_sheet.h"
#include "restaurant/views/waiter_requests/waiter_card.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icon_tile.h"
#include "widgets/ui/screen_load.h"
#include "restaurant/views/widgets/outcome_notice.h"

#include <QComboBox>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace dinevo {

namespace {

constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kAmber = Theme::kAmber600;

// The "Live Sync" dot: it blinks between a small and a large step. It is
// opaque: it draws what lies under it from a picture taken where it stands,
// so a beat repaints its own 14 px and nothing under them (the pill, the
// glass card, the backdrop and its shadows).
class PulseDot : public QWidget {
public:
    explicit PulseDot(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("liveSyncDot"));
        setFixedSize(14, 14);
    }
    void step()
    {
        _scale = _scale < 1.0 ? 1.15 : 0.85;
        if (_place() != _underPlace)
            _takeUnder();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_taking)
            return;
        QPainter p(this);
        if (!_under.isNull())
            p.drawPixmap(0, 0, _under);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kGreen));
        const qreal r = 4.0 * _scale;
        p.drawEllipse(QPointF(width() / 2.0, height() / 2.0), r, r);
    }
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        // Shown again, maybe elsewhere: see-through until the next beat.
        _under = QPixmap();
        _underPlace = {};
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

private:
    // Where the dot stands in its window, and the window's size.
    QRect _place() const { return isVisible() ? QRect(mapTo(window(), QPoint()), window()->size()) : QRect(); }
    void _takeUnder()
    {
        QWidget *top = window();
        const QRect place = _place();
        // See-through while the window draws what lies under the dot.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        _under = QPixmap();
        if (place.isNull())
            return;
        const qreal ratio = devicePixelRatioF();
        QPixmap picture((QSizeF(size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        _taking = true;
        top->render(&picture, QPoint(), QRegion(QRect(place.topLeft(), size())),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
        _taking = false;
        _under = picture;
        _underPlace = place;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }

    qreal _scale = 0.85;
    QPixmap _under;
    QRect _underPlace;
    bool _taking = false;
};

ui::Button *toolbarButton(const QString &label, const QString &name,
                          ui::ButtonVariant variant = ui::ButtonVariant::outline)
{
    auto *b = new ui::Button(label, variant, ui::ButtonSize::small);
    b->setObjectName(name);
    return b;
}

// The last load failed: what shows is the last list read.
QWidget *staleNotice()
{
    auto *stale = new PaintedBox(ui::dotLook(Theme::color(kAmber, 0.12)));
    stale->setFixedHeight(36);
    stale->setObjectName(QStringLiteral("staleNotice"));
    auto *sh = new QHBoxLayout(stale);
    sh->setContentsMargins(10, 0, 12, 0);
    sh->setSpacing(6);
    sh->addWidget(new ui::IconLabel(ui::Glyph::warning, QColor(kAmber), 14));
    auto *label = ui::sizedLabel(QStringLiteral("Not refreshed · showing the last list"), ui::TextRole::tag, Theme::kAmber700);
    label->setObjectName(QStringLiteral("staleText"));
    sh->addWidget(label);
    return stale;
}

} // namespace

// ---- hero card -------------------------------------------------------------------

void RestaurantWaiterRequestsView::_buildHeroCard()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    content->addLayout(_buildHeroTitleRow());
    content->addWidget(_buildHeroActions());
    _hero.card = AppScreenWrapper::buildCard(content, this);
    _hero.card->setObjectName(QStringLiteral("waiterHeroCard"));
    _heroLayout->addWidget(_hero.card);
}

QHBoxLayout *RestaurantWaiterRequestsView::_buildHeroTitleRow()
{
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    _hero.bell = new ui::IconLabel(ui::Glyph::bell, QColor(kGreen), 22, ui::kFineStroke);
    _hero.bell->setObjectName(QStringLiteral("heroBell"));
    _hero.bell->setFixedSize(46, 46);
    _hero.tile = ui::iconMark(_hero.bell, ui::MarkShape::dot, Theme::color(kGreen, 0.12));
    top->addWidget(_hero.tile);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto *title = ui::sizedLabel(QStringLiteral("Waiter Call Requests"), ui::TextRole::sheetTitle, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("waiterTitle"));
    titleRow->addWidget(title);
    _hero.badge = ui::paintedColourPill();
    _hero.badge->setObjectName(QStringLiteral("heroBadge"));
    titleRow->addWidget(_hero.badge);
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    col->addWidget(ui::sizedLabel(QStringLiteral("Real-time guest bell alerts & table assistance tracking"), ui::TextRole::caption,
                        Theme::kTextSecondary));
    top->addLayout(col, 1);
    return top;
}

QWidget *RestaurantWaiterRequestsView::_buildHeroActions()
{
    auto *actionsHost = new QWidget;
    auto *actions = new ui::FlowLayout(actionsHost, 8, 8);
    _hero.stale = staleNotice();
    actions->addWidget(_hero.stale);
    _hero.live = _buildLiveSyncPill();
    actions->addWidget(_hero.live);
    _hero.sync = toolbarButton(QStringLiteral("Sync"), QStringLiteral("syncButton"));
    _hero.syncSpinner = new SpinnerRing(QColor(kAmber), 14, 2.0, _hero.sync);
    _hero.syncSpinner->setObjectName(QStringLiteral("syncSpinner"));
    _hero.syncSpinner->move(10, 11);
    _hero.syncSpinner->hide();
    _hero.sync->setGlyph(ui::Glyph::refresh);
    connect(_hero.sync, &QPushButton::clicked, this, [this] { _floor.fetchWaiterRequestsApi(); });
    actions->addWidget(_hero.sync);
    auto *simulate = toolbarButton(QStringLiteral("Simulate Call"), QStringLiteral("simulateCallButton"));
    simulate->setIcon(ui::icon(ui::Glyph::bell, QColor(Theme::kPrimary), 16, ui::kFineStroke));
    connect(simulate, &QPushButton::clicked, this, [this] { _showRaiseCallSheet(this); });
    actions->addWidget(simulate);
    _hero.resolveAll = toolbarButton(QStringLiteral("Resolve All"), QStringLiteral("resolveAllButton"), ui::ButtonVariant::success);
    _hero.resolveAll->setGlyph(ui::Glyph::checkCircle);
    connect(_hero.resolveAll, &QPushButton::clicked, this, [this] {
        QPointer<QPushButton> button(_hero.resolveAll);
        button->setEnabled(false);
        QCoro::connect(toldFailure(_floor.markAllWaiterRequestsCompleted()), this, [this, button](bool accepted) {
            if (accepted)
                _showCompactToast(QStringLiteral("All active waiter requests marked as attended"), QColor(kGreen),
                                  QStringLiteral("doubleCheck"));
            else if (button) // refused: the calls stay, and so does the way to attend them
                button->setEnabled(true);
        });
    });
    actions->addWidget(_hero.resolveAll);
    return actionsHost;
}

QWidget *RestaurantWaiterRequestsView::_buildLiveSyncPill()
{
    auto *live = new PaintedBox(ui::dotLook(Theme::color(kGreen, 0.1)));
    live->setFixedHeight(36);
    live->setObjectName(QStringLiteral("liveSyncPill"));
    auto *lh = new QHBoxLayout(live);
    lh->setContentsMargins(10, 0, 12, 0);
    lh->setSpacing(4);
    auto *dot = new PulseDot(live);
    connect(_pulseTimer, &QTimer::timeout, dot, [dot] { dot->step(); });
    lh->addWidget(dot);
    lh->addWidget(ui::sizedLabel(QStringLiteral("Live Sync"), ui::TextRole::tag, Theme::kEmerald700));
    return live;
}

void RestaurantWaiterRequestsView::_showHero(int pending)
{
    const QRgb tone = pending == 0 ? kGreen : kAmber;
    if (_hero.bell->colour() != QColor(tone)) {
        _hero.bell->setColour(QColor(tone));
        _hero.tile->setColour(Theme::color(tone, 0.12));
    }
    if (pending == 0)
        ui::setColourPill(_hero.badge, QColor(Theme::kEmerald700), Theme::color(kGreen, 0.12));
    else
        ui::setColourPill(_hero.badge, QColor(kAmber), Theme::color(kAmber, 0.12));
    _hero.badge->setTextIfChanged(pending == 0 ? QStringLiteral("All Clear") : QStringLiteral("%1 Active").arg(pending));
    const bool stale = _floor.waiterRequestsStale.value();
    _hero.stale->setVisible(stale);
    _hero.live->setVisible(!stale);
    const bool loading = _floor.isWaiterRequestsLoading.value();
    if (_hero.syncSpinner->isHidden() == loading) {
        _hero.syncSpinner->setVisible(loading);
        _hero.sync->setText(loading ? QStringLiteral("     Sync") : QStringLiteral("Sync"));
        _hero.sync->setGlyph(loading ? std::nullopt : std::optional(ui::Glyph::refresh));
    }
    // Calls that came or went since "Resolve All" was pressed are a new set to attend.
    if (pending != _hero.pending)
        _hero.resolveAll->setEnabled(true);
    _hero.resolveAll->setVisible(pending >= 1);
    _hero.pending = pending;
}

} // namespace dinevo
