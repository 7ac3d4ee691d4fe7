/*
 * Assembles heading rows as layouts for a caller to place: a title with a badge beside it, or a
 * dialog's icon, title and close button. Each row is returned without a parent, so the caller must
 * add it to a layout or set it on a widget.
 */
#include "widgets/ui/title_row.h"

#include "platform/theme.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>

namespace dinevo::ui {

QHBoxLayout *titleRow(const QString &title, QWidget *badge, const QString &titleName)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Theme::kSpace8);
    // The heading has no parent yet; Qt gives it one when the row joins a widget's layout.
    auto *heading = sizedLabel(title, 22, QFont::ExtraBold, Theme::kTextPrimary);
    if (!titleName.isEmpty())
        heading->setObjectName(titleName);
    row->addWidget(heading);
    row->addWidget(badge);
    // The stretch takes the spare width, keeping the badge next to the title.
    row->addStretch(1);
    return row;
}

QLabel *countBadge(const QString &text, QRgb color)
{
    auto *badge = new PaintedLabel(text, {.fill = Theme::color(color, 0.1), .radius = 9, .text = Theme::color(color)});
    badge->setFont(Theme::font(12, QFont::Bold));
    badge->setContentsMargins(8, 1, 8, 1);
    return badge;
}

QHBoxLayout *dialogTitleRow(QDialog *dialog, Glyph glyph, const QString &title, const QString &closeName,
                            QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new IconLabel(glyph, Theme::color(Theme::kSeed), 22, parent));
    // Stretch 1 gives the title the spare width, which pushes the close button to the far end.
    row->addWidget(sizedLabel(title, 17, QFont::ExtraBold, Theme::kTextPrimary, parent), 1);
    row->addWidget(closeButton(dialog, closeName, {.size = 30, .iconSize = 16}, parent));
    return row;
}

} // namespace dinevo::ui
