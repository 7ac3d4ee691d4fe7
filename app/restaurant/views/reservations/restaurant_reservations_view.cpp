#include "restaurant/views/reservations/restaurant_reservations_view.h"

#include "platform/clock.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/tables/floor_ui.h"
#include "utils/app_screen_wrapper.h"
#include "utils/controller_lookup.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/date_picker.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/scroll_area.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dinevo {

using namespace floor_ui;

namespace {

const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The marks before the labels are drawn with the app's glyphs: the
// terminal carries no emoji font.
struct DateRange {
    QString key;
    QString label;
    ui::Glyph glyph;
};

const QList<DateRange> &dateRanges()
{
    static const QList<DateRange> list{
        {QStringLiteral("all"), QStringLiteral("All Bookings"), ui::Glyph::globe},
        {QStringLiteral("today"), QStringLiteral("Today"), ui::Glyph::calendarDay},
        {QStringLiteral("tomorrow"), QStringLiteral("Tomorrow"), ui::Glyph::sunrise},
        {QStringLiteral("currentWeek"), QStringLiteral("Current Week"), ui::Glyph::calendar},
        {QStringLiteral("nextWeek"), QStringLiteral("Next Week"), ui::Glyph::arrowRight},
        {QStringLiteral("last7Days"), QStringLiteral("Last 7 Days"), ui::Glyph::history},
        {QStringLiteral("currentMonth"), QStringLiteral("Current Month"), ui::Glyph::calendar},
    };
    return list;
}

struct StatusEntry {
    QString label;
    QString value;
    QRgb dot;
};

// The card's status selector, each with its coloured dot.
const QList<StatusEntry> &statusEntries()
{
    static const QList<StatusEntry> list{
        {QStringLiteral("Confirmed"), QStringLiteral("Confirmed"), Theme::kEmerald500},
        {QStringLiteral("Checked In"), QStringLiteral("Checked_In"), Theme::kBlue500},
        {QStringLiteral("Pending"), QStringLiteral("Pending"), Theme::kAmber500},
        {QStringLiteral("Cancelled"), QStringLiteral("Cancelled"), Theme::kRed500},
        {QStringLiteral("No Show"), QStringLiteral("No_Show"), Theme::kSlate300},
    };
    return list;
}

QString normalise(const QString &text)
{
    QString s = text.toLower();
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    return s;
}

QLineEdit *modalLineEdit()
{
    auto *e = new QLineEdit;
    e->setFixedHeight(44);
    e->setFont(Theme::font(14));
    auto look = ui::fieldLook();
    look.radius = 12;
    look.focusBorder = Theme::color(Theme::kSuccess); // the booking form's green focus
    ui::styleLineEdit(e, look);
    return e;
}

// A round choice of the booking form and the filter row: the seat colour
// when chosen, white with an outline otherwise.
PaintedLook chipLook(bool selected)
{
    if (selected)
        return {.fill = Theme::color(Theme::kPrimary), .border = Theme::color(Theme::kPrimary), .radius = 17,
                .text = Theme::color(Theme::kOnPrimary)};
    return {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 17,
            .text = Theme::color(Theme::kTextBody)};
}

// A booking tile of the assign sheet: a table glyph over the code and its
// seats, on the seat colour when it is the booking's table.
class TableTile : public QPushButton {
public:
    TableTile(const QString &text, bool selected) : QPushButton(text), _selected(selected)
    {
        setCursor(Qt::PointingHandCursor);
        setIconSize(QSize(18, 18));
        setIcon(ui::icon(ui::Glyph::diningTable,
                               selected ? Theme::color(Theme::kOnPrimary) : Theme::color(Theme::kPrimary), 18));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PaintedLook look =
            _selected ? PaintedLook{.fill = Theme::color(Theme::kPrimary), .border = Theme::color(Theme::kPrimary),
                                    .borderWidth = 1.5, .radius = 12}
                      : PaintedLook{.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 12};
        look.paintBackground(p, QRectF(rect()), underMouse());
        const QFontMetrics metrics(font());
        const QStringList lines = text().split(QLatin1Char('\n'));
        int textWidth = 0;
        for (const QString &line : lines)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line) + 1);
        const int gap = 4;
        const int x = (width() - iconSize().width() - gap - textWidth) / 2;
        p.drawPixmap(QPoint(x, (height() - iconSize().height()) / 2), icon().pixmap(iconSize(), devicePixelRatioF()));
        p.setPen(_selected ? Theme::color(Theme::kOnPrimary) : Theme::color(Theme::kTextBody));
        p.setFont(font());
        p.drawText(QRect(x + iconSize().width() + gap, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    bool _selected;
};

QPushButton *choiceChip(const QString &label, bool selected, const QString &objectName)
{
    auto *b = new CardButton(chipLook(selected), 14, 0);
    b->setText(label);
    b->setObjectName(objectName);
    b->setProperty("chipValue", label);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setFixedHeight(34);
    b->setFont(Theme::font(12, selected ? QFont::Bold : QFont::DemiBold));
    return b;
}

// Scrolls a sideways chip row so that its chosen chip shows.
void keepChosenChipInView(QWidget *host)
{
    QWidget *viewport = host ? host->parentWidget() : nullptr;
    auto *scroll = viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
    if (!scroll)
        return;
    for (auto *chip : host->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        if (!chip->isChecked())
            continue;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // chips in place first
        scroll->ensureWidgetVisible(chip, 24, 0);
        return;
    }
}

QScrollArea *sidewaysScroll(QWidget *content, int height)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(height);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    ui::ScrollHint::attach(scroll); // where the row goes on
    return scroll;
}

// Waits for a booking change and tells its outcome: the success text only
// when the backend took it, else the backend's reason, or the failure text
// when it gave none (the controller has put the list back by then).
QCoro::Task<void> reportOutcome(QCoro::Task<BookingChange> change, QString successText, bool infoKind,
                                QString failureText)
{
    const BookingChange outcome = co_await std::move(change);
    if (!outcome)
        RestaurantSnackbar::error(outcome.reason.isEmpty() ? failureText : outcome.reason);
    else if (infoKind)
        RestaurantSnackbar::info(successText);
    else
        RestaurantSnackbar::success(successText);
}

} // namespace

QColor _statusColor(const QString &status)
{
    if (status == QLatin1String("Confirmed"))
        return QColor(Theme::kEmerald500);
    if (status == QLatin1String("Checked_In") || status == QLatin1String("Seated"))
        return QColor(Theme::kBlue500);
    if (status == QLatin1String("Pending"))
        return QColor(Theme::kAmber500);
    if (status == QLatin1String("Cancelled"))
        return QColor(Theme::kRed500);
    return QColor(Theme::kSlate500);
}

// ============================================================================
// Rules
// ============================================================================

bool RestaurantReservationsView::_matchesStatus(const QString &status, const QString &filter)
{
    if (filter == QLatin1String("all"))
        return true;
    const QString s = normalise(status);
    const QString f = normalise(filter);
    if (f == QLatin1String("checked_in"))
        return s == QLatin1String("checked_in") || s == QLatin1String("seated");
    if (f == QLatin1String("cancelled") || f == QLatin1String("canceled"))
        return s == QLatin1String("cancelled") || s == QLatin1String("canceled");
    if (f == QLatin1String("no_show"))
        return s == QLatin1String("no_show") || s == QLatin1String("noshow");
    return s == f;
}

