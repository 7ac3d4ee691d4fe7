/*
 * Builds a small two-field form and lets the caller await what was entered. The constructor lays
 * out the title, the fields and the buttons in that order, and the confirm handler writes the
 * trimmed entries into a result shared with ask() before it starts the caller's save. ask() opens
 * the dialog, waits for it to finish and reads that shared result.
 */
#include "restaurant/views/settings/tax_dialog.h"

#include "platform/theme.h"
#include "platform/notices.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/button.h"
#include "widgets/ui/button_text.h"
#include "widgets/dialog_request.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace dinevo {

namespace {

// Keeps a suffix label at the right end of its field.
class SuffixPlacer : public QObject {
public:
    // The caller passes the field as the parent, so the filter goes with it; the suffix is a child
    // of that field too and is not owned here.
    SuffixPlacer(QWidget *suffix, QObject *parent) : QObject(parent), _suffix(suffix) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // No layout manages the suffix, so it is placed by hand. In a field 392 px wide, the 28 px
        // suffix goes to x = 392 - 28 - 6 = 358.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            auto *field = static_cast<QWidget *>(watched);
            _suffix->setFixedHeight(field->height());
            _suffix->move(field->width() - _suffix->width() - 6, 0);
        }
        // False lets the field still handle the event itself.
        return false;
    }

private:
    QWidget *_suffix;
};

// The tax's name.
outlet::LabelledField taxNameField(const TaxDialog::Texts &texts, QWidget *card)
{
    auto nameField = outlet::labelledField(QStringLiteral("Tax Name"),
                                           texts.withHint ? QStringLiteral("e.g. CGST 2.5%, SGST 2.5%, VAT 5%") : QString(), card);
    nameField.edit->setObjectName(QStringLiteral("taxName"));
    nameField.edit->setText(texts.name);
    return nameField;
}

// The percent, with "%" inside the field's right end.
outlet::LabelledField taxPercentField(const TaxDialog::Texts &texts, QWidget *card)
{
    auto percentField = outlet::labelledField(QStringLiteral("Tax Percentage (%)"),
                                              texts.withHint ? QStringLiteral("e.g. 2.5, 5, 18") : QString(), card);
    percentField.edit->setObjectName(QStringLiteral("taxPercent"));
    percentField.edit->setText(texts.percent);
    // Only a hint for on-screen keyboards: other text can still be typed or pasted, so
    // readPercent() has to check it.
    percentField.edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *suffixLabel = ui::sizedLabel(QStringLiteral("%"), ui::TextRole::body, QFont::Bold, Theme::kTextSecondary, percentField.edit);
    suffixLabel->setObjectName(QStringLiteral("taxPercentSuffix"));
    suffixLabel->setFixedSize(28, percentField.edit->height());
    suffixLabel->setAlignment(Qt::AlignCenter);
    // Holds typed text back from the right end, so that a long number does not run under the sign.
    percentField.edit->setTextMargins(0, 0, 22, 0);
    percentField.edit->installEventFilter(new SuffixPlacer(suffixLabel, percentField.edit));
    return percentField;
}

} // namespace

std::optional<double> TaxDialog::readPercent(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TaxDialog::TaxDialog(QWidget *context, const Texts &texts, Save save)
    : OverlayDialog(context, {.barrierDismissible = true, .maxCardWidth = 440})
{
    setObjectName(QStringLiteral("taxDialog"));
    auto *layout = cardLayout();
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(14);
    auto *titleLabel = ui::sizedLabel(texts.title, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary, card());
    titleLabel->setObjectName(QStringLiteral("taxDialogTitle"));
    layout->addWidget(titleLabel);
    const auto nameField = taxNameField(texts, card());
    layout->addWidget(nameField.box);
    const auto percentField = taxPercentField(texts, card());
    layout->addWidget(percentField.box);
    // Comes last: the confirm handler captures both line edits, and the buttons go below what the
    // card already holds.
    _buildActions(texts, nameField.edit, percentField.edit, std::move(save));
}

// Cancel and the confirm button, which checks the name and the percent and
// runs the save.
void TaxDialog::_buildActions(const Texts &texts, QLineEdit *nameEdit, QLineEdit *percentEdit, Save save)
{
    auto *layout = cardLayout();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = ui::button(QStringLiteral("Cancel"),
                              ui::ButtonVariant::outline, std::nullopt, QStringLiteral("taxCancel"));
    cancel->setFont(ui::font(ui::TextRole::strong));
    auto *ok = ui::button(ui::literalButtonText(texts.confirm),
                          ui::ButtonVariant::primary, std::nullopt, QStringLiteral("taxConfirm"));
    ok->setFont(ui::font(ui::TextRole::strong));
    cancel->setMinimumWidth(96);
    ok->setMinimumWidth(110);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The save can outlast the button; this pointer turns null once the button is destroyed.
    QPointer<QPushButton> okButton(ok);
    // The handler shares the result with ask() instead of copying it. The intent is created once,
    // with the handler, and each press hands on that captured one.
    connect(ok, &QPushButton::clicked, this,
            [this, result = _result, nameEdit, percentEdit, okButton, save = std::move(save), intent = WriteIntent()] {
                const QString name = nameEdit->text().trimmed();
                // The name is checked first, so with both entries wrong only the name is reported.
                if (name.isEmpty()) {
                    notice::error(QStringLiteral("Please enter tax name"));
                    return;
                }
                // The number and the text go separate ways: " 2.50 " reaches the save as 2.5,
                // while the result keeps "2.50".
                const auto percent = readPercent(percentEdit->text());
                if (!percent) {
                    notice::error(QStringLiteral("Please enter the tax percentage as a number"));
                    percentEdit->setFocus();
                    return;
                }
                *result = Result{name, percentEdit->text().trimmed()};
                // The dialog stays open, with what was typed, until the save is accepted.
                [](QPointer<TaxDialog> dialog, QPointer<QPushButton> button, Save save, QString name,
                   double percent, WriteIntent intent) -> QCoro::Task<void> {
                    // This coroutine lambda captures nothing and takes parameters instead, because
                    // those are copied into the coroutine's frame, while captures would die with
                    // the temporary lambda at the first suspension. The inner lambda may capture
                    // by reference, since it refers to that same frame.
                    co_await DialogRequest::run(dialog, button, intent, [&] { return save(name, percent, intent); });
                }(QPointer<TaxDialog>(this), okButton, save, name, *percent, intent);
            });
}

QCoro::Task<std::optional<TaxDialog::Result>> TaxDialog::ask()
{
    // Held here too: what was confirmed outlives the dialog.
    const std::shared_ptr<std::optional<Result>> result = _result;
    // The dialog may be gone after this wait, so nothing below touches a member.
    const int code = co_await openAndWait();
    // The exit code decides, not whether the result is filled: a refused save has already written
    // its entries there.
    if (code != QDialog::Accepted)
        co_return std::nullopt;
    co_return *result;
}

} // namespace dinevo
