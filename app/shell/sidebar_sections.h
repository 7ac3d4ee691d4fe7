#pragma once
// What the shell's sidebar and drawer list: titled sections of items, each
// item a page index with its label and glyph. The shell's page table
// (screens/shell_pages.h) hands them to the sidebar.

#include "widgets/ui/icons.h"

#include <QList>
#include <QString>

namespace dinevo {

struct SidebarItem {
    int index = 0;
    QString label;
    ui::Glyph icon = ui::Glyph::dashboard;
};

struct SidebarSection {
    QString title;
    QList<SidebarItem> items;
};

} // namespace dinevo
