// The POS cart's lines and its bill.

#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_cart_sidebar_parts.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/notices.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/models/pos_cart.h"
#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "restaurant/views/pos/pos_note_dialog.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/looks.h"
#include "widgets/app_assets.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace dinevo::detail {

using namespace cart;

namespace {

constexpr int kLinesMinHeight = 84;
// Half the gap between the two columns of the bill's tax lines.
constexpr int kBillColumnGap = 8;

// The bill's tax lines as (label, amount): "Tax (GST 0%)" when no tax applies.
QList<QPair<QString, QString>> billTaxLines(const QList<QVariantMap> &breakdown)
{
    QList<QPair<QString, QString>> taxes;
    if (breakdown.isEmpty()) {
        taxes.append({QStringLiteral("Tax (GST 0%)"), Money::amount(0) + QStringLiteral(" (Tax Free)")});
    } else {
        for (const QVariantMap &entry : breakdown)
            taxes.append({entry.value(QStringLiteral("name")).toString() + QStringLiteral(" (")
                              + percentLabel(entry.value(QStringLiteral("percent")).toDouble()) + u')',
                          Money::amount(entry.value(QStringLiteral("amount")).toDouble())});
    }
    return taxes;
}

// Two taxes share a line when every one reads whole in half the bill (CGST
// beside SGST), which keeps the pinned bill low.
bool taxesFitSideBySide(const QList<QPair<QString, QString>> &taxes, int half)
{
    if (taxes.size() <= 1)
        return false;
    const QFontMetrics labelMetrics(ui::font(ui::TextRole::label, QFont::Normal));
    const QFontMetrics valueMetrics(ui::font(ui::TextRole::label));
    return std::all_of(taxes.begin(), taxes.end(), [&](const auto &tax) {
        return labelMetrics.horizontalAdvance(tax.first) + valueMetrics.horizontalAdvance(tax.second) + 12 <= half;
    });
}

} // namespace

// ---- Lines -----------------------------------------------------------------------------------------

QWidget *PosCartSidebar::_lineCard(qsizetype index, const RestaurantCartItem &line, QWidget *parent)
{
    auto *card = rowCard(parent, QStringLiteral("CartLineCard"), Theme::kSurface);
    card->setProperty("lineIndex", qlonglong(index));
    // Two compact rows, so that several lines show in a short column: the
    // name (whole in its tooltip), the portion and the amount; then the unit
    // price, the note and the quantity controls.
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(9, 3, 7, 3);
    v->setSpacing(1);
    const double unit = line.unitPrice(_pos.orderType.value());
    v->addLayout(_lineNameRow(line, unit, card));
    v->addLayout(_lineToolsRow(index, line, unit, card));
    return card;
}

// The food type mark, the name, the portion and the line's amount.
QHBoxLayout *PosCartSidebar::_lineNameRow(const RestaurantCartItem &line, double unit, QWidget *card)
{
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(new pos::FoodTypeMark(line.menuItem.foodType, pos::MarkStyle::cart, 13, card), 0, Qt::AlignVCenter);
    auto *name = new ElidedLabel(line.menuItem.name, card);
    name->setObjectName(QStringLiteral("LineName"));
    name->setFont(ui::font(ui::TextRole::strong));
    name->setColor(Theme::color(Theme::kTextPrimary));
    name->setToolTip(line.menuItem.name);
    name->setMinimumWidth(40);
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    first->addWidget(name, 1);
    if (line.selectedVariation) {
        auto *chip = tag(QStringLiteral("Portion: ") + line.selectedVariation->variationName, ui::font(ui::TextRole::badge), Theme::color(Theme::kSeed),
                         Theme::color(Theme::kSeed, 0.1), 6, {6, 1}, card);
        chip->setObjectName(QStringLiteral("LinePortion"));
        first->addWidget(chip);
    }
    auto *amount = ui::sizedLabel(Money::amount(unit * double(line.quantity)), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, card);
    amount->setObjectName(QStringLiteral("LineAmount"));
    first->addWidget(amount);
    return first;
}

