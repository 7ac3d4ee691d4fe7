#pragma once
// A text link: a flat button that draws only its text (and an optional icon
// before it) in the look's colour, with no panel under it. Under the pointer
// the text is underlined, or takes the look's hover colour. For "Forgot
// Password?", a dialog's quiet Cancel, a selector written as a line of text.
//
//   auto *forgot = new ui::LinkButton(QStringLiteral("Forgot Password?"),
//                                     {.text = Theme::color(Theme::kAuthLink)});
//   forgot->setFont(Theme::font(13, QFont::Bold));
//
// The text is elided with "…" when the button is given less width than it
// asks for; text() keeps the whole text.

#include "widgets/ui/icons.h"

#include <QColor>
#include <QPushButton>

#include <optional>

namespace dinevo::ui {

class PointerState;

struct LinkLook {
    QColor text;
    QColor hoverText;             // invalid: the text colour
    bool underlineOnHover = true;
    int padding = 0;              // around the content
    Qt::Alignment alignment = Qt::AlignCenter;
};

class LinkButton : public QPushButton {
    Q_OBJECT
public:
    explicit LinkButton(const QString &text = {}, const LinkLook &look = {}, QWidget *parent = nullptr);
    void setLook(const LinkLook &look);
    const LinkLook &look() const { return _look; }
    bool isHovered() const;
    // The colour the text shows now.
    QColor currentText() const;
    // A glyph after the text in the text's colour (the chevron of a selector
    // that opens a list); it stays in view when the text is elided.
    void setTrailingGlyph(std::optional<Glyph> glyph);
    std::optional<Glyph> trailingGlyph() const { return _trailing; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _trailingWidth() const;

    LinkLook _look;
    std::optional<Glyph> _trailing;
    PointerState *_pointer;
};

} // namespace dinevo::ui
