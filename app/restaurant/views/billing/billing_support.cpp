#include "restaurant/views/billing/billing_support.h"

#include "platform/theme.h"
#include "widgets/ui/icons.h"
#include "widgets/painted_parts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QVariantAnimation>

namespace dinevo::billing {

namespace {

const char *glyphSvg(Glyph glyph)
{
    switch (glyph) {
    case Glyph::wallet:
        return R"(<path d="M4 7a2 2 0 0 1 2-2h11v3"/><rect x="3" y="7" width="18" height="13" rx="2"/><path d="M21 11h-4a2 2 0 0 0 0 4h4"/>)";
    case Glyph::bolt: return R"(<path d="M13 2L5 13.5h6L10 22l8-11.5h-6z"/>)";
    case Glyph::backspace:
        return R"(<path d="M9 5h11a1 1 0 0 1 1 1v12a1 1 0 0 1-1 1H9l-6-7z"/><path d="M12 9.5l5 5M17 9.5l-5 5"/>)";
    case Glyph::bag:
        return R"(<path d="M5 8h14l-1 13H6z"/><path d="M9 10V6a3 3 0 0 1 6 0v4"/>)";
    case Glyph::exchange:
        return R"(<path d="M4 8h14M14 4l4 4-4 4"/><path d="M20 16H6M10 12l-4 4 4 4"/>)";
    case Glyph::verified:
        return R"(<path d="M12 2.5l2.4 1.8 3 .1.9 2.8 2.3 1.9-1 2.9 1 2.9-2.3 1.9-.9 2.8-3 .1L12 21.5l-2.4-1.8-3-.1-.9-2.8-2.3-1.9 1-2.9-1-2.9 2.3-1.9.9-2.8 3-.1z"/><path d="M8.5 12.2l2.4 2.4 4.6-5"/>)";
    case Glyph::payments:
        return R"(<rect x="2.5" y="7" width="16" height="10" rx="1.5"/><path d="M5.5 4h16v10"/><circle cx="10.5" cy="12" r="2"/>)";
    case Glyph::pos:
        return R"(<rect x="5" y="3" width="14" height="8" rx="1"/><path d="M3 21l1.5-8h15L21 21z"/><path d="M8 16h2M14 16h2M8 7h8"/>)";
    case Glyph::dot: return R"(<circle cx="12" cy="12" r="5" fill="currentColor"/>)";
    }
    return "";
}

} // namespace

QPixmap glyphPixmap(Glyph glyph, const QColor &color, int size, qreal strokeWidth)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QString svg = QStringLiteral(
                      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' "
                      "stroke-width='%2' stroke-linecap='round' stroke-linejoin='round' color='%1'>%3</svg>")
                      .arg(color.name(QColor::HexRgb))
                      .arg(strokeWidth)
                      .arg(QString::fromUtf8(glyphSvg(glyph)));
    svg.replace(QStringLiteral("currentColor"), color.name(QColor::HexRgb));
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svg.toUtf8());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(color.alphaF());
    renderer.render(&painter, QRectF(0, 0, size * dpr, size * dpr));
    painter.end();
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

QIcon glyphIcon(Glyph glyph, const QColor &color, int size)
{
    return QIcon(glyphPixmap(glyph, color, size));
}

QPixmap methodPixmap(const QString &method, const QColor &color, int size)
{
    if (method == QStringLiteral("UPI"))
        return ui::pixmap(ui::Glyph::qrScan, color, size);
    if (method == QStringLiteral("Due"))
        return glyphPixmap(Glyph::wallet, color, size);
    return ui::pixmap(ui::Glyph::banknote, color, size);
}

QLabel *label(const QString &text, const QFont &font, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    setTextColor(l, Theme::color(color));
    return l;
}

QLabel *iconLabel(const QPixmap &pixmap, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(pixmap);
    l->setFixedSize(pixmap.deviceIndependentSize().toSize());
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    t = qBound(0.0, t, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

void animateTo(QObject *owner, const char *property, qreal target, int ms, const std::function<void(qreal)> &apply)
{
    const QVariant currentValue = owner->property(property);
    const QByteArray animationName = QByteArray(property) + "Animation";
    auto *running = owner->findChild<QVariantAnimation *>(QString::fromLatin1(animationName),
                                                          Qt::FindDirectChildrenOnly);
    if (!currentValue.isValid()) {
        // First showing: no animation.
        owner->setProperty(property, target);
        apply(target);
        return;
    }
    if (running && running->endValue().toReal() == target)
        return;
    const qreal from = currentValue.toReal();
    if (running) {
        running->stop();
        running->deleteLater();
        running->setObjectName(QString());
    }
    if (qFuzzyCompare(from + 1, target + 1)) {
        apply(target);
        return;
    }
    auto *animation = new QVariantAnimation(owner);
    animation->setObjectName(QString::fromLatin1(animationName));
    animation->setDuration(ms);
    animation->setStartValue(from);
    animation->setEndValue(target);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [owner, property, apply](const QVariant &v) {
        owner->setProperty(property, v.toReal());
        apply(v.toReal());
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace dinevo::billing