// The unit price, the note button, and minus, the quantity, plus and delete.
QHBoxLayout *PosCartSidebar::_lineToolsRow(qsizetype index, const RestaurantCartItem &line, double unit, QWidget *card)
{
    auto *third = new QHBoxLayout;
    third->setSpacing(6);
    auto *each = ui::sizedLabel(Money::amount(unit) + QStringLiteral(" each"), ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary, card);
    each->setObjectName(QStringLiteral("LineEach"));
    third->addWidget(each);
    third->addWidget(_lineNoteButton(index, line, card));
    third->addStretch(1);
    const bool canDecrease = _pos.canDecreaseCartItemQuantity(line);
    auto *minus = iconButton(ui::Glyph::minus, canDecrease ? Theme::kSeed : Theme::kTextMuted, 20, card, QStringLiteral("LineMinus"));
    minus->setEnabled(canDecrease);
    auto *qty = ui::sizedLabel(QString::number(line.quantity), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, card);
    qty->setObjectName(QStringLiteral("LineQuantity"));
    qty->setMinimumWidth(22);
    qty->setAlignment(Qt::AlignCenter);
    auto *plus = iconButton(ui::Glyph::plus, Theme::kSeed, 20, card, QStringLiteral("LinePlus"));
    auto *remove = ui::deleteIconButton(QStringLiteral("LineDelete"), QString(), 20, 8, card);
    const qint64 quantity = line.quantity;
    connect(minus, &QPushButton::clicked, this, [this, index, quantity] {
        pos::tellCartRefusal(_pos, _pos.updateCartItemQuantityAt(index, quantity - 1));
    });
    connect(plus, &QPushButton::clicked, this, [this, index, quantity] {
        pos::tellCartRefusal(_pos, _pos.updateCartItemQuantityAt(index, quantity + 1));
    });
    connect(remove, &QPushButton::clicked, this, [this, index] { pos::tellCartRefusal(_pos, _pos.removeCartItemAt(index)); });
    third->addWidget(minus);
    third->addWidget(qty);
    third->addWidget(plus);
    third->addSpacing(4);
    third->addWidget(remove);
    return third;
}

// "Note", or the line's note cut short (whole in its tooltip); a tap opens
// the note dialog.
QPushButton *PosCartSidebar::_lineNoteButton(qsizetype index, const RestaurantCartItem &line, QWidget *card)
{
    const bool hasNote = line.note && !line.note->isEmpty();
    // A painted button (the card is built again for every change of its
    // line), as low as the line's other tools.
    auto *note = new PaintedButton(hasNote ? *line.note : QStringLiteral("Note"),
                                   hasNote ? PaintedLook{.fill = Theme::color(Theme::kAmber50), .border = Theme::color(Theme::kAmber300),
                                                         .radius = Theme::kRadiusSmall, .text = Theme::color(Theme::kAmber800)}
                                           : PaintedLook{.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder),
                                                         .radius = Theme::kRadiusSmall, .text = Theme::color(Theme::kTextSecondary)},
                                   card);
    note->setObjectName(QStringLiteral("LineNote"));
    note->setCursor(Qt::PointingHandCursor);
    note->setIcon(ui::icon(hasNote ? ui::Glyph::documentFilled : ui::Glyph::documentAdd,
                            hasNote ? Theme::color(Theme::kAmber600) : Theme::color(Theme::kTextSecondary), 14));
    note->setIconSize(QSize(14, 14));
    note->setFont(ui::font(ui::TextRole::badge, QFont::DemiBold));
    note->setFixedHeight(20);
    note->setMaximumWidth(120);
    if (hasNote) {
        note->setText(QFontMetrics(note->font()).elidedText(*line.note, Qt::ElideRight, 80));
        note->setToolTip(*line.note);
    }
    const std::optional<QString> currentNote = line.note;
    connect(note, &QPushButton::clicked, this, [this, index, currentNote] { PosNoteDialog::show(this, _pos, index, currentNote); });
    return note;
}

QString PosCartSidebar::_lineSignature(qsizetype index, const RestaurantCartItem &line) const
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(index)
        .arg(line.cartKey())
        .arg(line.quantity)
        .arg(line.note ? QStringLiteral("n:") + *line.note : QStringLiteral("-"))
        .arg(_pos.canDecreaseCartItemQuantity(line))
        .arg(line.unitPrice(_pos.orderType.value()), 0, 'f', 4)
        .arg(line.menuItem.name);
}

void PosCartSidebar::_renderLines()
{
    const auto lines = _pos.cartItems.value();
    if (lines.isEmpty()) {
        if (_lines->findChild<QWidget *>(QStringLiteral("CartEmpty")))
            return;
        ui::clearLayout(_lines->layout());
        _lineCards.clear();
        _lineList = nullptr;
        _lines->layout()->addWidget(_emptyCart());
        return;
    }
    if (!_lineList) {
        ui::clearLayout(_lines->layout());
        _lineCards.clear();
        _lines->layout()->addWidget(_buildLineList());
    }
    _refreshLineCards(lines);
}

