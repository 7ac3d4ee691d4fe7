/*
 * Builds the dialog that sets the customer of the order in hand and hands the choice to the
 * PosStore it was opened with. Typing in the search restarts a timer, the timer starts a backend
 * search, and the rows found fill a list; clicking a row, saving the form or resetting to the
 * walk-in guest changes the store and closes the dialog. Search and save are coroutines, so both
 * check after their wait that the dialog still exists before they touch it. The selected phone
 * code is kept as text beside its combo box, and the two are brought into line each time the box
 * is filled. When the content changes height, the scroll area has to be fitted again so the card
 * follows.
 */
#include "restaurant/views/pos/pos_customer_modal.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/link_button.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/icons.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/button.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/surface.h"
#include "widgets/dialog_request.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/title_row.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>


namespace dinevo {

namespace {

// The dialog's fields: rounded by 10, with room for an icon before the text.
ui::FieldLook fieldLook(int padding, int start)
{
    // Starts from the kit's own look and changes only what differs here. The padding and the lead
    // inset add up to start: fieldLook(10, 30) gives an inset of 20, and fieldLook(4, 26) gives
    // 22.
    ui::FieldLook look = ui::fieldLook();
    look.radius = Theme::kRadiusControl;
    look.padding = padding;
    look.leadInset = start - padding;
    return look;
}

// Makes a one-line field without its icon. The minimum height of 40 goes with the icon offset used
// by the callers: a 16 px icon placed 12 px down leaves 12 px below it.
QLineEdit *inputLine(QWidget *parent, const QString &name, const QString &hint)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(40);
    e->setFont(ui::font(ui::TextRole::label, QFont::Normal));
    // The kit's field, with room for the icon at its start; the focused
    // field shows it with the theme's focus outline.
    ui::styleLineEdit(e, fieldLook(10, 30));
    return e;
}

// The labelled field: the label above, the icon drawn inside the field's start.
QWidget *_inputField(QWidget *field, ui::Glyph icon, const QString &label, QWidget *parent)
{
    // Takes over the field by giving it a new parent, so the field may arrive without one. The
    // icon is a child of the field and moves with it; in the taller address box the same offset
    // puts it near the top, not in the middle.
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(ui::sizedLabel(label, ui::TextRole::tag, Theme::kTextBody, w));
    field->setParent(w);
    v->addWidget(field);
    auto *iconLabel = new ui::IconLabel(icon, Theme::color(Theme::kTextSecondary), 16, field);
    iconLabel->move(9, 12);
    return w;
}

// The margin and gap are used twice, in the list's layout and in the height sum of _renderResults,
// so both places must go on sharing these constants.
constexpr int kResultsMargin = 4;
constexpr int kResultsGap = 2;
constexpr int kRowMeasureWidth = 400;

// One search result: the name, and the phone with its code when there is
// one; a soft fill under the pointer. Reused as the list scrolls.
class ResultRow : public ui::ClickBox {
public:
    explicit ResultRow(QWidget *parent)
        : ui::ClickBox({.radius = Theme::kRadiusSmall, .hoverFill = Theme::color(Theme::kFieldFill)}, parent)
    {
        setObjectName(QStringLiteral("CustomerResultRow"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(10, 6, 10, 6);
        v->setSpacing(1);
        _name = ui::sizedLabel(QString(), ui::TextRole::strong, Theme::kTextPrimary, this);
        v->addWidget(_name);
        _phone = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary, this);
        v->addWidget(_phone);
    }

    // Must set everything that can differ between customers, since the same row shows one customer
    // after another. Without a phone, the old text stays in the label but the label is hidden,
    // which also takes its line out of the row's height.
    void bind(const PosCustomer &customer)
    {
        // The copy lets the click handler ask which customer the row shows at that moment.
        _customer = customer;
        _name->setText(customer.name);
        if (customer.phone)
            _phone->setText(phoneLabel(customer.phoneCode.value_or(QString()), *customer.phone));
        _phone->setVisible(customer.phone.has_value());
    }
    const PosCustomer &customer() const { return _customer; }

private:
    PosCustomer _customer;
    QLabel *_name = nullptr;
    QLabel *_phone = nullptr;
};

} // namespace

// Returns a reference to one value shared by all these dialogs. It is read at each change of the
// search text, so a new delay applies from the next keystroke, not to a wait already running.
int &PosCustomerModal::debounceMs()
{
    static int ms = 500;
    return ms;
}

// The store is held by reference for as long as the dialog is open, so it must outlive it. Nothing
// touches the dialog after the wait.
QCoro::Task<void> PosCustomerModal::show(QWidget *context, PosStore &pos)
{
    auto *dialog = new PosCustomerModal(context, pos);
    co_await dialog->openAndWait();
}

// The order matters: the three build steps create the fields, then the values go in, and only then
// are the signals connected. The fit comes last because it measures the finished content.
PosCustomerModal::PosCustomerModal(QWidget *context, PosStore &pos)
    : OverlayDialog(context, Options{.barrierDismissible = true, .placement = Placement::center,
                                     .minCardWidth = 300, .maxCardWidth = 580, .widthFactor = 0.94, .radius = Theme::kRadiusCard,
                                     .sideMargin = 20}),
      _pos(pos)
{
    setObjectName(QStringLiteral("PosCustomerModal"));
    QWidget *c = card();
    auto *outer = cardLayout();
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = ui::clearScrollArea(c);
    _scroll = scroll;
    auto *content = new QWidget;
    _content = content;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(22, 18, 22, 18);
    layout->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    _buildSearch(content, layout);
    _buildNewCustomerFields(content, layout);
    _buildFoot(content, layout);

    // initState: the current customer, then the first backend phone code.
    const auto selected = _pos.selectedCustomer.value();
    if (selected) {
        _nameController->setText(selected->name);
        _phoneController->setText(selected->phone);
        _emailController->setText(selected->email);
        _addressController->setPlainText(selected->deliveryAddress);
    }
    // With no codes from the backend, the member's default of +91 stays, which is also the single
    // entry _renderPhoneCodes then offers.
    if (!_pos.posPhoneCodes.value().isEmpty())
        _selectedPhoneCode = _pos.posPhoneCodes.value().first();
    _renderPhoneCodes();
    // The activated signal comes only from a choice by the user, so refilling the box in code does
    // not come through here.
    connect(_phoneCode, &QComboBox::activated, this, [this](int index) { _selectedPhoneCode = _phoneCode->itemText(index); });

    // Single shot, so one pause in typing gives one search. As a child of the dialog, the timer
    // goes with it and cannot fire afterwards.
    _debounce = new QTimer(this);
    _debounce->setSingleShot(true);
    connect(_debounce, &QTimer::timeout, this, [this] { _search(_pendingText); });
    connect(_searchController, &QLineEdit::textChanged, this, &PosCustomerModal::_onSearchChanged);
    _fitScroll();
}

// Defined here because the header only forward-declares CardHeights, and destroying the unique_ptr
// needs the full type.
PosCustomerModal::~PosCustomerModal() = default;

// The title row, and the search with the list of what it found.
void PosCustomerModal::_buildSearch(QWidget *content, QVBoxLayout *layout)
{
    layout->addLayout(ui::dialogTitleRow(this, ui::Glyph::personAdd, QStringLiteral("Customer Details"),
                                         QStringLiteral("CustomerClose"), content));

    layout->addWidget(ui::sizedLabel(QStringLiteral("Search Existing Customer:"), ui::TextRole::strong, Theme::kTextBody, content));
    _searchController = inputLine(content, QStringLiteral("CustomerSearch"), QStringLiteral("Search by name or phone..."));
    // The icon and the spinner sit on the same spot at the start of the field; _search shows one
    // and hides the other.
    _searchIcon = new ui::IconLabel(ui::Glyph::search, Theme::color(Theme::kTextSecondary), 16, _searchController);
    _searchIcon->move(9, 12);
    _searchSpinner = new SpinnerRing(Theme::color(Theme::kSeed), 16, 2.0, _searchController);
    _searchSpinner->move(9, 12);
    _searchSpinner->hide();
    layout->addWidget(_searchController);
    // The search comes first and has the focus when the dialog opens, so a
    // cashier can type a name or phone at once.
    setFocusProxy(_searchController);
    // The list on a white box with an outline; the rows scroll inside it.
    _results = new PaintedBox(ui::boxLook(ui::BoxVariant::tile),
                              content);
    _results->setObjectName(QStringLiteral("CustomerResults"));
    _results->setMaximumHeight(150);
    auto *resultsFrame = new QVBoxLayout(_results);
    // This 1 px on each side keeps the rows off the outline, and is the extra 2 that
    // _renderResults adds to the height.
    resultsFrame->setContentsMargins(1, 1, 1, 1);
    auto *resultsScroll = ui::clearScrollArea(_results);
    resultsFrame->addWidget(resultsScroll);
    auto *resultsBody = new QWidget;
    auto *resultsColumn = new QVBoxLayout(resultsBody);
    resultsColumn->setContentsMargins(kResultsMargin, kResultsMargin, kResultsMargin, kResultsMargin);
    // Makes rows for measuring only; they get no click handler, unlike those from _buildResultRow.
    _rowHeights = std::make_unique<CardHeights>([](QWidget *parent) { return new ResultRow(parent); });
    // The callbacks look customers up by position in _searchResults, so each change of that list
    // must be followed by a reset of the grid with the new count, as _renderResults does.
    // Otherwise an index could point past the end or at another customer.
    _resultGrid = new VirtualCardGrid(
        {.stackGap = kResultsGap},
        {.create = [this](QWidget *parent) { return _buildResultRow(parent); },
         .bind = [this](QWidget *row, int index) { static_cast<ResultRow *>(row)->bind(_searchResults[index]); },
         .height = [this](int index, int) { return _rowHeight(_searchResults[index]); }},
        resultsBody);
    _resultGrid->setObjectName(QStringLiteral("CustomerResultGrid"));
    resultsColumn->addWidget(_resultGrid);
    // Takes up spare height, so the rows stay at the top.
    resultsColumn->addStretch(1);
    resultsScroll->setWidget(resultsBody);
    _results->hide();
    layout->addWidget(_results);

}

// "Or Add New Customer:": name, phone with its code, e-mail and address.
void PosCustomerModal::_buildNewCustomerFields(QWidget *content, QVBoxLayout *layout)
{
    layout->addWidget(ui::sizedLabel(QStringLiteral("Or Add New Customer:"), ui::TextRole::strong, Theme::kTextBody, content));
    _nameController = inputLine(content, QStringLiteral("CustomerName"), QStringLiteral("e.g. Rahul Sharma"));
    layout->addWidget(_inputField(_nameController, ui::Glyph::user, QStringLiteral("Customer Name"), content));
    // Built by hand because two controls share the one label, while _inputField wraps a single
    // field.
    auto *phoneRow = new QWidget(content);
    auto *pr = new QVBoxLayout(phoneRow);
    pr->setContentsMargins(0, 0, 0, 0);
    pr->setSpacing(4);
    pr->addWidget(ui::sizedLabel(QStringLiteral("Phone Number"), ui::TextRole::tag, Theme::kTextBody, phoneRow));
    auto *ph = new QHBoxLayout;
    ph->setSpacing(8);
    _phoneCode = new ui::ComboBox(phoneRow);
    _phoneCode->setObjectName(QStringLiteral("CustomerPhoneCode"));
    _phoneCode->setFixedSize(84, 48);
    ph->addWidget(_phoneCode);
    _phoneController = inputLine(phoneRow, QStringLiteral("CustomerPhone"), QStringLiteral("e.g. 98765 43210"));
    _phoneController->setMinimumHeight(48);
    _phoneController->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto *phoneIcon = new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 16, _phoneController);
    // This field is 48 high, not 40, so the 16 px icon sits 16 down to stay centred.
    phoneIcon->move(9, 16);
    ph->addWidget(_phoneController, 1);
    pr->addLayout(ph);
    layout->addWidget(phoneRow);
    _emailController = inputLine(content, QStringLiteral("CustomerEmail"), QStringLiteral("e.g. rahul@example.com"));
    _emailController->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    layout->addWidget(_inputField(_emailController, ui::Glyph::mail, QStringLiteral("Email Address (Optional)"), content));
    // Created without a parent; _inputField gives it one below.
    _addressController = new QPlainTextEdit;
    _addressController->setObjectName(QStringLiteral("CustomerAddress"));
    _addressController->setPlaceholderText(QStringLiteral("Flat / Street / Landmark"));
    _addressController->setFont(ui::font(ui::TextRole::label, QFont::Normal));
    // Room for two lines of text plus 28 px for the frame and padding: a line spacing of 16 gives
    // a height of 60.
    _addressController->setFixedHeight(QFontMetrics(_addressController->font()).lineSpacing() * 2 + 28);
    ui::styleTextEdit(_addressController, fieldLook(4, 26));
    layout->addWidget(_inputField(_addressController, ui::Glyph::pin, QStringLiteral("Delivery Address (Optional)"), content));

}

