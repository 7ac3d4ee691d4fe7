#pragma once
// The kit's date box: a rounded, filled field that shows the date as
// "dd MMM yyyy" after a calendar icon, the theme's arrow at its right end,
// a blue outline while focused, and a calendar that opens below it.

#include "widgets/ui/field_look.h"

#include <QDateEdit>

namespace dinevo::ui {

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    DatePicker(const QDate &date, QWidget *parent = nullptr);

    void setLook(const FieldLook &look);
    const FieldLook &look() const { return _look; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void _restyle();
    FieldLook _look;
};

} // namespace dinevo::ui
