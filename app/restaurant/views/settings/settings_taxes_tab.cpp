/*
 * Shows the tax list and its summary in two cards. The constructor builds the fixed frame once,
 * and each showTaxes call empties and refills the two row holders inside it. The tab keeps no tax
 * list of its own: rows carry copies of their records, and clicks go out through the callbacks
 * given at construction. Changed taxes therefore appear only when the owner calls showTaxes again.
 */
#include "restaurant/views/settings/settings_taxes_tab.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "restaurant/views/settings/settings_parts.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/button.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/box_looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

// No record is filtered out here, so the list passed in decides what counts as active. The sum is
// rounded once at the end, not tax by tax: 5 and 0.25 add up to 5.25, which becomes 52.5, then 53,
// and reads "5.3%". An empty list reads "0.0%".
QString SettingsTaxesTab::totalText(const QList<RestaurantTaxRecord> &taxes)
{
    double total = 0;
    for (const auto &t : taxes)
        total += t.taxPercent;
    // One decimal, halves away from zero.
    const double rounded = std::round(total * 10.0) / 10.0;
    return QStringLiteral("Total Active Tax Rate: ") + QString::number(rounded, 'f', 1) + QStringLiteral("%");
}

// Each tax becomes its name with the percent in brackets, joined by plus signs. The percent is
// formatted as in the row badges, so the two agree, while the total above has its own rounding to
// one decimal.
QString SettingsTaxesTab::sourcesText(const QList<RestaurantTaxRecord> &taxes)
{
    if (taxes.isEmpty())
        return QStringLiteral("No taxes applied currently.");
    QStringList parts;
    for (const auto &t : taxes)
        parts.append(t.taxName + QStringLiteral(" (") + outlet::shortestDecimalText(t.taxPercent) + QStringLiteral("%)"));
    return QStringLiteral("Calculated from: ") + parts.join(QStringLiteral(" + "));
}

// All three callbacks must be set, as the buttons call them unchecked. Both holders start out
// empty; the first showTaxes call fills them.
SettingsTaxesTab::SettingsTaxesTab(Actions actions, QWidget *parent) : QWidget(parent), _actions(std::move(actions))
{
    setObjectName(QStringLiteral("taxesTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *add = ui::button(QStringLiteral("Add Tax"),
                           ui::ButtonVariant::primary, std::nullopt, QStringLiteral("addTaxButton"));
    add->setFont(ui::font(ui::TextRole::strong));
    add->setIcon(ui::icon(ui::Glyph::plus, Theme::color(Theme::kWhite), 16));
    connect(add, &QPushButton::clicked, this, [this] { _actions.onAdd(); });
    QVBoxLayout *list = nullptr;
    column->addWidget(SettingsParts::settingsCard(
        this, QStringLiteral("taxesCard"), ui::Glyph::receipt, QStringLiteral("Restaurant Taxes"),
        QStringLiteral("Active tax rates configured in your restaurant account applied to POS bills"), &list, add));
    // Only the holder's column is kept, because the card around it is never rebuilt.
    _taxList = SettingsParts::rowsHolder(this, list, 10);
    QVBoxLayout *summary = nullptr;
    column->addWidget(SettingsParts::settingsCard(this, QStringLiteral("taxSummaryCard"), ui::Glyph::chart,
                                                  QStringLiteral("Active Tax Summary"),
                                                  QStringLiteral("Active tax rate applied on customer bills and orders"), &summary));
    _taxSummary = SettingsParts::rowsHolder(this, summary, 6);
    // Keeps the cards at the top when the tab is taller than they are.
    column->addStretch(1);
}

// Can be called any number of times, since it starts by clearing both holders. The ring appears
// only when there is nothing to show yet; a reload that still has taxes keeps their rows on
// screen.
void SettingsTaxesTab::showTaxes(const QList<RestaurantTaxRecord> &taxes, bool loading)
{
    ui::clearLayout(_taxList);
    ui::clearLayout(_taxSummary);
    if (loading && taxes.isEmpty()) {
        auto *ring = new SpinnerRing(Theme::color(Theme::kPrimary), 26, 2.6);
        ring->setObjectName(QStringLiteral("taxesSpinner"));
        _taxList->addWidget(ring, 0, Qt::AlignHCenter);
    } else if (taxes.isEmpty()) {
        auto *empty = ui::sizedLabel(QStringLiteral("No custom taxes configured yet. Click 'Add Tax' to add GST, VAT, or service taxes."),
                                    ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
        empty->setObjectName(QStringLiteral("taxesEmpty"));
        empty->setWordWrap(true);
        _taxList->addWidget(empty);
    } else {
        for (const RestaurantTaxRecord &tax : taxes) {
            // Made without a parent; adding it to the list's column at the end of the loop gives
            // it one.
            auto *row = new PaintedBox(ui::boxLook(ui::BoxVariant::well));
            row->setObjectName(QStringLiteral("taxRow"));
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(12, 10, 10, 10);
            line->setSpacing(12);
            auto *percent = new PaintedLabel(
                outlet::shortestDecimalText(tax.taxPercent) + QStringLiteral("%"),
                ui::tintLook(Theme::kPrimary), row);
            percent->setFont(ui::font(ui::TextRole::label, QFont::ExtraBold));
            percent->setContentsMargins(8, 0, 8, 0);
            percent->setObjectName(QStringLiteral("taxPercentBadge"));
            percent->setAlignment(Qt::AlignCenter);
            // A common minimum width lets the names start at the same place from row to row, while
            // a longer percent can still widen its badge.
            percent->setMinimumWidth(64);
            percent->setFixedHeight(36);
            line->addWidget(percent);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto *name = ui::sizedLabel(tax.taxName, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, row);
            name->setObjectName(QStringLiteral("taxRowName"));
            name->setWordWrap(true);
            texts->addWidget(name);
            auto *idLine = ui::sizedLabel(QStringLiteral("Tax ID #") + QString::number(tax.id) + QStringLiteral(" • Applies to applicable items"),
                                         ui::TextRole::caption, Theme::kTextSecondary, row);
            idLine->setWordWrap(true);
            texts->addWidget(idLine);
            // The texts take the spare width, which pushes the edit and delete buttons to the
            // right end and lets long names wrap.
            line->addLayout(texts, 1);
            const ui::RowActions actions = ui::updateDeleteChips(6);
            actions.update->setObjectName(QStringLiteral("editTax"));
            actions.remove->setObjectName(QStringLiteral("deleteTax"));
            line->addWidget(actions.widget);
            // The loop's reference points into the caller's list, which may be gone or changed by
            // the time of a click. The handlers therefore hold their own copy and report the
            // record as this row shows it.
            const RestaurantTaxRecord copy = tax;
            connect(actions.update, &QPushButton::clicked, this, [this, copy] { _actions.onEdit(copy); });
            connect(actions.remove, &QPushButton::clicked, this, [this, copy] { _actions.onDelete(copy); });
            _taxList->addWidget(row);
        }
    }
    // The summary is filled in all three cases above, so an empty list still gets its zero total
    // and the line saying that no taxes apply.
    auto *total = ui::sizedLabel(totalText(taxes), ui::TextRole::lead, Theme::kTextPrimary);
    total->setObjectName(QStringLiteral("taxTotal"));
    _taxSummary->addWidget(total);
    auto *sources = ui::sizedLabel(sourcesText(taxes), ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    sources->setObjectName(QStringLiteral("taxSources"));
    sources->setWordWrap(true);
    _taxSummary->addWidget(sources);
}

} // namespace dinevo