// The divider, then Reset to Walk-in (when a customer is chosen), Cancel and Save.
void PosCustomerModal::_buildFoot(QWidget *content, QVBoxLayout *layout)
{
    layout->addWidget(new ui::Divider(Qt::Horizontal, content));
    const auto selected = _pos.selectedCustomer.value();
    // Decided once, when the dialog is built. With no customer chosen, _reset stays null, and so
    // does what resetButton() returns.
    if (selected) {
        // A quiet way out of the chosen customer: a red link beside the dialog's buttons.
        auto *reset = new ui::LinkButton(QStringLiteral("Reset to Walk-in"), {.text = Theme::color(Theme::kError), .padding = 4},
                                         content);
        reset->setFont(ui::font(ui::TextRole::body, QFont::Bold));
        reset->setFixedHeight(ui::buttonHeight(ui::ButtonSize::medium));
        _reset = reset;
        _reset->setObjectName(QStringLiteral("CustomerReset"));
        connect(_reset, &QPushButton::clicked, this, &PosCustomerModal::resetToWalkIn);
    }
    const auto foot = ui::dialogFoot(this, QStringLiteral("CustomerCancel"), QStringLiteral("Save Customer"),
                                     QStringLiteral("CustomerSave"), content);
    // Position 0 puts the link ahead of the buttons the foot row already holds.
    if (_reset)
        foot.row->insertWidget(0, _reset);
    _save = foot.action;
    // Keeps the button's width while its text is blank during a save.
    _save->setMinimumWidth(130);
    // A child of the button, drawn over it. It gets its place in _renderSaving, when the button's
    // real size is known.
    _saveSpinner = new SpinnerRing(Theme::color(Theme::kWhite), 18, 2.0, _save);
    _saveSpinner->hide();
    connect(_save, &QPushButton::clicked, this, [this] { _saveCustomer(); });
    layout->addLayout(foot.row);

}

