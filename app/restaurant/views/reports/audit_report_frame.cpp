#include "restaurant/views/reports/audit_report_frame.h"

#include "platform/clock.h"
#include "platform/image_loader.h"
#include "platform/money.h"
#include "platform/report_period.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/reports/report_period_bar.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/screen_load.h"
#include "widgets/elided_label.h"
#include "widgets/list_pager.h"
#include "widgets/list_parts.h"
#include "widgets/overlay_dialog.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/button.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/surface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace AuditReport {

namespace {

// The padding a style sheet gives a label (vertical, horizontal), and the
// width of an "x" that such a label adds beside its text, half on each side.
void padLikeSheet(QLabel *label, int vertical, int horizontal)
{
    const int x = label->fontMetrics().horizontalAdvance(u'x');
    label->setContentsMargins(horizontal + x / 2, vertical, horizontal + x - x / 2, vertical);
}

} // namespace

bool inPeriod(const QDateTime &at, const QDateTime &start, const QDateTime &end)
{
    return at > start.addSecs(-1) && at < end.addSecs(24 * 3600);
}

QString dateText(const QDateTime &at, const QString &pattern)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(at, pattern);
}

QString periodLine(const QString &prefix, const QDateTime &start, const QDateTime &end)
{
    const QString d1 = ReportPeriod::buttonDate(start);
    const QString d2 = ReportPeriod::buttonDate(end);
    if (d1 == d2)
        return QStringLiteral("%1 for %2").arg(prefix, d1);
    return QStringLiteral("%1 from %2 to %3").arg(prefix, d1, d2);
}

