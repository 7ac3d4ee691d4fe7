#pragma once
// Chips and pills.
//
// A Chip is one choice of a row (a filter tab, a category): a button whose
// selected look (the brand gradient with white text, by default) comes from
// its look, with an optional count after the label. The screen says which
// chip is selected (a click only reports; isChecked() tells the selection).
// Hover and pressed tint it inside its rounded shape. An icon (setIcon)
// stands before the label.
//
//   auto *tab = new ui::Chip(QStringLiteral("Cooking"));
//   tab->setCount(3);
//   tab->setSelected(true);
//
// A Pill is a read-only rounded label (a status, a type, a count): a tone
// or a status look of the theme, or a look of theme tokens, never colours
// of its own. Its text is plain, never read as rich text.
//
//   auto *state = new ui::Pill(QStringLiteral("Running"), Theme::tableStateLook(Theme::TableState::running));
//   auto *live = new ui::Pill(QStringLiteral("Live"), ui::pillLook(Theme::kSuccessDark, Theme::kSuccessTint));

#include "platform/theme_status.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/looks.h"

#include <QPushButton>

#include <optional>

namespace dinevo::ui {

class PointerState;

class Chip : public QPushButton {
    Q_OBJECT
public:
    explicit Chip(const QString &text = {}, ChipVariant variant = ChipVariant::filter, QWidget *parent = nullptr);

    void setLook(const ChipLook &look);
    const ChipLook &look() const { return _look; }
    // A count after the label; nullopt hides it.
    void setCount(std::optional<int> count);
    std::optional<int> count() const { return _count; }
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    // A choice in a colour of its own (a diet's green or red): the word in
    // the colour, and, selected, on a pale tint of it.
    void setTint(const QColor &colour);
    // Height (36 by default).
    void setChipHeight(int height);

    bool isHovered() const;
    QColor currentText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {} // a click does not choose by itself

private:
    QString _countText() const;
    ChipLook _look;
    std::optional<int> _count;
    PointerState *_pointer;
};

class Pill : public PaintedLabel {
    Q_OBJECT
public:
    enum class Size { small, medium }; // 11 px and 12.5 px text
    explicit Pill(const QString &text = {}, PillTone tone = PillTone::neutral, Size size = Size::small,
                  QWidget *parent = nullptr);
    Pill(const QString &text, const Theme::StatusLook &status, Size size = Size::small, QWidget *parent = nullptr);
    Pill(const QString &text, const PillLook &look, Size size = Size::small, QWidget *parent = nullptr);
    void setTone(PillTone tone);
    void setStatus(const Theme::StatusLook &status);
    void setPillLook(const PillLook &look);

private:
    void _apply(Size size);
};

// A small pill in the look, named for look-ups.
Pill *pill(const QString &text, const PillLook &look, const QString &objectName = {}, QWidget *parent = nullptr);

} // namespace dinevo::ui