bool RestaurantReservationsView::inDateRange(const QDate &d, const QString &key, const QDate &today)
{
    const int wd = today.dayOfWeek();
    if (key == QLatin1String("today"))
        return d == today;
    if (key == QLatin1String("tomorrow"))
        return d == today.addDays(1);
    if (key == QLatin1String("currentWeek")) {
        const QDate monday = today.addDays(-(wd - 1));
        return d >= monday && d <= monday.addDays(6);
    }
    if (key == QLatin1String("nextWeek")) {
        const QDate monday = today.addDays(8 - wd);
        return d >= monday && d <= monday.addDays(6);
    }
    if (key == QLatin1String("last7Days"))
        return d >= today.addDays(-7) && d <= today.addDays(1);
    if (key == QLatin1String("currentMonth"))
        return d.year() == today.year() && d.month() == today.month();
    return true;
}

QList<RestaurantReservation> RestaurantReservationsView::filteredList(const QList<RestaurantReservation> &list,
                                                                      const QString &dateFilter,
                                                                      const QString &statusFilter,
                                                                      const QString &searchQuery, const QDate &today)
{
    QList<RestaurantReservation> out;
    for (const auto &r : list) {
        if (!inDateRange(r.reservationDateTime.toLocalTime().date(), dateFilter, today))
            continue;
        if (statusFilter != QLatin1String("all") && !_matchesStatus(r.status, statusFilter))
            continue;
        if (!searchQuery.isEmpty()) {
            const bool hit = r.customerName.toLower().contains(searchQuery) || r.customerPhone.contains(searchQuery)
                || (r.customerEmail && r.customerEmail->toLower().contains(searchQuery))
                || (r.tableCode && r.tableCode->toLower().contains(searchQuery))
                || (r.specialRequests && r.specialRequests->toLower().contains(searchQuery));
            if (!hit)
                continue;
        }
        out.append(r);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.reservationDateTime < b.reservationDateTime;
    });
    return out;
}

QString RestaurantReservationsView::statusBadgeLabel(const QString &status)
{
    if (status == QLatin1String("Checked_In") || status == QLatin1String("Seated"))
        return QStringLiteral("Checked In");
    if (status == QLatin1String("No_Show"))
        return QStringLiteral("No Show");
    return status;
}

QString RestaurantReservationsView::statusToastLabel(const QString &value)
{
    return statusBadgeLabel(value);
}

int RestaurantReservationsView::heroFigure(const QString &key, const QMap<QString, int> &counts,
                                           const QList<RestaurantReservation> &list)
{
    if (counts.contains(key) && counts.value(key) > 0)
        return counts.value(key);
    auto count = [&](const QStringList &filters) {
        return int(std::count_if(list.begin(), list.end(), [&](const RestaurantReservation &r) {
            for (const auto &f : filters)
                if (_matchesStatus(r.status, f))
                    return true;
            return false;
        }));
    };
    if (key == QLatin1String("total"))
        return int(list.size());
    if (key == QLatin1String("confirmed"))
        return count({QStringLiteral("Confirmed")});
    if (key == QLatin1String("checked_in"))
        return count({QStringLiteral("Checked_In")});
    if (key == QLatin1String("pending"))
        return count({QStringLiteral("Pending")});
    if (key == QLatin1String("cancelled"))
        return count({QStringLiteral("Cancelled"), QStringLiteral("No_Show")});
    return 0;
}

int RestaurantReservationsView::listColumns(int width)
{
    return width >= 1150 ? 3 : width >= 720 ? 2 : 1;
}

QString RestaurantReservationsView::cardTimeText(const RestaurantReservation &r)
{
    if (r.formattedDate && r.formattedTime)
        return *r.formattedDate + QStringLiteral(", ") + *r.formattedTime;
    return english().toString(r.reservationDateTime.toLocalTime(), QStringLiteral("dd MMM, hh:mm AP"));
}

QTime RestaurantReservationsView::slotTime(const QString &slot)
{
    return english().toTime(slot, QStringLiteral("hh:mm AP"));
}

// ---- a booking's card ----------------------------------------------------------