QLabel *tableHeaderCell(const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text.toUpper());
    l->setObjectName(QStringLiteral("tableHeaderCell"));
    l->setFont(Theme::font(11, QFont::Bold, 0.4));
    setTextColor(l, Theme::color(Theme::kTextSecondary));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QWidget *emptyState(ui::Glyph icon, QColor iconColor, const QString &title, const QString &text)
{
    auto *box = ListParts::borderedBox(16);
    box->setObjectName(QStringLiteral("auditEmptyState"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(24, 48, 24, 48);
    col->setSpacing(10);
    col->addWidget(new ui::IconLabel(icon, iconColor, 56), 0, Qt::AlignHCenter);
    auto *t = ListParts::label(title, 17, QFont::Bold, Theme::kTextPrimary);
    t->setObjectName(QStringLiteral("emptyTitle"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    auto *m = ListParts::label(text, 13, QFont::Medium, Theme::kTextSecondary);
    m->setObjectName(QStringLiteral("emptyText"));
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    col->addWidget(m);
    return box;
}

QWidget *statCardRows(const QList<QWidget *> &cards, int width)
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("statCards"));
    auto *grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    const int perRow = width >= kTableMinWidth ? int(cards.size()) : width >= kStatRowWidth ? 2 : 1;
    host->setProperty("perRow", perRow);
    for (int i = 0; i < cards.size(); ++i) {
        const int r = i / perRow;
        const int c = i % perRow;
        const bool lonely = perRow == 2 && c == 0 && i == cards.size() - 1;
        grid->addWidget(cards[i], r, c, 1, lonely ? 2 : 1);
    }
    for (int c = 0; c < perRow; ++c)
        grid->setColumnStretch(c, 1);
    return host;
}

QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align)
{
    auto *cell = new QWidget;
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *l = new QHBoxLayout(cell);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(0);
    if (align & (Qt::AlignRight | Qt::AlignHCenter))
        l->addStretch(1);
    // Left-aligned content takes the cell's width, so one-line texts are cut
    // at the cell's end; pills keep their own width and stand at the start,
    // under their column's title.
    const bool leading = !(align & (Qt::AlignRight | Qt::AlignHCenter));
    const auto policy = content->sizePolicy().horizontalPolicy();
    const bool ownWidth = policy == QSizePolicy::Maximum || policy == QSizePolicy::Fixed;
    l->addWidget(content, leading ? 1 : 0, leading && ownWidth ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignVCenter);
    if (align & Qt::AlignHCenter)
        l->addStretch(1);
    row->addWidget(cell, share);
    return cell;
}

QWidget *elided(const QString &text, qreal size, int weight, QColor color)
{
    auto *l = new ElidedLabel(text);
    l->setFont(Theme::font(size, weight));
    l->setColor(color);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QWidget *leadingPair(QWidget *caption, QWidget *first)
{
    auto *pair = new QWidget;
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(caption, 0, Qt::AlignVCenter);
    row->addWidget(first, 0, Qt::AlignVCenter);
    return pair;
}

QLabel *chip(const QString &text, QColor color, qreal size, bool twoLines)
{
    QColor fill = color;
    fill.setAlphaF(0.12);
    auto *l = new PaintedLabel(text, {.fill = fill, .radius = 8, .text = color});
    l->setObjectName(QStringLiteral("chip"));
    l->setFont(Theme::font(size, QFont::Bold));
    padLikeSheet(l, 3, 8);
    l->setWordWrap(twoLines);
    if (twoLines)
        l->setMaximumHeight(int(size * 2 * 1.4 + 8));
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

QLabel *label(const QString &text, qreal pixelSize, int weight, QRgb color)
{
    auto *l = new QLabel(text);
    l->setFont(Theme::font(pixelSize, weight));
    setTextColor(l, QColor::fromRgba(color));
    return l;
}

namespace {

// A circle with a picture, or the initial badge until (or unless) it loads.
class AvatarBadge : public QWidget {
public:
    AvatarBadge(const QString &url, const QString &name, int size, qreal scale, int weight)
        : _size(size), _scale(scale), _weight(weight)
    {
        setObjectName(QStringLiteral("avatar"));
        setFixedSize(size, size);
        const QString trimmed = name.trimmed();
        _initial = trimmed.isEmpty() ? QStringLiteral("S") : trimmed.left(1).toUpper();
        setProperty("initial", _initial);
        if (!url.isEmpty() && url.startsWith(QLatin1String("http"))) {
            setProperty("photoUrl", url);
            QPointer<AvatarBadge> self(this);
            ImageLoader::instance().load(url, this, [self](const QImage &image) {
                if (self && !image.isNull()) {
                    self->_image = image;
                    self->update();
                }
            });
        }
    }
    bool hasPicture() const { return !_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, _size - 1, _size - 1);
        QPainterPath clip;
        clip.addEllipse(r);
        if (!_image.isNull()) {
            p.setClipPath(clip);
            const QImage scaled = _image.scaled(_size, _size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QPoint((_size - scaled.width()) / 2, (_size - scaled.height()) / 2), scaled);
            p.setClipping(false);
            p.setPen(QPen(Theme::color(Theme::kBorder), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r);
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::kPrimary, 0.14));
        p.drawEllipse(r);
        p.setPen(Theme::color(Theme::kPrimary));
        p.setFont(Theme::font(_size * _scale, _weight));
        p.drawText(rect(), Qt::AlignCenter, _initial);
    }

private:
    int _size;
    qreal _scale;
    int _weight;
    QString _initial;
    QImage _image;
};

} // namespace

QWidget *avatar(const QString &photoUrl, const QString &name, int size, qreal initialScale, int initialWeight)
{
    return new AvatarBadge(photoUrl, name, size, initialScale, initialWeight);
}

bool present(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    return it != map.constEnd() && it->isValid() && !it->isNull();
}

QVariant firstPresent(const QVariantMap &row, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (present(row, QString::fromLatin1(key)))
            return row.value(QString::fromLatin1(key));
    return {};
}

QString checkedText(const QVariant &value, const QString &fallback)
{
    const QString t = text(value);
    return t.startsWith(QLatin1Char('{')) || t.startsWith(QLatin1Char('[')) ? fallback : t;
}

QString reasonOfMap(const QVariantMap &reason, const QString &fallback)
{
    if (present(reason, QStringLiteral("reason")))
        return text(reason.value(QStringLiteral("reason")));
    if (present(reason, QStringLiteral("name")))
        return text(reason.value(QStringLiteral("name")));
    return fallback;
}

QString reasonOf(const QVariantMap &row, std::initializer_list<const char *> keys, const QString &fallback)
{
    const QVariant v = firstPresent(row, keys);
    QString out;
    if (isMap(v)) {
        out = reasonOfMap(v.toMap(), fallback);
    } else if (!v.isValid() || isList(v)) {
        const QVariant own = row.value(QStringLiteral("cancel_reason_text"));
        const QVariant r = row.value(QStringLiteral("reason"));
        if (!text(own).isEmpty() && !isList(own))
            out = text(own);
        else if (!present(row, QStringLiteral("reason")))
            out = fallback;
        else if (isMap(r))
            out = reasonOfMap(r.toMap(), fallback);
        else
            out = checkedText(r, fallback);
    } else {
        out = checkedText(v, fallback);
    }
    return out.trimmed().isEmpty() ? fallback : out;
}

Actor actorOf(const QVariant &value, const QString &defaultRole)
{
    Actor a;
    a.role = defaultRole;
    if (isMap(value)) {
        const QVariantMap by = value.toMap();
        a.name = present(by, QStringLiteral("name")) ? text(by.value(QStringLiteral("name"))) : QStringLiteral("Staff");
        a.photoUrl = text(by.value(QStringLiteral("profile_photo_url")));
        const QVariant rolesValue = by.value(QStringLiteral("roles"));
        const QVariantList roles = rolesValue.toList();
        if (isList(rolesValue) && !roles.isEmpty() && isMap(roles.first())) {
            const QVariantMap role = roles.first().toMap();
            if (present(role, QStringLiteral("display_name")))
                a.role = text(role.value(QStringLiteral("display_name")));
            else if (present(role, QStringLiteral("name")))
                a.role = text(role.value(QStringLiteral("name")));
        }
    } else if (!value.isValid() || isList(value)) {
        a.name = QStringLiteral("Staff");
    } else {
        a.name = checkedText(value, QStringLiteral("Staff"));
    }
    if (a.name.trimmed().isEmpty())
        a.name = QStringLiteral("Staff");
    return a;
}

bool matchesQuery(const QString &lowerQuery, std::initializer_list<QString> texts)
{
    if (lowerQuery.isEmpty())
        return true;
    for (const QString &t : texts)
        if (t.toLower().contains(lowerQuery))
            return true;
    return false;
}

QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QString text(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', 17);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isMap(value) || isList(value))
        return value.typeId() == QMetaType::QVariantList ? QStringLiteral("[…]") : QStringLiteral("{…}");
    return value.toString();
}

std::optional<qint64> wholeNumber(const QVariant &value)
{
    bool ok = false;
    const qint64 n = text(value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> decimalNumber(const QVariant &value)
{
    bool ok = false;
    const double d = text(value).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<QDateTime> isoDateTime(const QVariant &value)
{
    QString t = text(value).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.size() > 10 && t[10] == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(t, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    // A zone designator keeps the instant in UTC, shown as UTC wall-clock time.
    if (at.timeSpec() != Qt::LocalTime)
        at = at.toUTC();
    return at;
}

bool isMap(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

bool isList(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

QVariantMap mapOf(const QVariant &value)
{
    return isMap(value) ? value.toMap() : QVariantMap{};
}

QWidget *tableFrame(const QString &name, const QList<Column> &columns, QVBoxLayout *&body)
{
    auto *frame = ListParts::borderedBox(16);
    frame->setObjectName(name);
    body = new QVBoxLayout(frame);
    body->setContentsMargins(1, 1, 1, 1);
    body->setSpacing(0);
    auto *head = new QWidget;
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(16, 12, 16, 12);
    h->setSpacing(0);
    for (const auto &c : columns)
        addCell(h, tableHeaderCell(c.title, c.align), c.share, c.align);
    body->addWidget(head);
    body->addWidget(ListParts::divider());
    return frame;
}

QHBoxLayout *tableRow(QVBoxLayout *body, int index, const char *name)
{
    if (index > 0)
        body->addWidget(ListParts::divider());
    // odd rows shaded, painted
    auto *line = new PaintedBox({.fill = index % 2 == 1 ? QColor(Theme::kPageBackground) : QColor(Qt::transparent)});
    line->setObjectName(QString::fromLatin1(name));
    auto *rl = new QHBoxLayout(line);
    rl->setContentsMargins(16, 10, 16, 10);
    rl->setSpacing(0);
    body->addWidget(line);
    return rl;
}

QWidget *cardColumn(const QString &name, QVBoxLayout *&column)
{
    auto *host = new QWidget;
    host->setObjectName(name);
    column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    return host;
}

QVBoxLayout *card(QVBoxLayout *column, const QString &cardName)
{
    auto *card = new PaintedBox({.fill = QColor(Theme::kSurface), .border = QColor(Theme::kBorder), .radius = 14});
    card->setContentsMargins(1, 1, 1, 1); // inside the border
    card->setObjectName(cardName);
    auto *c = new QVBoxLayout(card);
    c->setContentsMargins(14, 12, 14, 12);
    c->setSpacing(8);
    column->addWidget(card);
    return c;
}

QLabel *reasonBox(const QString &reason, QRgb color)
{
    auto *box = new PaintedLabel(QStringLiteral("Reason: ") + reason,
                                 {.fill = Theme::color(color, 0.08), .radius = 8, .text = QColor::fromRgba(color)});
    box->setFont(Theme::font(12, QFont::DemiBold));
    box->setObjectName(QStringLiteral("reasonBox"));
    padLikeSheet(box, 6, 8);
    box->setWordWrap(true);
    return box;
}

QWidget *iconTile(ui::Glyph icon, QColor tone, int size, int iconSize, const QColor &fill)
{
    auto *tile = new PaintedBox({.fill = fill, .radius = 12});
    tile->setFixedSize(size, size);
    auto *tl = new QVBoxLayout(tile);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(new ui::IconLabel(icon, tone, iconSize), 0, Qt::AlignCenter);
    return tile;
}

void statLines(QVBoxLayout *card, const QString &value, QColor tone, const QString &caption)
{
    auto *v = elided(value, 22, QFont::ExtraBold, tone);
    v->setObjectName(QStringLiteral("statValue"));
    card->addWidget(v);
    auto *c = elided(caption, 12, QFont::Medium, Theme::color(Theme::kTextSecondary));
    c->setObjectName(QStringLiteral("statCaption"));
    card->addWidget(c);
}

QWidget *receiptCell(QColor iconColor, const QString &text, QColor textColor, const char *name)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new ui::IconLabel(ui::Glyph::receipt, iconColor, 14));
    auto *t = elided(text, 13, QFont::Bold, textColor);
    t->setObjectName(QString::fromLatin1(name));
    row->addWidget(t, 1);
    return cell;
}

QWidget *personCell(QWidget *badge, QWidget *name, const QString &role)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(badge);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(name);
    col->addWidget(named(chip(role, Theme::color(Theme::kTextSecondary), 10), "roleChip"), 0, Qt::AlignLeft);
    row->addLayout(col, 1);
    return cell;
}

void tableFooter(QVBoxLayout *body, ui::Glyph icon, const QString &text, const QString &amount, QRgb color)
{
    auto *footer = new PaintedBox({.fill = Theme::color(color, 0.07)});
    footer->setObjectName(QStringLiteral("tableFooter"));
    auto *fl = new QHBoxLayout(footer);
    fl->setContentsMargins(16, 12, 16, 12);
    fl->addWidget(new ui::IconLabel(icon, QColor::fromRgba(color), 16));
    fl->addWidget(named(ListParts::label(text, 12, QFont::ExtraBold, color), "footerText"));
    fl->addStretch(1);
    fl->addWidget(named(ListParts::label(amount, 15, QFont::ExtraBold, color), "footerAmount"));
    body->addWidget(ListParts::divider());
    body->addWidget(footer);
}

} // namespace AuditReport

// ---------------------------------------------------------------------------
// Date picker
// ---------------------------------------------------------------------------

namespace {

AuditReportFrame::DatePicker &pickerOverride()
{
    static AuditReportFrame::DatePicker picker;
    return picker;
}

} // namespace

void AuditReportFrame::setDatePicker(DatePicker picker)
{
    pickerOverride() = std::move(picker);
}

QCoro::Task<std::optional<QDate>> AuditReportFrame::pickDate(QWidget *context, QDate initial)
{
    if (pickerOverride())
        co_return co_await pickerOverride()(context, initial);
    co_return co_await ReportPickers::pickDate(context, initial);
}

// ---------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------

AuditReportFrame::AuditReportFrame(Config config, QWidget *parent) : QWidget(parent), _config(std::move(config))
{
    _controller = RestaurantController::to();
    _reports = _controller ? &_controller->reports() : nullptr;
    _dateRangeType = _config.openingPreset;
    const auto dates = presetDates(_dateRangeType, Clock::now());
    if (dates) {
        _startDate = dates->first;
        _endDate = dates->second;
    }

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    col->setSizeConstraint(QLayout::SetNoConstraint);

    auto *titles = new QWidget;
    auto *tc = new QVBoxLayout(titles);
    tc->setContentsMargins(0, 0, 0, 0);
    tc->setSpacing(4);
    _title = ListParts::label(_config.title, 22, QFont::ExtraBold, Theme::kTextPrimary);
    _title->setObjectName(QStringLiteral("reportTitle"));
    _periodLine = ListParts::label(QString(), 13, QFont::Medium, Theme::kTextSecondary);
    _periodLine->setObjectName(QStringLiteral("periodLine"));
    tc->addWidget(_title);
    tc->addWidget(_periodLine);
    col->addWidget(titles);

    _cardsHost = new QVBoxLayout;
    _cardsHost->setSpacing(0);
    col->addLayout(_cardsHost);
    _stripHost = new QVBoxLayout;
    _stripHost->setSpacing(0);
    col->addLayout(_stripHost);
    col->addWidget(_buildFilterBar());
    _bodyHost = new QVBoxLayout;
    _bodyHost->setSpacing(0);
    col->addLayout(_bodyHost);
    col->addStretch(1);
}

AuditReportFrame::~AuditReportFrame() = default;

ListPagerBar *AuditReportFrame::pagerBar() const
{
    return _pager;
}

void AuditReportFrame::_startFrame()
{
    _refreshFilterBar();
    _rebuild();
}

void AuditReportFrame::_observe(QUntypedBindable property)
{
    _notifiers.push_back(property.addNotifier([this] { _scheduleRebuild(); }));
}

QString AuditReportFrame::periodWord(const QString &preset) const
{
    if (preset == ReportPeriod::kAllTime)
        return _config.presets.contains(preset) ? _config.allTimeWord : QString();
    return ReportPeriod::rangeType(preset, _config.snakeCaseWords ? ReportPeriod::RangeStyle::snakeCase
                                                                  : ReportPeriod::RangeStyle::camelCase)
        .value_or(QString());
}

std::optional<std::pair<QDateTime, QDateTime>> AuditReportFrame::presetDates(const QString &preset,
                                                                             const QDateTime &now) const
{
    if (preset == ReportPeriod::kAllTime) {
        if (!_config.presets.contains(preset))
            return std::nullopt;
        // The expense report's whole history runs to the end of next year.
        if (_config.allTimeEndsNextYear)
            return std::pair{QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
                             QDateTime(QDate(now.date().year() + 1, 12, 31), QTime(0, 0))};
    }
    const auto dates = ReportPeriod::presetDates(preset, now);
    if (!dates)
        return std::nullopt;
    return std::pair{dates->start, dates->end};
}

void AuditReportFrame::_setState(const std::function<void()> &change)
{
    change();
    _scheduleRebuild();
}

void AuditReportFrame::_onDateRangeTypeChanged(std::optional<QString> label)
{
    if (!label)
        return;
    const QDateTime now = Clock::now();
    _setState([&] {
        _dateRangeType = *label;
        if (const auto dates = presetDates(*label, now)) {
            _startDate = dates->first;
            _endDate = dates->second;
        }
        _currentPage = 1;
    });
    _refreshFilterBar();
    _loadReport();
}

void AuditReportFrame::_applyPickedDate(bool from, QDate day)
{
    _setState([&] {
        (from ? _startDate : _endDate) = QDateTime(day, QTime(0, 0));
        if (_config.resetPageOnFilters)
            _currentPage = 1;
    });
    _refreshFilterBar();
    _loadReport();
}

QCoro::Task<void> AuditReportFrame::_pickDate(bool from)
{
    QPointer<AuditReportFrame> self(this);
    const QDate initial = (from ? _startDate : _endDate).date();
    const auto picked = co_await pickDate(this, initial);
    if (!self || !picked)
        co_return;
    self->_applyPickedDate(from, *picked);
}

QWidget *AuditReportFrame::_buildFilterBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("auditFilterBar"));
    auto *outer = new QHBoxLayout(bar);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    auto *groupHost = new QWidget;
    auto *group = new ui::FlowLayout(groupHost, 8, 8);
    group->setContentsMargins(0, 0, 0, 0);


    _periodBox = new ui::ComboBox;
    _periodBox->setObjectName(QStringLiteral("periodDropdown"));
    _periodBox->addItems(_config.presets);
    _periodBox->setFixedHeight(38);
    _periodBox->setFixedHeight(38);
    connect(_periodBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            _onDateRangeTypeChanged(_periodBox->itemText(index));
    });
    group->addWidget(_periodBox);

    const auto dateButton = [&](const QString &name, bool from) {
        auto *b = new PaintedButton(QString(), {.fill = Theme::color(Theme::kSurface),
                                                .border = Theme::color(Theme::kBorder),
                                                .radius = 10,
                                                .text = Theme::color(Theme::kTextBody)});
        b->setObjectName(name);
        b->setFont(Theme::font(14, QFont::DemiBold));
        b->setIcon(ui::icon(ui::Glyph::calendar, Theme::color(Theme::kTextSecondary), 13));
        b->setFixedHeight(38);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, from] { _pickDate(from); });
        return b;
    };
    _fromButton = dateButton(QStringLiteral("fromButton"), true);
    _toButton = dateButton(QStringLiteral("toButton"), false);
    auto *pair = new QWidget;
    auto *pl = new QHBoxLayout(pair);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(6);
    pl->addWidget(_fromButton);
    pl->addWidget(ListParts::label(QStringLiteral("to"), 12, QFont::DemiBold, Theme::kTextSecondary));
    pl->addWidget(_toButton);
    group->addWidget(pair);

    // The report's own dropdowns go here, each wrapping on its own.
    _ownFilters = group;

    auto *search = new ListSearchField(_config.searchHint);
    search->setObjectName(QStringLiteral("auditSearch"));
    // 38 high like the other controls of the bar (the app's filled fields are
    // taller), with no outline until it has the focus
    search->setProperty("variant", QVariant()); // not the app's tall filled field
    ui::FieldLook searchLook;
    searchLook.border = Qt::transparent;
    ui::styleLineEdit(search, searchLook, 38);
    search->setFixedWidth(175);
    _searchField = search;
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
        _setState([&] {
            _searchQuery = text;
            if (_config.resetPageOnFilters)
                _currentPage = 1;
        });
    });
    group->addWidget(search);
    outer->addWidget(groupHost, 1);

    _exportButton = ui::button(QStringLiteral("Export"), ui::ButtonVariant::outline, ui::Glyph::download,
                               QStringLiteral("exportButton"));
    connect(_exportButton, &QPushButton::clicked, this, [this] { ReportCsv::whenAllowed(this, [this] { _exportCsvReport(); }); });
    outer->addWidget(_exportButton, 0, Qt::AlignTop);
    return bar;
}

