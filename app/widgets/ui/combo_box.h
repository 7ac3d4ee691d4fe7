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

#include "widgets/ui/field_look.h"

#include <QComboBox>
#include <QPointer>

class QListView;

namespace dinevo::ui {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);
    ComboBox(const QString &name, QWidget *parent = nullptr);

    void setLook(const FieldLook &look);
    const FieldLook &look() const { return _look; }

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
    QPointer<QListView> _list;
};

// Shows the entries (replaced only when they differ, so an open list and the
// choice stay put) and the index in a drop-down, without emitting its
// signals.
void showEntries(QComboBox *box, const QStringList &entries, int index);

} // namespace dinevo::ui
