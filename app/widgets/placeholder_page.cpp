#include "widgets/placeholder_page.h"
#include "widgets/painted_parts.h"

#include "platform/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dinevo {

PlaceholderPage::PlaceholderPage(const QString &viewName, const QString &title, QWidget *parent)
    : QWidget(parent), _title(title)
{
    setObjectName(viewName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("PageTitle"));
    label->setFont(Theme::font(22, QFont::ExtraBold, -0.3));
    setTextColor(label, Theme::color(Theme::kTextPrimary));
    layout->addWidget(label);
    layout->addStretch(1);
}

} // namespace dinevo
