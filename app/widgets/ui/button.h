#pragma once
// The kit's push button: a variant (primary, secondary, outline, danger,
// ghost, success, dangerOutline, warning) at one of the named heights, painted inside its own rounded shape
// in every state: idle, hover, pressed, disabled, keyboard focus and busy
// (a turning ring before the text; clicks are ignored while busy). The
// whole outline is drawn at every height, and nothing is painted outside
// the rounded shape. Content laid out inside the button (a layout of its
// own) sets its width when it needs more.
//
//   auto *sync = new ui::Button(QStringLiteral("Sync"), ui::ButtonVariant::outline, ui::ButtonSize::small);
//   sync->setGlyph(ui::Glyph::refresh);
//   sync->setBusy(true);   // while the request runs
//
//   save->setBusyText(QStringLiteral("Saving..."));   // reads so, disabled, while busy

#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"

#include <QPushButton>

#include <optional>

class QVariantAnimation;

namespace dinevo::ui {

class PointerState;

class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString &text = {}, ButtonVariant variant = ButtonVariant::primary,
                    ButtonSize size = ButtonSize::medium, QWidget *parent = nullptr);

    // Takes the variant's look (a state that changes it, as a tab chosen or
    // not): the height stays, and so does a font the screen set unless the
    // variant has a text size or weight of its own.
    void setVariant(ButtonVariant variant);
    ButtonVariant variant() const { return _variant; }
    void setSize(ButtonSize size);
    ButtonSize size() const { return _size; }
    // A look of its own (a variant with a token changed).
    void setLook(const ButtonLook &look);
    const ButtonLook &look() const { return _look; }
    // A glyph of the kit's icon set before the text, in the text's colour.
    void setGlyph(std::optional<Glyph> glyph);
    // A glyph after the text (the chevron of a button that opens a menu).
    void setTrailingGlyph(std::optional<Glyph> glyph);
    std::optional<Glyph> trailingGlyph() const { return _trailing; }

    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    // What the button reads while busy (a save button's "Saving..."); a
    // button given a busy text is also disabled while busy and lets go of
    // the focus. Without one, busy keeps the text and the enabled state.
    // Set it while idle.
    void setBusyText(const QString &text);
    bool isHovered() const;

    // The fill and text colours the button shows now.
    QColor currentFill() const;
    QColor currentText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void _applySize();
    int _padding() const;

    ButtonVariant _variant;
    ButtonSize _size;
    ButtonLook _look;
    std::optional<Glyph> _glyph;
    std::optional<Glyph> _trailing;
    PointerState *_pointer;
    bool _busy = false;
    QString _busyText;
    QString _idleText; // the text while busy with a busy text
    qreal _spin = 0;
    QVariantAnimation *_spinner = nullptr;
};

// A button of the variant at the medium height, with an optional glyph
// before its text, named for look-ups. As on any push button, "&&" in the
// text shows one ampersand.
Button *button(const QString &text, ButtonVariant variant, std::optional<Glyph> glyph = std::nullopt,
               const QString &objectName = {});
// A form's destructive action: the danger button with the bin before its
// text ("Delete").
Button *deleteButton(const QString &objectName, const QString &text = QStringLiteral("Delete"));

} // namespace dinevo::ui
