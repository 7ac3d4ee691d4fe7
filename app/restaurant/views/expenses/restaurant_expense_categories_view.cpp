/*
 * Shows the expense categories as a searchable, paged list, with sheets to add or edit one, a
 * delete dialog and a CSV export. The body is drawn from MoneyStore's list together with
 * _searchQuery and _currentPage; a change to any of these leads to _rebuild, which clears the body
 * and builds it again, while the header stays and is only updated or rearranged. The first load
 * waits for the first show. Saving and deleting go to the store through coroutines that may
 * outlast their dialog, and the rows change only when the store's list does.
 */
#include "restaurant/views/expenses/restaurant_expense_categories_view.h"

#include "restaurant/controllers/stores/session_store.h"
#include "shell/permission_guard.h"

#include "platform/csv.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "platform/notices.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/dialog_request.h"
#include "widgets/elided_label.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/delete_head.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/tinted_badges.h"
#include "widgets/ui/title_row.h"
#include "widgets/ui/button.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"
#include "widgets/kept_page.h"
#include "restaurant/views/expenses/expense_list_rows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace dinevo {

namespace {

using ui::sizedLabel;
using View = RestaurantExpenseCategoriesView;

// The actions column: room for "Update" and "Delete" side by side.
constexpr int kActionsWidth = 180;

// The table's cells keep 10 px after their content.
QWidget *addCell(QHBoxLayout *row, QWidget *content, int share)
{
    return ui::addCell(row, content, share, Qt::AlignLeft, 10);
}

QLabel *initialTile(const QString &name)
{
    // Painted rather than styled: every row of a page carries one.
    auto *tile = new PaintedLabel(ui::initialOf(name, QStringLiteral("C")),
                                  {.fill = Theme::color(View::kRose, 0.1), .radius = Theme::kRadiusControl, .text = Theme::color(View::kRose)});
    // One name for the tile in both forms, as the table row and the card each build it here.
    tile->setObjectName(QStringLiteral("initialTile"));
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFont(ui::font(ui::TextRole::amount));
    return tile;
}

QWidget *statusBadge(bool active)
{
    // Takes the record's flag, unlike ExpenseListRows::statusBadge, which takes a status word;
    // both forms of a category use this one.
    return active ? ExpenseListRows::dotBadge(QStringLiteral("Active"), Theme::kEmerald500)
                  : ExpenseListRows::dotBadge(QStringLiteral("Inactive"), Theme::kSlate500);
}

// A category's "Update" and "Delete": the kit's row-action pair.
ui::RowActions categoryActions()
{
    // The names are set here so that the table row and the card carry the same ones. The clicks
    // are left to the caller, which knows the record.
    const ui::RowActions actions = ui::updateDeleteChips(6);
    actions.update->setObjectName(QStringLiteral("editButton"));
    actions.remove->setObjectName(QStringLiteral("deleteButton"));
    return actions;
}

// ---- sheet pieces -------------------------------------------------------------

QLabel *_fieldLabel(const QString &text, bool dark, bool required = false)
{
    auto *l = new QLabel;
    l->setTextFormat(Qt::RichText);
    l->setFont(ui::font(ui::TextRole::strong));
    // The label is rich text for the sake of the coloured asterisk, so the text is escaped first;
    // a "<" or "&" in it would otherwise be read as markup.
    QString html = text.toHtmlEscaped();
    if (required)
        html += QStringLiteral("<span style=\"color:%1\"> *</span>").arg(QColor::fromRgba(View::kRed).name());
    l->setText(html);
    setTextColor(l, Theme::color(dark ? Theme::kBorder : Theme::kTextBody));
    return l;
}

void _inputDeco(QWidget *field, bool dark, const QString &hint, const QIcon &icon)
{
    Q_UNUSED(dark);
    // The two kinds of field need different means: a line edit makes room for a leading icon by
    // itself, a text edit has no such slot. A widget of another type is left as it is.
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setProperty("variant", "filled");
        line->setPlaceholderText(hint);
        line->addAction(icon, QLineEdit::LeadingPosition);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(field)) {
        text->setPlaceholderText(hint);
        // The kit's field, its text clear of the glyph at the left.
        ui::FieldLook look = ui::formFieldLook();
        // The glyph starts at 12 px and is 18 px wide, so it ends at 30; a padding of 34 leaves 4
        // px before the text. Change the three numbers together.
        look.padding = 34;
        ui::styleTextEdit(text, look);
        // A child of the field itself and not of its viewport, so it stays in its corner when the
        // text scrolls.
        auto *glyph = new QLabel(text);
        glyph->setPixmap(icon.pixmap(18, 18));
        glyph->move(12, 12);
        // A click on the glyph goes to what lies beneath it, as if the label were not there.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QWidget *_modalShell(QWidget *form, QRgb accent, const QIcon &icon, bool dark, OverlayDialog *sheet,
                     const QString &title)
{
    Q_UNUSED(dark);
    // Made without a parent; it belongs to the sheet once the caller adds it to the card layout,
    // and the form comes along as its child.
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    auto *handle = new PaintedBox(ui::dotLook(Theme::color(Theme::kBorderStrong)));
    handle->setFixedSize(44, 5);
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *tile = new PaintedLabel(QString(), ui::tileLook(Theme::color(accent, 0.1)));
    tile->setFixedSize(38, 38);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(icon.pixmap(20, 20));
    head->addWidget(tile);
    auto *t = sizedLabel(title, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    t->setObjectName(QStringLiteral("sheetTitle"));
    head->addWidget(t, 1);
    auto *close = new PaintedButton(QString(), {.fill = Theme::color(Theme::kFieldFill), .radius = Theme::kRadiusRound,
                                                .hoverFill = Theme::color(Theme::kBorder)});
    close->setObjectName(QStringLiteral("closeButton"));
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 18));
    close->setIconSize(QSize(18, 18));
    close->setFixedSize(34, 34);
    // Closing here is a plain reject: nothing typed is kept or sent.
    QObject::connect(close, &QPushButton::clicked, sheet, &QDialog::reject);
    head->addWidget(close);
    col->addLayout(head);
    col->addWidget(new ui::Divider);
    col->addWidget(form);
    return w;
}

