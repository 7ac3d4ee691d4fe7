#include "widgets/ui/screen_load.h"

#include <QLayout>
#include <QTimer>
#include <QWidget>

namespace dinevo::ui {

void loadOnFirstShow(QWidget *screen, bool &shown, std::function<void()> load)
{
    if (shown)
        return;
    shown = true;
    QTimer::singleShot(0, screen, std::move(load));
}

void presentNow(QWidget *screen)
{
    // A widget added to a visible parent is shown on a later event-loop
    // turn, and its layout placed later still; a paint in between shows a
    // blank screen.
    for (QWidget *child : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    if (QLayout *layout = screen->layout())
        layout->activate();
}

} // namespace dinevo::ui
