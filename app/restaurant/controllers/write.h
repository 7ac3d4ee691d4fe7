#pragma once
// The one shape of a write (a save or a removal) beside ctl::load
// (list_load.h): the client made ready, the session noted, the request sent
// and its answer read by the operation's row (api_operations.h), an answer
// of an earlier session dropped, the apply step on an accepted reply. It says
// nothing: the screen that asked says what the answer means.
//
//   const Result<Json> added = co_await ctl::write(
//       _context, ApiOperation::createCustomer, intent,
//       {.send = [&](RestaurantApiService &client, WriteIntent intent) {
//            return api::createCustomer(client, body, intent); }});
//   if (!added)
//       co_return added.error(); // the screen says it (views/widgets/outcome_notice.h)
//
// The intent (write_intent.h) is what the user asked to change once: the open
// form that saves, the one record a button acts on. Its key goes with the
// request, and while an answer leaves the outcome unknown the intent's next
// write sends what went out, under the same key.
//
// The answer is the accepted reply, or an ApiError: `dropped` (an earlier
// session's answer: nothing applied), the row's failure with its text, or
// `network` when the client could not be made (the row's console line
// "❌ [<readyLog>] <error>", or the steps' own `readyLine` before the error,
// and the text "<readyText><error>"). A screen that shows
// the backend's own words on success takes them with replyMessage:
//
//   const Result<QString> saved = ctl::replyMessage(co_await ctl::write(…));
// Included by .cpp files of the controllers.

#include "restaurant/services/api_operations.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace dinevo {
class RestaurantApiService;
class StoreContext;
} // namespace dinevo

namespace dinevo::ctl {

struct WriteSteps {
    std::function<QCoro::Task<Result<Json>>(RestaurantApiService &, WriteIntent)> send;
    // Runs on an accepted reply of the session in use.
    std::function<void(const Json &reply)> apply = {};
    // The console line when the client cannot be made, before the error, for
    // an operation that words it its own way; "" for the row's.
    QString readyLine = {};
};

QCoro::Task<Result<Json>> write(const StoreContext &context, ApiOperation which, WriteIntent intent, WriteSteps steps);

// What an accepted write's reply says in its "message" ("" when it sent
// none), or the write's error as it was.
Result<QString> replyMessage(const Result<Json> &written);

// A write that says nothing, for a screen that puts what came of it into
// words: the backend's "message" when it took the change ("" when it sent
// none), or the write's error.
QCoro::Task<Result<QString>> silentWrite(const StoreContext &context, ApiOperation which,
                                         std::function<QCoro::Task<Result<Json>>(RestaurantApiService &)> send);

} // namespace dinevo::ctl
