/*
 * Shows the restaurant's areas as a table on a wide screen and as cards on a narrow one, with a
 * search field, a count and the way into each area's dialogs and tables. Changes in the floor
 * store and in the search text schedule a content rebuild, which filters the areas, pairs each
 * with its table count and picks the list, the loading ring, the failed state or the empty state.
 * Clicks in a row or card come back as a button name plus an area and are routed from one place.
 * Adding, editing and deleting pass a permission check before their dialog opens. The search field
 * is built once and moved between header rebuilds, so it must be taken out before the header is
 * cleared.
 */
#include "restaurant/views/areas/restaurant_areas_view.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/areas/add_table_for_area_dialog.h"
#include "restaurant/views/areas/area_tables_sheet.h"
#include "restaurant/views/areas/area_name_dialog.h"
#include "restaurant/views/areas/delete_area_dialog.h"
#include "restaurant/views/areas/table_qr_dialog.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/button.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/card.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/click_frame.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/screen_load.h"
#include "widgets/kept_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// An area as its row or card shows it: the area and its table count.
struct AreaLine {
    RestaurantArea area;
    qint64 tables = 0;
    // Covers the area and the count, so a table added to an otherwise unchanged area still makes
    // its line differ.
    bool operator==(const AreaLine &) const = default;
};

// What a row's or card's button asks for, by the button's name, for the
// area it shows at that moment.
using AreaAction = std::function<void(const QString &action, const RestaurantArea &area)>;

// A painted button as wide as the floor's coloured buttons: 10 px padding
// inside a 1 px border.
class SnugButton : public PaintedButton {
public:
    using PaintedButton::PaintedButton;
    // Takes 4 px off the kit button's width and leaves its height alone.
    QSize sizeHint() const override { return PaintedButton::sizeHint() - QSize(4, 0); }
    // Equal to the size hint, so a layout does not squeeze the button below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The wide row's table count: the table icon, the count and a chevron that
// says a tap opens the area's tables (drawn from the kit's icon set).
class TableCountChip : public SnugButton {
public:
    using SnugButton::SnugButton;
    static constexpr int kChevron = 12;
    static constexpr int kChevronGap = 4;
    // Adds the room the chevron needs: 4 px of gap and 12 px of glyph, 16 px in all. paintEvent
    // lays out with the same two constants, so hint and drawing have to change together.
    QSize sizeHint() const override { return SnugButton::sizeHint() + QSize(kChevronGap + kChevron, 0); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Draws the whole chip itself, because the chevron has to sit after the text and be centred
    // with it as one group.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        look().paintBackground(painter, r);
        // The hover and press tint stays 1 px inside the edge, with the radius reduced to match,
        // so it does not cover the border.
        ui::paintInteractionTint(painter, r.adjusted(1, 1, -1, -1), look().radius - 1, underMouse() && isEnabled(),
                                 isDown() && isEnabled());
        const QFontMetrics metrics(font());
        const QSize iconPixels = iconSize();
        // The text is clipped to its rectangle, so one pixel beyond the measured advance keeps the
        // last letter whole.
        const int textWidth = metrics.horizontalAdvance(text()) + 1;
        const int contentWidth = iconPixels.width() + 6 + textWidth + kChevronGap + kChevron;
        // Centres icon, text and chevron as one block. With a 14 px icon and 51 px of text the
        // content is 14 + 6 + 51 + 4 + 12 = 87 px; in a chip 111 px wide the icon starts at 12,
        // the text at 32 and the chevron at 87, which leaves 12 px on the right.
        int x = (width() - contentWidth) / 2;
        painter.drawPixmap(QPoint(x, (height() - iconPixels.height()) / 2),
                           icon().pixmap(iconPixels, devicePixelRatioF()));
        x += iconPixels.width() + 6;
        painter.setPen(look().text);
        painter.setFont(font());
        painter.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        x += textWidth + kChevronGap;
        ui::paint(painter, QRectF(x, (height() - kChevron) / 2.0, kChevron, kChevron), ui::Glyph::chevronRight,
                  look().text, 2.2);
    }
};

// An area's "Update" and "Delete": the kit's row-action pair.
ui::RowActions areaActions()
{
    // These object names are also the action keys that _areaAction compares, so renaming one here
    // without the other would send its click to the tables sheet.
    const ui::RowActions actions = ui::updateDeleteChips(8);
    actions.update->setObjectName(QStringLiteral("updateAreaButton"));
    actions.remove->setObjectName(QStringLiteral("deleteAreaButton"));
    return actions;
}

// The area's name in the wide table: a flat button, its text at the left.
class AreaNameButton : public QPushButton {
public:
    explicit AreaNameButton(QWidget *parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("areaName"));
        setCursor(Qt::PointingHandCursor);
        setFont(ui::font(ui::TextRole::heading));
        setTextColor(this, QColor(Theme::kTextPrimary));
    }
    // Asks for the full name's width, while minimumSizeHint allows zero. A long name therefore
    // shrinks and is elided in its column instead of pushing the other columns out of line.
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()), fontMetrics().height() + 2};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    // Paints only the text, without the base class's paint, so no button frame or pressed look
    // appears.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::ButtonText));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// A row of the wide areas table: name, table count chip, Update and the bin.