// Call this after anything that changes the content's height, such as the result list or a notice.
void PosCustomerModal::_fitScroll()
{
    // The card is as tall as its content, up to the window; beyond that it scrolls.
    const int room = parentWidget() ? parentWidget()->height() - 48 : 700;
    // In a window 800 high the room is 752: content of 600 gets 600, and content of 900 gets 752
    // and scrolls. The floor of 120 wins even when the room is smaller.
    _scroll->setMinimumHeight(qMax(120, qMin(_content->sizeHint().height(), room)));
    relayoutCard();
}

// Repeated codes are dropped and the first of each keeps its place, so +91, +1, +91 gives two
// entries. The index is looked up in this shortened list, which matches the box's entries one to
// one.
void PosCustomerModal::_renderPhoneCodes()
{
    QStringList codes;
    for (const QString &code : _pos.posPhoneCodes.value())
        if (!codes.contains(code))
            codes << code;
    if (codes.isEmpty())
        codes << QStringLiteral("+91");
    // Clearing and refilling moves the current index several times; the blocker keeps those steps
    // from being signalled as changes.
    QSignalBlocker block(_phoneCode);
    _phoneCode->clear();
    _phoneCode->addItems(codes);
    const int index = codes.indexOf(_selectedPhoneCode);
    _phoneCode->setCurrentIndex(index >= 0 ? index : 0);
    // The box falls back to its first entry when the remembered code is not offered. The member
    // must follow, since a save sends the member and not the box's text.
    if (index < 0)
        _selectedPhoneCode = codes.first();
}

