/*
 * Adds an icon circle, a heading and a message to the end of the caller's column, top to bottom.
 * It connects nothing and returns nothing; the two labels can be found by their object names.
 */
#include "widgets/ui/delete_head.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"

#include <QBoxLayout>

namespace dinevo::ui {

void addDeleteHead(QBoxLayout *column, const QString &title, const QString &message, DeleteHeadOptions options)
{
    constexpr QRgb kRed = Theme::kRed500;
    auto *icon = new PaintedLabel;
    // Half the side as radius turns the square label into a circle: 52 gives 26.
    icon->setLook({.fill = Theme::color(kRed, 0.1), .radius = qreal(options.iconSize / 2)});
    icon->setFixedSize(options.iconSize, options.iconSize);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(pixmap(Glyph::trash, QColor::fromRgba(kRed), 26));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *heading = sizedLabel(title, 18, QFont::ExtraBold, Theme::kTextPrimary);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *text = sizedLabel(message, 14, QFont::Medium, Theme::kTextBody);
    text->setObjectName(QStringLiteral("dialogMessage"));
    // Otherwise a QLabel may take text that looks like tags for markup.
    if (options.plainText)
        text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    // Added without an alignment, so the label gets the column's full width to wrap in.
    column->addWidget(text);
}

} // namespace dinevo::ui
