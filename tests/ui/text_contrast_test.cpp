// Body text reads at 4.5:1 or more wherever the kit lays it: every text
// role on every surface a screen puts text on (the page, the cards in each
// variant, idle and under the pointer, and the form fields), and a field's
// chosen value on its fill.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/field_look.h"
#include "widgets/ui/looks.h"

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

TEST(TextContrast, EveryRoleReadsOnEverySurfaceOfTheKit)
{
    const QColor page = QColor::fromRgba(Theme::kPageBackground);
    QList<QPair<QString, QColor>> surfaces{{"page", page}, {"surface token", QColor::fromRgba(Theme::kSurface)}};
    const QList<QPair<QString, ui::CardVariant>> cards{
        {"surface card", ui::CardVariant::surface},
        {"flat card", ui::CardVariant::flat},
        {"tinted card", ui::CardVariant::tinted},
        {"raised card", ui::CardVariant::raised}};
    for (const auto &[name, variant] : cards) {
        const ui::CardLook look = ui::cardLook(variant);
        const QColor fill = ui::composite(look.fill, page);
        surfaces.append({name, fill});
        surfaces.append({name + " under the pointer", ui::composite(look.hoverFill, page)});
        surfaces.append({name + " with the hover tint", ui::composite(ui::hoverTint(), fill)});
    }
    surfaces.append({"field", ui::composite(ui::fieldLook().fill, page)});
    surfaces.append({"white field", ui::composite(ui::whiteFieldLook().fill, page)});

    const QList<QPair<QString, ui::TextRole>> roles{
        {"display", ui::TextRole::display}, {"title", ui::TextRole::title},   {"heading", ui::TextRole::heading},
        {"body", ui::TextRole::body},       {"label", ui::TextRole::label},   {"caption", ui::TextRole::caption},
        {"amount", ui::TextRole::amount},   {"strong", ui::TextRole::strong}, {"tag", ui::TextRole::tag},
        {"badge", ui::TextRole::badge},     {"hero", ui::TextRole::hero},     {"banner", ui::TextRole::banner},
        {"lead", ui::TextRole::lead},       {"micro", ui::TextRole::micro},   {"overline", ui::TextRole::overline},
        {"headline", ui::TextRole::headline}, {"sheetTitle", ui::TextRole::sheetTitle},
        {"subhead", ui::TextRole::subhead}};
    for (const auto &[surfaceName, fill] : surfaces)
        for (const auto &[roleName, role] : roles)
            EXPECT_GE(ui::contrastRatio(QColor::fromRgba(ui::textLook(role).colour), fill), 4.5)
                << roleName.toStdString() << " on " << surfaceName.toStdString();

    // A drop-down's or a field's chosen value is body text on the field.
    for (const ui::FieldLook &look : {ui::fieldLook(), ui::whiteFieldLook()})
        EXPECT_GE(ui::contrastRatio(look.text, ui::composite(look.fill, page)), 4.5);
}

} // namespace
} // namespace dinevo::test