class AreaRow : public QWidget {
public:
    // Builds an empty row; bind fills it with an area and may do so again with another one. The
    // handlers connected here therefore must not capture an area.
    AreaRow(AreaAction act, QWidget *parent) : QWidget(parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("areaRow"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(18, 10, 18, 10);
        _name = new AreaNameButton(this);
        _connect(_name);
        auto *countHost = new QWidget(this);
        auto *ch = new QHBoxLayout(countHost);
        ch->setContentsMargins(0, 0, 0, 0);
        _chip = new TableCountChip(QString(), ui::tintLook(Theme::kPrimary), countHost);
        _chip->setObjectName(QStringLiteral("tableCountChip"));
        _chip->setCursor(Qt::PointingHandCursor);
        _chip->setFixedHeight(30);
        _chip->setFont(ui::font(ui::TextRole::tag));
        _chip->setIcon(ui::icon(ui::Glyph::diningTable, QColor(Theme::kPrimary), 14));
        _chip->setIconSize(QSize(14, 14));
        _connect(_chip);
        ch->addWidget(_chip);
        // Keeps the chip at its own width on the left, while its host takes the column's whole
        // share.
        ch->addStretch(1);
        const ui::RowActions actions = areaActions();
        _connect(actions.update);
        _connect(actions.remove);
        // The stretches 5, 4 and 3 and the 18 px side margins repeat those of the head row in
        // AreaList; change both together or the columns drift from their titles. Of 1200 px to
        // share, the columns get 500, 400 and 300.
        h->addWidget(_name, 5);
        h->addWidget(countHost, 4);
        h->addWidget(actions.widget, 3);
    }

    void bind(const AreaLine &line)
    {
        // Kept as a copy for the click handlers, which read it at the moment of the click and so
        // act on the area the row shows then.
        _area = line.area;
        setProperty("areaId", line.area.id);
        _name->setText(line.area.areaName);
        _chip->setText(countLabel(line.tables, QStringLiteral("Table"), QStringLiteral("Tables")));
    }

private:
    void _connect(QPushButton *button)
    {
        // Sends the button's object name as the action, so a button connected here needs its name
        // set before it can be clicked.
        connect(button, &QPushButton::clicked, this, [this, button] { _act(button->objectName(), _area); });
    }

    AreaAction _act;
    RestaurantArea _area;
    AreaNameButton *_name;
    PaintedButton *_chip;
};

// An area's card in the narrow form: icon, name and count (a tap opens its
// tables), then Update and the bin.
class AreaCard : public PaintedBox {
public:
    AreaCard(AreaAction act, QWidget *parent)
        : PaintedBox(ui::boxLook(ui::BoxVariant::card), parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("floorCard"));
        setAccessibleName(QStringLiteral("areaCard"));
        // Leaves the 1 px border free, since the layout inside has no margins and its children
        // would otherwise paint over it.
        setContentsMargins(1, 1, 1, 1);
        auto *cv = new QVBoxLayout(this);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(0);
        // Only this upper part opens the tables. Update and Delete sit below it in the card,
        // outside the frame, so a tap on them does not open the sheet as well.
        auto *top = new ui::ClickFrame(this);
        top->setObjectName(QStringLiteral("areaCardTop"));
        auto *th = new QHBoxLayout(top);
        th->setContentsMargins(14, 12, 14, 12);
        th->setSpacing(12);
        auto *tile = new PaintedBox(ui::tileLook(Theme::color(Theme::kPrimary, 0.08)), top);
        tile->setFixedSize(40, 40);
        auto *tl = new QHBoxLayout(tile);
        tl->setContentsMargins(0, 0, 0, 0);
        auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kPrimary), 20, ui::kFineStroke, tile);
        icon->setFixedSize(40, 40);
        tl->addWidget(icon);
        th->addWidget(tile);
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        _name = ui::sizedLabel(QString(), ui::TextRole::heading, Theme::kSlate900, top);
        _name->setObjectName(QStringLiteral("areaName"));
        col->addWidget(_name);
        _count = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary, top);
        _count->setObjectName(QStringLiteral("areaCount"));
        col->addWidget(_count);
        th->addLayout(col, 1);
        auto *chevron = new ui::IconLabel(ui::Glyph::chevronRight, QColor(Theme::kTextMuted), 18, top);
        chevron->setObjectName(QStringLiteral("areaCardChevron"));
        th->addWidget(chevron);
        // The name matches neither of the action names that _areaAction tests for, so it takes the
        // branch that opens the tables.
        connect(top, &ui::ClickFrame::clicked, this, [this] { _act(QStringLiteral("areaCardTop"), _area); });
        cv->addWidget(top);
        auto *line = new PaintedBox({.fill = QColor(Theme::kBorder)}, this);
        line->setFixedHeight(1);
        cv->addWidget(line);
        auto *bh = new QHBoxLayout;
        bh->setContentsMargins(14, 10, 14, 10);
        bh->setSpacing(8);
        const ui::RowActions actions = areaActions();
        // Both handlers read _area when clicked, so they follow a later bind just as the row's do.
        connect(actions.update, &QPushButton::clicked, this, [this] { _act(QStringLiteral("updateAreaButton"), _area); });
        connect(actions.remove, &QPushButton::clicked, this, [this] { _act(QStringLiteral("deleteAreaButton"), _area); });
        bh->addWidget(actions.widget);
        cv->addLayout(bh);
    }

    void bind(const AreaLine &line)
    {
        _area = line.area;
        setProperty("areaId", line.area.id);
        _name->setText(line.area.areaName);
        _count->setText(countLabel(line.tables, QStringLiteral("Table"), QStringLiteral("Tables")) + QStringLiteral(" • Tap to view"));
    }

