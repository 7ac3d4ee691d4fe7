/*
 * Supplies the small parts the billing dialogs are put together from: method icons, coloured
 * labels, blended colours and an animated tone value. Apart from animateTo the helpers keep no
 * state. animateTo stores its progress in a property of the owner and its running animation as a
 * named child, so calls for one part must pass the same owner and property name.
 */
#include "restaurant/views/billing/billing_support.h"

#include "platform/theme.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"

#include <QLabel>
#include <QLayout>
#include <QVariantAnimation>

namespace dinevo::billing {

QPixmap methodPixmap(const QString &method, const QColor &color, int size)
{
    if (method == QStringLiteral("UPI"))
        return ui::pixmap(ui::Glyph::qrScan, color, size);
    if (method == QStringLiteral("Due"))
        return ui::pixmap(ui::Glyph::wallet, color, size);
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
    // Logical pixels: a 32 px pixmap with device pixel ratio 2 gives a 16 px label.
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
    // Already heading for this target; restarting would stretch the duration with each repeated
    // call.
    if (running && running->endValue().toReal() == target)
        return;
    const qreal from = currentValue.toReal();
    if (running) {
        running->stop();
        running->deleteLater();
        // deleteLater leaves the old child in place until the event loop runs, so its name is
        // cleared to keep findChild from returning it on the next call.
        running->setObjectName(QString());
    }
    // 1 is added to both sides because qFuzzyCompare does not work against zero, which is an
    // allowed target.
    if (qFuzzyCompare(from + 1, target + 1)) {
        apply(target);
        return;
    }
    auto *animation = new QVariantAnimation(owner);
    animation->setObjectName(QString::fromLatin1(animationName));
    animation->setDuration(ms);
    animation->setStartValue(from);
    animation->setEndValue(target);
    // Only the pointer to the property name is captured, so the text must outlive the animation,
    // as a string literal does.
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [owner, property, apply](const QVariant &v) {
        owner->setProperty(property, v.toReal());
        apply(v.toReal());
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace dinevo::billing