QHBoxLayout *_modalActions(bool dark, OverlayDialog *sheet, QPushButton **saveOut, const QString &primaryLabel)
{
    Q_UNUSED(dark);
    // The button is handed back through saveOut, which must not be null, because no click is
    // connected here; _showSheet does that once all the fields are known.
    auto *save = ui::button(primaryLabel, ui::ButtonVariant::primary, std::nullopt, QStringLiteral("saveButton"));
    *saveOut = save;
    return ui::cancelAndConfirm(sheet, save);
}

// Sends one save and reports its outcome. The strings, pointers and intent are taken by value
// because the coroutine goes on after saveCategory has returned, when references to its locals
// would dangle. The store is held by reference and must outlive the request.
QCoro::Task<void> runSave(MoneyStore &money, QPointer<OverlayDialog> sheet, QPointer<QPushButton> button,
                          std::optional<QString> id, QString name,
                          std::optional<QString> description, WriteIntent intent)
{
    // Said as soon as it is known, whether or not the sheet is still open.
    co_await DialogRequest::run(sheet, button, intent, [&]() -> QCoro::Task<bool> {
        // The id alone decides between the two calls: with one the category is updated, without
        // one a new category is added. The lambda may capture by reference, as runSave's own frame
        // stays alive while it awaits.
        if (id)
            co_return tellOutcomeInBackendWords(co_await money.updateExpenseCategoryApi(*id, name, description, intent),
                                                QStringLiteral("Expense category updated successfully"));
        co_return tellOutcomeInBackendWords(co_await money.addExpenseCategoryApi(name, description, intent),
                                            QStringLiteral("Expense category created successfully"));
    });
}

// Works as runSave does, with the same need for values instead of references. The name serves only
// the message; the store is given the id.
QCoro::Task<void> runDelete(MoneyStore &money, QPointer<OverlayDialog> dialog, QPointer<QPushButton> button, QString id,
                            QString name, WriteIntent intent)
{
    co_await DialogRequest::run(dialog, button, intent, [&]() -> QCoro::Task<bool> {
        co_return tellOutcomeInBackendWords(co_await money.deleteExpenseCategoryApi(id, intent),
                                            QStringLiteral("\"%1\" Category deleted successfully").arg(name));
    });
}

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

QList<RestaurantExpenseCategoryRecord> View::filterCategories(const QList<RestaurantExpenseCategoryRecord> &list,
                                                              const QString &query)
{
    // An empty query matches everything, so the list goes back whole and in its order.
    if (query.isEmpty())
        return list;
    QList<RestaurantExpenseCategoryRecord> out;
    // Only the record's text is lowered, so the query must arrive in lower case: "pack" finds
    // "Packaging Materials", "Pack" would not. The search handler keeps _searchQuery in that form.
    // A missing description counts as empty text and so cannot match.
    for (const auto &c : list)
        if (c.name.toLower().contains(query) || c.description.value_or(QString()).toLower().contains(query))
            out << c;
    return out;
}

QString View::csvText(const QList<RestaurantExpenseCategoryRecord> &categories)
{
    // The columns here and the fields joined in the loop must keep the same order and number.
    QString csv = QStringLiteral("S.No,Category ID,Category Name,Description,Created On\n");
    int n = 0;
    for (const auto &c : categories) {
        // A missing or invalid date leaves the field empty instead of writing the dash that the
        // screen shows.
        const QString created = c.createdAt && c.createdAt->isValid()
                                    ? c.createdAt->toString(QStringLiteral("yyyy-MM-dd"))
                                    : QString();
        // The count is raised before it is written, so the first record gets 1. It numbers the
        // exported list, not the page on screen.
        csv += QString::number(++n) + QLatin1Char(',') + Csv::quote(c.id) + QLatin1Char(',') + Csv::quote(c.name)
               + QLatin1Char(',') + Csv::quote(c.description.value_or(QString())) + QLatin1Char(',')
               + Csv::quote(created) + QLatin1Char('\n');
    }
    return csv;
}