private:
    AreaAction _act;
    RestaurantArea _area;
    QLabel *_name;
    QLabel *_count;
};

// The areas found: the wide table (head, rows, a foot with the counts) or
// the narrow cards, on a card grid that builds only the rows in view.
class AreaList : public QWidget {
public:
    // The factory given to _heights builds a row or card for measuring, of the same class that the
    // grid creates for display. The action is captured by value because the grid may build rows
    // long after this constructor has returned.
    AreaList(bool wide, const AreaAction &act) : _heights(wide ? std::function<QWidget *(QWidget *)>([act](QWidget *parent) { return new AreaRow(act, parent); })
                                                              : std::function<QWidget *(QWidget *)>([act](QWidget *parent) { return new AreaCard(act, parent); }))
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        // The casts hold because the create functions below use the same wide flag: rows for the
        // table, cards otherwise. The form is fixed for the list's life, so a change of form needs
        // a new AreaList.
        auto bind = [this, wide](QWidget *w, int i) {
            if (wide)
                static_cast<AreaRow *>(w)->bind(_shown[i]);
            else
                static_cast<AreaCard *>(w)->bind(_shown[i]);
        };
        // Rows and cards are all of one height.
        auto height = [this, bind](int, int width) {
            // Measures with the first area under one shared key, so the height depends on the
            // width alone. It reads _shown[0] and so counts on at least one area; _buildContent
            // shows the list only when the filter left some.
            return _heights.height(QString(), width, [&](QWidget *w) { bind(w, 0); });
        };
        if (!wide) {
            setObjectName(QStringLiteral("areasCardList"));
            _grid = new VirtualCardGrid({.stackGap = 8},
                                        {.create = [act](QWidget *parent) { return new AreaCard(act, parent); }, .bind = bind, .height = height},
                                        this);
            outer->addWidget(_grid);
            // The card form has no foot, so _showing and _total stay null, which showAreas tests
            // for.
            return;
        }
        auto *c = new ui::Card(ui::CardVariant::surface);
        c->setObjectName(QStringLiteral("floorCard"));
        c->setAccessibleName(QStringLiteral("areasTable"));
        auto *v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto head = [](const QString &t, Qt::Alignment al = Qt::AlignLeft) {
            auto *l = ui::sizedLabel(t, ui::TextRole::badge, QFont::ExtraBold, Theme::kTextSecondary);
            l->setAlignment(al | Qt::AlignVCenter);
            return l;
        };
        auto *headRow = new QWidget;
        auto *hh = new QHBoxLayout(headRow);
        hh->setContentsMargins(18, 12, 18, 12);
        hh->addWidget(head(QStringLiteral("AREA NAME")), 5);
        hh->addWidget(head(QStringLiteral("NUMBER OF TABLES")), 4);
        hh->addWidget(head(QStringLiteral("ACTION"), Qt::AlignRight), 3);
        v->addWidget(headRow);
        v->addWidget(new ui::Divider(Qt::Horizontal));
        // The 1 px gap between rows is where the divider colour shows.
        _grid = new VirtualCardGrid({.stackGap = 1, .divider = QColor(Theme::kBorder)},
                                    {.create = [act](QWidget *parent) { return new AreaRow(act, parent); }, .bind = bind, .height = height}, c);
        v->addWidget(_grid);
        v->addWidget(new ui::Divider(Qt::Horizontal));
        auto *foot = new QHBoxLayout;
        foot->setContentsMargins(18, 12, 18, 12);
        _showing = ui::sizedLabel(QString(), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary);
        _showing->setObjectName(QStringLiteral("footerShowing"));
        foot->addWidget(_showing);
        foot->addStretch(1);
        _total = ui::sizedLabel(QString(), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary);
        _total->setObjectName(QStringLiteral("footerTotal"));
        foot->addWidget(_total);
        v->addLayout(foot);
        outer->addWidget(c);
    }

    // The same areas in the same order refill only the rows whose area or
    // count changed.
    void showAreas(const QList<AreaLine> &lines, qsizetype total)
    {
        // Set in the wide form only, and always together with _total, so one test covers both.
        // With 3 matches among 12 areas the foot reads "Showing 3 areas" and "Total 12 Areas".
        if (_showing) {
            _showing->setText(QStringLiteral("Showing %1 areas").arg(lines.size()));
            _total->setText(QStringLiteral("Total %1 Areas").arg(total));
        }
        // Lines are paired by area id, so a renamed area still counts as the same record. _shown
        // is what bind reads, so it is handed over here together with the new lines.
        _grid->updateRecords(_shown, lines, [](const AreaLine &a, const AreaLine &b) { return a.area.id == b.area.id; });
    }

