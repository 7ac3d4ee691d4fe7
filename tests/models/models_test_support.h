#pragma once
// Shared bits of the model tests: JSON literals, a pinned clock and backend.

#include "platform/app_settings.h"
#include "platform/clock.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace dinevo::test {

using Json = nlohmann::ordered_json;

inline Json J(const char *text) { return Json::parse(text); }

// 2024-06-15 12:00:00 local (Asia/Kolkata in the test run).
inline QDateTime fixedNow() { return QDateTime(QDate(2024, 6, 15), QTime(12, 0, 0), Qt::LocalTime); }

inline constexpr auto kBaseUrl = "https://pos.example.test";

class ModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(fixedNow());
        AppSettings::setBackendBaseUrl(QString::fromLatin1(kBaseUrl));
    }
    void TearDown() override
    {
        Clock::reset();
        AppSettings::reset();
    }
};

} // namespace dinevo::test

// Readable failure output for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDateTime &d, std::ostream *os) { *os << d.toString(Qt::ISODateWithMs).toStdString(); }
QT_END_NAMESPACE
