#pragma once
// Network pictures, cached for the run. Only http and https addresses are
// fetched; anything else fails at once. Every caller of the same address
// shares one request and, once it arrived, the decoded picture.
//
//   ImageLoader::instance().load(url, this, [this](const QImage &image) {
//       if (!image.isNull()) thumbnail->setPixmap(...);   // null = failed
//   });

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace dinevo {

class ImageLoader : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const QImage &)>;

    static ImageLoader &instance();

    // True for an absolute http(s) address with a host.
    static bool isLoadableAddress(const QString &address);

    // The cached picture of address (null when not loaded or failed).
    QImage cached(const QString &address) const;
    // Whether address failed before (it is not asked again during the run).
    bool hasFailed(const QString &address) const;

    // Calls done on the UI thread with the picture, or a null picture when the
    // address is not loadable or the fetch or decoding failed. When the
    // picture is cached, done runs before load returns. Nothing is called
    // once receiver is gone.
    void load(const QString &address, QObject *receiver, Callback done);

    // Forgets every cached picture and failure (tests).
    void clear();

private:
    explicit ImageLoader(QObject *parent = nullptr);
    void _finished(const QString &address, QNetworkReply *reply);

    struct Waiter {
        QPointer<QObject> receiver;
        Callback done;
    };
    QNetworkAccessManager *_network = nullptr;
    QHash<QString, QImage> _cache;
    QHash<QString, QList<Waiter>> _pending;
    QList<QString> _failed;
};

} // namespace dinevo