QString View::createdText(const std::optional<QDateTime> &date)
{
    // A date that is absent and one that is present but invalid read the same. The card tests for
    // both itself and leaves its line out, so the dash appears only in the table.
    if (!date || !date->isValid())
        return QStringLiteral("—");
    return dateLabel(*date);
}

QList<RestaurantExpenseCategoryRecord> View::filteredCategories() const
{
    // The matches of every page, as the export needs them; _rebuild runs the same filter and then
    // cuts out one page.
    return filterCategories(_money.expenseCategories.value(), _searchQuery);
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

View::RestaurantExpenseCategoriesView(MoneyStore &money, SessionStore &session, QWidget *parent)
    : QWidget(parent), _money(money), _session(session)
{
    setObjectName(QStringLiteral("RestaurantExpenseCategoriesView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    col->setSizeConstraint(QLayout::SetNoConstraint);
    col->addWidget(_buildHeader());
    // The body has a host of its own so that _rebuild can empty it without touching the header,
    // where the search field must keep its text and focus.
    auto *bodyHost = new QWidget;
    bodyHost->setObjectName(QStringLiteral("categoriesBody"));
    _bodyLayout = new QVBoxLayout(bodyHost);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(0);
    col->addWidget(bodyHost);
    col->addStretch(1);

    // The list and the load failure both decide what the body shows, so a change in either asks
    // for a rebuild. The callbacks capture this, so they must not outlive the view.
    auto schedule = [this] { _scheduleRebuild(); };
    _notifiers.push_back(_money.expenseCategories.addNotifier(schedule));
    _notifiers.push_back(_money.expenseCategoriesLoadFailure.addNotifier(schedule));
    // Under a held list the flag changes only the header; the page is
    // rebuilt when the loading state stands in for an empty list.
    _notifiers.push_back(
        _list.watchLoading(_money.isExpenseCategoriesLoading, _money.expenseCategories, [this] { _updateHeader(); }));
    // Built directly, so that the body and the count have content before the first show starts a
    // load.
    _rebuild();
    // Shown again by the shell: no search, the first page, every category
    // loaded again (a Refresh after a search held only the ones found).
    setPageRevisit(this, [this] {
        // Read before the resets below, which would make it false in every case.
        const bool narrowed = !_searchQuery.isEmpty() || _currentPage != 1;
        // Clearing a field that held a search fires textChanged, whose handler empties
        // _searchQuery and schedules a rebuild of its own.
        _searchField->clear();
        _searchQuery.clear();
        _currentPage = 1;
        if (narrowed) {
            // Drops the rebuild that clearing the field may just have scheduled, since the next
            // line does that work at once. After a search for "rent" the body would otherwise be
            // built twice.
            _rebuildCall.cancel();
            _rebuild();
        }
        // Runs even when nothing was narrowed, so that each return to the screen brings the list
        // up to date; until the answer comes, the held list stays on view.
        _money.fetchExpenseCategoriesApi();
    });
}

View::~RestaurantExpenseCategoriesView() = default;

void View::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The load hangs on the show event and not on the constructor, so building the screen sends no
    // request by itself.
    _list.loadOnFirstShow([this] { _money.fetchExpenseCategoriesApi(); });
}

void View::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The widget already has its new width here, so _arrangeHeader can read width() itself, while
    // _list is told the width it uses to choose between table and cards.
    _arrangeHeader();
    _list.resized(event->size().width());
}

void View::_scheduleRebuild()
{
    // Handlers ask for a rebuild here instead of calling _rebuild. The pager's callback, for one,
    // comes from a widget that _rebuild clears away, which must not happen in the middle of that
    // callback.
    _rebuildCall.schedule();
}

QWidget *View::_buildHeader()
{
    auto *content = new QWidget;
    // A QBoxLayout and not a QHBoxLayout, because _arrangeHeader turns its direction on narrow
    // widths.
    _headerRow = new QBoxLayout(QBoxLayout::LeftToRight, content);
    _headerRow->setContentsMargins(0, 0, 0, 0);
    _headerRow->setSpacing(Theme::kSpace12);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    // Empty for now; the constructor's first _rebuild fills it through _updateHeader.
    _countPill = ui::countBadge(QString(), kRose);
    _countPill->setObjectName(QStringLiteral("countPill"));
    titles->addLayout(ui::titleRow(QStringLiteral("Expense Categories"), _countPill));
    titles->addWidget(sizedLabel(QStringLiteral("Classify and manage your expense voucher categories"), ui::TextRole::label, QFont::Medium,
                            Theme::kTextSecondary));
    _headerRow->addLayout(titles, 1);

    const QColor accent = Theme::color(Theme::kPrimary);
    _searchField = new ui::ListSearchField(QStringLiteral("Search categories..."), content);
    _searchField->setObjectName(QStringLiteral("categorySearch"));
    _searchField->setMinimumWidth(200);
    _export = ui::button(QStringLiteral("Export"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("exportButton"));
    _export->setIcon(ui::icon(ui::Glyph::download, accent, 16));
    _refresh = ui::button(QStringLiteral("Refresh"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("refreshButton"));
    _refresh->setIcon(ui::icon(ui::Glyph::refresh, accent, 16));
    // A child of the button, placed by hand where its icon sits. _updateHeader takes the icon away
    // while the ring shows, so the two do not overlap.
    _refreshSpinner = new SpinnerRing(accent, 14, 2.0, _refresh);
    _refreshSpinner->move(18, 13);
    _refreshSpinner->hide();
    _add = ui::button(QStringLiteral("Add Expense Category"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("addCategoryButton"));
    _add->setIcon(ui::icon(ui::Glyph::plus, Theme::color(Theme::kWhite), 16));
    _headerTools = new QGridLayout;
    _headerTools->setHorizontalSpacing(Theme::kSpace8);
    _headerTools->setVerticalSpacing(Theme::kSpace8);
    _headerRow->addLayout(_headerTools);
    // The tools enter the grid only through _arrangeHeader, so it has to run once here, after the
    // grid and all four of them exist.
    _arrangeHeader();

    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Brought into the form filterCategories expects. Comparing that form also ignores edits
        // that change nothing: going from "Rent" to "Rent " gives "rent" both times, so the page
        // is kept and nothing is rebuilt.
        const QString query = text.trimmed().toLower();
        if (query == _searchQuery)
            return;
        _searchQuery = query;
        // The page number belonged to the old matches; the new ones may not reach that far.
        _currentPage = 1;
        _scheduleRebuild();
    });
    // Exports what the search matches on all pages, not just the rows in view.
    connect(_export, &QPushButton::clicked, this, [this] { _exportCategoriesToCsv(filteredCategories()); });
    connect(_refresh, &QPushButton::clicked, this, [this] {
        // _updateHeader also disables the button during a load; this check holds even if a click
        // arrives before that.
        if (_money.isExpenseCategoriesLoading.value())
            return;
        // The search goes along with the request, so the store may then hold only the matches, and
        // the local filter runs over that shorter list.
        _money.fetchExpenseCategoriesApi({.search = _searchQuery});
    });
    connect(_add, &QPushButton::clicked, this, [this] { _showAddModal(); });

    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("categoriesHeader"));
    return card;
}

void View::_arrangeHeader()
{
    // There is nothing to arrange before _buildHeader has made the grid.
    if (!_headerTools)
        return;
    // For example, 1200 px gives mode 0, 800 gives mode 1 and 500 gives mode 2. A width of 0 means
    // no size has been set yet and counts as wide.
    const int w = width();
    // 0: one line; 1: tools under the titles; 2: the search on a line of its own.
    const int mode = (w == 0 || w >= 1100) ? 0 : (w >= 620 ? 1 : 2);
    // Most steps of a window drag stay within one band, so the layout is touched only when a limit
    // is crossed.
    if (mode == _headerMode)
        return;
    _headerMode = mode;
    _headerRow->setDirection(mode == 0 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The tools are taken out of their old cells before they get new ones; a widget must not sit
    // in the grid twice. removeWidget only detaches them, so the search text survives, and on the
    // first run it finds nothing to remove.
    for (QWidget *b : {static_cast<QWidget *>(_searchField), static_cast<QWidget *>(_export),
                       static_cast<QWidget *>(_refresh), static_cast<QWidget *>(_add)})
        _headerTools->removeWidget(b);
    if (mode == 2) {
        // The search and the add button each span both columns, with Export and Refresh side by
        // side between them; the equal stretches below make those two the same width.
        _headerTools->addWidget(_searchField, 0, 0, 1, 2);
        _headerTools->addWidget(_export, 1, 0);
        _headerTools->addWidget(_refresh, 1, 1);
        _headerTools->addWidget(_add, 2, 0, 1, 2);
        _headerTools->setColumnStretch(0, 1);
        _headerTools->setColumnStretch(1, 1);
    } else {
        _headerTools->addWidget(_searchField, 0, 0);
        _headerTools->addWidget(_export, 0, 1);
        _headerTools->addWidget(_refresh, 0, 2);
        _headerTools->addWidget(_add, 0, 3);
        // Under the titles the search takes up the spare width; on the single line it does not, as
        // the titles have the stretch there.
        _headerTools->setColumnStretch(0, mode == 1 ? 1 : 0);
        // The grid keeps its stretches when widgets leave, so the one that mode 2 gave this column
        // has to be undone.
        _headerTools->setColumnStretch(1, 0);
    }
}

void View::_updateHeader()
{
    const bool loading = _money.isExpenseCategoriesLoading.value();
    // Counts the store's whole list, so typing a search does not change the pill.
    const qsizetype count = _money.expenseCategories.value().size();
    // After a failed load with nothing held, the true number is not known, so the pill shows a
    // dash where "0" would be a false claim. If an older list is still held, its count stays.
    const bool unknown = count == 0 && !_money.expenseCategoriesLoadFailure.value().isEmpty();
    _countPill->setText(unknown ? QStringLiteral("— Categories")
                                : countLabel(count, QStringLiteral("Category"), QStringLiteral("Categories")));
    _refresh->setEnabled(!loading);
    _refreshSpinner->setVisible(loading);
    _refresh->setIcon(loading ? QIcon() : ui::icon(ui::Glyph::refresh, Theme::color(Theme::kPrimary), 16));
}

void View::_rebuild()
{
    // Comes first because the loading and failure branches below return early, and the header must
    // be right in those cases too.
    _updateHeader();
    ui::clearLayout(_bodyLayout);
    // The pager went with the cleared body. It is reset before any early return, so that the
    // pointer is not left on a widget that is gone.
    _pager = nullptr;
    const bool loading = _money.isExpenseCategoriesLoading.value();
    const auto all = _money.expenseCategories.value();
    // When the loading state stands in for the list, nothing else is drawn, not even an earlier
    // failure.
    if (_list.showsLoading(loading, all.isEmpty())) {
        auto *box = ui::loadingState(QStringLiteral("Loading categories from server..."),
                                            QColor::fromRgba(kRose), {.padding = 56});
        box->setObjectName(QStringLiteral("categoriesLoading"));
        _bodyLayout->addWidget(box);
        return;
    }
    // A failed load never reads as an empty list.
    if (const QString failure = _money.expenseCategoriesLoadFailure.value(); !failure.isEmpty()) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load expense categories"),
                                         .reason = failure,
                                         .retry = [this] {
                                             // Does nothing while a load is already running, so
                                             // pressing it again sends no second request. The
                                             // current search is repeated, as Refresh does.
                                             if (!_money.isExpenseCategoriesLoading.value())
                                                 _money.fetchExpenseCategoriesApi({.search = _searchQuery});
                                         }};
        // With nothing held the failure takes the whole body. With an older list it becomes a
        // banner, and the code goes on to draw the rows beneath it.
        if (all.isEmpty()) {
            _bodyLayout->addWidget(ui::loadFailedState(failed));
            return;
        }
        _bodyLayout->addWidget(ui::staleListBanner(failed));
        _bodyLayout->addSpacing(Theme::kSpace12);
    }
    const auto filtered = filterCategories(all, _searchQuery);
    // The page is worked out from the filtered count, so the pager matches the search. The end is
    // exclusive: with start 20 and end 25, mid takes five rows, 20 to 24.
    const ListPage page = ListPage::of(int(filtered.size()), _currentPage);
    const auto rows = filtered.mid(page.start, page.end - page.start);
    _bodyLayout->addWidget(_list.useTable() ? _buildDesktopTable(rows, page) : _buildMobileCards(rows, page));
}