namespace {

// One booking: table badge and "Change" (or "Set Table"), status badge, party
// and time; the guest box; the special requests; the status selector and
// delete. Built once and filled with booking after booking as the list scrolls.
class ReservationCard : public PaintedBox {
public:
    explicit ReservationCard(QWidget *parent)
        : PaintedBox({.fill = Qt::white, .border = QColor(Theme::kSlate200), .radius = 16}, parent)
    {
        setObjectName(QStringLiteral("floorCard"));
        setAccessibleName(QStringLiteral("reservationCard"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(15, 13, 15, 13); // 14 × 12 inside the border
        v->setSpacing(8);

        auto *first = new QHBoxLayout;
        auto *leftHost = new QWidget(this);
        auto *left = new FlowLayout(leftHost, 6, 6);
        _tableBadge = paintedPill(QColor(Theme::kPrimary), Theme::color(Theme::kPrimary, 0.1), QColor(), 12,
                                  QFont::ExtraBold, leftHost);
        _tableBadge->setObjectName(QStringLiteral("tableBadge"));
        left->addWidget(_tableBadge);
        changeTable = paintedButton(QStringLiteral("Change"), QColor(Theme::kPrimary), QColor(Qt::white),
                                    QColor(Theme::kBorder), QStringLiteral("changeTableButton"), 24, false);
        left->addWidget(changeTable);
        setTable = paintedButton(QStringLiteral("Set Table"), QColor(Qt::white), QColor(Theme::kAmber500), QColor(Theme::kAmber500),
                                 QStringLiteral("setTableButton"), 24);
        left->addWidget(setTable);
        _status = paintedPill(QColor(), QColor(), QColor(), 11, 700, leftHost);
        _status->setObjectName(QStringLiteral("statusBadge"));
        left->addWidget(_status);
        first->addWidget(leftHost, 1);
        auto *right = new QVBoxLayout;
        right->setSpacing(2);
        _party = paintedText(14, QFont::ExtraBold, QColor(Theme::kSlate900), this);
        _party->setObjectName(QStringLiteral("partyLabel"));
        _party->setAlignment(Qt::AlignRight);
        right->addWidget(_party);
        _time = paintedText(11, QFont::DemiBold, QColor(Theme::kTextSecondary), this);
        _time->setObjectName(QStringLiteral("timeLabel"));
        _time->setAlignment(Qt::AlignRight);
        right->addWidget(_time);
        first->addLayout(right);
        v->addLayout(first);

        auto *guest = new PaintedBox({.fill = QColor(Theme::kSlate50), .radius = 10}, this);
        guest->setObjectName(QStringLiteral("guestBox"));
        auto *gv = new QVBoxLayout(guest);
        gv->setContentsMargins(10, 8, 10, 8);
        gv->setSpacing(2);
        auto *nameRow = new QHBoxLayout;
        _name = paintedText(14, QFont::Bold, QColor(Theme::kSlate900), guest);
        _name->setObjectName(QStringLiteral("guestName"));
        _name->setMinimumWidth(40);
        _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        nameRow->addWidget(_name, 1);
        _slot = paintedPill(QColor(Theme::kTextBody), QColor(Theme::kBorder), QColor(), 10, 700, guest);
        nameRow->addWidget(_slot);
        gv->addLayout(nameRow);
        _contact = paintedText(12, QFont::Medium, QColor(Theme::kTextSecondary), guest);
        _contact->setObjectName(QStringLiteral("contactLine"));
        _contact->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        gv->addWidget(_contact);
        v->addWidget(guest);

        _special = paintedText(12, QFont::Medium, QColor(Theme::kTextBody), this);
        _special->setObjectName(QStringLiteral("specialRequests"));
        QFont italic = _special->font();
        italic.setItalic(true);
        _special->setFont(italic);
        _special->setWordWrap(true);
        _special->setMaximumHeight(_special->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(_special);
        v->addStretch(1); // side by side, the cards are of one height

        auto *bottom = new QHBoxLayout;
        selector = new ui::ComboBox(this);
        selector->setObjectName(QStringLiteral("statusSelector"));
        selector->setFixedHeight(34);
        selector->setFont(Theme::font(12, QFont::DemiBold));
        for (const StatusEntry &entry : statusEntries())
            selector->addItem(QIcon(dotPixmap(QColor(entry.dot), 10)), entry.label, entry.value);
        bottom->addWidget(selector, 1);
        remove = paintedButton(QString(), QColor(Qt::white), QColor(Theme::kRed500), QColor(Theme::kRed500),
                               QStringLiteral("deleteReservationButton"), 34);
        remove->setIcon(ui::icon(ui::Glyph::trash, QColor(Qt::white), 16));
        remove->setFixedWidth(40);
        remove->setToolTip(QStringLiteral("Cancel & Delete Booking"));
        bottom->addWidget(remove);
        v->addLayout(bottom);
    }

    static bool hasTable(const RestaurantReservation &r) { return r.tableCode && !r.tableCode->isEmpty(); }
    static bool hasSpecial(const RestaurantReservation &r) { return r.specialRequests && !r.specialRequests->isEmpty(); }

    void bind(const RestaurantReservation &r)
    {
        _reservation = r;
        setProperty("reservationId", r.id);
        const bool table = hasTable(r);
        if (table)
            _tableBadge->setTextIfChanged(*r.tableCode);
        _tableBadge->setVisible(table);
        changeTable->setVisible(table);
        setTable->setVisible(!table);
        const QColor sc = _statusColor(r.status);
        _status->setTextIfChanged(RestaurantReservationsView::statusBadgeLabel(r.status));
        setPillColours(_status, sc, Theme::color(sc.rgba(), 0.12), Theme::color(sc.rgba(), 0.3));
        setText(_party, QStringLiteral("%1 Guests").arg(r.partySize));
        setText(_time, RestaurantReservationsView::cardTimeText(r));
        setText(_name, _name->fontMetrics().elidedText(r.customerName, Qt::ElideRight, 260));
        _slot->setTextIfChanged(r.slotType);
        QString contact = r.customerPhone;
        if (r.customerEmail && !r.customerEmail->isEmpty())
            contact += QStringLiteral(" · ") + *r.customerEmail;
        setText(_contact, contact);
        const bool special = hasSpecial(r);
        if (special)
            setText(_special, *r.specialRequests);
        _special->setVisible(special);
        int current = -1;
        for (int i = 0; i < statusEntries().size(); ++i)
            if (statusEntries()[i].value == r.status)
                current = i;
        const QSignalBlocker quiet(selector);
        selector->setCurrentIndex(current);
        selector->setPlaceholderText(current < 0 ? r.status : QString());
    }

    const RestaurantReservation &reservation() const { return _reservation; }
    // The width of the party and time column beside the badges.
    int rightColumnWidth(const RestaurantReservation &r) const
    {
        return std::max(_party->fontMetrics().horizontalAdvance(QStringLiteral("%1 Guests").arg(r.partySize)),
                        _time->fontMetrics().horizontalAdvance(RestaurantReservationsView::cardTimeText(r)));
    }
    // The lines the special requests take on a card of this width (two at most).
    int specialLines(const RestaurantReservation &r, int cardWidth) const
    {
        if (!hasSpecial(r))
            return 0;
        const int w = std::max(1, cardWidth - 30);
        const QFontMetrics metrics(_special->font());
        const QRect box = metrics.boundingRect(QRect(0, 0, w, 4000), Qt::TextWordWrap, *r.specialRequests);
        return std::min(2, std::max(1, box.height() / metrics.lineSpacing()));
    }

    CardButton *changeTable = nullptr;
    CardButton *setTable = nullptr;
    QComboBox *selector = nullptr;
    CardButton *remove = nullptr;

private:
    static void setText(QLabel *label, const QString &text)
    {
        if (label->text() != text)
            label->setText(text);
    }

    RestaurantReservation _reservation;
    PaintedLabel *_tableBadge = nullptr;
    PaintedLabel *_status = nullptr;
    QLabel *_party = nullptr;
    QLabel *_time = nullptr;
    QLabel *_name = nullptr;
    PaintedLabel *_slot = nullptr;
    QLabel *_contact = nullptr;
    QLabel *_special = nullptr;
};

} // namespace

// ============================================================================
// Screen
// ============================================================================

RestaurantReservationsView::RestaurantReservationsView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantReservationsView"));
    _controller = ensureRestaurantController();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(16);
    _heroLayout = new QVBoxLayout;
    _toolbarLayout = new QVBoxLayout;
    _listLayout = new QVBoxLayout;
    for (auto *l : {_heroLayout, _toolbarLayout, _listLayout}) {
        l->setContentsMargins(0, 0, 0, 0);
        root->addLayout(l);
    }
    // The list: a note when nothing is shown, else the cards, three, two or
    // one a row as the screen's width takes them, 14 apart (12 one a row).
    _noteLayout = new QVBoxLayout;
    _noteLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->addLayout(_noteLayout);
    _heights = std::make_unique<CardHeights>([](QWidget *parent) { return new ReservationCard(parent); });
    _grid = new VirtualCardGrid(
        {.columns =
             [this](double w) {
                 // A short first row keeps the column width but leaves out the gaps it lacks.
                 const int n = listColumns(int(w));
                 const int filled = std::clamp(int(_shown.size()), 1, n);
                 const VirtualCardGrid::Columns columns{n, (w - 14 * (filled - 1)) / n};
                 _arranged = {n, int(std::floor(columns.cardWidth))};
                 return columns;
             },
         .stackGap = 12},
        {.create = [this](QWidget *parent) { return _buildReservationCard(parent); },
         .bind = [this](QWidget *card, int index) { static_cast<ReservationCard *>(card)->bind(_shown[index]); },
         .height = [this](int index, int w) { return _cardHeight(_shown[index], w); },
         // Side by side every card is 235 px; one a row, a card is measured
         // when it comes into view, so a long list opens without measuring
         // every booking.
         .estimate = [](int, int) { return 235; }},
        this);
    _grid->setObjectName(QStringLiteral("reservationsList"));
    _grid->hide();
    _listLayout->addWidget(_grid);
    root->addStretch(1);

    // The search box lives as long as the screen.
    auto *searchBox = new ui::SearchBox({.name = QStringLiteral("reservationSearchBox"),
                                         .fieldName = QStringLiteral("reservationSearchField"),
                                         .placeholder = QStringLiteral("Search guest, phone...")},
                                        this);
    searchBox->setFixedWidth(220);
    _searchBox = searchBox;
    _searchController = searchBox->field();
    _clearSearch = searchBox->clearButton();
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _searchController->clear(); });
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString q = t.trimmed().toLower();
        if (q == _searchQuery)
            return;
        _searchQuery = q;
        _clearSearch->setVisible(!_searchQuery.isEmpty());
        _dirty.mark(list);
    });

    _notifiers.push_back(_controller->floor().reservations.addNotifier([this] { _dirty.mark(all); }));
    _notifiers.push_back(_controller->floor().reservationCounts.addNotifier([this] { _dirty.mark(hero); }));
    _notifiers.push_back(_controller->floor().isReservationsLoading.addNotifier([this] { _dirty.mark(hero); }));
    _dirty.mark(all);
    _dirty.flush();
}

