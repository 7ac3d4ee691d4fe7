#pragma once

class QLayout;
class QWidget;

namespace dinevo::ui {

// Clears the focus when widget holds it or contains the widget that does,
// before widget is hidden or disabled: Qt would hand the focus to the next
// widget, and a scroll area around it would scroll the page there.
void dropFocusWithin(QWidget *widget);

// Takes one widget out of the screen: its focus dropped, hidden and out of
// the tree at once (look-ups no longer find it), deleted once the event that
// may still run inside it has returned. Nothing for none.
void discardWidget(QWidget *widget);

// Empties a region: removes and deletes every item of the layout from item
// `from` on (widgets as discardWidget does, nested layouts emptied the same
// way); the items before it stay. The page around it stays where it was.
void clearLayout(QLayout *layout, int from = 0);

// Takes every item out of the layout and deletes the items and nested
// layouts, but not their widgets: they stay alive, in their parent, for new
// rows to take (a bar that arranges the same controls anew).
void releaseLayout(QLayout *layout);

} // namespace dinevo::ui
