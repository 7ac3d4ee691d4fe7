/*
 * Shows the file-open panel and hands its selection to a waiting coroutine. chooseFiles() builds
 * the name filter, opens the panel without blocking the event loop and suspends on an Outcome
 * until the panel finishes or is destroyed.
 */
#include "plugins/file_dialog.h"

#include "plugins/channel_plugin.h"

#include <QFileDialog>
#include <QPointer>

namespace dinevo {

QString fileDialogNameFilter(const QString &label, const QStringList &extensions)
{
    // Reduces each extension to lower-case letters and digits and drops repeats: with the label
    // Tables, the extensions .CSV, csv and * give Tables (*.csv), as nothing is left of the lone
    // star.
    QStringList patterns;
    for (const QString &ext : extensions) {
        QString clean;
        for (const QChar c : ext)
            if (c.isLetterOrNumber())
                clean.append(c.toLower());
        if (!clean.isEmpty() && !patterns.contains(QStringLiteral("*.") + clean))
            patterns.append(QStringLiteral("*.") + clean);
    }
    // An empty result makes chooseFiles() set no filter, so the panel is not limited to certain
    // types.
    if (patterns.isEmpty())
        return {};
    const QString name = label.trimmed().isEmpty() ? QStringLiteral("Files") : label.trimmed();
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

QCoro::Task<QStringList> chooseFiles(FileDialogRequest request)
{
    QPointer<QFileDialog> dialog = new QFileDialog(dialogParentWindow(), request.title);
    dialog->setObjectName(QString::fromLatin1(kFileDialogObjectName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QString filter = fileDialogNameFilter(request.filterLabel, request.extensions);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);

    // The answer is read when the panel finishes: it deletes itself on close.
    Outcome outcome;
    QStringList chosen;
    QObject::connect(dialog, &QFileDialog::finished, &outcome, [&outcome, &chosen, dialog](int result) {
        if (result == QDialog::Accepted && dialog)
            chosen = dialog->selectedFiles();
        outcome.settle();
    });
    // Covers a panel that goes away without finishing, for instance with its parent window; chosen
    // then stays empty, like a cancel.
    QObject::connect(dialog, &QObject::destroyed, &outcome,
                     [&outcome] { outcome.settle(QStringLiteral("closed")); });
    dialog->open();
    co_await outcome.wait();

    co_return chosen;
}

} // namespace dinevo