RestaurantReservationsView::~RestaurantReservationsView() = default;

void RestaurantReservationsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadOnFirstShow(this, _firstShown, [this] {
        RestaurantController *c = _controller;
        c->floor().fetchReservationsApi();
        // The table assignment sheet needs tables to offer.
        if (c->floor().tables.value().isEmpty() || c->posTables.value().isEmpty())
            c->floor().fetchPosTables();
    });
}

void RestaurantReservationsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    int regions = 0;
    const int cols = listColumns(w);
    if (cols != _columns) {
        _columns = cols;
        regions |= list | toolbar | hero;
    }
    if ((w >= 1000) != property("wideToolbar").toBool())
        regions |= toolbar;
    const int heroColumns = w >= 900 ? 5 : w >= 560 ? 3 : 2;
    if (heroColumns != property("heroColumns").toInt())
        regions |= hero;
    if (regions)
        _dirty.mark(regions);
}

void RestaurantReservationsView::setStatusFilter(const QString &f)
{
    _statusFilter = f;
    _dirty.mark(toolbar | list);
}

void RestaurantReservationsView::setDateFilter(const QString &f)
{
    _dateFilter = f;
    _dirty.mark(toolbar | list);
}

// The hero and the toolbar are built again only when their arrangement
// changes (the width, a filter); their counts change in place.
QString RestaurantReservationsView::_heroKey() const
{
    const int w = width();
    return QStringLiteral("%1|%2").arg(w >= 900 ? 5 : w >= 560 ? 3 : 2).arg(w >= 720);
}

QString RestaurantReservationsView::_toolbarKey() const
{
    return QStringList{QString::number(width() >= 1000), _dateFilter, _statusFilter}.join(QLatin1Char('|'));
}

void RestaurantReservationsView::_showHeroFigures()
{
    QWidget *hero = _heroLayout->count() ? _heroLayout->itemAt(0)->widget() : nullptr;
    if (!hero)
        return;
    const auto list = _controller->floor().reservations.value();
    const auto counts = _controller->floor().reservationCounts.value();
    for (QWidget *tile : hero->findChildren<QWidget *>(QStringLiteral("metricTile"))) {
        const int figure = heroFigure(tile->property("figureKey").toString(), counts, list);
        if (tile->property("figure").toInt() == figure)
            continue;
        tile->setProperty("figure", figure);
        if (auto *label = tile->findChild<QLabel *>(QStringLiteral("metricFigure")))
            label->setText(QString::number(figure));
    }
    if (auto *sync = hero->findChild<ui::Button *>(QStringLiteral("syncButton")))
        sync->setBusy(_controller->floor().isReservationsLoading.value());
}

void RestaurantReservationsView::_showChipCounts()
{
    QWidget *bar = _toolbarLayout->count() ? _toolbarLayout->itemAt(0)->widget() : nullptr;
    if (!bar)
        return;
    const auto list = _controller->floor().reservations.value();
    for (QPushButton *chip : bar->findChildren<QPushButton *>()) {
        const QString name = chip->objectName();
        if (!name.startsWith(QLatin1String("statusChip_")))
            continue;
        const QString value = name.mid(11);
        const int n = value == QLatin1String("all")
                          ? int(list.size())
                          : int(std::count_if(list.begin(), list.end(),
                                              [&](const auto &r) { return _matchesStatus(r.status, value); }));
        if (chip->property("count").toInt() == n)
            continue;
        chip->setProperty("count", n);
        auto *badge = chip->findChild<QLabel *>(QStringLiteral("chipCount"));
        if (!badge)
            continue;
        const int grown = badge->sizeHint().width();
        badge->setText(QString::number(n));
        chip->setMinimumWidth(chip->minimumWidth() + badge->sizeHint().width() - grown);
    }
}

void RestaurantReservationsView::_rebuild(int regions)
{
    if (regions & hero) {
        if (const QString key = _heroKey(); key != _builtHeroKey) {
            _buildHeroCard();
            _builtHeroKey = key;
        } else {
            _showHeroFigures();
        }
    }
    if (regions & toolbar) {
        if (const QString key = _toolbarKey(); key != _builtToolbarKey) {
            _buildToolbar();
            _builtToolbarKey = key;
        } else {
            _showChipCounts();
        }
    }
    if (regions & list)
        _buildList();
    if (isVisible())
        presentNow(this);
}

QWidget *RestaurantReservationsView::_metricTile(const QString &label, int figure, const QString &icon, QRgb accent)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("metricTile"));
    w->setProperty("label", label);
    w->setProperty("figure", figure);
    w->setProperty("figureKey", icon);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(8, 4, 8, 4);
    h->setSpacing(10);
    auto *ic = new PaintedLabel(QString(), {.fill = Theme::color(accent, 0.12), .radius = 10});
    ic->setAlignment(Qt::AlignCenter);
    ic->setFixedSize(36, 36);
    static const QMap<QString, ui::Glyph> kinds{{QStringLiteral("total"), ui::Glyph::diningTable},
                                                     {QStringLiteral("confirmed"), ui::Glyph::checkCircle},
                                                     {QStringLiteral("checked_in"), ui::Glyph::user},
                                                     {QStringLiteral("pending"), ui::Glyph::clock},
                                                     {QStringLiteral("cancelled"), ui::Glyph::close}};
    ic->setPixmap(ui::pixmap(kinds.value(icon, ui::Glyph::info), QColor(accent), 18));
    h->addWidget(ic);
    auto *col = new QVBoxLayout;
    col->setSpacing(0);
    auto *fig = text(QString::number(figure), 20, QFont::ExtraBold, QColor(Theme::kTextPrimary));
    fig->setObjectName(QStringLiteral("metricFigure"));
    col->addWidget(fig);
    col->addWidget(text(label, 11, QFont::DemiBold, QColor(Theme::kTextSecondary)));
    h->addLayout(col, 1);
    return w;
}

QWidget *RestaurantReservationsView::_vDivider()
{
    auto *f = new ui::Divider(Qt::Vertical);
    f->setFixedWidth(1);
    f->setMinimumHeight(36);
    return f;
}

