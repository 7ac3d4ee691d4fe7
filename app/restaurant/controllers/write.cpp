/*
 * Sends one change to the backend and hands back its answer. `write` waits for a client, then for
 * the caller's send step, and runs the apply step only when the session is still current and the
 * request succeeded. `silentWrite` takes the same path with an empty intent and no apply step, and
 * `replyMessage` reduces its answer to text.
 */
#include "restaurant/controllers/write.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/session_scope.h"

namespace dinevo::ctl {

QCoro::Task<Result<Json>> write(const StoreContext &context, ApiOperation which, WriteIntent intent, WriteSteps steps)
{
    const ApiOperationRule &rule = operationRule(which);
    // Taken before the first co_await, so a session change during either wait is noticed.
    const SessionScope scope(context);
    QString notReady;
    RestaurantApiService *client = co_await readyApi(context, [&](const QString &error) {
        if (!steps.readyLine.isEmpty())
            log(steps.readyLine + error);
        else if (*rule.readyLog)
            log(QStringLiteral("❌ [%1] %2").arg(QString::fromUtf8(rule.readyLog), error));
        notReady = QString::fromUtf8(rule.readyText) + error;
    });
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network, .message = notReady};
    Result<Json> result = co_await steps.send(*client, std::move(intent));
    // Tested before the result itself, so a late failure of an earlier session is dropped too.
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    if (!result)
        co_return result;
    if (steps.apply)
        steps.apply(*result);
    co_return result;
}

Result<QString> replyMessage(const Result<Json> &written)
{
    if (!written)
        return written.error();
    return textOf(*written, "message").value_or(QString());
}

QCoro::Task<Result<QString>> silentWrite(const StoreContext &context, ApiOperation which,
                                         std::function<QCoro::Task<Result<Json>>(RestaurantApiService &)> send)
{
    co_return replyMessage(co_await write(
        context, which, WriteIntent{},
        {.send = [&send](RestaurantApiService &client, WriteIntent) { return send(client); }}));
}

} // namespace dinevo::ctl
