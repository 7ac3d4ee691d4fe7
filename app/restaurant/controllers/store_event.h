#pragma once
// A store's named event: a change in the store's area that another area's
// state follows ("expense paid", "staff member removed"). The store that
// owns the event announces it, with the record the backend accepted; the
// composition root connects the stores that answer it, each with a write or
// a reload of its own state. The announcing store does not know who answers.
//
//   class MoneyStore {
//   public:
//       StoreEvent<MoneyStore, ExpensePaid> expensePaid;   // announced here
//   };
//   money.expensePaid.answer([&reports](const ExpensePaid &paid) { reports.markExpensePaid(paid); });
//
// The answers run at the announcement, in the order they were connected,
// before the announcing operation goes on. Only the owner announces.
//
// A change whose followers' reloads the announcing flow waits for (the new
// order waits for the KOT board) is an AwaitedStoreEvent: each answer is a
// task, awaited before the next answer starts, and the announcement is
// awaited by the announcing operation. Where the announcing store's own
// reload falls between its followers' (the running orders, then the
// kitchen's orders, then the tables), the composition root connects that
// reload in its place, so the order of the requests reads in one list.

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>
#include <vector>

namespace dinevo {

template <class Owner, class... Args> class StoreEvent {
public:
    using Answer = std::function<void(const Args &...)>;

    void answer(Answer answer) { _answers.push_back(std::move(answer)); }

private:
    friend Owner;
    void announce(const Args &...args) const
    {
        for (const Answer &answer : _answers)
            answer(args...);
    }

    std::vector<Answer> _answers;
};

template <class Owner, class... Args> class AwaitedStoreEvent {
public:
    using Answer = std::function<QCoro::Task<void>(const Args &...)>;

    void answer(Answer answer) { _answers.push_back(std::move(answer)); }

private:
    friend Owner;
    // The arguments are held by the announcement while its answers run.
    QCoro::Task<void> announce(Args... args) const
    {
        for (const Answer &answer : _answers)
            co_await answer(args...);
    }

    std::vector<Answer> _answers;
};

} // namespace dinevo