private:
    CardHeights _heights;
    VirtualCardGrid *_grid = nullptr;
    QLabel *_showing = nullptr;
    QLabel *_total = nullptr;
    QList<AreaLine> _shown;
};

// The areas as the list shows them, each with its table count: the tables
// loaded in it when there are any, else the count the area came with.
QList<AreaLine> areaLines(const QList<RestaurantArea> &areas, const QList<RestaurantTable> &tables)
{
    // tableCount for every area, with one pass over the tables.
    QHash<QString, qint64> loaded;
    // Counts by lower-cased area name, the same key tableCount compares. For 20 areas and 200
    // tables this takes one pass of 200 and 20 lookups, where calling tableCount per area would
    // compare 4000 times.
    for (const auto &t : tables)
        ++loaded[t.areaName.toLower()];
    QList<AreaLine> lines;
    lines.reserve(areas.size());
    for (const auto &area : areas) {
        // A name with no loaded table yields 0, which the next line takes as "not known from the
        // tables". An area that came with a count of 6 shows 6 until its tables are loaded, then 4
        // if 4 are found.
        const qint64 n = loaded.value(area.areaName.toLower());
        lines.append({area, n == 0 ? area.tablesCount : n});
    }
    return lines;
}

// The ring and "Loading areas..." before the first areas came.
QWidget *areasLoadingState()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("areasLoading"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 40, 0, 40);
    auto *spin = new SpinnerRing(QColor(Theme::kPrimary), 32, 2.5, box);
    v->addWidget(spin, 0, Qt::AlignHCenter);
    v->addWidget(ui::sizedLabel(QStringLiteral("Loading areas..."), ui::TextRole::label, Theme::kTextSecondary), 0,
                 Qt::AlignHCenter);
    return box;
}

} // namespace

// ============================================================================
// Rules
// ============================================================================

qint64 RestaurantAreasView::tableCount(const RestaurantArea &area, const QList<RestaurantTable> &tables)
{
    // Matches by name without regard to case. areaLines applies the same rule in bulk, so a change
    // to the matching or to the fallback belongs in both.
    const QString name = area.areaName.toLower();
    qint64 n = 0;
    for (const auto &t : tables)
        if (t.areaName.toLower() == name)
            ++n;
    return n == 0 ? area.tablesCount : n;
}

QList<RestaurantArea> RestaurantAreasView::filterAreas(const QList<RestaurantArea> &areas, const QString &query)
{
    // Expects a query already trimmed and lower-cased, as _onSearchChanged leaves it, since only
    // the names are lowered here. "ter" finds "Terrace" and "Winter Garden", while "Ter" would
    // find nothing. An empty query keeps every area, in the given order.
    if (query.isEmpty())
        return areas;
    QList<RestaurantArea> out;
    for (const auto &a : areas)
        if (a.areaName.toLower().contains(query))
            out.append(a);
    return out;
}

