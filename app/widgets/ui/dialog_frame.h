#pragma once
// The kit's dialog: an OverlayDialog card over the dimmed window with a
// title row (an optional glyph on a tinted circle, the title, an optional
// subtitle and close button), a body the caller fills, and a footer with
// Cancel and the action at its right end.
//
//   auto *dialog = new ui::DialogFrame(this, {.name = QStringLiteral("DeleteDialog"),
//                                             .title = QStringLiteral("Delete table?"),
//                                             .actionText = QStringLiteral("Delete"),
//                                             .actionVariant = ui::ButtonVariant::danger});
//   dialog->body()->addWidget(ui::label(message, ui::TextRole::body));
//   connect(dialog->actionButton(), &QPushButton::clicked, …);
//   dialog->open();
//
// Object names: "dialogTitle", "dialogSubtitle", "closeButton", and the
// spec's cancelName and actionName for the footer's buttons.

#include "widgets/overlay_dialog.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace dinevo::ui {

class Button;

struct DialogSpec {
    QString name;
    QString title;
    QString subtitle;
    std::optional<Glyph> glyph; // shown on a circle of glyphFill before the title
    QColor glyphColour;
    QColor glyphFill;
    bool closeButton = false;
    QString cancelText = QStringLiteral("Cancel"); // empty: no Cancel
    QString cancelName = QStringLiteral("cancelButton");
    QString actionText;                            // empty: no action button
    QString actionName = QStringLiteral("actionButton");
    ButtonVariant actionVariant = ButtonVariant::primary;
    bool actionAccepts = false; // the action closes the dialog, accepted
    int width = 440;
    bool barrierDismissible = true;
};

class DialogFrame : public OverlayDialog {
    Q_OBJECT
public:
    DialogFrame(QWidget *context, const DialogSpec &spec);

    QVBoxLayout *body() const { return _body; }
    QLabel *titleLabel() const { return _title; }
    Button *cancelButton() const { return _cancel; }
    Button *actionButton() const { return _action; }

private:
    QHBoxLayout *_buildTitleRow(const DialogSpec &spec);
    QHBoxLayout *_buildFooter(const DialogSpec &spec);

    QVBoxLayout *_body = nullptr;
    QLabel *_title = nullptr;
    Button *_cancel = nullptr;
    Button *_action = nullptr;
};

} // namespace dinevo::ui