// Each change starts the wait afresh. With the 500 ms delay, keystrokes at 0, 200 and 400 ms lead
// to one search, at 900 ms.
void PosCustomerModal::_onSearchChanged(const QString &text)
{
    _debounce->stop();
    _pendingText = text;
    _debounce->start(debounceMs());
}

// Takes the text by value, because _pendingText may change while the search waits for its answer.
// Blank text empties the list without asking the backend.
QCoro::Task<void> PosCustomerModal::_search(QString text)
{
    if (text.trimmed().isEmpty()) {
        _searchResults.clear();
        _renderResults();
        co_return;
    }
    // The dialog can be closed and destroyed during the wait; the QPointer then turns null, while
    // this would dangle.
    QPointer<PosCustomerModal> self(this);
    // Each search remembers its own number. If search 1 answers after search 2 has started, 1 no
    // longer equals the member's 2 and its results are ignored.
    const quint64 generation = ++_searchGeneration;
    _isSearching = true;
    _searchIcon->hide();
    _searchSpinner->show();
    const Result<QList<PosCustomer>> found = co_await _pos.searchCustomers(text);
    // Only the newest search may replace the results; a failed one leaves them.
    if (found && self && generation == self->_searchGeneration) {
        self->_searchResults = *found;
        self->_renderResults();
    }
    if (!self)
        co_return;
    // An older search leaves the spinner on, because the newer one is still running or has already
    // put the icon back itself.
    if (generation == _searchGeneration) {
        _isSearching = false;
        _searchSpinner->hide();
        _searchIcon->show();
    }
}

