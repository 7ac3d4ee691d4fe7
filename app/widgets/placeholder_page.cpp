/*
 * Builds a page from one title label, held at the top by the stretch beneath it. The text is set
 * once, in the constructor, and title() returns the stored copy.
 */
#include "widgets/placeholder_page.h"
#include "widgets/ui/painted_parts.h"

#include "platform/theme.h"
#include "widgets/ui/looks.h"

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
    label->setFont(ui::font(ui::TextRole::display));
    setTextColor(label, Theme::color(Theme::kTextPrimary));
    layout->addWidget(label);
    layout->addStretch(1);
}

} // namespace dinevo