ListPagerBar *View::_buildPaginationBar(const ListPage &page)
{
    _pager = ui::pagerBar(QStringLiteral("categories"), page, this, [this](int p) {
        // Only the number is stored; the rebuild then cuts the new rows and makes a new pager to
        // show it.
        _currentPage = p;
        _scheduleRebuild();
    });
    _pager->setObjectName(QStringLiteral("categoriesPager"));
    return _pager;
}

QWidget *View::_buildDesktopTable(const QList<RestaurantExpenseCategoryRecord> &rows, const ListPage &page)
{
    const ui::TableFrame table = ui::tableFrame({.tintedHead = true});
    table.frame->setObjectName(QStringLiteral("categoriesTable"));
    QHBoxLayout *h = table.head;
    // The shares 4, 5, 2 and 2 and the fixed last column are repeated in _desktopRow. They must
    // change together, or the cells no longer stand under their headings.
    addCell(h, ui::headerCell(QStringLiteral("CATEGORY")), 4);
    addCell(h, ui::headerCell(QStringLiteral("DESCRIPTION")), 5);
    addCell(h, ui::headerCell(QStringLiteral("STATUS")), 2);
    addCell(h, ui::headerCell(QStringLiteral("CREATED ON")), 2);
    auto *action = ui::headerCell(QStringLiteral("ACTION"), Qt::AlignRight);
    action->setFixedWidth(kActionsWidth);
    h->addWidget(action);
    // The row callback refers to rows by reference, so it is good only for the length of this
    // call. The pager is built before the call, while the cards hand over a callback that builds
    // it.
    ui::addTableBody(table.column, int(rows.size()), [&](int i) { return _desktopRow(rows[i]); },
                            [this] { return _emptyState(); }, _buildPaginationBar(page));
    return table.frame;
}

