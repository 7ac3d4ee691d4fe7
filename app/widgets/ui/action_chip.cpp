#include "widgets/ui/action_chip.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace dinevo::ui {

namespace {

// A chip is as wide as its content, 7 px each side of it rather than a
// painted button's 12, and keeps that width: a one-word label is never cut.
void fitChip(QPushButton *chip)
{
    chip->setFixedWidth(chip->sizeHint().width() - 10);
}

// A row's two chips side by side, at the right end of the room they get.
// Given less than both labels need, the
// chips show their icons alone and say their labels as tooltips.
class RowActionPair : public QWidget {
public:
    RowActionPair(QPushButton *first, QPushButton *second, int spacing) : _chips{first, second}
    {
        setObjectName(QStringLiteral("rowActions"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(spacing);
        row->addStretch(1); // the chips keep together at the right end
        for (QPushButton *chip : _chips) {
            _labels.append(chip->text());
            row->addWidget(chip);
        }
        _fullWidth = row->sizeHint().width();
        _setIconsOnly(true);
        _iconsWidth = row->sizeHint().width();
        _setIconsOnly(false);
    }
    QSize sizeHint() const override { return {_fullWidth, QWidget::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {_iconsWidth, QWidget::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        _setIconsOnly(width() < _fullWidth);
    }

private:
    void _setIconsOnly(bool iconsOnly)
    {
        for (int i = 0; i < _chips.size(); ++i) {
            QPushButton *chip = _chips[i];
            const QString text = iconsOnly ? QString() : _labels[i];
            if (chip->text() == text)
                continue;
            chip->setText(text);
            chip->setToolTip(iconsOnly ? _labels[i] : QString());
            fitChip(chip);
        }
    }

    QList<QPushButton *> _chips;
    QStringList _labels;
    int _fullWidth = 0;
    int _iconsWidth = 0;
};

} // namespace

QPushButton *actionChip(Glyph glyph, const QString &text, ActionChipOptions options)
{
    const QRgb fg = options.destructive ? Theme::kRed500 : Theme::kTextBody;
    auto *b = new PaintedButton(text, {.fill = Theme::color(options.destructive ? Theme::kRed50 : Theme::kSurface),
                                       .border = Theme::color(options.destructive ? Theme::kRed200 : Theme::kBorder),
                                       .radius = 8,
                                       .text = Theme::color(fg)});
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::font(12, QFont::DemiBold));
    b->setIconSize(QSize(14, 14));
    b->setMinimumHeight(30);
    b->setIcon(icon(glyph, Theme::color(fg), 14));
    b->setProperty("destructive", options.destructive);
    b->setAccessibleName(text);
    fitChip(b);
    return b;
}

RowActions updateDeleteChips(int spacing)
{
    RowActions actions;
    actions.update = actionChip(Glyph::pencil, QStringLiteral("Update"));
    actions.remove = actionChip(Glyph::trash, QStringLiteral("Delete"), {.destructive = true});
    actions.widget = new RowActionPair(actions.update, actions.remove, spacing);
    return actions;
}

} // namespace dinevo::ui
