/*
 * Turns loosely typed backend rows into text, numbers and times, and builds the widgets that audit
 * tables and cards are made of. The readers rest on text(), which renders a variant as a string;
 * reasonOf() and actorOf() then choose between objects, lists and plain values and fill gaps with
 * fallbacks. The builders answer widgets without a parent, so the caller must put them into a
 * layout or parent that takes ownership. A table begins with tableFrame(), gets its lines from
 * tableRow() and addCell(), and ends with tableFooter(), all appending to the same body layout in
 * call order.
 */
#include "restaurant/views/reports/audit_report_parts.h"

#include "platform/formatting.h"
#include "platform/image_loader.h"
#include "platform/report_period.h"
#include "platform/theme.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace dinevo {

namespace AuditReport {

namespace {

// The padding a style sheet gives a label (vertical, horizontal), and the
// width of an "x" that such a label adds beside its text, half on each side.
void padLikeSheet(QLabel *label, int vertical, int horizontal)
{
    // Uses the label's current font, so setFont must come first. The odd pixel goes right: an x of
    // 7 px adds 3 left and 4 right, keeping the full 7.
    const int x = label->fontMetrics().horizontalAdvance(u'x');
    label->setContentsMargins(horizontal + x / 2, vertical, horizontal + x - x / 2, vertical);
}

} // namespace

bool inPeriod(const QDateTime &at, const QDateTime &start, const QDateTime &end)
{
    // With start 1 May 00:00 and end 3 May 00:00, a row at 3 May 23:59:59 passes and one at 4 May
    // 00:00 does not. The end should be the midnight that opens its day, since any later hour
    // moves the limit into the next day by as much.
    return at > start.addSecs(-1) && at < end.addSecs(24 * 3600);
}

QString periodLine(const QString &prefix, const QDateTime &start, const QDateTime &end)
{
    const QString d1 = dateLabel(start.date());
    const QString d2 = dateLabel(end.date());
    // The written dates are compared, not the instants, so 00:00 and 18:00 of one day read as a
    // single day.
    if (d1 == d2)
        return QStringLiteral("%1 for %2").arg(prefix, d1);
    return QStringLiteral("%1 from %2 to %3").arg(prefix, d1, d2);
}

QLabel *tableHeaderCell(const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text.toUpper());
    l->setObjectName(QStringLiteral("tableHeaderCell"));
    l->setFont(ui::font(ui::TextRole::overline));
    setTextColor(l, Theme::color(Theme::kTextSecondary));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QWidget *emptyState(ui::Glyph icon, QColor iconColor, const QString &title, const QString &text)
{
    auto *box = ui::borderedBox(16);
    box->setObjectName(QStringLiteral("auditEmptyState"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(24, 48, 24, 48);
    col->setSpacing(10);
    col->addWidget(new ui::IconLabel(icon, iconColor, 56), 0, Qt::AlignHCenter);
    auto *t = ui::sizedLabel(title, ui::TextRole::subhead, QFont::Bold, Theme::kTextPrimary);
    t->setObjectName(QStringLiteral("emptyTitle"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    auto *m = ui::sizedLabel(text, ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    m->setObjectName(QStringLiteral("emptyText"));
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    col->addWidget(m);
    return box;
}

// Example: five cards at width 700 give two per row, in rows 0, 1 and 2. The last card has index 4
// and column 0, so it spans both columns rather than leaving a gap.
QWidget *statCardRows(const QList<QWidget *> &cards, int width)
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("statCards"));
    auto *grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    // An empty list at table width makes this 0. The divisions below stay unreached then, because
    // the loop over the cards does not run.
    const int perRow = width >= kTableMinWidth ? int(cards.size()) : width >= kStatRowWidth ? 2 : 1;
    host->setProperty("perRow", perRow);
    for (int i = 0; i < cards.size(); ++i) {
        const int r = i / perRow;
        const int c = i % perRow;
        const bool lonely = perRow == 2 && c == 0 && i == cards.size() - 1;
        grid->addWidget(cards[i], r, c, 1, lonely ? 2 : 1);
    }
    // Equal stretch lets the columns share spare width evenly, whatever their cards contain.
    for (int c = 0; c < perRow; ++c)
        grid->setColumnStretch(c, 1);
    return host;
}

// Header and row cells both come through here, so columns line up as long as a row passes the same
// shares, in the same order, as the Column list given to tableFrame().
QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align)
{
    auto *cell = new QWidget;
    // Ignoring the content's preferred width leaves the division of the row to the shares;
    // otherwise a long text would widen its cell and push that row out of line with the header.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *l = new QHBoxLayout(cell);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(0);
    // A stretch before the content pushes it right; centred content gets a second, equal one after
    // it.
    if (align & (Qt::AlignRight | Qt::AlignHCenter))
        l->addStretch(1);
    // Left-aligned content takes the cell's width, so one-line texts are cut
    // at the cell's end; pills keep their own width and stand at the start,
    // under their column's title.
    const bool leading = !(align & (Qt::AlignRight | Qt::AlignHCenter));
    const auto policy = content->sizePolicy().horizontalPolicy();
    // chip() sets the Maximum policy and so keeps its width here, while elided() sets Ignored and
    // fills the cell.
    const bool ownWidth = policy == QSizePolicy::Maximum || policy == QSizePolicy::Fixed;
    l->addWidget(content, leading ? 1 : 0, leading && ownWidth ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignVCenter);
    if (align & Qt::AlignHCenter)
        l->addStretch(1);
    row->addWidget(cell, share);
    return cell;
}

QWidget *elided(const QString &text, const QFont &font, QColor color)
{
    auto *l = new ElidedLabel(text);
    l->setFont(font);
    l->setColor(color);
    // Lets the label become narrower than its text, which is when the text has to be cut.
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

QLabel *chip(const QString &text, QColor color, ui::TextRole role, bool twoLines)
{
    // The pill is filled with its own text colour at 12% opacity; setAlphaF replaces any alpha the
    // colour came with.
    QColor fill = color;
    fill.setAlphaF(0.12);
    PaintedLook look = ui::tagLook(fill);
    look.text = color;
    auto *l = new PaintedLabel(text, look);
    l->setObjectName(QStringLiteral("chip"));
    l->setFont(ui::font(role, QFont::Bold));
    // Comes after setFont because the padding is measured in the label's font.
    padLikeSheet(l, 3, 8);
    l->setWordWrap(twoLines);
    if (twoLines)
        l->setMaximumHeight(int(l->font().pixelSize() * 2 * 1.4 + 8));
    // addCell() and personCell() rely on this to keep the pill as wide as its text instead of
    // stretching it.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

namespace {

// A circle with a picture, or the initial badge until (or unless) it loads.
class AvatarBadge : public QWidget {
public:
    // Starts with the initial and asks for the picture at once, so the badge can be shown before
    // the load ends. A blank name gives "S", the initial of actorOf()'s "Staff".
    AvatarBadge(const QString &url, const QString &name, int size, qreal scale, int weight)
        : _size(size), _scale(scale), _weight(weight)
    {
        setObjectName(QStringLiteral("avatar"));
        setFixedSize(size, size);
        const QString trimmed = name.trimmed();
        _initial = trimmed.isEmpty() ? QStringLiteral("S") : trimmed.left(1).toUpper();
        setProperty("initial", _initial);
        // Anything that does not begin with lower-case "http", such as a relative path, is not
        // requested and the initial stays.
        if (!url.isEmpty() && url.startsWith(QLatin1String("http"))) {
            setProperty("photoUrl", url);
            // The badge may be deleted while its picture loads; the guarded pointer is then null
            // and the callback does nothing. A null image also leaves the initial in place.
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
        // The half-pixel inset puts the 1 px outline wholly inside the widget: for size 32 the
        // circle runs from 0.5 to 31.5.
        const QRectF r(0.5, 0.5, _size - 1, _size - 1);
        QPainterPath clip;
        clip.addEllipse(r);
        if (!_image.isNull()) {
            p.setClipPath(clip);
            // The picture is scaled to cover the square and centred, so the overflow is cropped. A
            // 200 × 100 picture in a 32 px badge becomes 64 × 32 and is drawn at x = -16.
            const QImage scaled = _image.scaled(_size, _size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawImage(QPoint((_size - scaled.width()) / 2, (_size - scaled.height()) / 2), scaled);
            // The clip follows the same circle as the outline, so leaving it on would cut away the
            // outer half of the line.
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
        // The initial fills a share of the circle, whatever its side: a size no text role names.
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

// An empty string still counts as present, so firstPresent() stops at it and does not try the
// later keys.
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

// text() writes a map as "{…}" and a list as "[…]", so those get the fallback, as does a string
// holding raw JSON. Ordinary text that opens with a bracket, like "[late] order", is replaced too.
QString checkedText(const QVariant &value, const QString &fallback)
{
    const QString t = text(value);
    return t.startsWith(QLatin1Char('{')) || t.startsWith(QLatin1Char('[')) ? fallback : t;
}

// A "reason" that is present but empty is answered as it is, without trying "name"; reasonOf()
// then turns it into the fallback.
QString reasonOfMap(const QVariantMap &reason, const QString &fallback)
{
    if (present(reason, QStringLiteral("reason")))
        return text(reason.value(QStringLiteral("reason")));
    if (present(reason, QStringLiteral("name")))
        return text(reason.value(QStringLiteral("name")));
    return fallback;
}

// Example: none of the keys is present, "cancel_reason_text" is empty and "reason" is an object
// whose one entry is the name "Spoiled"; the answer is "Spoiled".
QString reasonOf(const QVariantMap &row, std::initializer_list<const char *> keys, const QString &fallback)
{
    const QVariant v = firstPresent(row, keys);
    QString out;
    if (isMap(v)) {
        out = reasonOfMap(v.toMap(), fallback);
    } else if (!v.isValid() || isList(v)) {
        const QVariant own = row.value(QStringLiteral("cancel_reason_text"));
        const QVariant r = row.value(QStringLiteral("reason"));
        // The row's own text goes before its "reason" and counts when it is neither empty nor a
        // list.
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
    // Every branch ends here, so a reason of blanks alone becomes the fallback. Other text keeps
    // its outer spaces.
    return out.trimmed().isEmpty() ? fallback : out;
}

// Example: an object without a name whose first role has the name "cashier" and no display name
// gives "Staff" with the role "cashier". A plain value has no picture and keeps defaultRole.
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
        // Just the first role is looked at. A missing or empty list, or one that starts with
        // something other than an object, leaves the default role.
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

// The texts are lowered here but the query is not, so the caller must pass it in lower case: "Ann"
// would not match even "Ann".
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

// The other readers build on this form, so a change here also changes what wholeNumber(),
// decimalNumber(), isoDateTime() and checkedText() accept.
QString text(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // The finite and size checks come before the cast because converting NaN, infinity or a
        // value beyond qint64 is undefined. 12 as a double gives "12.0".
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        // Seventeen significant digits are enough to read back the same double, but they show its
        // binary rounding: 0.1 gives "0.10000000000000001".
        return QString::number(d, 'g', 17);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // What matters is the first character, which checkedText() tests to recognise a container.
    if (isMap(value) || isList(value))
        return value.typeId() == QMetaType::QVariantList ? QStringLiteral("[…]") : QStringLiteral("{…}");
    return value.toString();
}

// An integer 3 or the text " 3 " gives 3. A double 3.0 becomes "3.0" in text() and so gives none,
// as do empty text and numbers beyond 64 bits.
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

// "2024-05-01T10:30:00+02:00" becomes 08:30 UTC, while the same text without an offset stays 10:30
// local time. Empty or unreadable text gives none.
std::optional<QDateTime> isoDateTime(const QVariant &value)
{
    QString t = text(value).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Index 10 is the place just after a yyyy-MM-dd date, where some rows may have a space instead
    // of the "T".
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

// Sets body to the layout inside the frame, which owns it; the pointer is valid as long as the
// frame lives.
QWidget *tableFrame(const QString &name, const QList<Column> &columns, QVBoxLayout *&body)
{
    auto *frame = ui::borderedBox(16);
    frame->setObjectName(name);
    body = new QVBoxLayout(frame);
    // Keeps the header band and the shaded rows off the frame's 1 px edge.
    body->setContentsMargins(1, 1, 1, 1);
    body->setSpacing(0);
    auto *head = new QWidget;
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(16, 12, 16, 12);
    h->setSpacing(0);
    for (const auto &c : columns)
        addCell(h, tableHeaderCell(c.title, c.align), c.share, c.align);
    body->addWidget(head);
    body->addWidget(new ui::Divider);
    return frame;
}

// The index must restart at 0 for each table, as it decides both the divider and the shading. The
// side margins of 16 match the header band's, which keeps cells under their titles.
QHBoxLayout *tableRow(QVBoxLayout *body, int index, const char *name)
{
    if (index > 0)
        body->addWidget(new ui::Divider);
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
    auto *card = new PaintedBox(ui::boxLook(ui::BoxVariant::card));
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
                                 ui::tintLook(color));
    box->setFont(ui::font(ui::TextRole::caption, QFont::DemiBold));
    box->setObjectName(QStringLiteral("reasonBox"));
    padLikeSheet(box, 6, 8);
    box->setWordWrap(true);
    return box;
}

QWidget *iconTile(ui::Glyph icon, QColor tone, int size, int iconSize, const QColor &fill)
{
    auto *tile = new PaintedBox(ui::tileLook(fill));
    tile->setFixedSize(size, size);
    auto *tl = new QVBoxLayout(tile);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(new ui::IconLabel(icon, tone, iconSize), 0, Qt::AlignCenter);
    return tile;
}

// Both lines are elided labels, so a long amount is cut instead of forcing its card wider than its
// neighbours.
void statLines(QVBoxLayout *card, const QString &value, QColor tone, const QString &caption)
{
    auto *v = elided(value, ui::font(ui::TextRole::display), tone);
    v->setObjectName(QStringLiteral("statValue"));
    card->addWidget(v);
    auto *c = elided(caption, ui::font(ui::TextRole::caption), Theme::color(Theme::kTextSecondary));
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
    auto *t = elided(text, ui::font(ui::TextRole::strong), textColor);
    t->setObjectName(QString::fromLatin1(name));
    row->addWidget(t, 1);
    return cell;
}

// The text column takes the width the badge leaves, and the left alignment stops the role chip
// from stretching across it.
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
    col->addWidget(named(chip(role, Theme::color(Theme::kTextSecondary), ui::TextRole::micro), "roleChip"), 0, Qt::AlignLeft);
    row->addLayout(col, 1);
    return cell;
}

// Call it after the last row, since it appends to the body. The colour needs its alpha set:
// fromRgba keeps alpha, so a bare 0xRRGGBB value would paint an invisible icon.
void tableFooter(QVBoxLayout *body, ui::Glyph icon, const QString &text, const QString &amount, QRgb color)
{
    auto *footer = new PaintedBox({.fill = Theme::color(color, 0.07)});
    footer->setObjectName(QStringLiteral("tableFooter"));
    auto *fl = new QHBoxLayout(footer);
    fl->setContentsMargins(16, 12, 16, 12);
    fl->addWidget(new ui::IconLabel(icon, QColor::fromRgba(color), 16));
    fl->addWidget(named(ui::sizedLabel(text, ui::TextRole::tag, QFont::ExtraBold, color), "footerText"));
    fl->addStretch(1);
    fl->addWidget(named(ui::sizedLabel(amount, ui::TextRole::amount, color), "footerAmount"));
    body->addWidget(new ui::Divider);
    body->addWidget(footer);
}

} // namespace AuditReport

} // namespace dinevo