QWidget *View::_desktopRow(const RestaurantExpenseCategoryRecord &record)
{
    auto *row = new ui::HoverRow;
    row->setObjectName(QStringLiteral("categoryRow"));
    row->setProperty("categoryId", record.id);
    // The row itself has no click here, only its two buttons, so the pointer stays an arrow over
    // it.
    row->setCursor(Qt::ArrowCursor);
    row->setHoverColor(Theme::color(Theme::kFieldFill, 0.6));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(16, 10, 16, 10);
    h->setSpacing(0);

    auto *who = new QWidget;
    // The cell's own width hint is ignored, so its width comes from its share alone; otherwise a
    // long name would ask for more room and push the row out of line with the head.
    who->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *wr = new QHBoxLayout(who);
    wr->setContentsMargins(0, 0, 10, 0);
    wr->setSpacing(10);
    wr->addWidget(initialTile(record.name));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(ui::elided(record.name, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, QStringLiteral("categoryName")));
    names->addWidget(ui::elided(QStringLiteral("ID: #") + record.id, ui::TextRole::badge, QFont::Medium, Theme::kTextMuted,
                                       QStringLiteral("categoryId")));
    wr->addLayout(names, 1);
    h->addWidget(who, 4);

    // An absent description and an empty one are treated alike: both show a muted italic dash.
    const bool hasDescription = record.description && !record.description->isEmpty();
    auto *description = new QLabel(hasDescription ? *record.description : QStringLiteral("—"));
    description->setObjectName(QStringLiteral("categoryDescription"));
    // The text is typed by users; without this QLabel would guess the format and could draw
    // something like "<b>" as markup.
    description->setTextFormat(Qt::PlainText);
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (hasDescription) {
        description->setWordWrap(true);
        description->setFont(ui::font(ui::TextRole::label, QFont::Normal));
        const QFontMetrics fm(description->font());
        // Caps the cell at two lines, and longer text is cut off. With a line spacing of 16 px the
        // limit is 34 px. The font is set first because the metrics are taken from it.
        description->setMaximumHeight(fm.lineSpacing() * 2 + 2);
        setTextColor(description, Theme::color(Theme::kTextBody));
    } else {
        QFont f = ui::font(ui::TextRole::label, QFont::Normal);
        f.setItalic(true);
        description->setFont(f);
        setTextColor(description, Theme::color(Theme::kTextMuted));
    }
    addCell(h, description, 5);
    addCell(h, statusBadge(record.isActive), 2);
    auto *created = sizedLabel(createdText(record.createdAt), ui::TextRole::label, QFont::Medium, Theme::kTextBody);
    created->setObjectName(QStringLiteral("categoryCreated"));
    addCell(h, created, 2);

    const ui::RowActions actions = categoryActions();
    // The same width as the ACTION heading, so that the columns to its left share out equal space
    // in the head and in the rows.
    actions.widget->setFixedWidth(kActionsWidth);
    h->addWidget(actions.widget);
    // The record is captured by copy, since the click comes long after the list it was read from
    // has gone out of scope.
    connect(actions.update, &QPushButton::clicked, this, [this, record] { _showEditModal(record); });
    connect(actions.remove, &QPushButton::clicked, this, [this, record] { _confirmDelete(record); });
    return row;
}

