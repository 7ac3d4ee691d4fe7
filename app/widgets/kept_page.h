#pragma once
// A page the shell may keep built when the user leaves it. Building a page
// costs far more than showing it again, so the shell keeps the pages that
// say how to be shown again: their revisit brings them to how a fresh
// opening looks where that matters (a search, a filter, a scroll position)
// and reloads their data. A page without a revisit is built on every visit.
//
//   setPageRevisit(this, [this] { _resetFilters(); _kitchen.fetchKots(); });

#include <functional>

class QWidget;

namespace dinevo {

void setPageRevisit(QWidget *page, std::function<void()> revisit);
// True when page (or the screen it wraps) has a revisit.
bool hasPageRevisit(const QWidget *page);
// Runs the revisit of page (or of the screen it wraps); false when it has none.
bool revisitPage(QWidget *page);
// Every sideways-scrolling strip in page (chips, tabs) back at its start,
// as a newly built page shows them.
void scrollStripsToStart(QWidget *page);

} // namespace dinevo
