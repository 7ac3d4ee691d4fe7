// Colours and style sheets come from one place: the theme (app/platform/
// theme*) and the kit (app/widgets/ui/). A screen names a theme token or
// uses a kit part; it writes no colour literal and sets no style sheet.
//
// The files that still do are listed in style_holdouts.txt while they move
// onto the kit. The guard fails when a file that is not listed starts doing
// it, and when a listed file no longer does (take it off the list then).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "holdouts_list.h"

namespace dinevo::test {
namespace {

bool ownsTheLook(const QString &relative)
{
    return relative.startsWith(QStringLiteral("widgets/ui/")) || relative.startsWith(QStringLiteral("platform/theme"));
}

TEST(StyleSourceGuard, ColoursAndStyleSheetsComeFromTheThemeAndTheKit)
{
    // A style sheet set on a widget; a colour written as #RRGGBB, 0xAARRGGBB
    // or QColor(r, g, b).
    const QRegularExpression styled(QStringLiteral(R"(setStyleSheet\s*\()"));
    const QRegularExpression colour(
        QStringLiteral(R"(#[0-9A-Fa-f]{6}\b|0x[0-9A-Fa-f]{8}\b|QColor\s*\(\s*\d+\s*,)"));

    const QDir appDir(QStringLiteral(DINEVO_APP_SOURCE_DIR));
    QSet<QString> found;
    QDirIterator it(appDir.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = appDir.relativeFilePath(path);
        if (ownsTheLook(relative))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        const QString source = QString::fromUtf8(file.readAll());
        if (source.contains(styled) || source.contains(colour))
            found.insert(relative);
    }
    EXPECT_GT(scanned, 100);

    const QSet<QString> listed = listedIn(QStringLiteral("style_holdouts.txt"));
    QStringList newcomers = (found - listed).values();
    QStringList moved = (listed - found).values();
    newcomers.sort();
    moved.sort();
    EXPECT_TRUE(newcomers.isEmpty()) << "these files write colours or style sheets of their own; use theme tokens "
                                        "and kit parts:\n  "
                                     << newcomers.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(moved.isEmpty()) << "these files are on the kit now; take them off style_holdouts.txt:\n  "
                                 << moved.join(QStringLiteral("\n  ")).toStdString();
}

// The kit's vocabulary: text by role, looks by name, one formatter for each
// kind of date, time and count, one way to empty a layout, one icon set and
// the kit's parts as they are. Each rule names what a screen writes instead.
struct VocabularyRule {
    const char *name;
    QRegularExpression pattern;
};

QList<VocabularyRule> vocabularyRules()
{
    return {
        {"font-by-pixel-size", QRegularExpression(QStringLiteral(R"(Theme::font\(\s*\d)"))},
        // The same, chosen between two sizes: `Theme::font(big ? 17 : 13, …)`.
        {"font-by-chosen-size", QRegularExpression(QStringLiteral(R"(Theme::font\((?:[^,;()]|\([^()]*\))*\?\s*\d+(\.\d+)?\s*:\s*\d)"))},
        // A size worked out at the call (a helper's size parameter, a sum,
        // a choice by width): the text's size is a role's. A size the kit
        // names (`Theme::font(ui::buttonPixelSize(…), …)`) is the kit's own.
        {"font-by-computed-size",
         QRegularExpression(QStringLiteral(
             R"(Theme::font\((?!(?:[^,;()]|\([^()]*\))*\?\s*\d+(\.\d+)?\s*:\s*\d)\s*(?!ui::)[A-Za-z_(])"))},
        // A size handed on to the kit's helpers that take a pixel size
        // (`ui::sizedText(text, size, …)`, `ui::elided(text, big ? 15 : 14, …)`):
        // the helper that hands it on takes a text role and passes the role
        // itself (a whole argument named `…role` / `…Role`, or a choice
        // between roles).
        {"font-size-handed-on",
         QRegularExpression(QStringLiteral(
             R"re((?<![\w:.>*&])(?:ui::)?(?:(?:sizedText|sizedLabel|sizedLine|setTextLook|elided)\((?:[^,;()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*")*\))*\))*,|plainLabel\()\s*(?!\d)(?!ui::)(?!textLook\b)(?!\w*[Rr]ole\s*[,)])(?![^,;?]*\?\s*(?:ui::)?TextRole::)[A-Za-z_(])re"))},
        // A role's size read out of it as a number (`ui::textLook(role).pixelSize`)
        // and handed to a helper that takes a pixel size, or worked into a
        // height: the helper's text-role form takes the role, a height follows
        // the label's own font.
        {"font-size-read-from-role",
         QRegularExpression(QStringLiteral(R"((?<![\w.])(?:ui::)?textLook\s*\((?:[^()]|\([^()]*\))*\)\s*\.pixelSize\b)"))},
        // A look's text size written at the call (`{.pixelSize = 12.5, …}`,
        // `look.pixelSize = 11`): the part's text-role form names the size.
        {"font-size-in-look",
         QRegularExpression(QStringLiteral(R"(\.pixelSize\s*=(?!=)(?!\s*(?:ui::)?textLook\b))"))},
        // A pixel size written at a call of the kit's text helpers
        // (`ui::sizedLabel(text, 13, QFont::Bold, c)`, `ui::elided(text, 12, …)`,
        // `ui::setTextLook(label, 13, …)`, `ui::plainLabel(13, …)`): the
        // helper's text-role form names the size (`ui::sizedLabel(text,
        // ui::TextRole::strong, c)`).
        {"font-size-without-role",
         QRegularExpression(QStringLiteral(
             R"re((?<![\w:.>*&])(?:ui::)?(?:(?:sizedText|sizedLabel|sizedLine|setTextLook|elided)\((?:[^,;()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*")*\))*\))*,|plainLabel\()\s*\d)re"))},
        // A pixel size written at a colour pill's call (`ui::colourPill(text,
        // fg, bg, border, 12, …)`, `ui::paintedColourPill(11, 700, this)`,
        // `ui::paintedColourPill(fg, bg, border, 13, …)`): the pill's
        // text-role form names the size (`ui::paintedColourPill(ui::TextRole::badge, this)`).
        {"font-size-in-pill",
         QRegularExpression(QStringLiteral(
             R"re((?<![\w:.>*&])(?:ui::)?(?:colourPill\((?:(?:[^,;()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*")*\))*\))*,){4}|paintedColourPill\((?:(?:(?:[^,;()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*"|\((?:[^()"]|"(?:[^"\\\n]|\\.)*")*\))*\))*,){3})?)\s*\d)re"))},
        {"literal-radius", QRegularExpression(QStringLiteral(R"(\.radius\s*=\s*\d)"))},
        {"global-white-or-black", QRegularExpression(QStringLiteral(R"(Qt::(white|black)\b)"))},
        {"date-or-time-pattern",
         QRegularExpression(QStringLiteral(R"("[^"\n]*\b(d{1,2} MMM|MMM d{1,2}|dd-MM-yyyy|h{1,2}:mm( AP| ap|:ss AP)?)\b[^"\n]*")"))},
        // A layout's items taken by hand (a list's takeAt(i) is no layout's).
        {"hand-written-takeAt-loop", QRegularExpression(QStringLiteral(R"(->takeAt\s*\()"))},
        {"local-glyph-set", QRegularExpression(QStringLiteral(R"(enum\s+class\s+Glyph\b)"))},
        {"kit-look-changed", QRegularExpression(QStringLiteral(R"(\bsetLook\s*\()"))},
        {"screen-own-delete", QRegularExpression(QStringLiteral(R"((?<!actionChip\()ui::Glyph::trash\b)"))},
        {"count-glued-to-plural",
         QRegularExpression(
             QStringLiteral(R"(QString::number\([^()]*\)\s*\+\s*(QStringLiteral\()?"\s+[A-Za-z]+s"|"%1 [A-Za-z]+s")"))},
    };
}