QWidget *View::_buildMobileCards(const QList<RestaurantExpenseCategoryRecord> &rows, const ListPage &page)
{
    // The pager is made by a callback here, so _pager is set only when cardList asks for it.
    auto *host = ui::cardList(int(rows.size()), [&](int i) { return _mobileCard(rows[i]); },
                                     [this] { return _emptyState(); }, [&] { return _buildPaginationBar(page); });
    host->setObjectName(QStringLiteral("categoryCards"));
    return host;
}

QWidget *View::_mobileCard(const RestaurantExpenseCategoryRecord &record)
{
    auto *card = ui::borderedBox(14);
    card->setObjectName(QStringLiteral("categoryCard"));
    card->setProperty("categoryId", record.id);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);
    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(initialTile(record.name), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = sizedLabel(record.name, ui::TextRole::heading, Theme::kTextPrimary);
    name->setObjectName(QStringLiteral("categoryName"));
    name->setTextFormat(Qt::PlainText);
    // A card has height to spare, so a long name wraps in full where the table row shortens it.
    name->setWordWrap(true);
    names->addWidget(name);
    auto *id = sizedLabel(QStringLiteral("ID: #") + record.id, ui::TextRole::badge, QFont::Medium, Theme::kTextMuted);
    id->setObjectName(QStringLiteral("categoryId"));
    id->setTextFormat(Qt::PlainText);
    names->addWidget(id);
    first->addLayout(names, 1);
    first->addWidget(statusBadge(record.isActive), 0, Qt::AlignTop);
    col->addLayout(first);
    // A card leaves out what the record lacks, both this box and the date line below; the table
    // has to fill the cell and shows a dash.
    if (record.description && !record.description->isEmpty()) {
        auto *box = new PaintedLabel(*record.description, {.fill = Theme::color(Theme::kFieldFill), .radius = Theme::kRadiusControl,
                                                           .text = Theme::color(Theme::kTextBody)});
        box->setObjectName(QStringLiteral("categoryDescription"));
        box->setTextFormat(Qt::PlainText);
        box->setWordWrap(true);
        box->setFont(ui::font(ui::TextRole::label, QFont::Normal));
        box->setContentsMargins(10, 8, 10, 8);
        col->addWidget(box);
    }
    if (record.createdAt && record.createdAt->isValid()) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(new ui::IconLabel(ui::Glyph::calendar, Theme::color(Theme::kTextSecondary), 14));
        auto *created = sizedLabel(QStringLiteral("Created: ") + createdText(record.createdAt), ui::TextRole::caption,
                              Theme::kTextSecondary);
        created->setObjectName(QStringLiteral("categoryCreated"));
        line->addWidget(created, 1);
        col->addLayout(line);
    }
    col->addWidget(new ui::Divider);
    const ui::RowActions actions = categoryActions();
    col->addWidget(actions.widget);
    connect(actions.update, &QPushButton::clicked, this, [this, record] { _showEditModal(record); });
    connect(actions.remove, &QPushButton::clicked, this, [this, record] { _confirmDelete(record); });
    return card;
}