void RestaurantReservationsView::_buildHeroCard()
{
    ui::clearLayout(_heroLayout);
    auto *content = new QVBoxLayout;
    content->setSpacing(14);
    auto *top = new FlowLayout(nullptr, 12, 10);
    auto *titleHost = new QWidget;
    auto *th = new QHBoxLayout(titleHost);
    th->setContentsMargins(0, 0, 0, 0);
    th->setSpacing(12);
    auto *icon = new ui::IconLabel(ui::Glyph::calendarCheck, QColor(Qt::white), 22, ui::kFineStroke);
    icon->setFixedSize(44, 44);
    th->addWidget(iconTile(icon, {.brandFill = true, .radius = 12}),
                  0, Qt::AlignTop);
    auto *tc = new QVBoxLayout;
    tc->setSpacing(2);
    auto *title = text(QStringLiteral("Table Reservations & Guest Bookings"), 18, QFont::ExtraBold);
    title->setObjectName(QStringLiteral("reservationsTitle"));
    tc->addWidget(title);
    title->setWordWrap(true);
    auto *subtitle = text(QStringLiteral("Manage guest table bookings, guest counts, meal slots, and special requests"), 12,
                          QFont::Medium, QColor(Theme::kTextSecondary));
    subtitle->setWordWrap(true);
    tc->addWidget(subtitle);
    th->addLayout(tc, 1);
    auto *actions = new QWidget;
    auto *ah = new QHBoxLayout(actions);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->setSpacing(8);
    const bool loading = _controller->floor().isReservationsLoading.value();
    auto *sync = new ui::Button(QStringLiteral("Sync"), ui::ButtonVariant::outline, ui::ButtonSize::medium);
    sync->setObjectName(QStringLiteral("syncButton"));
    sync->setGlyph(ui::Glyph::refresh);
    sync->setBusy(loading);
    connect(sync, &QPushButton::clicked, this, [this] { _controller->floor().fetchReservationsApi(); });
    ah->addWidget(sync);
    auto *add = new ui::Button(QStringLiteral("New Reservation"), ui::ButtonVariant::primary, ui::ButtonSize::medium);
    add->setObjectName(QStringLiteral("newReservationButton"));
    add->setGlyph(ui::Glyph::plus);
    connect(add, &QPushButton::clicked, this, [this] {
        if (_controller->enforcePermission(this, AccessAction::createReservation))
            _showNewReservationModal(this);
    });
    ah->addWidget(add);
    delete top;
    if (width() >= 720) {
        auto *topRow = new QHBoxLayout;
        topRow->addWidget(titleHost, 1);
        topRow->addWidget(actions, 0, Qt::AlignTop);
        content->addLayout(topRow);
    } else {
        content->addWidget(titleHost);
        content->addWidget(actions, 0, Qt::AlignLeft);
    }
    content->addWidget(rule());
    const auto list = _controller->floor().reservations.value();
    const auto counts = _controller->floor().reservationCounts.value();
    // One row of five when there is room; narrower screens wrap the tiles.
    const int w = width();
    const int perRow = w >= 900 ? 5 : w >= 560 ? 3 : 2;
    setProperty("heroColumns", perRow);
    auto *tiles = new QGridLayout;
    tiles->setHorizontalSpacing(6);
    tiles->setVerticalSpacing(10);
    struct Tile {
        QString label, key, icon;
        QRgb accent;
    };
    const QList<Tile> spec{{QStringLiteral("Total Bookings"), QStringLiteral("total"), QStringLiteral("total"), Theme::kPrimary},
                           {QStringLiteral("Confirmed"), QStringLiteral("confirmed"), QStringLiteral("confirmed"), Theme::kEmerald500},
                           {QStringLiteral("Checked In"), QStringLiteral("checked_in"), QStringLiteral("checked_in"), Theme::kBlue500},
                           {QStringLiteral("Pending"), QStringLiteral("pending"), QStringLiteral("pending"), Theme::kAmber500},
                           {QStringLiteral("Cancelled"), QStringLiteral("cancelled"), QStringLiteral("cancelled"), Theme::kRed500}};
    for (int i = 0; i < spec.size(); ++i) {
        const int row = i / perRow;
        const int col = (i % perRow) * 2;
        if (i % perRow > 0)
            tiles->addWidget(_vDivider(), row, col - 1);
        tiles->addWidget(_metricTile(spec[i].label, heroFigure(spec[i].key, counts, list), spec[i].icon, spec[i].accent),
                         row, col);
        tiles->setColumnStretch(col, 1);
    }
    content->addLayout(tiles);
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("reservationsHeroCard"));
    _heroLayout->addWidget(card);
}

QWidget *RestaurantReservationsView::_filterChip(const QString &value, const QString &label, int count,
                                                 std::optional<QColor> badgeColor)
{
    const bool selected = _statusFilter == value;
    auto *b = new PaintedButton(QString(), chipLook(selected));
    b->setObjectName(QStringLiteral("statusChip_") + value);
    b->setProperty("count", count);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(34);
    auto *h = new QHBoxLayout(b);
    h->setContentsMargins(12, 0, 8, 0);
    h->setSpacing(6);
    auto *l = text(label, 12, selected ? QFont::Bold : QFont::DemiBold,
                   selected ? QColor(Qt::white) : QColor(Theme::kTextBody));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(l);
    const QColor tint = badgeColor.value_or(QColor(Theme::kTextSecondary));
    auto *badge = pill(QString::number(count), selected ? QColor(Qt::white) : tint,
                       selected ? Theme::color(Theme::kWhite, 50 / 255.0) : Theme::color(tint.rgba(), 0.12), QColor(), 10);
    badge->setObjectName(QStringLiteral("chipCount"));
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(badge);
    b->setMinimumWidth(l->sizeHint().width() + badge->sizeHint().width() + 28);
    connect(b, &QPushButton::clicked, this, [this, value] { setStatusFilter(value); });
    return b;
}

void RestaurantReservationsView::_buildToolbar()
{
    _searchBox->setParent(this);
    _searchBox->hide();
    ui::clearLayout(_toolbarLayout);
    const bool wide = width() >= 1000;
    setProperty("wideToolbar", wide);
    auto *date = new ui::ComboBox;
    date->setObjectName(QStringLiteral("dateRangeSelector"));
    date->setFixedHeight(38);
    date->setFont(Theme::font(13, QFont::DemiBold));
    for (const auto &r : dateRanges())
        date->addItem(QIcon(ui::pixmap(r.glyph, QColor(Theme::kTextSecondary), 16)), r.label, r.key);
    for (int i = 0; i < date->count(); ++i)
        if (date->itemData(i).toString() == _dateFilter)
            date->setCurrentIndex(i);
    connect(date, &QComboBox::activated, this, [this, date](int i) { setDateFilter(date->itemData(i).toString()); });

    const auto list = _controller->floor().reservations.value();
    auto *chipsHost = new QWidget;
    auto *ch = new QHBoxLayout(chipsHost);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->setSpacing(8);
    ch->addWidget(_filterChip(QStringLiteral("all"), QStringLiteral("All"), int(list.size()), std::nullopt));
    const QList<QPair<QString, QString>> chips{{QStringLiteral("Confirmed"), QStringLiteral("Confirmed")},
                                               {QStringLiteral("Checked_In"), QStringLiteral("Checked In")},
                                               {QStringLiteral("Pending"), QStringLiteral("Pending")},
                                               {QStringLiteral("Cancelled"), QStringLiteral("Cancelled")},
                                               {QStringLiteral("No_Show"), QStringLiteral("No Show")}};
    for (const auto &[value, label] : chips) {
        const int n = int(std::count_if(list.begin(), list.end(),
                                        [&](const auto &r) { return _matchesStatus(r.status, value); }));
        ch->addWidget(_filterChip(value, label, n, _statusColor(value)));
    }
    ch->addStretch(1);
    auto *chipScroll = sidewaysScroll(chipsHost, 38);
    chipScroll->setObjectName(QStringLiteral("statusChipsScroll"));

    auto *content = new QVBoxLayout;
    content->setSpacing(10);
    if (wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(date);
        row->addWidget(chipScroll, 1);
        row->addWidget(_searchBox);
        content->addLayout(row);
    } else {
        auto *row = new QHBoxLayout;
        row->addWidget(date);
        row->addStretch(1);
        row->addWidget(_searchBox);
        content->addLayout(row);
        content->addWidget(chipScroll);
    }
    _searchBox->show();
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("reservationsToolbar"));
    _toolbarLayout->addWidget(card);
}

