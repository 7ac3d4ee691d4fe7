/*
 * Downloads a picture through a network manager made on first use, numbering each request so that
 * outdated answers are recognised and discarded.
 */
#include "widgets/picture_fetcher.h"

#include "platform/network_activity.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace dinevo {

void PictureFetcher::fetch(const QString &address, std::function<void(const QPixmap &)> done)
{
    const int generation = ++_generation;
    if (!_network)
        _network = new QNetworkAccessManager(_owner);
    QNetworkReply *reply = _network->get(QNetworkRequest(QUrl(address)));
    NetworkActivity::track(reply);
    // With _owner as the context, the callback is dropped once the owner is destroyed. Undecodable
    // data also yields a null pixmap.
    QObject::connect(reply, &QNetworkReply::finished, _owner, [this, reply, generation, done = std::move(done)] {
        reply->deleteLater();
        if (generation != _generation)
            return;
        QPixmap pm;
        if (reply->error() == QNetworkReply::NoError)
            pm.loadFromData(reply->readAll());
        done(pm);
    });
}

} // namespace dinevo
