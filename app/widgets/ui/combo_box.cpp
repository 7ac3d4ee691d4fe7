/*
 * Draws a combo box and its open list in the kit's own style on top of QComboBox. The closed box
 * is painted entirely here from a FieldLook, while the entries of the open list are painted by a
 * delegate that reads the same look from the box. The list is built and styled on the first
 * opening, or earlier if list() is called. Item fonts, colours and icons come from the model's
 * roles in both places, so the chosen entry looks the same open and closed.
 */
#include "widgets/ui/combo_box.h"

#include "platform/theme_palette.h"
#include "widgets/ui/icons.h"

#include <QAbstractItemView>
#include <QListView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace dinevo::ui {

namespace {

// Width at the right edge kept free of text for the chevron. The size hints, arrowRect and
// paintEvent all rely on it.
constexpr int kArrowBox = 32;
constexpr int kRowHeight = 34;

// The open list's entries: a rounded hover/selection fill, then the entry's
// icon and text in its own colour and font (the box's font and the theme's
// text colour when it has none).
class EntryDelegate : public QStyledItemDelegate {
public:
    // The box is also the delegate's parent and deletes it, so _box stays valid for the delegate's
    // life. The cast is there only because a QObject parent cannot be const.
    EntryDelegate(const ComboBox *box) : QStyledItemDelegate(const_cast<ComboBox *>(box)), _box(box) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Adds the padding that paint() takes off at both sides, and keeps a row at least
        // kRowHeight tall.
        return {size.width() + 2 * _box->look().padding, qMax(size.height(), kRowHeight)};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const FieldLook &look = _box->look();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(option.rect).adjusted(4, 1, -4, -1);
        const bool hot = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        if (hot) {
            p->setPen(Qt::NoPen);
            p->setBrush(Theme::color(Theme::kFieldFill));
            p->drawRoundedRect(row, 6, 6);
        }
        QRect text = option.rect.adjusted(look.padding, 0, -look.padding, 0);
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            const QSize iconSize = _box->iconSize();
            icon.paint(p, QRect(text.left(), text.center().y() - iconSize.height() / 2 + 1, iconSize.width(),
                                iconSize.height()));
            // The 8 px gap after the icon also appears in ComboBox::sizeHint and paintEvent;
            // change them together.
            text.setLeft(text.left() + iconSize.width() + 8);
        }
        const QVariant font = index.data(Qt::FontRole);
        p->setFont(font.isValid() ? font.value<QFont>() : _box->font());
        const QVariant colour = index.data(Qt::ForegroundRole);
        p->setPen(colour.isValid() ? colour.value<QBrush>().color() : look.text);
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                    p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        p->restore();
    }

private:
    const ComboBox *_box;
};

} // namespace

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    // Strong focus leaves out focus by wheel, which QComboBox has by default. wheelEvent depends
    // on this: otherwise scrolling over the box would focus it and then change its value.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The open list is made when it is first needed (list(), showPopup):
    // most boxes are never opened, and a list with its popup frame was about
    // a millisecond of every box's construction (a page of booking cards
    // makes a dozen boxes).
    setFont(Theme::font(13, QFont::Medium));
}

QListView *ComboBox::list()
{
    if (_list)
        return _list;
    _list = new QListView(this);
    _list->setObjectName(QStringLiteral("KitComboList"));
    // setView moves the list into the popup frame, so its parent is the popup from here on. The
    // delegate is set on whichever view is current, so it has to follow this call.
    setView(_list);
    setItemDelegate(new EntryDelegate(this));
    _list->setMouseTracking(true);
    _list->setSpacing(0);
    // The font changes the box took before its list was made.
    if (QWidget *popup = _list->parentWidget())
        popup->setFont(font());
    return _list;
}

void ComboBox::showPopup()
{
    // Has to run before _styleList: view() would otherwise make QComboBox's default list, which
    // lacks the object name that the style sheet selects.
    list();
    _styleList();
    QComboBox::showPopup();
}

void ComboBox::changeEvent(QEvent *event)
{
    // A box's font change makes its list in QComboBox; with no list yet
    // there is nothing to give the font to but the box itself.
    if (event->type() == QEvent::FontChange && !_list && !isEditable()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void ComboBox::_styleList()
{
    QAbstractItemView *list = view();
    // The mark on the view makes the styling happen once for each list, not at every opening.
    if (!list || list->property("kitStyled").toBool())
        return;
    list->setProperty("kitStyled", true);
    // The open list: a white box with the theme's border and rounded corners.
    list->setStyleSheet(QStringLiteral("QListView#KitComboList { background: %1; border: 1px solid %2; "
                                       "border-radius: 8px; padding: 4px 0; outline: 0; }")
                            .arg(Theme::css(Theme::kSurface), Theme::css(Theme::kBorder)));
    if (QWidget *popup = list->parentWidget())
        popup->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Theme::css(Theme::kSurface)));
}

ComboBox::ComboBox(const QString &name, QWidget *parent) : ComboBox(parent)
{
    setObjectName(name);
}

ComboBox::ComboBox(const FieldLook &look, QWidget *parent) : ComboBox(parent)
{
    _look = look;
}

