#pragma once
// The settings screen's add and edit tax dialog: a name and a percent. The
// confirm button checks both (a blank name, or a percent that is not a
// number, keeps the dialog open and says so), then runs the save with the
// button busy; the dialog closes only when the save was accepted, and a
// refusal leaves it open with what was typed. The save runs under the
// dialog's one intent (platform/write_intent.h), so a press after an unknown
// outcome sends that same request again.
//
//   const auto saved = co_await (new TaxDialog(this, {.title = QStringLiteral("Edit Tax"), …}, save))->ask();

#include "platform/write_intent.h"
#include "widgets/overlay_dialog.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace dinevo {

class TaxDialog : public OverlayDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString confirm;
        QString name;    // the tax's name to start from
        QString percent; // the percent to start from
        bool withHint = false; // examples in the empty fields
    };
    struct Result {
        QString name;        // trimmed
        QString percentText; // trimmed, as typed
    };

    using Save = std::function<QCoro::Task<bool>(QString name, double percent, WriteIntent intent)>;
    TaxDialog(QWidget *context, const Texts &texts, Save save);

    // "5" → 5; none for a text that is not a finite decimal number.
    static std::optional<double> readPercent(const QString &text);

    // Opens the dialog; what was saved, none when it was dismissed.
    QCoro::Task<std::optional<Result>> ask();

private:
    void _buildActions(const Texts &texts, QLineEdit *nameEdit, QLineEdit *percentEdit, Save save);

    std::shared_ptr<std::optional<Result>> _result = std::make_shared<std::optional<Result>>();
};

} // namespace dinevo
