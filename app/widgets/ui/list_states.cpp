#include "widgets/ui/list_states.h"

#include "platform/theme.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/surface.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dinevo::ui {

QWidget *loadingState(const QString &text, const QColor &ringColor, LoadingOptions options)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, options.padding, 0, options.padding);
    col->setSpacing(Theme::kSpace12);
    col->addWidget(new SpinnerRing(ringColor, options.ringSize), 0, Qt::AlignHCenter);
    col->addWidget(sizedLabel(text, 14, options.weight, Theme::kTextSecondary), 0, Qt::AlignHCenter);
    return w;
}

QWidget *emptyState(QWidget *icon, const QString &title, QRgb titleColor, const QString &subtitle,
                    EmptyStateOptions options)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(16, options.padding, 16, options.padding);
    col->setSpacing(options.spacing);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    col->addWidget(sizedLabel(title, 15, QFont::Bold, titleColor), 0, Qt::AlignHCenter);
    if (!subtitle.isEmpty())
        col->addWidget(sizedLabel(subtitle, 13, QFont::Medium, Theme::kTextSecondary), 0, Qt::AlignHCenter);
    return w;
}

} // namespace dinevo::ui
