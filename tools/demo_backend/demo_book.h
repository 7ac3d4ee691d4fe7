#pragma once
// The order book's rules, kept in one place for every route: what an order
// costs, what counts as a sale, which money was received and what is still
// due, who cancelled what and when, and which period a report asks for.
// The dashboard, the payments and dues lists and every report read the
// store through these, so that they tell the same story.

#include "demo_server.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>

#include <optional>

namespace dinevo::demo::book {

double money(double value);
QString text(const Json &object, const char *key);
double number(const Json &object, const char *key, double fallback = 0);
qint64 integer(const Json &object, const char *key, qint64 fallback = 0);

// The time records are stamped with: now, or the time a sample order is
// placed at while the sample restaurant is put together.
QDateTime now();
QString nowText();
void setClock(std::optional<QDateTime> at);
QDateTime parseTime(const QString &text);

// An order's money by the terminal's cart rule: the sub-total of its lines,
// less its kept discount (a percentage is taken again of the new sub-total,
// a fixed amount is capped by it), plus each line's dish taxes on its
// discounted share, plus its delivery fee. Sets "sub_total",
// "discount_amount", "total_tax_amount", "total" and "items_count".
void recompute(DemoStore &store, Json &order);

bool isCancelled(const Json &order);
bool isDraft(const Json &order);
// A sale: an order that is neither a draft nor cancelled.
bool isSale(const Json &order);
bool isPaid(const Json &order);
// An order whose bill was put on the customer's account (settled or not).
bool wentOnDue(const Json &order);
// An order still at its table: placed, neither paid, put on Due nor cancelled.
bool isRunning(const Json &order);

// The order's branch (0 when it carries none) and whether a session of
// branchId sees it.
bool inBranch(const Json &record, qint64 branchId);

// Who did it, when and why, kept on a cancelled order or ticket line.
void stampCancellation(Json &record, const QString &reason, qint64 userId);
// A user as the audit reports show one: name and roles ({"name", "display_name"}).
Json userBrief(const DemoStore &store, qint64 userId);

// The money received for each order (the payments recorded against it), by
// order id, in one pass over the payments.
struct Received {
    double total = 0;
    QHash<QString, double> byMethod;
};
QHash<qint64, Received> receivedByOrder(DemoStore &store);

// The period a report asks for: "start_date" and "end_date" (both days
// included), else the "date_range_type" word in any spelling the screens
// send, else all time; "start_time" to "end_time" applies to each day.
struct Period {
    std::optional<QDate> from, to;
    std::optional<QTime> startTime, endTime;
    bool contains(const QDateTime &when) const;
};
// Nothing with *why set when a value cannot be read.
std::optional<Period> readPeriod(const DemoRequest &req, QString *why);
// A 422 JSON reply naming what could not be read.
DemoResponse unreadablePeriod(const QString &why);

} // namespace dinevo::demo::book
