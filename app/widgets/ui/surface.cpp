/*
 * Turns theme looks, text roles and pixel sizes into style sheets, palettes, fonts and ready-made
 * labels. Both field stylers share one sheet template and set the placeholder colour through the
 * palette. The overloads that take a role or a pixel size differ only in how they get the font;
 * they then hand over to a few private builders that make and colour the widget. The last two
 * functions adjust widgets that already exist: a label's margins and a scroll area's fills.
 */
#include "widgets/ui/surface.h"

#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace dinevo::ui {

namespace {

// The numbers in the template tie it to the order of the arg() calls, as each call fills the
// lowest markers left. The left inset is therefore %11 and comes last, although it stands early in
// the text. With padding 12 and leadInset 24 the result is "padding: 0 12px 0 36px". The error
// rule follows the focus rule with equal weight, so a focused field in error keeps the error
// colour.
QString fieldSheet(const char *type, const FieldLook &look)
{
    const QString t = QString::fromLatin1(type);
    return QStringLiteral("%1 { background: %2; color: %3; border: %4px solid %5; border-radius: %6px; "
                          "padding: 0 %7px 0 %11px; selection-background-color: %8; }\n"
                          "%1:focus { border-color: %8; }\n"
                          "%1[error=\"true\"] { border-color: %9; }\n"
                          "%1:disabled { color: %10; }\n")
        .arg(t, Theme::css(look.fill), Theme::css(look.text))
        .arg(look.borderWidth)
        .arg(Theme::css(look.border))
        .arg(look.radius)
        .arg(look.padding)
        .arg(Theme::css(look.focusBorder), Theme::css(Theme::kError), Theme::css(look.hint))
        .arg(look.padding + look.leadInset);
}

} // namespace

void styleLineEdit(QLineEdit *edit, const FieldLook &look, int height)
{
    edit->setStyleSheet(fieldSheet("QLineEdit", look));
    // The sheet sets no placeholder colour, so the hint goes into a copy of the field's palette,
    // which leaves the other roles as they were.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, look.hint);
    edit->setPalette(palette);
    if (height > 0)
        edit->setFixedHeight(height);
}

void styleTextEdit(QAbstractScrollArea *edit, const FieldLook &look)
{
    // inherits() also matches subclasses, so a class derived from QPlainTextEdit gets the right
    // selector.
    const char *type = edit->inherits("QPlainTextEdit") ? "QPlainTextEdit" : "QTextEdit";
    QString sheet = fieldSheet(type, look);
    // The search text must match the padding that fieldSheet() writes, character for character; if
    // the template changes there and not here, nothing is replaced and the 8 pixels above and
    // below are lost. With padding 12 and no leadInset, "0 12px 0 12px" becomes "8px 12px 8px
    // 12px".
    sheet.replace(QStringLiteral("padding: 0 %1px 0 %2px;").arg(look.padding).arg(look.padding + look.leadInset),
                  QStringLiteral("padding: 8px %1px 8px %2px;").arg(look.padding).arg(look.padding + look.leadInset));
    edit->setStyleSheet(sheet);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, look.hint);
    edit->setPalette(palette);
}

void setTextLook(QWidget *widget, TextRole role, const QColor &colour)
{
    widget->setFont(font(role));
    setTextColor(widget, colour);
}

void setTextLook(QWidget *widget, TextRole role, int weight, const QColor &colour)
{
    widget->setFont(font(role, weight));
    setTextColor(widget, colour);
}

void setTextLook(QWidget *widget, qreal pixelSize, int weight, const QColor &colour)
{
    widget->setFont(Theme::font(pixelSize, weight));
    setTextColor(widget, colour);
}

namespace {

QLabel *fontLabel(const QString &text, const QFont &font, QRgb colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    setTextColor(label, Theme::color(colour));
    return label;
}

ElidedLabel *fontLine(const QString &text, const QFont &font, QRgb colour, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    label->setFont(font);
    label->setColor(Theme::color(colour));
    // Ignored makes a layout disregard the text's width, so a long text can't force its row wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

QLabel *sizedLabel(const QString &text, TextRole role, QRgb colour, QWidget *parent)
{
    return fontLabel(text, font(role), colour, parent);
}

QLabel *sizedLabel(const QString &text, TextRole role, int weight, QRgb colour, QWidget *parent)
{
    return fontLabel(text, font(role, weight), colour, parent);
}

QLabel *sizedLabel(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent)
{
    return fontLabel(text, Theme::font(pixelSize, weight), colour, parent);
}

ElidedLabel *sizedLine(const QString &text, TextRole role, QRgb colour, QWidget *parent)
{
    return fontLine(text, font(role), colour, parent);
}

ElidedLabel *sizedLine(const QString &text, TextRole role, int weight, QRgb colour, QWidget *parent)
{
    return fontLine(text, font(role, weight), colour, parent);
}

ElidedLabel *sizedLine(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent)
{
    return fontLine(text, Theme::font(pixelSize, weight), colour, parent);
}

namespace {

// The label has no parent, so it belongs to the caller until a layout or a parent widget takes it.
// Unlike fontLine(), this keeps ElidedLabel's own size policy.
ElidedLabel *namedLine(const QString &text, const QFont &font, QRgb colour, const QString &objectName)
{
    auto *label = new ElidedLabel(text);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setFont(font);
    label->setColor(Theme::color(colour));
    return label;
}

QLabel *plainFontLabel(const QFont &font, QRgb colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // QLabel guesses the format by default; this makes a text such as "<b>" show as typed,
    // whatever a row sets later.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, Theme::color(colour));
    return label;
}

} // namespace

ElidedLabel *elided(const QString &text, TextRole role, QRgb colour, const QString &objectName)
{
    return namedLine(text, font(role), colour, objectName);
}

ElidedLabel *elided(const QString &text, TextRole role, int weight, QRgb colour, const QString &objectName)
{
    return namedLine(text, font(role, weight), colour, objectName);
}

QLabel *plainLabel(TextRole role, QRgb colour, QWidget *parent)
{
    return plainFontLabel(font(role), colour, parent);
}

QLabel *plainLabel(TextRole role, int weight, QRgb colour, QWidget *parent)
{
    return plainFontLabel(font(role, weight), colour, parent);
}

void setBoxMargins(QLabel *label, const QMargins &box)
{
    const int x = label->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    // The right side takes the remainder, so an odd width isn't lost: an "x" 7 pixels wide adds 3
    // on the left and 4 on the right.
    label->setContentsMargins(box + QMargins(x / 2, 0, x - x / 2, 0));
}

void setTransparent(QAbstractScrollArea *area)
{
    // The theme's sheet already gives scroll areas and their content no
    // background; what is left is the frame and the widgets' own fill.
    area->setFrameShape(QFrame::NoFrame);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns the content's own fill on, so call this after the content is
    // set; a content widget set later would fill its background again.
    if (auto *scroll = qobject_cast<QScrollArea *>(area); scroll && scroll->widget())
        scroll->widget()->setAutoFillBackground(false);
}

} // namespace dinevo::ui
