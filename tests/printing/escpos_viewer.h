#pragma once
// Renders an ESC/POS job as the 32-column page a reader would see: texts at
// their absolute positions, text lines justified, feeds as blank lines, a QR
// code as "[QR <data>]" and the cut as "<<CUT>>". Unknown commands fail, so
// a stray byte in a job shows up in the tests.

#include <QByteArray>
#include <QStringList>

namespace dinevo::test {

struct EscPosPage {
    QStringList lines;
    QList<QByteArray> qrData; // every QR code stored, in order
    int cuts = 0;

    QString text() const { return lines.join(QLatin1Char('\n')); }
    // The first line containing the text, or an empty string.
    QString lineWith(const QString &needle) const;
};

// Throws std::runtime_error on a command it does not know.
EscPosPage renderEscPos(const QByteArray &job);

} // namespace dinevo::test