// The empty cart: its picture, "No items in cart" and a hint.
QWidget *PosCartSidebar::_emptyCart()
{
    auto *empty = new QWidget(_lines);
    empty->setObjectName(QStringLiteral("CartEmpty"));
    auto *v = new QVBoxLayout(empty);
    v->setContentsMargins(0, 8, 0, 8);
    v->setSpacing(6);
    v->addStretch(1);
    auto *picture = new QLabel(empty);
    const QPixmap pm = AppAssets::pixmap(QStringLiteral("assets/business_tools/carts.png"), QSize(70, 70));
    if (!pm.isNull())
        picture->setPixmap(pm);
    else
        picture->setPixmap(ui::pixmap(ui::Glyph::cart, Theme::color(Theme::kTextMuted), 70, 1.2));
    picture->setFixedSize(70, 70);
    picture->setAlignment(Qt::AlignCenter);
    v->addWidget(picture, 0, Qt::AlignHCenter);
    auto *title = ui::sizedLabel(QStringLiteral("No items in cart"), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, empty);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto *hint = ui::sizedLabel(QStringLiteral("Select items from the menu to build order"), ui::TextRole::caption, QFont::Normal,
                                 Theme::kTextSecondary, empty);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    v->addWidget(hint);
    v->addStretch(1);
    return empty;
}

// The scrolling list the line cards stand in.
QWidget *PosCartSidebar::_buildLineList()
{
    auto *scroll = ui::clearScrollArea(_lines);
    scroll->setObjectName(QStringLiteral("CartLinesScroll"));
    // The list takes the height the rows above and the pinned bill
    // leave; about one card at the least. Its own height is not asked
    // for, so the column never grows past the panel to make room.
    scroll->setMinimumHeight(kLinesMinHeight);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    _lineList = new QWidget;
    auto *v = new QVBoxLayout(_lineList);
    v->setContentsMargins(0, 0, 4, 0);
    v->setSpacing(3);
    v->addStretch(1);
    scroll->setWidget(_lineList);
    return scroll;
}

// Only the cards whose line changed are built again.
void PosCartSidebar::_refreshLineCards(const QList<RestaurantCartItem> &lines)
{
    auto *v = static_cast<QVBoxLayout *>(_lineList->layout());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString signature = _lineSignature(i, lines.at(i));
        if (i < _lineCards.size() && _lineCards.at(i).second == signature)
            continue;
        QWidget *card = _lineCard(i, lines.at(i), _lineList);
        if (i < _lineCards.size()) {
            QWidget *old = _lineCards.at(i).first;
            v->replaceWidget(old, card);
            ui::discardWidget(old);
            _lineCards[i] = {card, signature};
        } else {
            v->insertWidget(int(i), card);
            _lineCards.append({card, signature});
        }
    }
    while (_lineCards.size() > lines.size()) {
        QWidget *old = _lineCards.takeLast().first;
        v->removeWidget(old);
        ui::discardWidget(old);
    }
}

// ---- Bill -------------------------------------------------------------------------------------------

QWidget *PosCartSidebar::_billRow(const QString &label, const QString &value, bool isDark, QWidget *parent, bool large)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("BillRow"));
    row->setProperty("label", label);
    row->setProperty("value", value);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    const QRgb fg = isDark ? Theme::kWhite : Theme::kTextPrimary;
    h->addWidget(ui::sizedLabel(label, large ? ui::TextRole::amount : ui::TextRole::label,
                                 large ? QFont::ExtraBold : QFont::Normal,
                                 large ? fg : Theme::kTextSecondary, row), 1);
    h->addWidget(ui::sizedLabel(value, large ? ui::TextRole::lead : ui::TextRole::label,
                                 large ? QFont::ExtraBold : QFont::DemiBold, fg, row));
    return row;
}

void PosCartSidebar::_renderBill()
{
    _renderDeliveryFee();
    const auto breakdown = _pos.taxBreakdown();
    _tellUnknownTaxDishes();
    // The room of one column of tax lines (the bill's width less its
    // padding, halved).
    const int half = (width() - 48) / 2 - kBillColumnGap;
    QString signature = QStringLiteral("%1|%2|%3|%4").arg(half).arg(_pos.cartCount()).arg(_pos.subtotal(), 0, 'f', 4)
                            .arg(_pos.totalAmount(), 0, 'f', 4);
    for (const QVariantMap &entry : breakdown)
        signature += QLatin1Char('|') + entry.value(QStringLiteral("name")).toString() + QLatin1Char(':')
            + QString::number(entry.value(QStringLiteral("percent")).toDouble()) + QLatin1Char(':')
            + QString::number(entry.value(QStringLiteral("amount")).toDouble(), 'f', 4);
    if (_unchanged(_billTop, signature))
        return;
    const QList<QPair<QString, QString>> taxes = billTaxLines(breakdown);
    const bool paired = !breakdown.isEmpty() && taxesFitSideBySide(taxes, half);
    QStringList values{QString::number(_pos.cartCount()), Money::amount(_pos.subtotal())};
    QString shape = paired ? QStringLiteral("paired") : QStringLiteral("single");
    for (const auto &tax : taxes) {
        values.append(tax.second);
        shape += QLatin1Char('|') + tax.first;
    }
    values.append(Money::amount(_pos.totalAmount()));
    // The same rows with other figures (a dish added or taken off): the
    // figures are written into the rows in place.
    if (shape == _billShape && _billValues.size() == values.size()) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            QLabel *value = _billValues.at(i);
            value->setText(values.at(i));
            value->parentWidget()->setProperty("value", values.at(i));
        }
        return;
    }
    _billShape = shape;
    _rebuildBillRows(taxes, values, breakdown.isEmpty(), paired);
}