QWidget *View::_emptyState()
{
    // Stands in for zero rows whatever the reason, so a search without matches shows it just as an
    // empty store does.
    auto *w = ui::emptyState(
        new ui::IconLabel(ui::Glyph::category, Theme::color(Theme::kTextMuted), 48),
        QStringLiteral("No expense categories found"), Theme::kTextPrimary, QStringLiteral("Add a category to get started"),
        {.padding = 44});
    w->setObjectName(QStringLiteral("categoriesEmpty"));
    return w;
}

// ---------------------------------------------------------------------------
// Export, sheets and delete
// ---------------------------------------------------------------------------

void View::_exportCategoriesToCsv(const QList<RestaurantExpenseCategoryRecord> &categories)
{
    // Asked before the list is looked at, so a user without the right to export is stopped here
    // and does not get the notice about an empty list.
    if (!enforcePermission(_session, this, AccessAction::exportReports))
        return;
    // A notice takes the place of a file that would hold nothing but its header line.
    if (categories.isEmpty()) {
        notice::info(QStringLiteral("No categories to export"));
        return;
    }
    RestaurantCsvExporter::exportCsv(csvText(categories), QStringLiteral("restaurant_expense_categories"));
}

void View::_showAddModal()
{
    // No record means add; _showSheet takes its title, accent, hints and the id it saves under
    // from that one fact.
    _showSheet(std::nullopt);
}

void View::_showEditModal(const RestaurantExpenseCategoryRecord &record)
{
    _showSheet(record);
}

namespace {

// The sheet's fields, read when it saves.
struct CategoryFields {
    // These are plain pointers to widgets that the sheet owns, so they are good only while it
    // lives. The save handler is tied to the sheet for that reason.
    QLineEdit *name = nullptr;
    QLabel *error = nullptr;
    QPlainTextEdit *description = nullptr;
    QPushButton *save = nullptr;
};

// "Category Name" with the line under it that says what is wrong with it,
// "Description", then Cancel and Save.
QWidget *categoryForm(const std::optional<RestaurantExpenseCategoryRecord> &record, bool dark, OverlayDialog *sheet,
                      CategoryFields &fields)
{
    const bool editing = record.has_value();
    auto *form = new QWidget;
    auto *fc = new QVBoxLayout(form);
    fc->setContentsMargins(0, 4, 0, 0);
    fc->setSpacing(8);
    fc->addWidget(_fieldLabel(QStringLiteral("Category Name"), dark, true));
    // An edit starts from the record's values, an add from empty fields; the hints differ in the
    // same way.
    auto *name = new QLineEdit(editing ? record->name : QString());
    name->setObjectName(QStringLiteral("nameField"));
    _inputDeco(name, dark, editing ? QStringLiteral("Category name") : QStringLiteral("e.g. Packaging Materials"),
               ui::icon(ui::Glyph::tag, Theme::color(Theme::kTextMuted), 18));
    fc->addWidget(name);
    auto *error = new QLabel;
    error->setObjectName(QStringLiteral("nameError"));
    error->setProperty("role", "fieldError");
    // Hidden until saveCategory finds the name missing, so it takes no room in the form before
    // that.
    error->hide();
    fc->addWidget(error);
    fc->addSpacing(6);
    fc->addWidget(_fieldLabel(QStringLiteral("Description"), dark));
    auto *description = new QPlainTextEdit(editing ? record->description.value_or(QString()) : QString());
    description->setObjectName(QStringLiteral("descriptionField"));
    _inputDeco(description, dark,
               editing ? QStringLiteral("Brief description...") : QStringLiteral("Brief description for this category..."),
               ui::icon(ui::Glyph::notes, Theme::color(Theme::kTextMuted), 18));
    // Measured after _inputDeco has styled the field. It may be two to four lines high plus 18 px:
    // with a line spacing of 20 px that is 58 to 98 px.
    const int line = QFontMetrics(description->font()).lineSpacing();
    description->setMinimumHeight(line * 2 + 18);
    description->setMaximumHeight(line * 4 + 18);
    fc->addWidget(description);
    fc->addSpacing(10);
    // Fills fields.save; the other three pointers are set just below, so the struct is complete
    // only when this function returns.
    fc->addLayout(_modalActions(dark, sheet, &fields.save,
                                editing ? QStringLiteral("Save Changes") : QStringLiteral("Save")));
    fields.name = name;
    fields.error = error;
    fields.description = description;
    return form;
}

// Draws the name field with or without its error outline.
void markNameField(QLineEdit *name, bool wrong)
{
    name->setProperty("error", wrong);
    // A style sheet does not look at a changed property by itself; taking the style off and
    // putting it on again makes it read "error" anew.
    name->style()->unpolish(name);
    name->style()->polish(name);
}

// Save: a name is required; the description goes as typed, so an emptied
// one clears it on an edit.
void saveCategory(MoneyStore &money, QPointer<OverlayDialog> guard, const CategoryFields &fields,
                  const std::optional<QString> &id, const WriteIntent &intent)
{
    // A name of blanks only becomes empty here and is refused like a missing one. The sheet stays
    // open and no request is sent.
    const QString n = fields.name->text().trimmed();
    if (n.isEmpty()) {
        fields.error->setText(QStringLiteral("Category name is required"));
        fields.error->show();
        markNameField(fields.name, true);
        return;
    }
    // Clears the mark that an earlier try without a name may have left.
    fields.error->hide();
    markNameField(fields.name, false);
    // Blanks at both ends are dropped. An empty field goes on as an empty string and not as an
    // absent value, which is what lets an edit clear the old text.
    const QString d = fields.description->toPlainText().trimmed();
    // The task is not awaited: a QCoro task starts at once and runs to its end even when the
    // returned object is dropped.
    runSave(money, guard, fields.save, id, n, d, intent);
}

} // namespace

