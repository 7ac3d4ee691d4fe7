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

bool &manropeLoaded()
{
    static bool loaded = false;
    return loaded;
}

void loadManrope()
{
    if (manropeLoaded())
        return;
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
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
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
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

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
    // Buttons
    s += QStringLiteral(
             "QPushButton[variant=\"primary\"] { background: %1; color: white; border: none; border-radius: 12px; "
             "padding: 0 18px; font-weight: 700; font-size: 14px; min-height: 40px; }\n"
             "QPushButton[variant=\"primary\"]:hover { background: %2; }\n"
             "QPushButton[variant=\"primary\"]:pressed { background: %4; }\n"
             "QPushButton[variant=\"primary\"]:disabled { background: %3; color: rgba(255,255,255,0.85); }\n")
             .arg(primary, css(0xFF2C424E), css(kPrimary, 0.6), css(kBrandDark));
    s += QStringLiteral(
             "QPushButton[variant=\"outlined\"] { background: transparent; color: %1; border: 1.2px solid %2; "
             "border-radius: 12px; padding: 0 18px; font-weight: 700; font-size: 14px; min-height: 40px; }\n"
             "QPushButton[variant=\"outlined\"]:hover { background: %3; }\n"
             "QPushButton[variant=\"outlined\"]:pressed { background: %4; border-color: %1; }\n"
             "QPushButton[variant=\"outlined\"]:disabled { color: %5; }\n")
             .arg(primary, css(kBorderStrong), css(kPrimary, 0.06), css(kPrimary, 0.14), css(kTextMuted));
    s += QStringLiteral(
             "QPushButton[variant=\"danger\"] { background: %1; color: white; border: none; border-radius: 12px; "
             "padding: 0 18px; font-weight: 700; font-size: 14px; min-height: 40px; }\n"
             "QPushButton[variant=\"danger\"]:hover { background: #B91C1C; }\n"
             "QPushButton[variant=\"danger\"]:pressed { background: #991B1B; }\n")
             .arg(css(kError));
    s += QStringLiteral(
             "QPushButton[variant=\"success\"] { background: %1; color: white; border: none; border-radius: 12px; "
             "padding: 0 18px; font-weight: 700; font-size: 14px; min-height: 40px; }\n"
             "QPushButton[variant=\"success\"]:hover { background: #059669; }\n"
             "QPushButton[variant=\"success\"]:pressed { background: #047857; }\n")
             .arg(css(kSuccess));
    s += QStringLiteral(
             "QPushButton[variant=\"text\"] { background: transparent; color: %1; border: none; padding: 2px 4px; "
             "font-weight: 700; }\n"
             "QPushButton[variant=\"text\"]:hover { text-decoration: underline; }\n"
             "QPushButton[variant=\"text\"]:pressed { background: transparent; color: %2; }\n")
             .arg(primary, css(kBrandDark));
    s += QStringLiteral(
             "QPushButton[variant=\"chip\"] { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; "
             "padding: 0 10px; font-weight: 700; font-size: 12px; min-height: 32px; }\n"
             "QPushButton[variant=\"chip\"]:hover { background: %4; }\n"
             "QPushButton[variant=\"chip\"]:pressed { background: %5; }\n")
             .arg(css(kPrimary, 0.06), primary, css(kPrimary, 0.14), css(kPrimary, 0.12), css(kPrimary, 0.2));
    // A list row's small action chips (ListParts::actionChip): neutral, or red when destructive.
    s += QStringLiteral(
             "QPushButton[variant=\"actionChip\"] { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; "
             "padding: 0 7px; }\n"
             "QPushButton[variant=\"actionChip\"]:hover { border-color: %1; }\n"
             "QPushButton[variant=\"actionChip\"]:pressed { background: %7; }\n"
             "QPushButton[variant=\"actionChip\"][destructive=\"true\"] { color: %4; background: %5; border-color: %6; }\n"
             "QPushButton[variant=\"actionChip\"][destructive=\"true\"]:hover { border-color: %4; }\n")
             .arg(css(kTextBody), css(kSurface), css(kBorder), css(0xFFEF4444), css(0xFFFEF2F2), css(0xFFFECACA),
                  css(kFieldFill));
    // A square icon button on a pale red (a row's bin).
    s += QStringLiteral("QToolButton[variant=\"dangerTint\"] { background: %1; border: none; border-radius: 10px; }\n")
             .arg(css(kErrorTint));
    // The sales ledger's Breakdown buttons (its table rows and cards)
    s += QStringLiteral(
             "QPushButton#breakdownButton[ledger=\"outlined\"] { background: white; color: %1; border: 1px solid %2; "
             "border-radius: 10px; }\n"
             "QPushButton#breakdownButton[ledger=\"compact\"] { background: %3; color: %1; border: none; "
             "border-radius: 8px; padding: 0 10px; }\n")
             .arg(css(0xFF3A5463), css(kBorderStrong), css(0xFF3A5463, 0.10));
    // The expense report's Pay button on each outstanding voucher
    s += QStringLiteral(
             "QPushButton[voucherAction=\"pay\"] { background: %1; color: white; border: none; border-radius: 8px; "
             "padding: 5px 12px; font-weight: 700; }\n")
             .arg(css(0xFF059669));
    // Fields
    s += QStringLiteral(
             "QLineEdit[variant=\"filled\"] { background: %1; border: 1.2px solid %2; border-radius: 12px; "
             "padding: 0 12px; min-height: 46px; font-size: 14px; color: %3; selection-background-color: %4; }\n"
             "QLineEdit[variant=\"filled\"]:focus { border: 1.6px solid %4; background: white; }\n"
             "QLineEdit[variant=\"filled\"][error=\"true\"] { border: 1.6px solid %5; }\n")
             .arg(css(kFieldFill), css(kBorder), css(kTextPrimary), primary, css(kError));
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
        if (event->type() == QEvent::Polish)
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void applyApplicationTheme(QApplication *application)
{
    if (!application)
        return;
    if (!application->findChild<QObject *>(QStringLiteral("plainTextLabels"), Qt::FindDirectChildrenOnly)) {
        auto *policy = new PlainTextLabels(application);
        policy->setObjectName(QStringLiteral("plainTextLabels"));
        application->installEventFilter(policy);
    }
    loadManrope();
    application->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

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
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller *scroller = QScroller::scroller(area->viewport());
    QScrollerProperties props = scroller->scrollerProperties();
    // Clamped: no overscroll bounce.
    props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(props);
}

} // namespace dinevo::Theme