QWidget *PosCustomerModal::_buildResultRow(QWidget *parent)
{
    auto *row = new ResultRow(parent);
    // Connected once for each row made, so the customer is read at the click; one captured here
    // would be out of date after the row is bound again.
    connect(row, &ui::ClickBox::clicked, this, [this, row] { pick(row->customer()); });
    return row;
}

int PosCustomerModal::_rowHeight(const PosCustomer &customer)
{
    // A row's height depends only on its phone line, not on its width.
    return _rowHeights->height(customer.phone ? QStringLiteral("phone") : QString(), kRowMeasureWidth,
                               [&customer](QWidget *row) { static_cast<ResultRow *>(row)->bind(customer); });
}

// Brings the list in line with _searchResults; call it after each change to that list, including
// when it is emptied.
void PosCustomerModal::_renderResults()
{
    _results->setVisible(!_searchResults.isEmpty());
    _resultGrid->reset(int(_searchResults.size()));
    // As tall as its rows, up to 150 px; past that the list scrolls.
    if (!_searchResults.isEmpty()) {
        // Starts one gap short because the loop adds a gap for every row, though gaps lie only
        // between rows. Three rows of 40 give 6 + 3 × 42 = 132, and 134 with the outline's 2.
        int rowsHeight = 2 * kResultsMargin - kResultsGap;
        for (const PosCustomer &customer : std::as_const(_searchResults)) {
            rowsHeight += _rowHeight(customer) + kResultsGap;
            // Once the limit is reached, the remaining rows cannot change the result, so a long
            // list is not measured to its end.
            if (rowsHeight >= 150)
                break;
        }
        _results->setFixedHeight(qMin(150, rowsHeight + 2));
    }
    _fitScroll();
}

