#pragma once
// The main shell's frame: the widgets the shell builds once it is signed in,
// shared by its files (the shell, and its layout and slide).

#include "screens/dinevo_main_shell.h"
#include "screens/main_shell_parts.h"

#include "widgets/ui/icons.h"

#include <QList>
#include <QRect>

#include <optional>

class QPushButton;
class QWidget;

namespace dinevo {

class ContentNavigator;
class ElidedLabel;
class FolderTabPainter;
class FrameBackground;
class ShellSidebar;
class ShellTopBar;

struct DinevoMainShell::Frame {
    FrameBackground *root = nullptr;
    ShellSidebar *sidebar = nullptr;
    shell_parts::DrawerBarrier *drawerBarrier = nullptr;
    ShellSidebar *drawer = nullptr;
    FolderTabPainter *backdrop = nullptr;
    QWidget *column = nullptr;
    shell_parts::SlideCover *cover = nullptr; // while the sidebar slides
    QRect coveredRoom; // the room beside the sidebar as it started
    // A press in the content asked for the sidebar to fold; it folds when
    // that can move nothing the user is aiming at (see _foldAfterPress).
    bool foldRequested = false;
    QPushButton *leading = nullptr;
    std::optional<ui::Glyph> leadingGlyph; // the icon the leading control shows
    ElidedLabel *title = nullptr;
    ShellTopBar *topBar = nullptr;
    ContentNavigator *navigator = nullptr;
    QWidget *bottomArea = nullptr;
    QList<shell_parts::BottomBarButton *> bottomButtons;
    // The session and branch the navigator's kept pages were built for.
    quint64 keptGeneration = 0;
};

} // namespace dinevo