QList<RestaurantTable> RestaurantAreasView::tablesOfArea(const RestaurantArea &area, const QList<RestaurantTable> &tables)
{
    const QString name = area.areaName.trimmed().toLower();
    QList<RestaurantTable> out;
    for (const auto &t : tables) {
        // The id counts only when both sides have one, so a missing id on either side cannot pair
        // a table with an area. The name, trimmed and lower-cased, is an alternative and not a
        // fallback: a table with another area's id but this area's name is included too.
        const bool byId = t.areaId && !t.areaId->isNull() && !area.id.isEmpty() && t.areaId->toString() == area.id;
        if (byId || t.areaName.trimmed().toLower() == name)
            out.append(t);
    }
    return out;
}

int RestaurantAreasView::areaSheetColumns(int width)
{
    // One column up to 479 px, two from 480 to 639, three from 640 on.
    return width < 480 ? 1 : width >= 640 ? 3 : 2;
}

// ============================================================================
// Screen
// ============================================================================

RestaurantAreasView::RestaurantAreasView(FloorStore &floor, PosStore &pos, KitchenStore &kitchen,
                                         SessionStore &session, NavigationStore &navigation, QWidget *parent)
    : QWidget(parent), _floor(floor), _pos(pos), _kitchen(kitchen), _session(session), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantAreasView"));

    // Comes first because it creates the header, notice and content layouts that the later build
    // steps fill.
    _buildPage();

    // The search field lives as long as the screen and keeps its text.
    _searchHost = _buildSearchBar();

    _watchFloor();

    // Has to be set before the header and content are built, as both choose their form by it. The
    // width may still change when the screen is laid out; resizeEvent then corrects the form.
    _wide = width() >= 640;
    _buildHeader();
    _buildContent();
    // Shown again by the shell: every area, the page at its top, the areas,
    // tables and bookings reloaded.
    setPageRevisit(this, [this] {
        // Clearing the field empties the query through textChanged and schedules a rebuild.
        // Building directly cancels that one and has the full list in place before the page
        // scrolls to its top.
        if (!_searchField->text().isEmpty()) {
            _searchField->clear();
            _buildContent();
        }
        _page->verticalScrollBar()->setValue(0);
        _floor.fetchAreasApi();
        _floor.fetchTablesApi();
        _floor.fetchReservationsApi(); // a booked table reads "Reserved" in the area's sheet
    });
}

void RestaurantAreasView::_buildPage()
{
    // The screen scrolls in its own page, which a pull at its top (the
    // wheel, or a drag down) refreshes.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("areasPage"));
    page->setAttribute(Qt::WA_TranslucentBackground);
    // The page holds this callback, so it checks that the screen still exists before it starts a
    // refresh.
    QPointer<RestaurantAreasView> self(this);
    _page = new RefreshScrollArea(page, {.bottomPadding = 20, .alwaysScrollable = true, .onRefresh = [self]() -> QCoro::Task<void> {
                                             if (self)
                                                 co_await self->refresh();
                                         }});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_page);
    auto *root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(Theme::kSpace16);
    // Three stacked slots that are cleared separately: new content leaves the header and its
    // search field alone, and the notice can come and go above a list that stays.
    _headerLayout = new QVBoxLayout;
    _headerLayout->setContentsMargins(0, 0, 0, 0);
    _noticeLayout = new QVBoxLayout;
    _noticeLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout = new QVBoxLayout;
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    root->addLayout(_headerLayout);
    root->addLayout(_noticeLayout);
    root->addLayout(_contentLayout);
    root->addStretch(1);
}

void RestaurantAreasView::_watchFloor()
{
    // The notifiers are kept in the screen because dropping one ends its subscription; they go
    // with the screen, so the store does not call into a destroyed one. The badge is updated at
    // once, the rest through the scheduled rebuild.
    _notifiers.push_back(_floor.areas.addNotifier([this] {
        if (_countBadge)
            _countBadge->setText(QString::number(_floor.areas.value().size()));
        _scheduleContent();
    }));
    _notifiers.push_back(_floor.isAreasLoading.addNotifier([this] { _scheduleContent(); }));
    _notifiers.push_back(_floor.areasLoadFailure.addNotifier([this] { _scheduleContent(); }));
    // The counts in the rows come from the loaded tables, so a table change rebuilds the lines
    // although the areas are the same.
    _notifiers.push_back(_floor.tables.addNotifier([this] { _scheduleContent(); }));
}

RestaurantAreasView::~RestaurantAreasView() = default;

void RestaurantAreasView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The constructor requests nothing; the first load waits until the screen is actually shown.
    // Later visits reload through the page revisit hook.
    ui::loadOnFirstShow(this, _firstShown, [this] {
        _floor.fetchAreasApi();
        _floor.fetchTablesApi();
        _floor.fetchReservationsApi();
    });
}

void RestaurantAreasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= 640;
    // Only crossing 640 px changes anything: from 700 to 650 the layout just stretches, from 650
    // to 630 the table gives way to cards.
    if (wide == _wide)
        return;
    // Stored before the rebuilds, which read it. The scheduled content build then finds _listWide
    // different from _wide and replaces the list.
    _wide = wide;
    _buildHeader();
    _scheduleContent();
}

// Loads areas, tables and bookings one after the other, so the task a pull waits on ends with the
// last of them. After the first co_await no member may be touched, only the local reference.
QCoro::Task<void> RestaurantAreasView::refresh()
{
    FloorStore &floor = _floor; // the store lives for the run; the screen may not
    co_await floor.fetchAreasApi();
    co_await floor.fetchTablesApi();
    co_await floor.fetchReservationsApi();
}

void RestaurantAreasView::_scheduleContent()
{
    // Puts the rebuild off to _contentCall; a _buildContent that runs before then cancels it.
    _contentCall.schedule();
}

QWidget *RestaurantAreasView::_buildSearchBar()
{
    auto *host = new ui::SearchBox({.name = QStringLiteral("areaSearchBar"),
                                    .fieldName = QStringLiteral("areaSearchField"),
                                    .placeholder = QStringLiteral("Search areas by name..."),
                                    .fill = Theme::color(Theme::kFieldFill),
                                    .height = 36,
                                    .clearSize = 26,
                                    .spacing = 6},
                                   this);
    _searchField = host->field();
    _clearButton = host->clearButton();
    connect(_searchField, &QLineEdit::textChanged, this, &RestaurantAreasView::_onSearchChanged);
    // Clears the field only. The query, this button's visibility and the list follow through
    // textChanged, the same path as typing.
    connect(_clearButton, &QPushButton::clicked, this, [this] { _searchField->clear(); });
    return host;
}

void RestaurantAreasView::_onSearchChanged(const QString &t)
{
    // Brings the text into the form filterAreas needs: "  Ter " becomes "ter". Text of spaces
    // alone becomes empty, so it shows all areas and no clear button.
    _searchQuery = t.trimmed().toLower();
    _clearButton->setVisible(!_searchQuery.isEmpty());
    _scheduleContent();
}

QWidget *RestaurantAreasView::_buildAddAreaButton(const QString &objectName)
{
    // The object name is a parameter because the header and the empty state can each show such a
    // button at the same time.
    auto *b = ui::button(QStringLiteral("+  Add Area"), ui::ButtonVariant::primary, std::nullopt, objectName);
    b->setFixedHeight(38);
    connect(b, &QPushButton::clicked, this, [this] { _showAddAreaDialog(this); });
    return b;
}

void RestaurantAreasView::_buildHeader()
{
    // The field sits in the header card about to be cleared; left there it would be destroyed with
    // the card, along with the typed text and the pointers _searchField and _clearButton.
    _searchHost->setParent(this); // keep the field out of the teardown
    _searchHost->hide();
    ui::clearLayout(_headerLayout);
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto *title = ui::sizedLabel(QStringLiteral("Areas"), ui::TextRole::banner, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("areasTitle"));
    titleRow->addWidget(title);
    // A new badge for each header, with the plain count. The constructor and resizeEvent both
    // follow with a content build, which replaces it by a dash when the load failed and no areas
    // are held.
    _countBadge = ui::colourPill(QString::number(_floor.areas.value().size()), QColor(Theme::kPrimary),
                       Theme::color(Theme::kPrimary, 0.1));
    _countBadge->setObjectName(QStringLiteral("areasCountBadge"));
    titleRow->addWidget(_countBadge);
    titleRow->addStretch(1);
    if (_wide)
        titleRow->addWidget(_buildAddAreaButton(QStringLiteral("addAreaButton")));
    content->addLayout(titleRow);
    if (_wide) {
        _searchHost->setFixedWidth(280);
        _searchHost->setMaximumWidth(280);
        content->addWidget(_searchHost, 0, Qt::AlignLeft);
    } else {
        // Undoes the fixed width of the wide form, which had pinned both minimum and maximum to
        // 280; releasing only one would keep the field from following the narrow card.
        _searchHost->setMinimumWidth(0);
        _searchHost->setMaximumWidth(QWIDGETSIZE_MAX);
        content->addWidget(_searchHost);
        auto *add = _buildAddAreaButton(QStringLiteral("addAreaButton"));
        add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        content->addWidget(add);
    }
    // Needed after the hide above, and because changing a widget's parent hides it as well.
    _searchHost->show();
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("areasHeaderCard"));
    _headerLayout->addWidget(card);
}