QComboBox *AuditReportFrame::_addOwnDropdown(const QString &objectName, QString &chosen)
{
    auto *box = new ui::ComboBox;
    box->setObjectName(objectName);
    box->setFixedHeight(38);
    box->setMaximumWidth(240);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(8);
    // The list's entries stay on one line, cut with an ellipsis.
    if (auto *view = qobject_cast<QListView *>(box->view()))
        view->setTextElideMode(Qt::ElideRight);
    connect(box, &QComboBox::activated, this, [this, box, &chosen](int index) {
        if (index < 0 || box->itemText(index).isEmpty())
            return;
        _setState([&] {
            chosen = box->itemText(index);
            if (_config.resetPageOnFilters)
                _currentPage = 1;
        });
    });
    // Before the search box, which stays last of the group.
    _ownFilters->removeWidget(_searchField);
    _ownFilters->addWidget(box);
    _ownFilters->addWidget(_searchField);
    return box;
}

void AuditReportFrame::_setDropdownOptions(QComboBox *box, const QStringList &options, const QString &chosen,
                                           bool firstWhenMissing)
{
    const int index = int(options.indexOf(chosen));
    ReportParts::showEntries(box, options, index >= 0 ? index : (firstWhenMissing && !options.isEmpty() ? 0 : -1));
}