void RestaurantReservationsView::_buildList()
{
    ui::clearLayout(_noteLayout);
    const auto all = _controller->floor().reservations.value();
    const auto rows = filteredList(all, _dateFilter, _statusFilter, _searchQuery, Clock::now().date());
    if (rows.isEmpty())
        _noteLayout->addWidget(_emptyState(int(all.size())));
    _grid->setVisible(!rows.isEmpty());
    _grid->setProperty("columns", listColumns(width()));
    // The same bookings in the same order refill only the cards whose booking changed.
    _grid->updateRecords(_shown, rows, [](const RestaurantReservation &a, const RestaurantReservation &b) {
        return a.id == b.id;
    });
}

int RestaurantReservationsView::_cardHeight(const RestaurantReservation &r, int width)
{
    // Cards side by side are 235 px high; one a row is as high as it needs:
    // its first row may wrap, its special requests take one or two lines.
    const int columns = width == _arranged.second ? _arranged.first : _grid->columns().count;
    if (columns > 1)
        return 235;
    auto *probe = static_cast<ReservationCard *>(_heights->probe());
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(r.tableCode.value_or(QString()), statusBadgeLabel(r.status))
                            .arg(probe->rightColumnWidth(r))
                            .arg(probe->specialLines(r, width));
    return _heights->height(key, width, [&r](QWidget *card) { static_cast<ReservationCard *>(card)->bind(r); });
}

QWidget *RestaurantReservationsView::_buildReservationCard(QWidget *parent)
{
    auto *card = new ReservationCard(parent);
    // Every change asks the access table first; a refused user gets the
    // Access Denied dialog and nothing is sent.
    const auto allowed = [this](AccessAction action) { return _controller->enforcePermission(this, action); };
    connect(card->changeTable, &QPushButton::clicked, this, [this, card, allowed] {
        if (allowed(AccessAction::updateReservation))
            _showAssignTableModal(this, card->reservation());
    });
    connect(card->setTable, &QPushButton::clicked, this, [this, card, allowed] {
        if (allowed(AccessAction::updateReservation))
            _showAssignTableModal(this, card->reservation());
    });
    connect(card->selector, &QComboBox::activated, this, [this, card, allowed](int i) {
        if (i < 0)
            return;
        if (!allowed(AccessAction::updateReservation)) {
            card->bind(card->reservation()); // the stored status shows again
            return;
        }
        _onStatusChosen(card->reservation(), card->selector->itemData(i).toString());
    });
    connect(card->remove, &QPushButton::clicked, this, [this, card, allowed] {
        if (allowed(AccessAction::deleteReservation))
            _confirmDelete(this, card->reservation());
    });
    return card;
}

QWidget *RestaurantReservationsView::_emptyState(int total)
{
    auto *c = card();
    c->setObjectName(QStringLiteral("floorCard"));
    c->setAccessibleName(QStringLiteral("reservationsEmptyState"));
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(24, 36, 24, 36);
    v->setSpacing(10);
    auto *icon = new ui::IconLabel(ui::Glyph::calendarCheck, QColor(Theme::kTextMuted), 44, ui::kFineStroke);
    icon->setFixedSize(48, 48);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel *title = nullptr;
    QLabel *line = nullptr;
    if (total == 0) {
        title = text(QStringLiteral("No reservations found"), 16, QFont::ExtraBold);
        line = text(QStringLiteral("Tap \"Sync\" or create a new reservation to get started."), 13, QFont::Medium,
                    QColor(Theme::kTextSecondary));
    } else {
        title = text(QStringLiteral("No reservations match this filter"), 16, QFont::ExtraBold);
        line = text(QStringLiteral("%1 booking(s) exist in other dates or statuses.").arg(total), 13, QFont::Medium,
                    QColor(Theme::kTextSecondary));
    }
    title->setObjectName(QStringLiteral("emptyTitle"));
    line->setObjectName(QStringLiteral("emptyLine"));
    v->addWidget(title, 0, Qt::AlignHCenter);
    v->addWidget(line, 0, Qt::AlignHCenter);
    if (total > 0) {
        auto *showAll = ui::button(plainText(QStringLiteral("Show All (%1) Bookings").arg(total)), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("showAllButton"));
        connect(showAll, &QPushButton::clicked, this, [this] {
            _dateFilter = QStringLiteral("all");
            _statusFilter = QStringLiteral("all");
            _searchController->clear();
            _dirty.mark(toolbar | list);
        });
        v->addWidget(showAll, 0, Qt::AlignHCenter);
    }
    return c;
}

// ============================================================================
// Reservation actions
// ============================================================================

void RestaurantReservationsView::_onStatusChosen(const RestaurantReservation &reservation, const QString &value)
{
    reportOutcome(_controller->floor().updateReservationStatus(reservation.id, value),
                  QStringLiteral("Reservation updated to ") + statusToastLabel(value), false,
                  QStringLiteral("Failed to update reservation"));
}

