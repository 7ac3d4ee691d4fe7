#include "restaurant/views/waiter_requests/compact_toast.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/waiter_requests/call_glyph.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace dinevo {

namespace {

constexpr QRgb kDark = Theme::kBrandDark;

struct PendingCompactToast {
    QPointer<QWidget> host;
    CompactToastRecord record;
};

QList<PendingCompactToast> &compactQueue()
{
    static QList<PendingCompactToast> queue;
    return queue;
}

QPointer<QWidget> &compactOnScreen()
{
    static QPointer<QWidget> w;
    return w;
}

std::optional<CompactToastRecord> &lastCompact()
{
    static std::optional<CompactToastRecord> record;
    return record;
}

void pumpCompactToasts()
{
    if (compactOnScreen() || compactQueue().isEmpty())
        return;
    // Waits for the app's toast on screen to go instead of closing it.
    if (ui::Toast::current()) {
        QTimer::singleShot(150, [] { pumpCompactToasts(); });
        return;
    }
    const PendingCompactToast next = compactQueue().takeFirst();
    QWidget *window = next.host ? next.host->window() : nullptr;
    if (!window) {
        pumpCompactToasts();
        return;
    }
    auto *pillW = new PaintedBox(ui::dotLook(Theme::color(kDark)), window);
    pillW->setObjectName(QStringLiteral("compactToast"));
    pillW->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *h = new QHBoxLayout(pillW);
    h->setContentsMargins(14, 8, 16, 8);
    h->setSpacing(8);
    h->addWidget(new CallGlyph(next.record.icon, next.record.color, 16));
    auto *label = new QLabel;
    ui::setTextLook(label, ui::TextRole::label, Theme::color(Theme::kWhite));
    const int maxText = qMax(80, window->width() - 120);
    label->setText(label->fontMetrics().elidedText(next.record.message, Qt::ElideRight, maxText));
    h->addWidget(label);
    pillW->adjustSize();
    pillW->move((window->width() - pillW->width()) / 2, window->height() - 24 - pillW->height());
    pillW->show();
    pillW->raise();
    compactOnScreen() = pillW;
    QTimer::singleShot(2000, pillW, [pillW] {
        pillW->hide();
        pillW->deleteLater();
        compactOnScreen() = nullptr;
        QTimer::singleShot(0, [] { pumpCompactToasts(); });
    });
}

} // namespace

void CompactToast::show(QWidget *host, const CompactToastRecord &record)
{
    lastCompact() = record;
    compactQueue().append({QPointer<QWidget>(host), record});
    pumpCompactToasts();
}

std::optional<CompactToastRecord> CompactToast::last()
{
    return lastCompact();
}

void CompactToast::clear()
{
    lastCompact().reset();
    compactQueue().clear();
}

} // namespace dinevo