void AuditReportFrame::_refreshFilterBar()
{
    {
        QSignalBlocker block(_periodBox);
        _periodBox->setCurrentIndex(int(_config.presets.indexOf(_dateRangeType)));
    }
    _fromButton->setText(ReportPeriod::buttonDate(_startDate));
    _toButton->setText(ReportPeriod::buttonDate(_endDate));
    _periodLine->setText(AuditReport::periodLine(_config.periodPrefix, _startDate, _endDate));
}

ListPagerBar *AuditReportFrame::_buildPaginationBar(const ListPage &page, bool wordsRange)
{
    auto *bar = new ListPagerBar(QStringLiteral("entries"));
    bar->setObjectName(QStringLiteral("auditPager"));
    bar->setPage(page);
    if (wordsRange) {
        const int first = page.total == 0 ? 0 : page.start + 1;
        bar->summaryLabel()->setText(
            QStringLiteral("Showing %1 to %2 of %3 entries").arg(first).arg(page.end).arg(page.total));
    }
    connect(bar, &ListPagerBar::pageRequested, this, [this](int p) { _setState([&] { _currentPage = p; }); });
    _pager = bar;
    return bar;
}

QWidget *AuditReportFrame::_tablePager(const ListPage &page, bool wordsRange)
{
    auto *host = new QWidget;
    auto *col = new QVBoxLayout(host);
    col->setContentsMargins(16, 10, 16, 10);
    col->addWidget(_buildPaginationBar(page, wordsRange));
    return host;
}

