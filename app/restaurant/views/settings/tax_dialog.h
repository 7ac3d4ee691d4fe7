#pragma once
// The settings screen's add and edit tax dialog: a name and a percent. The
// confirm button checks the name and keeps the dialog open when it is blank.
//
//   const auto typed = co_await (new TaxDialog(this, {.title = QStringLiteral("Edit Tax"), …}))->ask();

#include "widgets/overlay_dialog.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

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

    TaxDialog(QWidget *context, const Texts &texts);

    // Opens the dialog; what was confirmed, none when it was dismissed.
    QCoro::Task<std::optional<Result>> ask();

private:
    std::shared_ptr<std::optional<Result>> _result = std::make_shared<std::optional<Result>>();
};

} // namespace dinevo
