/*
 * Builds a painted box holding a glyph, a bare line edit and a clear button in one row, with
 * sizes, colours and object names taken from the spec. No signal is connected here, so the owner
 * wires the field and the button through their accessors.
 */
#include "widgets/ui/search_box.h"

#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace dinevo::ui {

SearchBox::SearchBox(const SearchBoxSpec &spec, QWidget *parent)
    : PaintedBox({.fill = spec.fill, .border = spec.border, .radius = spec.radius}, parent)
{
    setObjectName(spec.name);
    setFixedHeight(spec.height);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(spec.margins);
    row->setSpacing(spec.spacing);
    row->addWidget(new IconLabel(Glyph::search, spec.glyphColour, spec.glyphSize));
    _field = new QLineEdit(this);
    _field->setObjectName(spec.fieldName);
    _field->setPlaceholderText(spec.placeholder);
    _field->setFont(Theme::font(13));
    setBareField(_field);
    row->addWidget(_field, 1);
    _clear = new IconButton(QSize(spec.clearSize, spec.clearSize), iconButtonLook(IconButtonVariant::onLight), this);
    _clear->setObjectName(spec.clearName);
    _clear->setAccessibleName(QStringLiteral("Clear search"));
    _clear->setIcon(icon(Glyph::close, Theme::color(Theme::kTextSecondary), 14));
    _clear->setIconSize(QSize(14, 14));
    // A hidden widget takes no room in the layout, so the field, the only part with a stretch,
    // reaches to the right margin until the cross shows.
    _clear->hide();
    row->addWidget(_clear);
}

void setBareField(QLineEdit *field)
{
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                             .arg(Theme::css(Theme::kTextPrimary)));
    // The placeholder has a palette role of its own; changing a copy of the field's palette keeps
    // its other roles.
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, Theme::color(Theme::kTextMuted));
    field->setPalette(palette);
}

} // namespace dinevo::ui
