#pragma once
// The file-open panel shared by the file picker and the file selector:
// opened with open(), never exec(), and awaited until it finishes.

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace dinevo {

struct FileDialogRequest {
    QString title;
    // Filter label and bare extensions ("csv", "png"); no extensions: any file.
    QString filterLabel;
    QStringList extensions;
    bool multiple = false;
};

// The chosen files' absolute paths; empty when the user cancelled.
QCoro::Task<QStringList> chooseFiles(FileDialogRequest request);

// "Label (*.a *.b)". Anything but letters and digits is dropped from an
// extension, so a caller cannot widen the filter with wildcards.
QString fileDialogNameFilter(const QString &label, const QStringList &extensions);

inline constexpr auto kFileDialogObjectName = "DinevoFileDialog";

} // namespace dinevo
