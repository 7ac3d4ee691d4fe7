#pragma once
// The one way a book the backend pages (expenses, customers) is read and
// shown: page 1 first, then every further page it names, a few asked at
// once. A store that holds no whole book shows page 1 as soon as it is in,
// marked incomplete, so its page shows rows under a "loading more…" sign
// and never reads them as the whole; a store that holds a whole book (a
// return, Refresh) keeps it until the new one is whole, and keeps it when a
// page fails. Private to app/restaurant/controllers.
//
//   QList<RestaurantExpense> rows;
//   const ctl::PagedOutcome read = co_await ctl::readPages({
//       .ask = [&](qint64 page) { return api.getExpenses(filter, page); },
//       .accepted = …, .paging = "meta", .pageSize = 50, .current = …,
//       .take = [&](const Json &page) { rows += ctl::readObjects<RestaurantExpense>(page.at("data")); },
//       .firstPageIn = [&] { ctl::showFirstPage(expenses, expensesIncomplete, rows); },
//       .refused = …});

#include "platform/json.h"
#include "platform/property_group.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QProperty>
#include <qcoro/qcorotask.h>

#include <functional>

namespace dinevo::ctl {

// How many later pages are out at once (as many as the network layer opens
// connections to one host).
inline constexpr qint64 kPagesAtOnce = 6;

struct PagedList {
    std::function<QCoro::Task<Json>(qint64 page)> ask;
    // One page's own rule: an accepted page's rows are taken.
    std::function<bool(const Json &reply)> accepted;
    // The key of page 1's paging object ("current_page", "last_page" or
    // "total_pages", "total", "per_page"), and the page size when it says none.
    const char *paging = "meta";
    qint64 pageSize = 1;
    // False once the load no longer counts (a sign-out, a branch switch, a
    // newer load): nothing more is asked or taken.
    std::function<bool()> current;
    // Takes an accepted page's rows, page 1 first, in page order.
    std::function<void(const Json &reply)> take;
    // Page 1 is taken and more pages are coming.
    std::function<void()> firstPageIn;
    // A later page refused: its console line.
    std::function<void(qint64 page, qint64 lastPage, const Json &reply)> refused;
};

struct PagedOutcome {
    Json first;        // page 1's reply: the load's
    bool whole = true; // every page came (false: a later page refused)
};

// Page 1, then, when it is accepted and the load still counts, its later
// pages in groups of kPagesAtOnce, up to a thousand pages. Every page of a
// group is awaited before any is judged, so no request is left running; a
// refused page ends the reading, a thrown one is thrown on.
QCoro::Task<PagedOutcome> readPages(PagedList list);

// The store's side of the rule. With no whole book held, page 1's rows go in
// at once, marked incomplete; a whole book held stays as it is.
template <class Row>
void showFirstPage(QProperty<QList<Row>> &book, QProperty<bool> &incomplete, const QList<Row> &firstRows)
{
    if (!book.value().isEmpty() && !incomplete.value())
        return;
    PropertyUpdateGroup group;
    book = firstRows;
    incomplete = true;
}

// The whole book read: it replaces what was held, the mark goes.
template <class Row> void showWholeBook(QProperty<QList<Row>> &book, QProperty<bool> &incomplete, QList<Row> rows)
{
    PropertyUpdateGroup group;
    book = std::move(rows);
    incomplete = false;
}

} // namespace dinevo::ctl
