#pragma once
// A tab of a screen's tab row: an icon and a label on no background, with
// an underline along its bottom edge while it is the chosen tab and a light
// tint under the pointer. The screen gives the text colour (setTextColor)
// and the icon; the underline takes the accent.
//
//   auto *tab = new ui::TabButton(QStringLiteral("Tax Breakdown by Date"), Theme::color(Theme::kPrimary));
//   tab->setIcon(icon);
//   tab->setChecked(active);

#include <QPushButton>

namespace dinevo::ui {

class PointerState;

class TabButton : public QPushButton {
    Q_OBJECT
public:
    explicit TabButton(const QString &text, const QColor &accent, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr qreal kUnderline = 2.5;
    static constexpr int kPadding = 12; // left and right of the content

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _accent;
    PointerState *_pointer;
};

} // namespace dinevo::ui
