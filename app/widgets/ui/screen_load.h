#pragma once
// When a screen loads and shows what it built.
//
//   void MyView::showEvent(QShowEvent *e) { ui::loadOnFirstShow(this, _shown, [this] { _load(); }); … }
//   _rebuild(); ui::presentNow(this);

#include <functional>

class QWidget;

namespace dinevo::ui {

// For a screen's showEvent: on its first show, runs load on the next
// event-loop turn (not after the screen is gone); later shows do nothing.
// shown is the screen's own flag.
void loadOnFirstShow(QWidget *screen, bool &shown, std::function<void()> load);

// After a rebuild: shows the widgets just added to the screen and places
// them now, so that no frame shows the screen emptied between the old
// content and the new.
void presentNow(QWidget *screen);

} // namespace dinevo::ui
