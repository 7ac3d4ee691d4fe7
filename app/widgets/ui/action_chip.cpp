#include "widgets/ui/action_chip.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/painted_parts.h"

#include <QHBoxLayout>

namespace dinevo::ui {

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
    // 7 px each side of the content rather than a painted button's 12
    b->setMaximumWidth(b->sizeHint().width() - 10);
    return b;
}

RowActions updateDeleteChips(int spacing)
{
    RowActions actions;
    actions.widget = new QWidget;
    auto *row = new QHBoxLayout(actions.widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    actions.update = actionChip(Glyph::pencil, QStringLiteral("Update"));
    actions.remove = actionChip(Glyph::trash, QStringLiteral("Delete"), {.destructive = true});
    row->addWidget(actions.update);
    row->addWidget(actions.remove);
    return actions;
}

} // namespace dinevo::ui