// The delivery fee's row: shown for a delivery, "free" while the fee is 0.
void PosCartSidebar::_renderDeliveryFee()
{
    const bool delivery = _pos.orderType.value() == OrderType::delivery;
    _feeRow->setVisible(delivery);
    _freeDelivery->setVisible(_pos.deliveryFee.value() == 0);
    // A fee set elsewhere (a platform's fee, the reset on leaving delivery)
    // shows in the box unless the cashier is typing in it; a refused amount
    // stays until the box is left.
    const double fee = _pos.deliveryFee.value();
    const auto shown = feeFromText(_deliveryFeeController->text());
    if (_feeInitialised && !_deliveryFeeController->hasFocus() && shown && *shown != fee)
        _deliveryFeeController->setText(feeText(fee));
}

// A dish that names a tax the restaurant no longer has is billed without it;
// the cashier hears of each such dish once.
void PosCartSidebar::_tellUnknownTaxDishes()
{
    QStringList unheard;
    for (const QString &dish : ctl::posCartOf(_pos).dishesWithUnknownTaxes())
        if (!_unknownTaxDishesTold.contains(dish))
            unheard.append(dish);
    if (!unheard.isEmpty()) {
        _unknownTaxDishesTold += unheard;
        notice::warning(QStringLiteral("%1 %2 a tax this restaurant no longer has: it is billed without that tax.")
                            .arg(unheard.join(QStringLiteral(", ")),
                                 unheard.size() == 1 ? QStringLiteral("carries") : QStringLiteral("carry")));
    }
}

// The rows built again: items and sub total; the taxes, two a line when
// paired; the rule and the total.
void PosCartSidebar::_rebuildBillRows(const QList<QPair<QString, QString>> &taxes, const QStringList &values, bool taxFree,
                                      bool paired)
{
    _billValues.clear();
    ui::clearLayout(_billTop->layout());
    ui::clearLayout(_billTax->layout());
    _billTop->layout()->addWidget(_billRowKept(QStringLiteral("Item(s)"), values.at(0), _billTop));
    _billTop->layout()->addWidget(_billRowKept(QStringLiteral("Sub Total"), values.at(1), _billTop));
    if (taxFree) {
        _billTax->layout()->addWidget(_billRowKept(taxes.at(0).first, taxes.at(0).second, _billTax));
    } else {
        auto *grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(kBillColumnGap * 2);
        grid->setVerticalSpacing(2);
        for (qsizetype i = 0; i < taxes.size(); ++i) {
            QWidget *row = _billRowKept(taxes.at(i).first, taxes.at(i).second, _billTax);
            if (paired)
                grid->addWidget(row, int(i / 2), int(i % 2));
            else
                grid->addWidget(row, int(i), 0, 1, 2);
        }
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        static_cast<QVBoxLayout *>(_billTax->layout())->addLayout(grid);
    }
    _billTax->layout()->addWidget(new ui::Divider(Qt::Horizontal, _billTax));
    _billTax->layout()->addWidget(_billRowKept(QStringLiteral("Total"), values.last(), _billTax, true));
}

// A bill row whose value label is kept for the figures' next change.
QWidget *PosCartSidebar::_billRowKept(const QString &label, const QString &value, QWidget *parent, bool large)
{
    QWidget *row = _billRow(label, value, _isDark, parent, large);
    _billValues.append(static_cast<QLabel *>(row->layout()->itemAt(1)->widget()));
    return row;
}

QList<QPair<QString, QString>> PosCartSidebar::billRows() const
{
    QList<QPair<QString, QString>> rows;
    for (QWidget *section : {_billTop, _billTax})
        for (auto *row : section->findChildren<QWidget *>(QStringLiteral("BillRow"), Qt::FindDirectChildrenOnly))
            if (!row->isHidden() || row->isVisible())
                rows.append({row->property("label").toString(), row->property("value").toString()});
    return rows;
}

} // namespace dinevo::detail
