/*
 * Builds a line edit with two inline actions and ties the trailing one to the text. Each text
 * change, typed or set by code, updates that action's visibility; triggering it clears the field,
 * which comes back through textChanged and hides it again.
 */
#include "widgets/ui/list_search_field.h"

#include "platform/theme.h"
#include "widgets/ui/icons.h"

#include <QAction>

namespace dinevo::ui {

ListSearchField::ListSearchField(const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(hint);
    setProperty("variant", "filled");
    setFont(Theme::font(14));
    addAction(icon(Glyph::search, Theme::color(Theme::kTextMuted), 18), QLineEdit::LeadingPosition);
    _clear = addAction(icon(Glyph::close, Theme::color(Theme::kTextSecondary), 16), QLineEdit::TrailingPosition);
    _clear->setObjectName(QStringLiteral("searchClear"));
    _clear->setToolTip(QStringLiteral("Clear"));
    // Set by hand once, since the field starts empty and no textChanged has fired yet.
    _clear->setVisible(false);
    connect(_clear, &QAction::triggered, this, [this] { clear(); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { _clear->setVisible(!t.isEmpty()); });
}

} // namespace dinevo::ui