void RestaurantAreasView::_buildContent()
{
    // This build reads the current state, so one still scheduled would only repeat it.
    _contentCall.cancel();
    const auto areas = _floor.areas.value();
    // The ring appears only while no areas are held. A reload over existing areas keeps them on
    // screen.
    const bool loading = _floor.isAreasLoading.value() && areas.isEmpty();
    const auto filtered = loading ? QList<RestaurantArea>{} : filterAreas(areas, _searchQuery);
    // A failed load never reads as "no areas": the failed state stands in
    // for an empty list, the stale banner over areas still held.
    ui::clearLayout(_noticeLayout);
    const QString failure = _floor.areasLoadFailure.value();
    // Filled in even when there is no failure, but used only in the branches where the reason is
    // not empty. Retry reloads the areas alone, not the tables or bookings.
    const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load areas"),
                                     .reason = failure,
                                     .retry = [this] { _floor.fetchAreasApi(); }};
    if (!failure.isEmpty() && !areas.isEmpty())
        _noticeLayout->addWidget(ui::staleListBanner(failed));
    // A dash in place of 0, since after a failed load with nothing held the number of areas is
    // unknown.
    if (_countBadge)
        _countBadge->setText(!failure.isEmpty() && areas.isEmpty() ? QStringLiteral("—") : QString::number(areas.size()));
    // Leaves before the content is cleared, so the list already on screen can be refilled in
    // place.
    if (!filtered.isEmpty()) {
        _showAreaList(filtered, areas.size());
        return;
    }
    ui::clearLayout(_contentLayout);
    // Makes the next _showAreaList build a new list instead of refilling the one just taken off
    // the page.
    _list = nullptr;
    if (loading) {
        _contentLayout->addWidget(areasLoadingState());
        return;
    }
    // Tests the areas held, not the matches. If a reload failed while 5 areas are held and the
    // search matches none, the banner stands above the "No areas match" state and this branch is
    // skipped.
    if (!failure.isEmpty() && areas.isEmpty()) {
        _contentLayout->addWidget(ui::loadFailedState(failed));
        return;
    }
    _contentLayout->addWidget(_buildEmptyState());
}

void RestaurantAreasView::_showAreaList(const QList<RestaurantArea> &areas, qsizetype total)
{
    const QList<AreaLine> lines = areaLines(areas, _floor.tables.value());
    // The list shown in the same form refills only what changed.
    if (!_list || _listWide != _wide) {
        // Runs for the first list, after another state took its place, and after a change of form;
        // it also removes that earlier state or list.
        ui::clearLayout(_contentLayout);
        _list = new AreaList(_wide, [this](const QString &action, const RestaurantArea &area) {
            _areaAction(action, area);
        });
        _listWide = _wide;
        _contentLayout->addWidget(_list);
    }
    // _list is kept as a plain widget because AreaList is local to this source; the cast holds as
    // only an AreaList is ever assigned to it here.
    static_cast<AreaList *>(_list.data())->showAreas(lines, total);
}

QWidget *RestaurantAreasView::_buildEmptyState()
{
    auto *empty = new ui::Card(ui::CardVariant::surface);
    empty->setObjectName(QStringLiteral("floorCard"));
    empty->setAccessibleName(QStringLiteral("areasEmptyState"));
    auto *v = new QVBoxLayout(empty);
    v->setContentsMargins(24, 36, 24, 36);
    v->setSpacing(12);
    auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kTextMuted), 44, ui::kFineStroke);
    icon->setFixedSize(48, 48);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    // Quotes the query as it was matched, so "Patio " typed in the field reads "patio" here.
    auto *msg = ui::sizedLabel(_searchQuery.isEmpty() ? QStringLiteral("No areas found")
                                            : QStringLiteral("No areas match \"%1\"").arg(_searchQuery),
                     ui::TextRole::heading, Theme::kTextBody);
    msg->setObjectName(QStringLiteral("emptyStateText"));
    v->addWidget(msg, 0, Qt::AlignHCenter);
    // Offers the button only when no search is active; with a query the areas may exist and merely
    // be filtered out.
    if (_searchQuery.isEmpty())
        v->addWidget(_buildAddAreaButton(QStringLiteral("emptyAddAreaButton")), 0, Qt::AlignHCenter);
    return empty;
}

void RestaurantAreasView::_areaAction(const QString &action, const RestaurantArea &area)
{
    // Any name not tested here falls through to the tables sheet, so a new button with another
    // purpose needs its own branch.
    if (action == QLatin1String("updateAreaButton"))
        _showEditAreaDialog(this, area);
    else if (action == QLatin1String("deleteAreaButton"))
        _showDeleteAreaDialog(this, area);
    else // the name, the count chip or the card's top
        _showAreaTablesSheet(this, area);
}

