#pragma once
// How a host screen makes the screens it opens by class name, without knowing
// them: the composition root hands it the catalogue's way
// (ViewCatalogue::maker()).

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace dinevo {

using ScreenMaker = std::function<QWidget *(const QString &viewClassName, const QVariantMap &arguments)>;

} // namespace dinevo