void RestaurantReservationsView::_showAssignTableModal(QWidget *context, const RestaurantReservation &reservation)
{
    auto *sheet = makeDialog(context, QStringLiteral("AssignTableSheet"), {.width = 620, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    const bool hasTable = reservation.tableCode.has_value();
    const QString time = reservation.formattedTime
        ? *reservation.formattedTime
        : english().toString(reservation.reservationDateTime.toLocalTime(), QStringLiteral("hh:mm AP"));
    lay->addWidget(dialogTitleRow(sheet, hasTable ? QStringLiteral("Change Assigned Table") : QStringLiteral("Assign Dining Table"),
                                  QStringLiteral("%1 (%2 Guests) · %3")
                                      .arg(reservation.customerName)
                                      .arg(reservation.partySize)
                                      .arg(time)));
    lay->addWidget(fieldLabel(QStringLiteral("Select a Table from Layout:")));
    auto *tilesHost = new QWidget;
    tilesHost->setObjectName(QStringLiteral("tableTiles"));
    auto *flow = new FlowLayout(tilesHost, 10, 10);
    lay->addWidget(tilesHost);
    QPointer<OverlayDialog> s(sheet);
    RestaurantController *controller = _controller;
    auto build = [s, flow, controller, reservation] {
        if (!s)
            return;
        ui::clearLayout(flow);
        for (const auto &t : controller->floor().tables.value()) {
            const bool selected = reservation.tableCode && *reservation.tableCode == t.tableCode;
            auto *tile = new TableTile(QStringLiteral("%1\n%2 seats").arg(t.tableCode).arg(t.seatingCapacity), selected);
            tile->setObjectName(QStringLiteral("tableTile"));
            tile->setProperty("tableCode", t.tableCode);
            tile->setProperty("selected", selected);
            tile->setFixedSize(90, 78);
            tile->setFont(Theme::font(12, QFont::Bold));
            const QString code = t.tableCode;
            QObject::connect(tile, &QPushButton::clicked, s, [s, controller, reservation, code] {
                if (s)
                    s->done(1);
                reportOutcome(controller->floor().assignReservationTable(reservation.id, code),
                              QStringLiteral("Table %1 assigned to %2").arg(code, reservation.customerName), false,
                              QStringLiteral("Failed to assign table"));
            });
            flow->addWidget(tile);
        }
        s->relayoutCard();
    };
    build();
    // Tiles follow the table list while the sheet is open.
    class Holder : public QObject {
    public:
        Holder(QObject *o, QPropertyNotifier n) : QObject(o), _n(std::move(n)) {}
        QPropertyNotifier _n;
    };
    new Holder(sheet, _controller->floor().tables.addNotifier([s, build] {
        if (s)
            QTimer::singleShot(0, s, build);
    }));
    if (hasTable) {
        auto *unassign = ui::button(QStringLiteral("Unassign Table"), ui::ButtonVariant::dangerOutline, std::nullopt,
                                    QStringLiteral("unassignButton"));
        connect(unassign, &QPushButton::clicked, sheet, [s, controller, reservation] {
            if (s)
                s->done(1);
            reportOutcome(controller->floor().assignReservationTable(reservation.id, std::nullopt),
                          QStringLiteral("Table unassigned from reservation"), true,
                          QStringLiteral("Failed to unassign table"));
        });
        lay->addWidget(unassign);
    }
    openDialog(sheet);
}

void RestaurantReservationsView::_confirmDelete(QWidget *context, const RestaurantReservation &reservation)
{
    const Confirmation confirmation = confirmDialog(
        context, {.name = QStringLiteral("DeleteReservationDialog"),
                  .options = {.width = 420},
                  .title = QStringLiteral("Cancel Reservation?"),
                  .message = QStringLiteral("Are you sure you want to remove the booking for %1 (%2 Guests)?")
                                 .arg(reservation.customerName)
                                 .arg(reservation.partySize),
                  .keepText = QStringLiteral("Back"),
                  .keepName = QStringLiteral("backButton"),
                  .confirmText = QStringLiteral("Cancel Booking"),
                  .confirmName = QStringLiteral("cancelBookingButton"),
                  .confirmVariant = ui::ButtonVariant::danger});
    auto *dialog = confirmation.dialog;
    auto *back = confirmation.keep;
    auto *cancel = confirmation.confirm;
    QPointer<OverlayDialog> d(dialog);
    connect(back, &QPushButton::clicked, dialog, [d] {
        if (d)
            d->done(0);
    });
    RestaurantController *controller = _controller;
    connect(cancel, &QPushButton::clicked, dialog, [d, controller, reservation] {
        if (d)
            d->done(1);
        reportOutcome(controller->floor().deleteReservation(reservation.id), QStringLiteral("Reservation cancelled"), true,
                      QStringLiteral("Failed to cancel reservation"));
    });
    openDialog(dialog);
}

// ============================================================================
// New reservation form
// ============================================================================

namespace {

struct NewReservationState {
    int partySize = 4;
    QString mealSlot = QStringLiteral("Dinner");
    QString timeSlot = QStringLiteral("07:30 PM");
    QDateTime date = Clock::now();
    std::optional<QString> tableCode;
    bool sent = false;
};

// A label over a one-line field with an icon glyph in front.
QWidget *_modalField(QLineEdit *field, const QString &label, ui::Glyph icon, bool dark,
                     Qt::InputMethodHints keyboard = Qt::ImhNone)
{
    Q_UNUSED(dark); // the terminal's theme is light
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(6);
    labelRow->addWidget(new ui::IconLabel(icon, QColor(Theme::kTextSecondary), 14));
    labelRow->addWidget(text(label, 12, QFont::Bold, QColor(Theme::kTextSecondary)), 1);
    v->addLayout(labelRow);
    field->setPlaceholderText(label);
    field->setInputMethodHints(keyboard);
    v->addWidget(field);
    return w;
}

} // namespace

void RestaurantReservationsView::_showNewReservationModal(QWidget *context)
{
    auto state = std::make_shared<NewReservationState>();
    auto *sheet = makeDialog(context, QStringLiteral("NewReservationSheet"), {.width = 520, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    QPointer<OverlayDialog> s(sheet);

    auto *body = new QWidget;
    auto *bv = new QVBoxLayout(body);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(12);
    auto *head = dialogTitleRow(sheet, QStringLiteral("New Table Reservation"),
                                QStringLiteral("Create guest table booking entry"));
    lay->addWidget(head);

    auto *name = modalLineEdit();
    name->setObjectName(QStringLiteral("guestNameField"));
    bv->addWidget(_modalField(name, QStringLiteral("Guest / Host Name"), ui::Glyph::user, false));
    auto *contactRow = new QHBoxLayout;
    auto *phone = modalLineEdit();
    phone->setObjectName(QStringLiteral("phoneField"));
    auto *email = modalLineEdit();
    email->setObjectName(QStringLiteral("emailField"));
    contactRow->addWidget(_modalField(phone, QStringLiteral("Phone Number"), ui::Glyph::phone, false,
                                      Qt::ImhDialableCharactersOnly));
    contactRow->addWidget(_modalField(email, QStringLiteral("Email (Optional)"), ui::Glyph::mail, false,
                                      Qt::ImhEmailCharactersOnly));
    bv->addLayout(contactRow);

    // Chip rows rebuild in place when a choice changes; a sideways row keeps
    // the chosen chip in view.
    auto chipRow = [](QWidget *host, const QStringList &labels, const QStringList &values, const QString &current,
                      const QString &prefix, std::function<void(QString)> choose) {
        auto *h = static_cast<QHBoxLayout *>(host->layout());
        ui::clearLayout(h);
        QPushButton *chosen = nullptr;
        for (int i = 0; i < labels.size(); ++i) {
            auto *chip = choiceChip(labels[i], values[i] == current, prefix + values[i]);
            const QString value = values[i];
            QObject::connect(chip, &QPushButton::clicked, host, [choose, value] { choose(value); });
            h->addWidget(chip);
            if (values[i] == current)
                chosen = chip;
        }
        h->addStretch(1);
        if (chosen)
            QTimer::singleShot(0, chosen, [chosen] {
                chosen->setFocus(Qt::OtherFocusReason); // not the next field of the form
                keepChosenChipInView(chosen->parentWidget());
            });
    };
    auto makeHost = [] {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        return w;
    };

    bv->addWidget(fieldLabel(QStringLiteral("Number of Guests:")));
    auto *partyHost = makeHost();
    QStringList partyLabels, partyValues;
    for (int n : {1, 2, 4, 6, 8, 10, 12, 16, 20}) {
        partyLabels << QStringLiteral("%1 Guests").arg(n);
        partyValues << QString::number(n);
    }
    auto partyBuild = std::make_shared<std::function<void()>>();
    *partyBuild = [=] {
        std::weak_ptr<std::function<void()>> weak = partyBuild;
        chipRow(partyHost, partyLabels, partyValues, QString::number(state->partySize), QStringLiteral("party_"),
                [state, weak](QString v) {
                    state->partySize = v.toInt();
                    if (auto f = weak.lock())
                        QTimer::singleShot(0, *f);
                });
    };
    (*partyBuild)();
    bv->addWidget(sidewaysScroll(partyHost, 38));

    auto *dateRow = new QHBoxLayout;
    auto *date = new ui::DatePicker;
    date->setObjectName(QStringLiteral("dateBox"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    date->setLocale(english());
    date->setFixedHeight(38);
    const QDateTime now = Clock::now();
    date->setDateRange(now.addSecs(-24 * 3600).date(), now.addSecs(90 * 24 * 3600).date());
    date->setDate(state->date.date());
    connect(date, &QDateEdit::dateChanged, sheet, [state](QDate d) {
        if (d.isValid())
            state->date = QDateTime(d, state->date.time());
    });
    // The kit's box draws its calendar icon before the date.
    date->setMinimumWidth(156);
    dateRow->addWidget(date);
    auto *mealHost = makeHost();
    const QStringList meals{QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner")};
    auto mealBuild = std::make_shared<std::function<void()>>();
    *mealBuild = [=] {
        std::weak_ptr<std::function<void()>> weak = mealBuild;
        chipRow(mealHost, meals, meals, state->mealSlot, QStringLiteral("meal_"), [state, weak](QString v) {
            state->mealSlot = v;
            if (auto f = weak.lock())
                QTimer::singleShot(0, *f);
        });
    };
    (*mealBuild)();
    dateRow->addWidget(mealHost, 1);
    bv->addLayout(dateRow);

    bv->addWidget(fieldLabel(QStringLiteral("Dining Time Slot:")));
    const QStringList timeSlots{QStringLiteral("12:30 PM"), QStringLiteral("01:00 PM"), QStringLiteral("01:30 PM"),
                            QStringLiteral("02:00 PM"), QStringLiteral("07:00 PM"), QStringLiteral("07:30 PM"),
                            QStringLiteral("08:00 PM"), QStringLiteral("08:30 PM"), QStringLiteral("09:00 PM")};
    auto *slotHost = makeHost();
    auto slotBuild = std::make_shared<std::function<void()>>();
    *slotBuild = [=] {
        std::weak_ptr<std::function<void()>> weak = slotBuild;
        chipRow(slotHost, timeSlots, timeSlots, state->timeSlot, QStringLiteral("slot_"), [state, weak](QString v) {
            state->timeSlot = v;
            if (auto f = weak.lock())
                QTimer::singleShot(0, *f);
        });
    };
    (*slotBuild)();
    bv->addWidget(sidewaysScroll(slotHost, 38));
    connect(sheet, &QObject::destroyed, [partyBuild, mealBuild, slotBuild] {
        *partyBuild = nullptr;
        *mealBuild = nullptr;
        *slotBuild = nullptr;
    });

    auto *table = new ui::ComboBox;
    table->setObjectName(QStringLiteral("tableSelector"));
    table->setFixedHeight(42);
    table->setPlaceholderText(QStringLiteral("Assign Table (Optional)"));
    table->addItem(QStringLiteral("— Unassigned Table —"), QString());
    for (const auto &t : _controller->floor().tables.value())
        table->addItem(QStringLiteral("Table %1 (%2 seats)").arg(t.tableCode).arg(t.seatingCapacity), t.tableCode);
    table->setCurrentIndex(0);
    connect(table, &QComboBox::activated, sheet, [state, table](int i) {
        if (i <= 0)
            state->tableCode.reset();
        else
            state->tableCode = table->itemData(i).toString();
    });
    bv->addWidget(table);
    auto *requests = modalLineEdit();
    requests->setObjectName(QStringLiteral("specialRequestsField"));
    bv->addWidget(_modalField(requests, QStringLiteral("Special Requests (e.g. Window side, Birthday cake)"),
                              ui::Glyph::pencil, false));

    auto *scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setTransparent(scroll);
    scroll->setMinimumHeight(qMin(body->sizeHint().height() + 8, qMax(220, (context ? context->window()->height() : 700) - 200)));
    lay->addWidget(scroll, 1);

    auto *confirm = ui::button(plainText(QStringLiteral("Confirm & Reserve Table")), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("confirmReservationButton"));
    confirm->setFixedHeight(46);
    RestaurantController *controller = _controller;
    connect(confirm, &QPushButton::clicked, sheet, [s, confirm, state, name, phone, email, requests, controller] {
        if (!s || state->sent)
            return;
        const QString guest = name->text().trimmed();
        const QString tel = phone->text().trimmed();
        if (guest.isEmpty()) {
            RestaurantSnackbar::error(QStringLiteral("Please enter guest name"));
            return;
        }
        if (tel.isEmpty()) {
            RestaurantSnackbar::error(QStringLiteral("Please enter contact phone"));
            return;
        }
        const QTime slot = slotTime(state->timeSlot);
        const QDateTime when(state->date.date(), slot.isValid() ? QTime(slot.hour(), slot.minute()) : QTime(19, 30));
        std::optional<JsonValue> tableId;
        if (state->tableCode) {
            for (const auto &t : controller->floor().tables.value())
                if (t.tableCode.compare(*state->tableCode, Qt::CaseInsensitive) == 0) {
                    tableId = JsonValue(t.id);
                    break;
                }
            if (!tableId)
                for (const auto &t : controller->posTables.value())
                    if (t.tableCode.compare(*state->tableCode, Qt::CaseInsensitive) == 0) {
                        tableId = JsonValue(t.id);
                        break;
                    }
        }
        RestaurantReservation r;
        r.id = QStringLiteral("res_") + QString::number(QDateTime::currentMSecsSinceEpoch());
        r.customerName = guest;
        r.customerPhone = tel;
        const QString mail = email->text().trimmed();
        r.customerEmail = mail.isEmpty() ? std::nullopt : std::optional<QString>(mail);
        r.partySize = state->partySize;
        r.reservationDateTime = when;
        r.tableCode = state->tableCode;
        r.tableId = tableId;
        r.slotType = state->mealSlot;
        const QString req = requests->text().trimmed();
        r.specialRequests = req.isEmpty() ? std::nullopt : std::optional<QString>(req);
        r.status = QStringLiteral("Confirmed");
        // Busy until the answer: the sheet stays open with what was typed and
        // closes once the backend took the booking.
        state->sent = true;
        s->setBackAllowed(false);
        confirm->setEnabled(false);
        auto send = [](QPointer<OverlayDialog> form, QPointer<QPushButton> button, std::shared_ptr<NewReservationState> st,
                       RestaurantController *c, RestaurantReservation booking, QString confirmation) -> QCoro::Task<void> {
            const BookingChange outcome = co_await c->floor().addReservation(booking);
            st->sent = false;
            if (form)
                form->setBackAllowed(true);
            if (button)
                button->setEnabled(true);
            if (!outcome) {
                RestaurantSnackbar::error(outcome.reason.isEmpty() ? QStringLiteral("Failed to create reservation")
                                                                   : outcome.reason);
                co_return;
            }
            if (form)
                form->done(1);
            RestaurantSnackbar::success(confirmation);
        };
        send(s, confirm, state, controller, r,
             QStringLiteral("✓ Reservation confirmed for %1 (%2 guests)!").arg(guest).arg(state->partySize));
    });
    lay->addWidget(confirm);
    openDialog(sheet);
    QTimer::singleShot(0, sheet, [partyHost, slotHost] {
        keepChosenChipInView(partyHost);
        keepChosenChipInView(slotHost);
    });
}

} // namespace dinevo