// ============================================================================
// Area dialogs
// ============================================================================

// The catalogue has no area rights: areas are guarded by the table ones.
void RestaurantAreasView::_guarded(QWidget *context, const QString &permission, std::function<void(QWidget *)> open)
{
    // The permission check answers through a callback, and the widgets may be gone by then, so
    // both are held weakly. Without a context the screen itself is used.
    QPointer<QWidget> ctx(context ? context : this);
    QPointer<RestaurantAreasView> self(this);
    // Nothing opens once the screen is gone, which is what lets the callers' open functions
    // capture a bare this. If only the context is gone, the dialog opens over the screen.
    enforcePermission(_session, ctx, permission, [ctx, self, open] {
        if (self)
            open(ctx ? ctx.data() : self.data());
    });
}

void RestaurantAreasView::_showAddAreaDialog(QWidget *context)
{
    // No area is passed, which asks the shared name dialog for a new one; _showEditAreaDialog
    // passes the area to change.
    _guarded(context, QStringLiteral("Create Table"), [this](QWidget *c) { _showAreaNameDialog(c, std::nullopt); });
}

void RestaurantAreasView::_showEditAreaDialog(QWidget *context, const RestaurantArea &area)
{
    _guarded(context, QStringLiteral("Update Table"), [this, area](QWidget *c) { _showAreaNameDialog(c, area); });
}

void RestaurantAreasView::_showAreaNameDialog(QWidget *context, const std::optional<RestaurantArea> &area)
{
    AreaNameDialog::show(context, &_floor, area);
}

void RestaurantAreasView::_showDeleteAreaDialog(QWidget *context, const RestaurantArea &area)
{
    // The area is copied into the callback, since the row it came from may be refilled or removed
    // before the check is answered.
    _guarded(context, QStringLiteral("Delete Table"), [this, area](QWidget *c) { _openDeleteAreaDialog(c, area); });
}

// ============================================================================
// Area tables sheet
// ============================================================================

void RestaurantAreasView::_showAreaTablesSheet(QWidget *context, const RestaurantArea &area)
{
    // Looking at an area's tables asks for no right; only "+ Add Table" inside the sheet does. The
    // callbacks hold the screen and its context weakly because the sheet can call them much later.
    QPointer<QWidget> ctx(context ? context : this);
    QPointer<RestaurantAreasView> self(this);
    AreaTablesSheet::show(
        ctx, this, _floor, _pos, _kitchen, _navigation, area,
        {.addTable =
             [self, ctx, area](QWidget *askFrom, std::function<void()> closeSheet) {
                 if (!self)
                     return;
                 // The right is asked over the sheet, so a refusal leaves the sheet open. Once
                 // granted, the sheet closes first and the form opens over the widget the sheet
                 // was opened from, not over the closing sheet.
                 self->_guarded(askFrom, QStringLiteral("Create Table"), [self, ctx, area, closeSheet](QWidget *) {
                     closeSheet();
                     // Checked again because closeSheet runs outside code between _guarded's own
                     // check and this use.
                     if (self)
                         self->_openAddTableForAreaDialog(ctx ? ctx.data() : self.data(), area);
                 });
             },
         .showQr =
             [self](QWidget *sheet, const RestaurantTable &table) {
                 if (self)
                     self->_showTableQrModal(sheet, table);
             }});
}

void RestaurantAreasView::_openDeleteAreaDialog(QWidget *context, const RestaurantArea &area)
{
    // Asks for no right itself, and neither does the dialog, so it is to be reached through
    // _showDeleteAreaDialog.
    DeleteAreaDialog::show(context, &_floor, area);
}

void RestaurantAreasView::_showAddTableForAreaDialog(QWidget *context, const RestaurantArea &area)
{
    // The guarded way to the add-table form. The sheet's callback has already asked for the same
    // right and calls _openAddTableForAreaDialog directly, so the user is not asked twice.
    _guarded(context, QStringLiteral("Create Table"), [this, area](QWidget *c) { _openAddTableForAreaDialog(c, area); });
}

void RestaurantAreasView::_openAddTableForAreaDialog(QWidget *context, const RestaurantArea &area)
{
    AddTableForAreaDialog::show(context, this, &_floor, area);
}

void RestaurantAreasView::_showTableQrModal(QWidget *context, const RestaurantTable &table)
{
    // The sheet passes itself as context, which puts the picture above it; the screen stands in
    // when there is none.
    TableQrDialog::show(context ? context : this, table);
}

} // namespace dinevo
