/*
 * Reads a paged list as a coroutine: page 1 goes out alone because its paging object fixes how
 * many pages follow, then the rest go out in batches and reach the caller's take step in page
 * order. Each batch request catches its own exception into its answer, so a failure surfaces only
 * after the whole batch has been awaited. What is kept between pages lives behind the caller's
 * callbacks.
 */
#include "restaurant/controllers/paged_load.h"

#include "restaurant/models/json_reader.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace dinevo::ctl {

namespace {

// The last page page 1's paging object names: its "last_page" or
// "total_pages", else its total over its page size.
std::optional<qint64> lastPageOf(const Json *paging, qint64 pageSize)
{
    if (!paging)
        return std::nullopt;
    const auto number = [paging](const char *key) {
        return JsonReader::integerOrParsed(JsonReader::get(*paging, key));
    };
    if (const auto last = number("last_page"))
        return last;
    if (const auto last = number("total_pages"))
        return last;
    const auto total = number("total");
    const qint64 perPage = number("per_page").value_or(pageSize);
    // Rounds up: 101 rows at 50 a page give (101 + 49) / 50 = 3 pages. A page size of zero or less
    // skips the division.
    if (total && perPage > 0)
        return (*total + perPage - 1) / perPage;
    return std::nullopt;
}

using PageAnswer = std::pair<Json, std::exception_ptr>;

// Turns a throw into a value beside an empty reply. ask is held by reference, so the PagedList in
// the caller's frame must outlive the task.
QCoro::Task<PageAnswer> askCaught(const std::function<QCoro::Task<Json>(qint64)> &ask, qint64 page)
{
    try {
        co_return PageAnswer{co_await ask(page), nullptr};
    } catch (...) {
        co_return PageAnswer{Json{}, std::current_exception()};
    }
}

} // namespace

QCoro::Task<PagedOutcome> readPages(PagedList list)
{
    constexpr qint64 kMaxPages = 1000;
    PagedOutcome outcome{.first = co_await list.ask(1)};
    if (!list.current() || !list.accepted(outcome.first))
        co_return outcome;
    list.take(outcome.first);
    const Json *paging = JsonReader::object(outcome.first, list.paging);
    const qint64 firstPage = paging ? JsonReader::integerOrParsed(JsonReader::get(*paging, "current_page")).value_or(1) : 1;
    // Without a usable page count this equals firstPage, and reading ends with page 1.
    const qint64 lastPage = std::min(lastPageOf(paging, list.pageSize).value_or(firstPage), kMaxPages);
    if (firstPage >= lastPage)
        co_return outcome;
    if (list.firstPageIn)
        list.firstPageIn();
    // With 15 pages the batches are 2–7, 8–13 and 14–15.
    for (qint64 first = firstPage + 1; first <= lastPage; first += kPagesAtOnce) {
        const qint64 end = std::min(lastPage, first + kPagesAtOnce - 1);
        // Asked together, before any of them is awaited.
        std::vector<QCoro::Task<PageAnswer>> asked;
        for (qint64 page = first; page <= end; ++page)
            asked.push_back(askCaught(list.ask, page));
        std::vector<PageAnswer> answers;
        for (auto &task : asked)
            answers.push_back(co_await task);
        if (!list.current())
            co_return outcome;
        for (qint64 page = first; page <= end; ++page) {
            // Answers sit in the order asked, so page 9 of the batch starting at 8 is index 1.
            // Pages before a failing one are already taken; later ones are discarded.
            const auto &[reply, error] = answers[std::size_t(page - first)];
            if (error)
                std::rethrow_exception(error);
            if (!list.accepted(reply)) {
                if (list.refused)
                    list.refused(page, lastPage, reply);
                outcome.whole = false;
                co_return outcome;
            }
            list.take(reply);
        }
    }
    co_return outcome;
}

} // namespace dinevo::ctl