// The font rules tell a literal size, a choice between literals, a size
// worked out at the call, one handed on to a kit helper that takes a pixel
// size, a pixel size written at a label helper's or a pill's call, a role's
// size read out of the role and a look's size written at the call apart, so
// each line of code falls under one at most; a helper's text-role form falls
// under none.
TEST(StyleSourceGuard, FontRulesTellLiteralChosenComputedAndHandedOnSizesApart)
{
    const struct {
        const char *code;
        const char *rule; // nullptr: none of the font rules
    } cases[] = {
        {"l->setFont(Theme::font(13, QFont::Bold));", "font-by-pixel-size"},
        {"f = Theme::font(big ? 17 : 13, QFont::Bold);", "font-by-chosen-size"},
        {"f = Theme::font(qMax(a, b) > 3 ? 10.5 : 12);", "font-by-chosen-size"},
        {"l->setFont(Theme::font(size, weight));", "font-by-computed-size"},
        {"p.setFont(Theme::font(_side * 0.4, QFont::Bold));", "font-by-computed-size"},
        {"p.setFont(Theme::font(\n    inner.height() * 0.44));", "font-by-computed-size"},
        {"p.setFont(Theme::font((w + h) / 4));", "font-by-computed-size"},
        {"b->setFont(Theme::font(ui::buttonPixelSize(ui::ButtonSize::medium), w));", nullptr},
        {"l->setFont(ui::font(ui::TextRole::caption, QFont::Medium));", nullptr},
        {"l->setFont(ui::font(big ? ui::TextRole::title : ui::TextRole::label));", nullptr},
        {"return ui::sizedText(text, size, weight, colour);", "font-size-handed-on"},
        {"auto *v = sizedLabel(value, isAmount ? 16 : 14, QFont::Bold, c);", "font-size-handed-on"},
        {"d = sizedLabel(now.toString(QStringLiteral(\"d, MMM\")), tokenSize, w, c);", "font-size-handed-on"},
        {"name = elided(QString(), nameSize, QFont::Bold, c, n);", "font-size-handed-on"},
        {"auto *l = ui::plainLabel(pixelSize, QFont::Bold, c);", "font-size-handed-on"},
        {"t = ui::sizedLabel(QStringLiteral(\"Table %1, %2\").arg(a, b), 18, QFont::ExtraBold, c);",
         "font-size-without-role"},
        {"t = ui::sizedLabel(QStringLiteral(\"Table %1, %2\").arg(a, b), ui::TextRole::title, c);", nullptr},
        {"auto *net = ui::sizedText(Money::amount(net), 13.5, QFont::Black, kGreen);", "font-size-without-role"},
        {"auto *net = ui::sizedText(Money::amount(net), ui::TextRole::body, QFont::Black, kGreen);", nullptr},
        {"row->addWidget(sizedLine(\n    tr(\"(%1) sold\").arg(n),\n    12, QFont::Bold, c, row), 1);",
         "font-size-without-role"},
        {"h->addWidget(sizedLine(name, ui::TextRole::tag, c, row), 1);", nullptr},
        {"auto *v = sizedLabel(Money::amount(qMax(0.0, due)), 17, QFont::ExtraBold, c);", "font-size-without-role"},
        {"QLabel *sizedLabel(const QString &text, qreal pixelSize, int weight, QRgb colour);", nullptr},
        {"n = ui::elided(QString(), ui::textLook(role).pixelSize, QFont::Bold, c, n);", "font-size-read-from-role"},
        {"col->addWidget(ReportUi::elided(title, ui::font(ui::TextRole::caption), c));", nullptr},
        {"QLabel *plainLabel(const QFont &font, QRgb colour, QWidget *parent)", nullptr},
        // The helpers that take a text role: a literal size, a size handed on
        // and a role handed on told apart at each of them.
        {"n = ui::elided(customer.name, 17, QFont::ExtraBold, c, QStringLiteral(\"customerName\"));",
         "font-size-without-role"},
        {"n = ui::elided(customer.name, ui::TextRole::subhead, c, QStringLiteral(\"customerName\"));", nullptr},
        {"names->addWidget(ui::elided(QStringLiteral(\"ID, #\") + record.id,\n    11, QFont::Medium, c,\n    n));",
         "font-size-without-role"},
        {"name = elided(QString(), nameRole, QFont::Bold, c, QStringLiteral(\"staffName\"));", nullptr},
        {"auto *l = ui::elided(text, role, weight, color, name);", nullptr},
        {"return ui::sizedText(text, role, weight, color, parent);", nullptr},
        {"ui::setTextLook(confirmText, 13.5, QFont::DemiBold, Theme::color(k));", "font-size-without-role"},
        {"ui::setTextLook(name, ui::TextRole::label, on ? QFont::Bold : QFont::DemiBold, ink);", nullptr},
        {"ui::setTextLook(name, big ? 15 : 13, QFont::Bold, ink);", "font-size-handed-on"},
        {"t = ui::sizedText(text, largeRole ? 15 : 13, QFont::Bold, c);", "font-size-handed-on"},
        {"phone = ui::plainLabel(13, QFont::Medium, Theme::kTextBody);", "font-size-without-role"},
        {"count = ui::plainLabel(ui::TextRole::label, QFont::Medium, c, this);", nullptr},
        // A role's size read out of the role, and a look's size written at
        // the call, against the text-role forms that name the role instead.
        {"return ui::sizedText(text, ui::textLook(role).pixelSize, weight, color, parent);", "font-size-read-from-role"},
        {"h->addWidget(ui::sizedLabel(label, ui::textLook(large ? ui::TextRole::amount : ui::TextRole::label).pixelSize,\n"
         "    large ? QFont::ExtraBold : QFont::Normal, c, row), 1);",
         "font-size-read-from-role"},
        {"v = sizedLabel(value, textLook(isAmount ? ui::TextRole::lead : ui::TextRole::body).pixelSize, w, c);",
         "font-size-read-from-role"},
        {"l->setMaximumHeight(int(ui::textLook(role).pixelSize * 2 * 1.4 + 8));", "font-size-read-from-role"},
        {"look.pixelSize = ui::textLook(role).pixelSize;", "font-size-read-from-role"},
        {"h->addWidget(ui::sizedLabel(label, large ? ui::TextRole::amount : ui::TextRole::label, w, c, row), 1);", nullptr},
        {"auto *v = sizedLabel(value, isAmount ? TextRole::lead : TextRole::body, w, c);", nullptr},
        {"auto *v = sizedLabel(value, isAmount ? lead : body, w, c);", "font-size-handed-on"},
        {"l->setMaximumHeight(int(l->font().pixelSize() * 2 * 1.4 + 8));", nullptr},
        {"const QColor ink = QColor::fromRgba(ui::textLook(role).colour);", nullptr},
        {"p = ui::glyphPill(t, {.text = c, .fill = f, .pixelSize = 9.5, .weight = QFont::ExtraBold});", "font-size-in-look"},
        {"p = ui::glyphPill(t, {.text = c,\n    .fill = f,\n    .pixelSize = big ? 12 : 10});", "font-size-in-look"},
        {"look.pixelSize = 12;", "font-size-in-look"},
        {"if (look.pixelSize == 12)", nullptr},
        {"p = ui::glyphPill(t, ui::TextRole::micro, {.text = c, .fill = f});", nullptr},
        // A pill's size written at its call, wherever the call puts it, against
        // the pill's text-role forms (a literal weight beside a role is no size).
        {"_chip = ui::paintedColourPill(11, 700, this);", "font-size-in-pill"},
        {"_o = paintedColourPill(\n    9, QFont::Bold, this);", "font-size-in-pill"},
        {"_chip = ui::paintedColourPill(ui::TextRole::badge, this);", nullptr},
        {"_chip = ui::paintedColourPill(ui::TextRole::micro, 700, this);", nullptr},
        {"_hero.badge = ui::paintedColourPill();", nullptr},
        {"_code = ui::paintedColourPill(QColor(Theme::kTextPrimary), QColor(Theme::kFieldFill), QColor(Theme::kBorder), 13,\n"
         "    QFont::ExtraBold, this);",
         "font-size-in-pill"},
        {"_code = ui::paintedColourPill(QColor(Theme::kTextPrimary), QColor(Theme::kFieldFill), QColor(Theme::kBorder),\n"
         "    ui::TextRole::strong, QFont::ExtraBold, this);",
         nullptr},
        {"_slot = ui::paintedColourPill(QColor::fromRgba(r.text), Theme::color(Theme::kBorder, 0.5), QColor(), 10, 700, g);",
         "font-size-in-pill"},
        {"auto *p = ui::colourPill(countLabel(n, QStringLiteral(\"Person\"), QStringLiteral(\"Persons\")), c,\n"
         "    Theme::color(c.rgba(), 0.1), QColor(), 12);",
         "font-size-in-pill"},
        {"auto *b = ui::colourPill(QString::number(n), on ? Theme::color(Theme::kWhite) : tint,\n"
         "    on ? Theme::color(Theme::kWhite, 50 / 255.0) : Theme::color(tint.rgba(), 0.12), QColor(), 10);",
         "font-size-in-pill"},
        {"auto *b = ui::colourPill(QString::number(n), on ? Theme::color(Theme::kWhite) : tint,\n"
         "    on ? Theme::color(Theme::kWhite, 50 / 255.0) : Theme::color(tint.rgba(), 0.12), QColor(),\n"
         "    ui::TextRole::micro, QFont::Bold);",
         nullptr},
        {"kr->addWidget(ui::colourPill(QStringLiteral(\"KOT 4, 5\"), QColor(Theme::kAmber600), Theme::color(a, 0.15)));",
         nullptr},
        {"auto *b = ui::colourPill(code, c, f, QColor(), ui::TextRole::body, QFont::ExtraBold);", nullptr},
        {"PaintedLabel *paintedColourPill(qreal pixelSize, int weight, QWidget *parent)", nullptr},
        {"auto *l = new PaintedLabel(c, ui::colourPillLook(c, f, Qt::transparent), parent);", nullptr},
    };
    const QList<VocabularyRule> rules = vocabularyRules();
    for (const auto &c : cases) {
        const QString code = QString::fromUtf8(c.code);
        QStringList matched;
        for (const VocabularyRule &rule : rules)
            if (QByteArray(rule.name).startsWith("font-") && code.contains(rule.pattern))
                matched << QString::fromLatin1(rule.name);
        EXPECT_EQ(matched, c.rule ? QStringList{QString::fromLatin1(c.rule)} : QStringList{}) << c.code;
    }
}

