/*
 * Puts yes/no questions to the cashier on a dialog frame and carries a POS submission through them
 * until none is left. submitAsking() sends the actions, tells what came of the answer and, as long
 * as that answer holds a question, puts it through askYesNo() and hands the reply to the store for
 * a new answer. askYesNo() finds a window to stand over and builds its dialog with question(),
 * where the result 1 means confirmed.
 */
#include "restaurant/views/widgets/cashier_questions.h"

#include "restaurant/controllers/stores/pos_submit_answer.h"
#include "restaurant/views/widgets/submit_outcome.h"

#include "platform/theme.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/dialog_frame.h"
#include "widgets/ui/surface.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace dinevo::pos {

ui::DialogFrame *question(QWidget *context, const QString &name, const QString &title, const QString &message,
                          const QString &keepText, const QString &keepName, const QString &confirmText,
                          const QString &confirmName, ui::ButtonVariant confirmVariant, bool barrierDismissible)
{
    // Qt buttons read a single & as the mark of a shortcut letter, so it is doubled to be drawn:
    // "Bill & Pay" goes in as "Bill && Pay". The title and the message are passed as they are.
    const auto plain = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
    auto *dialog = new ui::DialogFrame(context, {.name = name,
                                                 .title = title,
                                                 .cancelText = plain(keepText),
                                                 .cancelName = keepName,
                                                 .actionText = plain(confirmText),
                                                 .actionName = confirmName,
                                                 .actionVariant = confirmVariant,
                                                 .barrierDismissible = barrierDismissible});
    auto *text = ui::sizedLabel(message, ui::TextRole::label, QFont::Medium, Theme::kTextBody, dialog->card());
    text->setObjectName(QStringLiteral("deleteMessage"));
    text->setWordWrap(true);
    dialog->body()->addWidget(text);
    QPointer<ui::DialogFrame> self(dialog);
    QObject::connect(dialog->actionButton(), &QPushButton::clicked, dialog, [self] {
        if (self)
            self->done(1);
    });
    return dialog;
}

QCoro::Task<bool> askYesNo(QString title, QString message, QString yesText, QString noText)
{
    QWidget *context = QApplication::activeWindow();
    if (!context) {
        // With no active window, as when another application has the focus, the first visible
        // top-level window that is not an overlay dialog is used. If there is none, context stays
        // null.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && !qobject_cast<OverlayDialog *>(top)) {
                context = top;
                break;
            }
        }
    }
    auto *asked = question(context, QStringLiteral("cashierQuestionDialog"), title, message, noText,
                           QStringLiteral("answerNoButton"), yesText, QStringLiteral("answerYesButton"),
                           ui::ButtonVariant::primary, false);
    const int answer = co_await asked->openAndWait();
    // Any result but the confirm button's 1 counts as no.
    co_return answer == 1;
}

QCoro::Task<std::optional<Json>> submitAsking(PosStore &pos, QStringList actions, SubmitOrderOptions options)
{
    // The store lives for the run; nothing here touches a screen after a wait.
    SubmitAnswer answer = co_await pos.submitPosOrderApi(std::move(actions), std::move(options));
    tellSubmitAnswer(answer, pos);
    while (answer.question) {
        // A copy, since answer is assigned anew below from a call that still takes this question.
        const CashierQuestion asked = *answer.question;
        // A submission with no answer that the backend may have taken: the
        // cashier tells whether the order it shows is it. An order the cart
        // adds to closed elsewhere: the cashier says whether the cart goes
        // as a new order.
        const bool received = asked.kind == CashierQuestion::Kind::orderReceived;
        const bool yes = co_await askYesNo(asked.title, asked.text,
                                           received ? QStringLiteral("Yes, it is") : QStringLiteral("Send as new order"),
                                           received ? QStringLiteral("No, send again") : QStringLiteral("Not now"));
        // The new answer may hold a question of its own, which sends the loop round again.
        answer = co_await pos.answerCashier(asked, yes);
        tellSubmitAnswer(answer, pos);
    }
    // A member of a local is not moved implicitly by co_return, hence the explicit move.
    co_return std::move(answer.reply);
}

} // namespace dinevo::pos
