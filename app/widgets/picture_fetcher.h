#pragma once
// Fetches a widget's picture from a web address. Only the latest fetch
// counts: a newer fetch, or drop(), makes the answer of the one under way
// go unheard.
//
//   PictureFetcher _fetcher{this};                         // a member
//   _fetcher.fetch(address, [this](const QPixmap &pm) { … });   // null: failed

#include <QPixmap>

#include <functional>

class QNetworkAccessManager;
class QObject;
class QString;

namespace dinevo {

class PictureFetcher {
public:
    explicit PictureFetcher(QObject *owner) : _owner(owner) {}
    PictureFetcher(const PictureFetcher &) = delete;
    PictureFetcher &operator=(const PictureFetcher &) = delete;

    void fetch(const QString &address, std::function<void(const QPixmap &)> done);
    void drop() { ++_generation; }

private:
    QObject *_owner;
    QNetworkAccessManager *_network = nullptr;
    int _generation = 0;
};

} // namespace dinevo
