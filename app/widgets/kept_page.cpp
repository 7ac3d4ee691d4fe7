/*
 * Ties a callback to a page by holding it in a named child QObject. Qt deletes that child with its
 * page, so no separate registry needs tidying.
 */
#include "widgets/kept_page.h"

#include <QObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace dinevo {

namespace {

class PageRevisit : public QObject {
public:
    PageRevisit(QWidget *page, std::function<void()> revisit) : QObject(page), revisit(std::move(revisit))
    {
        setObjectName(QStringLiteral("PageRevisit"));
    }
    std::function<void()> revisit;
};

PageRevisit *revisitOf(const QWidget *page)
{
    // The search goes through all descendants, which is how a wrapper finds the callback of the
    // screen inside it.
    return page ? dynamic_cast<PageRevisit *>(page->findChild<QObject *>(QStringLiteral("PageRevisit"))) : nullptr;
}

} // namespace

void setPageRevisit(QWidget *page, std::function<void()> revisit)
{
    if (!page)
        return;
    // Only a direct child is overwritten, so a wrapper cannot replace its inner screen's callback.
    if (PageRevisit *existing = revisitOf(page); existing && existing->parent() == page)
        existing->revisit = std::move(revisit);
    else
        new PageRevisit(page, std::move(revisit));
}

bool hasPageRevisit(const QWidget *page)
{
    return revisitOf(page) != nullptr;
}

bool revisitPage(QWidget *page)
{
    PageRevisit *found = revisitOf(page);
    // Calling an empty std::function would throw.
    if (!found || !found->revisit)
        return false;
    found->revisit();
    return true;
}

void scrollStripsToStart(QWidget *page)
{
    for (auto *strip : page->findChildren<QScrollArea *>())
        strip->horizontalScrollBar()->setValue(0);
}

} // namespace dinevo
