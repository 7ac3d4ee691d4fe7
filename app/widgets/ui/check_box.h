#pragma once
// The kit's check box: a rounded square drawn from its look (white with an
// outline; filled with the accent and a tick from the icon set when
// checked), an optional text after it, hover and keyboard focus shown. A
// click anywhere on it toggles it, as on any check box.
//
//   auto *cooked = new ui::CheckBox;
//   cooked->setLook(ui::checkBoxLook(Theme::color(Theme::kEmerald500)));
//   connect(cooked, &QCheckBox::toggled, …);

#include "platform/theme.h"

#include <QCheckBox>

namespace dinevo::ui {

struct CheckBoxLook {
    QColor fill = Theme::color(Theme::kSurface);
    QColor border = Theme::color(Theme::kBorderStrong);
    QColor hoverBorder = Theme::color(Theme::kTextMuted);
    QColor checkedFill = Theme::color(Theme::kPrimary);
    QColor tick = Theme::color(Theme::kOnPrimary);
    QColor text = Theme::color(Theme::kTextPrimary);
    int box = 20;       // the square's side
    qreal radius = 5;
    qreal borderWidth = 1.5;
    int gap = 8;        // between the square and the text
};
// The look with the checked fill in accent.
CheckBoxLook checkBoxLook(const QColor &accent = Theme::color(Theme::kPrimary));

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString &text = {}, QWidget *parent = nullptr);
    // A box ticked in the accent's fill (a cooked line in green).
    CheckBox(const CheckBoxLook &look, QWidget *parent);
    void setLook(const CheckBoxLook &look);
    const CheckBoxLook &look() const { return _look; }
    // The square, in the widget's coordinates.
    QRect boxRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    CheckBoxLook _look;
};

} // namespace dinevo::ui