// Works on its own copy and changes only colours and the border's width; padding, radius and fill
// pass through.
FieldLook tonedFieldLook(FieldLook look, PillTone tone)
{
    switch (tone) {
    case PillTone::brand:
        look.borderWidth = 1.5;
        look.border = Theme::color(Theme::kBrandDark);
        look.text = Theme::color(Theme::kBrandDark);
        break;
    case PillTone::danger:
        look.borderWidth = 2;
        // The focus border turns red too, so a field in error still shows it while focused.
        look.border = look.focusBorder = look.glyph = look.text = Theme::color(Theme::kRed500);
        break;
    case PillTone::success: look.text = Theme::color(Theme::kEmerald500); break;
    case PillTone::neutral:
    case PillTone::warning:
    case PillTone::info: break;
    }
    return look;
}

void ComboBox::setTone(PillTone tone)
{
    if (tone == _tone)
        return;
    _tone = tone;
    // A repaint is enough, as tonedFieldLook touches nothing that sizeHint reads.
    update();
}

void ComboBox::setLook(const FieldLook &look)
{
    _look = look;
    // The padding is part of both size hints, so the layout has to ask for them again.
    updateGeometry();
    update();
}

// Measures each entry in its own font with its icon, so the box keeps its width whichever one is
// chosen. With padding 12 and a widest entry of 100 px the width is 100 + 12 + 32 + 4 = 148; an
// empty box falls back to 80.
QSize ComboBox::sizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        const QVariant f = itemData(i, Qt::FontRole);
        const QFontMetrics m = f.isValid() ? QFontMetrics(f.value<QFont>()) : fm;
        int w = m.horizontalAdvance(itemText(i));
        if (!itemIcon(i).isNull())
            w += iconSize().width() + 8;
        widest = qMax(widest, w);
    }
    widest = qMax(widest, fm.horizontalAdvance(placeholderText()));
    return {qMax(80, widest + _look.padding + kArrowBox + 4), qMax(40, fm.height() + 18)};
}

QSize ComboBox::minimumSizeHint() const
{
    // Leaves 24 px for text, so a tight layout can squeeze the box and the entry is elided.
    return {_look.padding + kArrowBox + 24, qMax(32, QFontMetrics(font()).height() + 10)};
}

QRect ComboBox::arrowRect() const
{
    return {width() - kArrowBox, 0, kArrowBox, height()};
}

void ComboBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.55);
    const FieldLook look = shownLook();
    // The open popup can take the focus away, so a visible list counts as focus and keeps the
    // outline highlighted.
    const bool focused = hasFocus() || (_list && _list->isVisible());
    // Focus widens a thin border to 1.5 px but never narrows one: the danger tone's 2 px stays.
    const qreal bw = focused ? qMax<qreal>(1.5, look.borderWidth) : look.borderWidth;
    const QRectF box = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    p.setPen(QPen(focused ? look.focusBorder : look.border, bw));
    p.setBrush(look.fill);
    p.drawRoundedRect(box, look.radius, look.radius);

    QRect text = rect().adjusted(look.padding, 0, -kArrowBox, 0);
    const int index = currentIndex();
    // With no entry chosen the index is -1, and the placeholder, if there is one, is drawn in the
    // hint colour.
    if (index >= 0) {
        const QIcon icon = itemIcon(index);
        if (!icon.isNull()) {
            icon.paint(&p, QRect(text.left(), text.center().y() - iconSize().height() / 2 + 1, iconSize().width(),
                                 iconSize().height()));
            text.setLeft(text.left() + iconSize().width() + 8);
        }
        const QVariant f = itemData(index, Qt::FontRole);
        p.setFont(f.isValid() ? f.value<QFont>() : font());
        const QVariant c = itemData(index, Qt::ForegroundRole);
        p.setPen(c.isValid() ? c.value<QBrush>().color() : look.text);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));
    } else if (!placeholderText().isEmpty()) {
        p.setFont(font());
        p.setPen(look.hint);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(placeholderText(), Qt::ElideRight, text.width()));
    }
    const QRect arrow = arrowRect();
    // A 16 px square around the arrow area's centre. In a box 100 px wide that area starts at 68,
    // its integer centre is 83, and the glyph runs from 75.5 to 91.5.
    const QRectF glyph(arrow.center().x() - 8 + 0.5, arrow.center().y() - 8 + 0.5, 16, 16);
    ui::paint(p, glyph, Glyph::chevronDown, focused ? look.focusBorder : look.glyph, 1.8);
}

void ComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore(); // the page behind scrolls
        return;
    }
    QComboBox::wheelEvent(event);
}

void showEntries(QComboBox *box, const QStringList &entries, int index)
{
    // Filling the box from data must not look like a choice by the user, so the box's own signals
    // stay silent until the function returns.
    const QSignalBlocker block(box);
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    // Equal entries in the same order are left in place, which keeps any icons, fonts or data set
    // on them. A refill drops those, and the caller has to set them again.
    if (current != entries) {
        box->clear();
        box->addItems(entries);
    }
    // Set after a refill as well, since clear() and addItems() change the current index
    // themselves; -1 shows no entry.
    box->setCurrentIndex(index);
}

} // namespace dinevo::ui
