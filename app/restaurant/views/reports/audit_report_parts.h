#pragma once
// The parts the audit reports share: the period rules and texts, the readers
// of backend rows held as variant maps, and the builders of their tables,
// cards, chips, badges and empty panel.

#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace dinevo {

namespace AuditReport {

inline constexpr int kTableMinWidth = 960;
inline constexpr int kStatRowWidth = 600;

// A row's time inside the chosen period: after start − 1 s and before the end
// day's following midnight (end + 24 h), both strict.
bool inPeriod(const QDateTime &at, const QDateTime &start, const QDateTime &end);
// "<prefix> for <d>" or "<prefix> from <d1> to <d2>", dates as dateLabel writes them.
QString periodLine(const QString &prefix, const QDateTime &start, const QDateTime &end);

// Small bold upper-case column label (size 11, weight 700, spacing 0.4).
QLabel *tableHeaderCell(const QString &text, Qt::Alignment align = Qt::AlignLeft);
// Bordered full-width panel: a large icon, the title in bold, the text below.
QWidget *emptyState(ui::Glyph icon, QColor iconColor, const QString &title, const QString &text);
// Stat cards: one row from 960, rows of two from 600 (an odd last card on a
// row of its own), else one under another.
QWidget *statCardRows(const QList<QWidget *> &cards, int width);
// A table cell of a relative share.
QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align = Qt::AlignLeft);
// A one-line label cut with an ellipsis.
QWidget *elided(const QString &text, const QFont &font, QColor color);
// A strip's caption and its first chip as one piece, centred on one line,
// so that a wrapping strip never leaves the caption alone at a line's end.
QWidget *leadingPair(QWidget *caption, QWidget *first);
// A bordered table named `name`: the band of column titles (share and
// alignment each), a divider; its rows go into body.
struct Column {
    QString title;
    int share = 1;
    Qt::Alignment align = Qt::AlignLeft;
};
QWidget *tableFrame(const QString &name, const QList<Column> &columns, QVBoxLayout *&body);
// A table row named `name` after a divider (none before the first), shaded
// on odd indexes; its cells go into the layout answered.
QHBoxLayout *tableRow(QVBoxLayout *body, int index, const char *name);
// The narrow layout's column of cards, named `name`, into which card() adds
// one bordered card named `cardName`, answering the card's own column.
QWidget *cardColumn(const QString &name, QVBoxLayout *&column);
QVBoxLayout *card(QVBoxLayout *column, const QString &cardName);
// A card's wrapping "Reason: …" line on a tint of the colour ("reasonBox").
QLabel *reasonBox(const QString &reason, QRgb color);
// A rounded size × size tile on the fill (a CSS colour), the icon centred.
QWidget *iconTile(ui::Glyph icon, QColor tone, int size, int iconSize, const QColor &fill);
// A stat card's value (22 px, in the tone) and its caption under it, added
// to the card's column ("statValue", "statCaption").
void statLines(QVBoxLayout *card, const QString &value, QColor tone, const QString &caption);
// A table cell: a receipt icon, then the one-line text named `name`.
QWidget *receiptCell(QColor iconColor, const QString &text, QColor textColor, const char *name);
// A table cell: the person's badge beside the name widget with the role chip
// ("roleChip") under it.
QWidget *personCell(QWidget *badge, QWidget *name, const QString &role);
// A table's total line under a divider: the icon, the text and the amount in
// the colour, on a tint of it (object names "tableFooter", "footerText",
// "footerAmount").
void tableFooter(QVBoxLayout *body, ui::Glyph icon, const QString &text, const QString &amount, QRgb color);
// A tinted pill label.
QLabel *chip(const QString &text, QColor color, ui::TextRole role = ui::TextRole::badge, bool twoLines = false);
// A circular person badge: the picture of an http(s) address, else (and when
// it cannot be loaded) the initial on a tint, at initialScale × size.
QWidget *avatar(const QString &photoUrl, const QString &name, int size, qreal initialScale, int initialWeight);

// Reading backend rows held as variant maps. A key counts as present when
// it exists with a non-null value.
bool present(const QVariantMap &map, const QString &key);
// The value of the first present key, or an invalid variant.
QVariant firstPresent(const QVariantMap &row, std::initializer_list<const char *> keys);
// The value as text, or the fallback when that text starts with "{" or "[".
QString checkedText(const QVariant &value, const QString &fallback);
// A reason object's "reason", else its "name", else the fallback.
QString reasonOfMap(const QVariantMap &reason, const QString &fallback);
// The reason a row gives: the first present of keys, as a reason object or as
// text; when none is (or it is a list), the row's own "cancel_reason_text",
// else its "reason" (object or text). The fallback for what is empty or unreadable.
QString reasonOf(const QVariantMap &row, std::initializer_list<const char *> keys, const QString &fallback);
// Who did it: a person object gives its name (else "Staff"), its picture and
// its first role's display name or name (else defaultRole); a plain value
// gives its text (else "Staff"); an empty name reads "Staff".
struct Actor {
    QString name;
    QString photoUrl;
    QString role;
};
Actor actorOf(const QVariant &value, const QString &defaultRole);
// Whether one of the texts contains the lower-case query (an empty query: yes).
bool matchesQuery(const QString &lowerQuery, std::initializer_list<QString> texts);
// An own dropdown's options: `all`, then each distinct non-empty value of the
// rows' field in order of appearance.
template <class Row> QStringList choiceOptions(const QString &all, const QList<Row> &rows, QString Row::*field)
{
    QStringList out{all};
    for (const auto &r : rows)
        if (!(r.*field).isEmpty() && !out.contains(r.*field))
            out << r.*field;
    return out;
}
// The sums of amount(row) per value of the rows' field, highest first, ties
// in order of first appearance.
template <class N, class Row, class Amount>
QList<std::pair<QString, N>> rankedTotals(const QList<Row> &rows, QString Row::*field, Amount amount)
{
    QList<std::pair<QString, N>> out;
    for (const auto &r : rows) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &e) { return e.first == r.*field; });
        if (it == out.end())
            out.append({r.*field, N(amount(r))});
        else
            it->second += amount(r);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return out;
}
// The label with an object name (tests find texts by it).
QLabel *named(QLabel *label, const char *name);
// The value as text: integers as digits, a whole double with ".0", text as is.
QString text(const QVariant &value);
std::optional<qint64> wholeNumber(const QVariant &value);
std::optional<double> decimalNumber(const QVariant &value);
std::optional<QDateTime> isoDateTime(const QVariant &value);
QVariantMap mapOf(const QVariant &value);
bool isMap(const QVariant &value);
bool isList(const QVariant &value);

} // namespace AuditReport

} // namespace dinevo
