#include "widgets/dialog_request.h"

#include "widgets/overlay_dialog.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

namespace dinevo::DialogRequest {

namespace {

constexpr auto kNoticeName = "openOutcomeNotice";
constexpr auto kLockedProperty = "lockedWhileOutcomeOpen";

// True when the layout holds the widget, itself or in a layout within it.
bool holds(QLayout *layout, QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() && (item->widget() == widget || item->widget()->isAncestorOf(widget)))
            return true;
        if (item->layout() && holds(item->layout(), widget))
            return true;
    }
    return false;
}

// The column (a vertical box layout) that holds `widget`, and the index of
// the item in it that does: the notice goes just above that item.
std::pair<QBoxLayout *, int> placeOf(QWidget *widget, QWidget *dialog)
{
    for (QWidget *parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        auto *box = qobject_cast<QBoxLayout *>(parent->layout());
        if (box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)) {
            for (int i = 0; i < box->count(); ++i) {
                QLayoutItem *item = box->itemAt(i);
                const bool here = item->widget() ? item->widget() == widget || item->widget()->isAncestorOf(widget)
                                                 : item->layout() && holds(item->layout(), widget);
                if (here)
                    return {box, i};
            }
        }
        if (parent == dialog)
            break;
    }
    return {nullptr, -1};
}

// Locks a field the user can change now, or frees one this locked; a field
// the form itself holds read-only or disabled is left as it is.
void lock(QWidget *field, bool locked)
{
    if (locked == field->property(kLockedProperty).toBool())
        return;
    auto *edit = qobject_cast<QLineEdit *>(field);
    auto *text = qobject_cast<QTextEdit *>(field);
    auto *plain = qobject_cast<QPlainTextEdit *>(field);
    if (locked && (!field->isEnabled() || (edit && edit->isReadOnly()) || (text && text->isReadOnly())
                   || (plain && plain->isReadOnly())))
        return;
    field->setProperty(kLockedProperty, locked);
    if (edit)
        edit->setReadOnly(locked);
    else if (text)
        text->setReadOnly(locked);
    else if (plain)
        plain->setReadOnly(locked);
    else
        field->setEnabled(!locked);
}

} // namespace

QString openOutcomeText()
{
    return QStringLiteral("The server did not confirm this; it may already be saved. Pressing again sends the "
                          "same request.");
}

void showOpenOutcome(QWidget *dialog, QWidget *button, bool open)
{
    // The fields as they were sent: what goes again is what went.
    QList<QWidget *> fields;
    for (QWidget *field : dialog->findChildren<QWidget *>()) {
        const bool isField = qobject_cast<QLineEdit *>(field) || qobject_cast<QTextEdit *>(field)
                             || qobject_cast<QPlainTextEdit *>(field) || qobject_cast<QComboBox *>(field)
                             || qobject_cast<QAbstractSpinBox *>(field)
                             || (qobject_cast<QAbstractButton *>(field) && qobject_cast<QAbstractButton *>(field)->isCheckable());
        if (isField && field != button)
            fields.append(field);
    }
    showOpenOutcome(dialog, button, open, fields);
}

void showOpenOutcome(QWidget *dialog, QWidget *button, bool open, const QList<QWidget *> &fields)
{
    auto *notice = dialog->findChild<QLabel *>(QLatin1String(kNoticeName));
    if (open && !notice) {
        notice = ui::sizedLabel(openOutcomeText(), ui::TextRole::caption, Theme::kError);
        notice->setObjectName(QLatin1String(kNoticeName));
        notice->setWordWrap(true);
        const auto [box, index] = placeOf(button, dialog);
        if (box)
            box->insertWidget(index, notice);
        else if (dialog->layout())
            dialog->layout()->addWidget(notice);
    }
    if (notice)
        notice->setVisible(open);
    for (QWidget *field : fields)
        lock(field, open);
    // The card grows to hold the notice (and shrinks back without it).
    for (QWidget *w = dialog; w; w = w->parentWidget())
        if (auto *overlay = qobject_cast<OverlayDialog *>(w)) {
            overlay->relayoutCard();
            break;
        }
    // In a form that scrolls (one built anew may stand at its top again), the
    // notice and the button that sends the request again are brought into
    // view once they are laid out.
    if (open && button && notice)
        QTimer::singleShot(0, button, [button, notice = QPointer<QLabel>(notice)] {
            for (QWidget *w = button->parentWidget(); w; w = w->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                    scroll->ensureWidgetVisible(button, 0, 16 + (notice ? notice->height() : 0));
                    break;
                }
        });
}

} // namespace dinevo::DialogRequest
