/*
 * Translates between Qt's mnemonic markup and plain label text, one function for each direction.
 */
#include "widgets/ui/button_text.h"

namespace dinevo::ui {

QString shownButtonText(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair steps onto its second "&", which is appended; a lone one is skipped, so "&R&&D"
        // gives "R&D".
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        shown += text[i];
    }
    return shown;
}

QString literalButtonText(const QString &label)
{
    QString out = label;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace dinevo::ui