QWidget *AuditReportFrame::_cardsPager(const ListPage &page, bool wordsRange)
{
    auto *box = ListParts::borderedBox(14);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->addWidget(_buildPaginationBar(page, wordsRange));
    return box;
}

void AuditReportFrame::_syncChoice(QComboBox *box, const QStringList &options, QString &chosen)
{
    if (!options.isEmpty() && !options.contains(chosen))
        chosen = options.first();
    _setDropdownOptions(box, options, chosen);
}

void AuditReportFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_firstShown) {
        _firstShown = true;
        QPointer<AuditReportFrame> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->_loadReport();
        });
    }
}

void AuditReportFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    const auto band = [](int width) { return width >= AuditReport::kTableMinWidth ? 2 : width >= AuditReport::kStatRowWidth ? 1 : 0; };
    if (_builtWidth < 0 || band(w) != band(_builtWidth))
        _scheduleRebuild();
}

void AuditReportFrame::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

ReasonStaffAuditFrame::ReasonStaffAuditFrame(Config config, const QString &allReasons, const QString &allStaff,
                                             QWidget *parent)
    : AuditReportFrame(std::move(config), parent), _allReasons(allReasons), _allStaff(allStaff),
      _selectedReason(allReasons), _selectedStaff(allStaff)
{
    _reasonBox = _addOwnDropdown(QStringLiteral("reasonDropdown"), _selectedReason);
    _staffBox = _addOwnDropdown(QStringLiteral("staffDropdown"), _selectedStaff);
}

bool ReasonStaffAuditFrame::_passesChoices(const QString &reason, const QString &person) const
{
    return (_selectedReason == _allReasons || _selectedReason == reason)
           && (_selectedStaff == _allStaff || _selectedStaff == person);
}

void ReasonStaffAuditFrame::_syncChoices(const QStringList &reasons, const QStringList &staff)
{
    _syncChoice(_reasonBox, reasons, _selectedReason);
    _syncChoice(_staffBox, staff, _selectedStaff);
}

void AuditReportFrame::_rebuild()
{
    const int w = width() > 0 ? width() : 1280;
    _builtWidth = width() > 0 ? width() : -1;
    _tableLayout = w >= AuditReport::kTableMinWidth;
    _refreshFilterBar();
    setUpdatesEnabled(false);
    for (auto *host : {_cardsHost, _stripHost, _bodyHost})
        ui::clearLayout(host);
    _pager = nullptr;
    _buildRegions(w);
    setUpdatesEnabled(true);
}

} // namespace dinevo
