#pragma once
// The kit's drop-down: a rounded, filled box with the theme's arrow and
// focus outline, and an open list whose entries keep their own colour
// (Qt::ForegroundRole) and font (Qt::FontRole); the closed box shows the
// chosen entry the same way. Over an unfocused box the wheel scrolls the
// page behind it, so a choice changes only when the user makes one.
//
//   auto *status = new ui::ComboBox;
//   status->addItem("Unpaid", "unpaid");
//   status->setItemData(0, QColor(Qt::red), Qt::ForegroundRole);
//
// A drop-down that filters a list says by its tone what its choice does
// (setTone): the box keeps its look and the tone marks its outline, text
// and arrow.
//
//   auto *filter = new ui::ComboBox(ui::filterFieldLook());
//   filter->setTone(chosen == "unpaid" ? ui::PillTone::danger : ui::PillTone::neutral);

#include "widgets/ui/field_look.h"
#include "widgets/ui/looks.h"

#include <QComboBox>
#include <QPointer>

class QListView;

namespace dinevo::ui {

// A filter's look in a tone: neutral (and the tones a filter does not take:
// warning, info): the look as it is; brand: a filter is chosen, the outline
// 1.5 px and the text in the brand's dark; danger: a choice that asks for
// attention ("Unpaid"), a 2 px outline, the text and the arrow in red;
// success: a settled choice ("Paid"), the text in green.
FieldLook tonedFieldLook(FieldLook look, PillTone tone);

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);
    ComboBox(const QString &name, QWidget *parent = nullptr);
    // A box in a look from the start (a white box on a white toolbar).
    explicit ComboBox(const FieldLook &look, QWidget *parent = nullptr);

    void setLook(const FieldLook &look);
    const FieldLook &look() const { return _look; }
    void setTone(PillTone tone);
    PillTone tone() const { return _tone; }
    // What the box paints: its look in its tone.
    FieldLook shownLook() const { return tonedFieldLook(_look, _tone); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The arrow's box at the right end (tests and the gallery read it).
    QRect arrowRect() const;

    // The open list, made on first use (setting its elide mode, say).
    QListView *list();

    void showPopup() override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void _styleList();

    FieldLook _look;
    PillTone _tone = PillTone::neutral;
    QPointer<QListView> _list;
};

// Shows the entries (replaced only when they differ, so an open list and the
// choice stay put) and the index in a drop-down, without emitting its
// signals.
void showEntries(QComboBox *box, const QStringList &entries, int index);

} // namespace dinevo::ui
