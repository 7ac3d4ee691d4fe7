/*
 * Builds the fonts, colours, gradients and style sheet of the application and puts them in place.
 * applyApplicationTheme is the entry point: it installs the label filter, loads the font files,
 * then sets style, palette, font and sheet in that order. The colour helpers feed each other, css
 * on a QRgb going through color, and styleSheet is put together from their texts. Drag scrolling
 * stands apart and is switched on for one widget at a time.
 */
#include "platform/theme.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QDir>
#include <QFontDatabase>
#include <QPalette>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QStyleFactory>

namespace dinevo::Theme {

namespace {

// One flag for the whole process, handed out by reference so that loadManrope can both read and
// set it.
bool &manropeLoaded()
{
    static bool loaded = false;
    return loaded;
}

void loadManrope()
{
    if (manropeLoaded())
        return;
    // Set before the attempt, so the fonts are looked for once even when no file is found. Qt then
    // substitutes another family wherever Manrope is asked for.
    manropeLoaded() = true;
    if (QFontDatabase::families().contains(QStringLiteral("Manrope")))
        return;
    // The system package's files, when fontconfig has not picked them up.
    const QDir dir(QStringLiteral("/usr/share/fonts/truetype/manrope"));
    for (const QString &file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

} // namespace

QString fontFamily()
{
    return QStringLiteral("Manrope");
}

QFont font(qreal pixelSize, int weight, qreal letterSpacing)
{
    QFont f(fontFamily());
    // Qt accepts only pixel sizes above zero, so the rounded size is held at 1 or more: 13.5
    // becomes 14, and 0.3 rounds to 0 and becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    // Zero leaves the font's spacing unset; other values are pixels added between letters, and a
    // negative one draws them together.
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QFont appBarTitleFont()
{
    return font(18, QFont::Bold);
}

QColor color(QRgb rgb, qreal opacity)
{
    QColor c = QColor::fromRgba(rgb);
    // The opacity scales the alpha already in rgb instead of replacing it: 0x80FFFFFF at 0.5 ends
    // near 0.25, while a colour starting with 0xFF simply takes the opacity given.
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

// Alpha is written as a fraction with three decimals and a dot, whatever the locale: kSlate at
// 0.95 gives rgba(30, 41, 59, 0.950).
QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

QString css(QRgb rgb, qreal opacity)
{
    return css(color(rgb, opacity));
}

// The end points are absolute, taken from rect, so a gradient has to be made anew when the painted
// area moves or changes size.
QLinearGradient pageGradient(const QRectF &rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0.0, QColor::fromRgba(0xFFE8D5F2));
    g.setColorAt(0.25, QColor::fromRgba(0xFFD4E4F7));
    g.setColorAt(0.5, QColor::fromRgba(0xFFCFE9F3));
    g.setColorAt(0.75, QColor::fromRgba(0xFFD0F0F0));
    g.setColorAt(1.0, QColor::fromRgba(0xFFDAF5F0));
    return g;
}

QLinearGradient brandGradient(const QRectF &rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0.0, QColor::fromRgba(kSeed));
    g.setColorAt(1.0, QColor::fromRgba(kBrandDark));
    return g;
}

// The focus, error and disabled rules for filled fields weigh the same, so the later one wins: an
// error outline stays red under focus, and a disabled field shows its dashed border even with an
// error. Qt does not re-evaluate property selectors by itself, so a field whose variant or error
// property changes after it was polished has to be polished again.
QString styleSheet()
{
    const QString primary = css(kPrimary);
    QString s;
    // Fonts and text colours come from the application font and palette, so a
    // widget's own setFont()/palette keeps working under this sheet.
    // Scroll bars hidden everywhere: no thumb, no track, no thickness.
    s += QStringLiteral(
        "QScrollBar:vertical { width: 0px; margin: 0; background: transparent; }\n"
        "QScrollBar:horizontal { height: 0px; margin: 0; background: transparent; }\n"
        "QScrollBar::handle, QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: transparent; }\n"
        "QScrollArea { background: transparent; border: none; }\n"
        "QScrollArea > QWidget > QWidget { background: transparent; }\n");
    s += QStringLiteral("QToolTip { color: white; background: %1; border: none; padding: 4px 8px; border-radius: 6px; font-size: 12px; }\n")
             .arg(css(kSlate, 0.95));
    // Fields
    s += QStringLiteral(
             "QLineEdit[variant=\"filled\"] { background: %1; border: 1.2px solid %2; border-radius: 12px; "
             "padding: 0 12px; min-height: 46px; font-size: 14px; color: %3; selection-background-color: %4; }\n"
             "QLineEdit[variant=\"filled\"]:focus { border: 1.6px solid %4; background: white; }\n"
             "QLineEdit[variant=\"filled\"][error=\"true\"] { border: 1.6px solid %5; }\n"
             // A field that cannot be typed in looks it: greyed, its text muted.
             "QLineEdit[variant=\"filled\"]:disabled { background: %6; border: 1.2px dashed %2; color: %7; }\n")
             .arg(css(kFieldFill), css(kBorder), css(kTextPrimary), primary, css(kError), css(kBorder), css(kTextMuted));
    s += QStringLiteral("QLabel[role=\"fieldError\"] { color: %1; font-size: 12px; }\n").arg(css(kError));
    s += QStringLiteral("QCheckBox { spacing: 8px; }\n");
    return s;
}

namespace {

// Labels show text as it is: a guest's or a dish's name from the backend
// ("<b>x</b>", "&amp;", "<img src=x>") is never read as markup. A label that
// shows the project's own markup asks for it with setTextFormat(Qt::RichText).
class PlainTextLabels : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends Polish before a widget is first shown, when its creator has normally chosen a
        // format. Only labels still on AutoText are switched, so an explicit RichText stays.
        if (event->type() == QEvent::Polish)
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        // False lets the event travel on; the label still needs it for its own polishing.
        return false;
    }
};

} // namespace

void applyApplicationTheme(QApplication *application)
{
    if (!application)
        return;
    // The filter is found again by its object name, so applying the theme twice does not install a
    // second one. Being a child of the application, it is deleted with it.
    if (!application->findChild<QObject *>(QStringLiteral("plainTextLabels"), Qt::FindDirectChildrenOnly)) {
        auto *policy = new PlainTextLabels(application);
        policy->setObjectName(QStringLiteral("plainTextLabels"));
        application->installEventFilter(policy);
    }
    loadManrope();
    // The style goes in before the palette, because changing the style can put the palette back to
    // its defaults.
    application->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // Starts from the current palette, so roles not named below keep their colours. Without a
    // colour group, setColor sets the active, inactive and disabled states alike.
    QPalette p = application->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(kPageBackground));
    p.setColor(QPalette::WindowText, QColor::fromRgba(kTextPrimary));
    p.setColor(QPalette::Base, QColor::fromRgba(kSurface));
    p.setColor(QPalette::AlternateBase, QColor::fromRgba(kFieldFill));
    p.setColor(QPalette::Text, QColor::fromRgba(kTextPrimary));
    p.setColor(QPalette::Button, QColor::fromRgba(kSurface));
    p.setColor(QPalette::ButtonText, QColor::fromRgba(kTextPrimary));
    p.setColor(QPalette::Highlight, QColor::fromRgba(kPrimary));
    p.setColor(QPalette::HighlightedText, QColor::fromRgba(kOnPrimary));
    p.setColor(QPalette::ToolTipBase, QColor::fromRgba(kSlate));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor::fromRgba(kTextMuted));
    p.setColor(QPalette::Link, QColor::fromRgba(kPrimary));
    application->setPalette(p);

    application->setFont(font(14));
    application->setStyleSheet(styleSheet());
}

void enableDragScroll(QAbstractScrollArea *area)
{
    if (!area)
        return;
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport, not the area itself, receives the mouse events over the content, so the
    // gesture belongs there.
    grabDragScroll(area->viewport());
}

// The target must not be null; enableDragScroll checks its area before coming here.
void grabDragScroll(QWidget *target)
{
    QScroller::grabGesture(target, QScroller::LeftMouseButtonGesture);
    QScroller *scroller = QScroller::scroller(target);
    // This is a copy: the changes below take effect only once it is handed back with
    // setScrollerProperties.
    QScrollerProperties props = scroller->scrollerProperties();
    // Clamped: no overscroll bounce.
    props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
    // The policy has to be stored in the variant as its own enum type, hence fromValue.
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(props);
}

} // namespace dinevo::Theme