// Uses a found customer as it is, with no save to the backend: it fills the form, empties the
// search, gives the customer to the store and closes.
void PosCustomerModal::pick(const PosCustomer &customer)
{
    _nameController->setText(customer.name);
    _phoneController->setText(customer.phone.value_or(QString()));
    _emailController->setText(customer.email.value_or(QString()));
    _addressController->setPlainText(customer.deliveryAddress.value_or(QString()));
    // A code the backend does not list is passed over, and the code selected before stays.
    if (customer.phoneCode && _pos.posPhoneCodes.value().contains(*customer.phoneCode)) {
        _selectedPhoneCode = *customer.phoneCode;
        _renderPhoneCodes();
    }
    _searchResults.clear();
    {
        // Without the blocker, clearing the field would go through _onSearchChanged and start the
        // timer again.
        QSignalBlocker block(_searchController);
        _searchController->clear();
    }
    // Drops a search still waiting for its delay, so it does not start after the choice.
    _debounce->stop();
    _renderResults();
    // The store takes another type than the search returns: the numeric id becomes text, and
    // missing optional values become empty strings.
    RestaurantCustomer record;
    record.id = QString::number(customer.id);
    record.name = customer.name;
    record.phone = customer.phone.value_or(QString());
    record.email = customer.email.value_or(QString());
    record.deliveryAddress = customer.deliveryAddress.value_or(QString());
    _pos.setCustomer(record);
    // The store is set before the dialog closes, so code waiting on show() finds the new customer
    // there.
    accept();
    notice::success(QStringLiteral("Customer set: ") + customer.name);
}

// Draws the button from _isSaving, so call it after each change of that flag while the dialog
// stays open.
void PosCustomerModal::_renderSaving()
{
    _save->setEnabled(!_isSaving);
    _save->setText(_isSaving ? QString() : QStringLiteral("Save Customer"));
    // Centres the 18 px spinner: on a button of 130 by 40 it goes to 56, 11. Worked out on each
    // call, as the button's size may have changed.
    _saveSpinner->move((_save->width() - 18) / 2, (_save->height() - 18) / 2);
    _saveSpinner->setVisible(_isSaving);
}

QCoro::Task<void> PosCustomerModal::_saveCustomer()
{
    // The flag is set before the wait begins, so a second call during a running save ends here and
    // sends nothing.
    if (_isSaving)
        co_return;
    // Trimmed before the check, so a name of spaces alone counts as empty. The name is the only
    // field required here.
    const QString name = _nameController->text().trimmed();
    if (name.isEmpty()) {
        notice::error(QStringLiteral("Please enter customer name"));
        co_return;
    }
    QPointer<PosCustomerModal> self(this);
    _isSaving = true;
    _renderSaving();
    // The same _saveIntent goes with every attempt from this dialog, which is what lets a repeated
    // Save count as the same request.
    const Result<RestaurantCustomer> saved = co_await _pos.saveCustomer({.name = name,
                                                                        .phone = _phoneController->text().trimmed(),
                                                                        .phoneCode = _selectedPhoneCode,
                                                                        .email = _emailController->text().trimmed(),
                                                                        .address = _addressController->toPlainText().trimmed()},
                                                                       _saveIntent);
    // If the dialog has gone by now, the answer is dropped: the order's customer stays as it was
    // and no notice appears.
    if (!self)
        co_return;
    if (saved) {
        // The store gets the record the backend returned, not the typed text.
        _pos.setCustomer(*saved);
        _isSaving = false;
        accept();
        notice::success(QStringLiteral("Customer set: ") + saved->name);
        co_return;
    }
    // Asked in an earlier session (dropped): nothing to say.
    tellFailure(saved.error(), QStringLiteral("Failed to save customer"));
    // The button returns to its normal state first; the call after it then gets the button, the
    // form's fields and whether the request is still open. The search field is left out of that
    // list, so it stays usable.
    _isSaving = false;
    _renderSaving();
    DialogRequest::showOpenOutcome(_content, _save, _saveIntent.isOpen(),
                                   {_nameController, _phoneCode, _phoneController, _emailController, _addressController});
    _fitScroll(); // the notice above the buttons, and the buttons still in view
}

// Clears the customer at once, without asking. Anything typed in the form is dropped with the
// dialog.
void PosCustomerModal::resetToWalkIn()
{
    _pos.clearCustomer();
    accept();
    notice::info(QStringLiteral("Customer details reset to Walk-in Guest"));
}

} // namespace dinevo
