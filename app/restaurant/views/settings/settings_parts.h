#pragma once
// The pieces the settings screen's tabs share: the titled card with its icon
// tile, the holder for rows rebuilt later, and the white outline glyphs of the
// save buttons and the logo's camera badge.
//
//   QVBoxLayout *content = nullptr;
//   column->addWidget(SettingsParts::settingsCard(tab, QStringLiteral("upiCard"), ui::Glyph::qrScan, title, subtitle, &content));

#include "widgets/ui/icons.h"

#include <QIcon>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QFrame;
class QPainter;
class QVBoxLayout;
class QWidget;

namespace dinevo::SettingsParts {

// A white card: the icon tile, the title and subtitle, the trailing widget at
// the right end; its content column is handed back in content.
QFrame *settingsCard(QWidget *parent, const QString &name, ui::Glyph icon, const QString &title,
                     const QString &subtitle, QVBoxLayout **content, QWidget *trailing = nullptr);

// A plain holder added to a card's content for rows rebuilt later; its
// column, rows spacing apart.
QVBoxLayout *rowsHolder(QWidget *parent, QVBoxLayout *content, int spacing);

// A white outline glyph of size × size pixels: the polygon through points,
// then the extra shapes that draw() adds.
QIcon outlineIcon(int size, qreal stroke, const QList<QPointF> &outline, const std::function<void(QPainter &)> &draw);

} // namespace dinevo::SettingsParts