TEST(StyleSourceGuard, ScreensSpeakTheKitsVocabulary)
{
    const QDir appDir(QStringLiteral(DINEVO_APP_SOURCE_DIR));
    QSet<QString> found; // "<rule> <file>"
    QDirIterator it(appDir.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QList<VocabularyRule> rules = vocabularyRules();
    int scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = appDir.relativeFilePath(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        if (relative == QLatin1String("widgets/ui/looks.cpp")) {
            // The kit's looks take their colours from the theme's palette.
            if (source.contains(QRegularExpression(QStringLiteral(R"(0x[0-9A-Fa-f]{8}\b)"))))
                found.insert(QStringLiteral("raw-colour widgets/ui/looks.cpp"));
            continue;
        }
        if (ownsTheLook(relative) || relative.startsWith(QLatin1String("platform/formatting")))
            continue;
        ++scanned;
        for (const VocabularyRule &rule : rules)
            if (source.contains(rule.pattern))
                found.insert(QString::fromLatin1(rule.name) + QLatin1Char(' ') + relative);
    }
    EXPECT_GT(scanned, 100);

    const QSet<QString> listed = listedIn(QStringLiteral("vocabulary_holdouts.txt"));
    QStringList newcomers = (found - listed).values();
    QStringList moved = (listed - found).values();
    newcomers.sort();
    moved.sort();
    EXPECT_TRUE(newcomers.isEmpty()) << "these files write what the kit already says (a text role, a named look, a "
                                        "formatter in platform/formatting.h, ui::clearLayout, ui::Glyph, a kit part "
                                        "as it is):\n  "
                                     << newcomers.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(moved.isEmpty()) << "these files speak the kit's vocabulary now; take them off "
                                    "vocabulary_holdouts.txt:\n  "
                                 << moved.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
} // namespace dinevo::test