void View::_showSheet(std::optional<RestaurantExpenseCategoryRecord> record)
{
    const bool editing = record.has_value();
    const bool dark = false; // the terminal's theme is light
    const QRgb accent = editing ? kBlue : kRose;
    auto *sheet = new OverlayDialog(this, {.placement = OverlayDialog::Placement::bottomSheet,
                                           .minCardWidth = 320,
                                           .maxCardWidth = 640,
                                           .widthFactor = 1.0});
    sheet->setObjectName(editing ? QStringLiteral("editCategorySheet") : QStringLiteral("addCategorySheet"));

    CategoryFields fields;
    // Must come before the click is connected, because the handler copies fields and would
    // otherwise hold null pointers.
    auto *form = categoryForm(record, dark, sheet, fields);
    sheet->cardLayout()->addWidget(
        _modalShell(form, accent,
                    editing ? ui::icon(ui::Glyph::pencil, QColor::fromRgba(accent), 20)
                            : ui::icon(ui::Glyph::category, QColor::fromRgba(accent), 20),
                    dark, sheet, editing ? QStringLiteral("Edit Expense Category") : QStringLiteral("Add Expense Category")));

    // The sheet may be closed and destroyed while the request is still under way; the guarded
    // pointer then turns null instead of dangling.
    QPointer<OverlayDialog> guard(sheet);
    const std::optional<QString> id = editing ? std::optional<QString>(record->id) : std::nullopt;
    // The intent is made once, when the sheet is built, so pressing Save again after a failure
    // sends the same one, while a new sheet gets its own. The store is captured as a pointer, as
    // copying by value would try to copy the store itself.
    connect(fields.save, &QPushButton::clicked, sheet, [=, money = &_money, intent = WriteIntent()] {
        saveCategory(*money, guard, fields, id, intent);
    });
    sheet->openAndWait();
}

void View::_confirmDelete(const RestaurantExpenseCategoryRecord &record)
{
    auto *dialog = new OverlayDialog(this, {.minCardWidth = 300, .maxCardWidth = 400, .widthFactor = 0.92});
    dialog->setObjectName(QStringLiteral("deleteCategoryDialog"));
    auto *col = dialog->cardLayout();
    ui::addDeleteHead(
        col, QStringLiteral("Delete Expense Category?"),
        QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.").arg(record.name),
        {.iconSize = 56});
    auto *remove = ui::button(QStringLiteral("Delete"), ui::ButtonVariant::danger);
    remove->setObjectName(QStringLiteral("deleteButton"));
    col->addLayout(ui::cancelAndConfirm(dialog, remove));
    QPointer<OverlayDialog> guard(dialog);
    // Copied out of record, which is only a reference, because the handler runs later and must not
    // depend on it still being valid.
    const QString id = record.id;
    const QString name = record.name;
    // Tied to the dialog, with one intent for all presses in it, as in the sheet. The row is not
    // removed here; it goes when the store's list changes and the body is rebuilt.
    connect(remove, &QPushButton::clicked, dialog,
            [money = &_money, guard, remove, id, name, intent = WriteIntent()] {
                runDelete(*money, guard, remove, id, name, intent);
            });
    dialog->openAndWait();
}

} // namespace dinevo
