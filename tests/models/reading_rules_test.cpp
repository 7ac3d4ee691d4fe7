// The shared reading rules: text form, the three integer rules, decimals,
// flags, date-times, and the enumerations.

#include "models_test_support.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"


#include <ctime>
#include <thread>
#include <vector>

namespace dinevo::test {
namespace {

using R = JsonReader;

// Reads key "v" of a one-key object; "{}" stands for a missing key.
const Json *valueOf(const Json &holder) { return R::get(holder, "v"); }

// Pins down how single JSON values become text, integers, decimals, flags and times, then checks
// that whole records and the enumerations follow the same rules. valueOf picks the value under
// "v", or a null pointer when the key is missing, and that pointer goes into the rule under test.
// It points into the holder's Json, which must outlive the call. Tables of cases put accepted and
// rejected values side by side. One test changes the TZ variable of the whole process and puts it
// back before it ends.
class ReadingRules : public ModelsTest {};

TEST_F(ReadingRules, TextFormOfEveryValueKind)
{
    // Texts keep their spaces and integers print as they are, but a real number keeps a fraction:
    // 12.0 gives "12.0", not "12". Plain digits are used below 1e21 and down to 0.000001; 1e21 and
    // 1e-7 switch to an exponent, written without padding zeros. The largest unsigned 64-bit
    // integer stays exact.
    struct Case {
        const char *json;
        const char *text;
    } cases[] = {
        {R"({"v": "  Keep Me "})", "  Keep Me "},
        {R"({"v": 42})", "42"},
        {R"({"v": -3})", "-3"},
        {R"({"v": 18446744073709551615})", "18446744073709551615"},
        {R"({"v": 12.0})", "12.0"},
        {R"({"v": 12.5})", "12.5"},
        {R"({"v": 0.1})", "0.1"},
        {R"({"v": -1.5})", "-1.5"},
        {R"({"v": 1e20})", "100000000000000000000.0"},
        {R"({"v": 1e21})", "1e+21"},
        {R"({"v": 1.2345e25})", "1.2345e+25"},
        {R"({"v": 0.000001})", "0.000001"},
        {R"({"v": 1e-7})", "1e-7"},
        {R"({"v": 1.5e-7})", "1.5e-7"},
        {R"({"v": 123.456})", "123.456"},
        {R"({"v": true})", "true"},
        {R"({"v": false})", "false"},
    };
    for (const auto &c : cases) {
        const Json holder = J(c.json);
        EXPECT_EQ(R::textForm(*valueOf(holder)), QString::fromUtf8(c.text)) << c.json;
    }
    EXPECT_EQ(R::realText(0.0), "0.0");
    EXPECT_EQ(R::realText(5), "5.0");
}

TEST_F(ReadingRules, NullAndMissingAreTheSame)
{
    const Json holder = J(R"({"a": null, "b": 0, "c": ""})");
    EXPECT_EQ(R::get(holder, "a"), nullptr);
    EXPECT_EQ(R::get(holder, "zzz"), nullptr);
    ASSERT_NE(R::get(holder, "b"), nullptr);
    // Fallback keys choose on presence alone: a present 0 or "" does not fall through.
    EXPECT_EQ(R::first(holder, {"a", "b", "c"}), R::get(holder, "b"));
    // These compare pointers, so they show which key was chosen and not merely an equal value.
    EXPECT_EQ(R::first(holder, {"a", "c", "b"}), R::get(holder, "c"));
    EXPECT_EQ(R::first(holder, {"a", "zzz"}), nullptr);
    // A non-object holder has no keys.
    EXPECT_EQ(R::get(J("[1]"), "a"), nullptr);
}

TEST_F(ReadingRules, IntegerRules)
{
    using O = std::optional<qint64>;
    const O none;
    // Text may have outer spaces and a sign, but must otherwise be ASCII digits to the end. A
    // value past the signed 64-bit range gives none instead of wrapping: "9223372036854775807" is
    // read and one more is not, and 1e30 is refused by the cut too.
    struct Case {
        const char *json;
        // The first two rules agree on each row here; numberCut differs only for real numbers,
        // which it cuts toward zero: 12.9 gives 12 and -1.5 gives -1. It does not cut text, so
        // "12.5" gives nothing under all three.
        O parsed, integerElseParsed, numberCut;
    } cases[] = {
        {R"({})", none, none, none},
        {R"({"v": 42})", 42, 42, 42},
        {R"({"v": "42"})", 42, 42, 42},
        {R"({"v": "  42 "})", 42, 42, 42},
        {R"({"v": "+5"})", 5, 5, 5},
        {R"({"v": "-0"})", 0, 0, 0},
        {R"({"v": 7.0})", none, none, 7},
        {R"({"v": 12.9})", none, none, 12},
        {R"({"v": -1.5})", none, none, -1},
        {R"({"v": "12.5"})", none, none, none},
        {R"({"v": "12.0"})", none, none, none},
        {R"({"v": "12abc"})", none, none, none},
        {R"({"v": "1,000"})", none, none, none},
        {R"({"v": ""})", none, none, none},
        {R"({"v": " "})", none, none, none},
        {R"({"v": "+"})", none, none, none},
        {R"({"v": "0x1F"})", none, none, none},
        {R"({"v": "9223372036854775807"})", INT64_MAX, INT64_MAX, INT64_MAX},
        {R"({"v": "-9223372036854775808"})", INT64_MIN, INT64_MIN, INT64_MIN},
        {R"({"v": "9223372036854775808"})", none, none, none},
        {R"({"v": 18446744073709551615})", none, none, none},
        {R"({"v": 1e30})", none, none, none},
        {R"({"v": true})", none, none, none},
        {R"({"v": [1]})", none, none, none},
        {R"({"v": "٤٢"})", none, none, none}, // non-ASCII digits
    };
    for (const auto &c : cases) {
        const Json holder = J(c.json);
        EXPECT_EQ(R::integerParsed(valueOf(holder)), c.parsed) << c.json;
        EXPECT_EQ(R::integerOrParsed(valueOf(holder)), c.integerElseParsed) << c.json;
        EXPECT_EQ(R::numberCut(valueOf(holder)), c.numberCut) << c.json;
    }
}

TEST_F(ReadingRules, DecimalRule)
{
    using O = std::optional<double>;
    const O none;
    // The whole text must be one number: a currency sign, a thousands comma or a word makes it
    // none. Digits may be missing on one side of the point but not on both, so ".5" and "5." pass
    // and "." does not. "1e400" is too large for a double and gives none, not infinity.
    struct Case {
        const char *json;
        O value;
    } cases[] = {
        {R"({})", none},
        {R"({"v": 120.5})", 120.5},
        {R"({"v": "120.50"})", 120.5},
        {R"({"v": 18})", 18.0},
        {R"({"v": " 18.50 "})", 18.5},
        {R"({"v": "1e3"})", 1000.0},
        {R"({"v": "1E-2"})", 0.01},
        {R"({"v": ".5"})", 0.5},
        {R"({"v": "-.5"})", -0.5},
        {R"({"v": "5."})", 5.0},
        {R"({"v": "+2"})", 2.0},
        {R"({"v": "₹120"})", none},
        {R"({"v": "Rs 120"})", none},
        {R"({"v": "1,200.00"})", none},
        {R"({"v": "nan"})", none},
        {R"({"v": "NaN"})", none},
        {R"({"v": "inf"})", none},
        {R"({"v": "Infinity"})", none},
        {R"({"v": "0x10"})", none},
        {R"({"v": "1e"})", none},
        {R"({"v": "1e400"})", none},
        {R"({"v": "."})", none},
        {R"({"v": ""})", none},
        {R"({"v": true})", none},
    };
    for (const auto &c : cases) {
        const Json holder = J(c.json);
        EXPECT_EQ(R::decimal(valueOf(holder)), c.value) << c.json;
    }
    // The price edge: the text and the number read as the same double.
    EXPECT_EQ(R::decimal(valueOf(J(R"({"v": "120.50"})")), 0), R::decimal(valueOf(J(R"({"v": 120.5})")), 0));
    // The second argument is what an unreadable value becomes, here 0 for a price with a currency
    // sign.
    EXPECT_EQ(R::decimal(valueOf(J(R"({"v": "₹120"})")), 0), 0.0);
}

TEST_F(ReadingRules, FlagRule)
{
    // The flag is stricter than the integer rule: the text must be exactly "1", so " 1" is false
    // although it would parse as 1. Numbers count only when equal to 1, which takes in 1.0 and
    // leaves out 2 and 1.5.
    struct Case {
        const char *json;
        bool flag;
    } cases[] = {
        {R"({})", false},          {R"({"v": true})", true},   {R"({"v": false})", false},
        {R"({"v": 1})", true},     {R"({"v": 1.0})", true},    {R"({"v": "1"})", true},
        {R"({"v": " 1"})", false}, {R"({"v": "1 "})", false},  {R"({"v": "true"})", false},
        {R"({"v": "yes"})", false}, {R"({"v": 0})", false},    {R"({"v": 2})", false},
        {R"({"v": 1.5})", false},  {R"({"v": [1]})", false},   {R"({"v": {"a": 1}})", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(R::flag(valueOf(J(c.json))), c.flag) << c.json;
}

TEST_F(ReadingRules, DateTimeRuleKeepsTheUtcFlag)
{
    const auto parse = [](const char *text) { return R::parseDateTime(QString::fromUtf8(text)); };

    const auto zulu = parse("2024-03-05T08:15:00Z");
    const auto offset = parse("2024-03-05T13:45:00+05:30");
    ASSERT_TRUE(zulu && offset);
    EXPECT_EQ(zulu->timeSpec(), Qt::UTC);
    // An offset is not kept: 13:45 at +05:30 is turned into 08:15 UTC, the same form that Z gives.
    EXPECT_EQ(offset->timeSpec(), Qt::UTC);
    EXPECT_EQ(*zulu, *offset);
    EXPECT_EQ(zulu->toMSecsSinceEpoch(), offset->toMSecsSinceEpoch());
    EXPECT_EQ(zulu->time(), QTime(8, 15));

    const auto local = parse("2024-03-05 08:15");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(local->date(), QDate(2024, 3, 5));
    EXPECT_EQ(local->time(), QTime(8, 15));

    struct Case {
        // Fractions are cut to milliseconds, .1234567 to 123, and a comma may stand for the point.
        // An offset of -0130 moves 10:00 to 11:30 UTC. A date that does not exist, such as 30
        // February, is refused and not moved into March, and junk after the zone refuses the whole
        // text.
        const char *text;
        bool parses;
        QDateTime expected;
    } cases[] = {
        {"2024-03-05", true, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
        {"20240305", true, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
        {"20240305T081500Z", true, QDateTime(QDate(2024, 3, 5), QTime(8, 15), Qt::UTC)},
        {"2024-03-05T08:15:30.1234567Z", true, QDateTime(QDate(2024, 3, 5), QTime(8, 15, 30, 123), Qt::UTC)},
        {"2024-03-05T08:15:30,5", true, QDateTime(QDate(2024, 3, 5), QTime(8, 15, 30, 500), Qt::LocalTime)},
        {"2024-03-05T08", true, QDateTime(QDate(2024, 3, 5), QTime(8, 0), Qt::LocalTime)},
        {"2024-03-05T10:00:00-0130", true, QDateTime(QDate(2024, 3, 5), QTime(11, 30), Qt::UTC)},
        {"2024-03-05T10:00:00 z", true, QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC)},
        {"+002024-03-05", true, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
        {"05/03/2024", false, {}},
        {"", false, {}},
        {"2024-3-5", false, {}},
        {"2024-02-30", false, {}},
        {"2024-03-05T25:00", false, {}},
        {"2024-03-05X08:00", false, {}},
        {"2024-03-05T08:00Zjunk", false, {}},
        {"today", false, {}},
    };
    for (const auto &c : cases) {
        const auto parsed = parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text;
        // Both conditions are needed: a text parsed against expectation has no expected time to
        // compare, and one that failed has nothing to dereference.
        if (parsed && c.parses) {
            EXPECT_EQ(*parsed, c.expected) << c.text;
            // QDateTime compares instants, so equal values can still differ in being local or UTC;
            // that is checked apart.
            EXPECT_EQ(parsed->timeSpec(), c.expected.timeSpec()) << c.text;
        }
    }

    // Missing or unparsable: the current time at the moment of reading.
    EXPECT_EQ(R::dateTimeOrNow(valueOf(J(R"({"v": "05/03/2024"})"))), fixedNow());
    EXPECT_EQ(R::dateTimeOrNow(valueOf(J(R"({"v": ""})"))), fixedNow());
    EXPECT_EQ(R::dateTimeOrNow(nullptr), fixedNow());
    // dateTime reports a missing value, where dateTimeOrNow fills in the current time.
    EXPECT_EQ(R::dateTime(nullptr), std::nullopt);
}

// Times without a zone read in bulk: the same instant and wall-clock time as
// the local date-time the rule above makes, in zones with and without
// daylight saving, on either side of a change of offset, in the hour a
// change skips and in the hour it repeats; a change of the zone itself is
// followed.
TEST_F(ReadingRules, InstantsWithoutAZoneAreTheLocalDateTimesInEveryZone)
{
    // Each zone is a POSIX rule text, whose sign runs against the usual one: "IST-5:30" lies 5.5
    // hours east of UTC, so its probe offset is 5.5 x 3600 = 19800 seconds. The offsets of
    // neighbouring zones differ, which lets the probe notice a zone that did not change.
    struct Zone {
        const char *tz;
        const char *probe; // a time whose offset tells this zone from the one before
        int probeOffset;
        // Times around this zone's changes. In the CET rule 02:00 to 02:59 on 31 March is skipped
        // and the same hour on 27 October comes twice. The +1030 rule moves by half an hour only,
        // so 02:15 on 6 October is skipped and 02:30 exists.
        std::vector<const char *> texts;
    };
    // Read in each zone, ahead of its own texts and by the same thread, so an offset wrongly
    // carried over from one text to the next would show as a difference.
    const std::vector<const char *> ordinary = {"2024-01-15T12:00:00", "2024-07-15 19:45:30.250", "2024-03-05",
                                                "1999-12-31T23:59:59", "2038-06-01T08:00"};
    const Zone zones[] = {
        {"IST-5:30", "2024-01-15T12:00", 19800, {}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2024-01-15T12:00", 3600,
         {"2024-03-31T01:59:59", "2024-03-31T02:00:00", "2024-03-31T02:30", "2024-03-31T03:00:00",
          "2024-10-27T01:59:59", "2024-10-27T02:00:00", "2024-10-28T02:30", "2024-10-27T02:30", "2024-10-27T02:59:59",
          "2024-10-27T03:00:00", "2024-10-26T02:30"}},
        {"EST5EDT,M3.2.0,M11.1.0", "2024-01-15T12:00", -18000,
         {"2024-03-10T01:59", "2024-03-10T02:30", "2024-03-10T03:00", "2024-11-03T00:59", "2024-11-04T01:30",
          "2024-11-03T01:30", "2024-11-03T02:00", "2024-11-02T01:30"}},
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "2024-07-15T12:00", 37800,
         {"2024-10-06T01:59", "2024-10-06T02:15", "2024-10-06T02:30", "2024-04-08T01:45", "2024-04-07T01:45",
          "2024-04-07T02:00"}},
        {"<-03>3", "2024-01-15T12:00", -10800, {}},
        {"UTC0", "2024-01-15T12:00", 0, {}},
    };
    const QByteArray tzBefore = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset and for an empty TZ, so whether it was set is
    // remembered apart.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    for (const Zone &zone : zones) {
        SCOPED_TRACE(zone.tz);
        qputenv("TZ", zone.tz);
        // A reader looks the zone up afresh on a thread that has not read one
        // yet (and again at most once a second after that): each zone is read
        // on a thread of its own.
        std::thread([&] {
            const auto probe = R::parseInstant(QString::fromUtf8(zone.probe));
            // If the new zone had not taken effect, both readers could agree on the old one and
            // prove nothing; the probe offset rules that out. A failed assertion leaves only the
            // thread's function, and the loop goes on to the next zone.
            ASSERT_TRUE(probe && probe->offsetFromUtc() == zone.probeOffset);
            std::vector<const char *> texts = ordinary;
            texts.insert(texts.end(), zone.texts.begin(), zone.texts.end());
            for (const char *text : texts) {
                const auto local = R::parseDateTime(QString::fromUtf8(text));
                const auto instant = R::parseInstant(QString::fromUtf8(text));
                // A time the change skips is no time, either way.
                ASSERT_EQ(instant.has_value(), local.has_value()) << text;
                if (!local)
                    continue;
                EXPECT_EQ(instant->isValid(), local->isValid()) << text;
                EXPECT_EQ(instant->toMSecsSinceEpoch(), local->toMSecsSinceEpoch()) << text;
                EXPECT_EQ(instant->date(), local->date()) << text;
                EXPECT_EQ(instant->time(), local->time()) << text;
                // In a repeated hour the wall-clock time alone does not tell which pass is meant;
                // instant and offset do.
                EXPECT_EQ(instant->offsetFromUtc(), local->offsetFromUtc()) << text;
            }
            // A zone's text is the instant it names, whatever the local zone.
            EXPECT_EQ(R::parseInstant(u"2024-03-05T13:45:00+05:30")->toMSecsSinceEpoch(),
                      QDateTime(QDate(2024, 3, 5), QTime(8, 15), Qt::UTC).toMSecsSinceEpoch());
        }).join();
    }
    // Restored only after the last thread has been joined, so none of them reads a time while the
    // environment changes.
    if (hadTz)
        qputenv("TZ", tzBefore);
    else
        qunsetenv("TZ");
    // Has the C library take up the restored TZ for whatever runs next in this process.
    tzset();

    // Missing or unparsable: the current time at the moment of reading.
    EXPECT_EQ(R::instantOrNow(valueOf(J(R"({"v": "05/03/2024"})"))), fixedNow());
    EXPECT_EQ(R::instantOrNow(nullptr), fixedNow());
    EXPECT_FALSE(R::parseInstant(u"2024-02-30T10:00"));
}

TEST_F(ReadingRules, IdReadsAsTextAndAsInteger)
{
    // The same id is read in two ways: text ids keep their spaces, as in " 42 ", while integer ids
    // are trimmed and parsed. Two spellings of one id are therefore equal as integers but not as
    // text.
    const Json number = J(R"({"id": 42})");
    const Json padded = J(R"({"id": " 42 "})");
    EXPECT_EQ(RestaurantOrder::fromJson(number).id, "42");
    EXPECT_EQ(RestaurantOrder::fromJson(padded).id, " 42 ");
    EXPECT_EQ(PosItem::fromJson(number).id, 42);
    EXPECT_EQ(PosItem::fromJson(padded).id, 42);
    EXPECT_EQ(RestaurantAuthUser::fromJson(padded).id, 42);
    // Given only an id, the KOT lists that id as its one entry.
    EXPECT_EQ(RestaurantKOT::fromJson(padded).kotIds, QList<qint64>{42});
}

TEST_F(ReadingRules, NullIdAndEmptyObjectGiveTheSameRecord)
{
    // Whole records are compared, so a reader that treats a null id as a present one would show
    // up. Records with times compare equal only because the current time is held fixed.
    const Json empty = J("{}");
    const Json nullId = J(R"({"id": null})");
    EXPECT_EQ(RestaurantOrder::fromJson(empty), RestaurantOrder::fromJson(nullId));
    EXPECT_EQ(RestaurantKOT::fromJson(empty), RestaurantKOT::fromJson(nullId));
    EXPECT_EQ(RestaurantKOTItem::fromJson(empty), RestaurantKOTItem::fromJson(nullId));
    EXPECT_EQ(RestaurantTable::fromJson(empty), RestaurantTable::fromJson(nullId));
    EXPECT_EQ(RestaurantArea::fromJson(empty), RestaurantArea::fromJson(nullId));
    EXPECT_EQ(RestaurantReservation::fromJson(empty), RestaurantReservation::fromJson(nullId));
    EXPECT_EQ(RestaurantWaiterRequest::fromJson(empty), RestaurantWaiterRequest::fromJson(nullId));
    EXPECT_EQ(RestaurantStaff::fromJson(empty), RestaurantStaff::fromJson(nullId));
    EXPECT_EQ(RestaurantRole::fromJson(empty), RestaurantRole::fromJson(nullId));
    EXPECT_EQ(RestaurantPermission::fromJson(empty), RestaurantPermission::fromJson(nullId));
    EXPECT_EQ(RestaurantCustomer::fromJson(empty), RestaurantCustomer::fromJson(nullId));
    EXPECT_EQ(CustomerOrder::fromJson(empty), CustomerOrder::fromJson(nullId));
    EXPECT_EQ(RestaurantDeliveryExecutive::fromJson(empty), RestaurantDeliveryExecutive::fromJson(nullId));
    EXPECT_EQ(RestaurantPayment::fromJson(empty), RestaurantPayment::fromJson(nullId));
    EXPECT_EQ(RestaurantDuePaymentRecord::fromJson(empty), RestaurantDuePaymentRecord::fromJson(nullId));
    EXPECT_EQ(RestaurantExpense::fromJson(empty), RestaurantExpense::fromJson(nullId));
    EXPECT_EQ(RestaurantExpenseCategoryRecord::fromJson(empty), RestaurantExpenseCategoryRecord::fromJson(nullId));
    EXPECT_EQ(RestaurantTaxRecord::fromJson(empty), RestaurantTaxRecord::fromJson(nullId));
    EXPECT_EQ(RestaurantInvoiceTemplate::fromJson(empty), RestaurantInvoiceTemplate::fromJson(nullId));
    EXPECT_EQ(PosItem::fromJson(empty), PosItem::fromJson(nullId));
    EXPECT_EQ(PosTable::fromJson(empty), PosTable::fromJson(nullId));
    EXPECT_EQ(PosCustomer::fromJson(empty), PosCustomer::fromJson(nullId));
    EXPECT_EQ(PosDeliveryPlatform::fromJson(empty), PosDeliveryPlatform::fromJson(nullId));
    EXPECT_EQ(DashboardOrderListItem::fromJson(empty), DashboardOrderListItem::fromJson(nullId));
    EXPECT_EQ(RestaurantAuthUser::fromJson(empty), RestaurantAuthUser::fromJson(nullId));
    EXPECT_EQ(RestaurantInfo::fromJson(empty), RestaurantInfo::fromJson(nullId));
    EXPECT_EQ(RestaurantBranchInfo::fromJson(empty), RestaurantBranchInfo::fromJson(nullId));

    // And nothing of the record is the JSON's: every default is in place.
    const auto order = RestaurantOrder::fromJson(empty);
    EXPECT_EQ(order.id, "");
    // The number is shown with a leading #, which remains alone when there is no number.
    EXPECT_EQ(order.orderNumber, "#");
    EXPECT_EQ(order.customerName, "Walk-in Guest");
    EXPECT_EQ(order.dateTime, fixedNow());
    EXPECT_EQ(order.itemsCount, 1);
    EXPECT_EQ(order.numberOfPax, 1);
}

TEST_F(ReadingRules, EnumerationsInDeclarationOrder)
{
    // These are the last values of their enumerations, so a value added or removed before them
    // changes the index and is noticed here.
    EXPECT_EQ(enumIndex(FoodType::other), 5);
    EXPECT_EQ(enumIndex(KotStatus::cancelled), 4);
    EXPECT_EQ(enumIndex(OrderStatus::draft), 5);
    EXPECT_EQ(enumIndex(TableStatus::billed), 3);
    EXPECT_EQ(enumIndex(OrderType::delivery), 2);

    QStringList names;
    for (auto v : orderTypeValues())
        names << enumName(v);
    EXPECT_EQ(names, (QStringList{"dineIn", "takeaway", "delivery"}));
    names.clear();
    for (auto v : orderStatusValues())
        names << enumName(v);
    EXPECT_EQ(names, (QStringList{"inKitchen", "ready", "served", "completed", "cancelled", "draft"}));
    names.clear();
    for (auto v : tableStatusValues())
        names << enumName(v);
    EXPECT_EQ(names, (QStringList{"available", "occupied", "reserved", "billed"}));
    names.clear();
    for (auto v : kotStatusValues())
        names << enumName(v);
    EXPECT_EQ(names, (QStringList{"newKot", "preparing", "ready", "served", "cancelled"}));
    names.clear();
    for (auto v : foodTypeValues())
        names << enumName(v);
    EXPECT_EQ(names, (QStringList{"veg", "nonVeg", "egg", "drink", "halal", "other"}));

    for (int i = 0; i < foodTypeValues().size(); ++i)
        EXPECT_EQ(enumIndex(foodTypeValues()[i]), i);
    EXPECT_EQ(enumText(OrderType::dineIn), "OrderType.dineIn");
    EXPECT_EQ(enumText(KotStatus::newKot), "KotStatus.newKot");
    EXPECT_EQ(enumText(FoodType::nonVeg), "FoodType.nonVeg");
    EXPECT_EQ(enumText(TableStatus::occupied), "TableStatus.occupied");
    EXPECT_EQ(enumText(OrderStatus::inKitchen), "OrderStatus.inKitchen");
}

TEST_F(ReadingRules, KotStatusWordTable)
{
    // Words are trimmed, tabs and line breaks included, and matched without regard to letter case.
    // An unknown word like "on_hold" and an empty text both give newKot, so that status does not
    // prove the word was recognised.
    struct Case {
        const char *word;
        KotStatus status;
    } cases[] = {
        {"in_kitchen", KotStatus::preparing}, {"cooking", KotStatus::preparing}, {"Preparing", KotStatus::preparing},
        {"food_ready", KotStatus::ready},     {"  READY  ", KotStatus::ready},   {"served", KotStatus::served},
        {"delivered", KotStatus::served},     {"cancelled", KotStatus::cancelled}, {"Canceled", KotStatus::cancelled},
        {"pending_confirmation", KotStatus::newKot}, {"new", KotStatus::newKot}, {"pending", KotStatus::newKot},
        {"on_hold", KotStatus::newKot},       {"", KotStatus::newKot},           {"\tserved\n", KotStatus::served},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KotStatusHelper::fromApi(QString::fromUtf8(c.word)), c.status) << c.word;
}

} // namespace
} // namespace dinevo::test
