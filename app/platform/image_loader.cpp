/*
 * Fetches pictures by address and hands them to callbacks. An address is answered from the
 * failures or the cache if it is there; otherwise its callers queue in _pending until _finished
 * stores the outcome and answers them all. Addresses are trimmed before use as keys, so the
 * lookups agree. The state has no lock, so calls belong on the loader's thread.
 */
#include "platform/image_loader.h"

#include "platform/network_activity.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace dinevo {

namespace {
constexpr int kTimeoutMs = 20000;
constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
constexpr int kMaxCached = 200;
} // namespace

ImageLoader::ImageLoader(QObject *parent) : QObject(parent) {}

ImageLoader &ImageLoader::instance()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

bool ImageLoader::isLoadableAddress(const QString &address)
{
    // Strict mode rejects malformed addresses that the default parsing would try to repair.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QImage ImageLoader::cached(const QString &address) const
{
    return _cache.value(address.trimmed());
}

bool ImageLoader::hasFailed(const QString &address) const
{
    return _failed.contains(address.trimmed());
}

void ImageLoader::load(const QString &rawAddress, QObject *receiver, Callback done)
{
    const QString address = rawAddress.trimmed();
    // A failed address is answered at once, with done running before load returns, just as for a
    // cached picture.
    if (!isLoadableAddress(address) || _failed.contains(address)) {
        if (done)
            done(QImage());
        return;
    }
    const auto hit = _cache.constFind(address);
    if (hit != _cache.constEnd()) {
        if (done)
            done(*hit);
        return;
    }
    // Must be read before the next line, which creates the entry. A caller that finds one only
    // joins the queue.
    const bool started = _pending.contains(address);
    _pending[address].append(Waiter{receiver, std::move(done)});
    if (started)
        return;
    if (!_network)
        _network = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = _network->get(request);
    NetworkActivity::track(reply);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, address, reply] { _finished(address, reply); });
}

void ImageLoader::_finished(const QString &address, QNetworkReply *reply)
{
    reply->deleteLater();
    QImage image;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        if (bytes.size() <= kMaxBytes)
            image.loadFromData(bytes);
    }
    if (image.isNull()) {
        _failed.append(address);
    } else {
        if (_cache.size() >= kMaxCached)
            _cache.erase(_cache.begin());
        _cache.insert(address, image);
    }
    // The waiters are taken out after the result is stored and before any callback runs, so a
    // callback may call load again for this address and is answered at once.
    const QList<Waiter> waiters = _pending.take(address);
    for (const auto &waiter : waiters)
        if (waiter.receiver && waiter.done)
            waiter.done(image);
}

// Requests under way stay in _pending and still store their result when they finish.
void ImageLoader::clear()
{
    _cache.clear();
    _failed.clear();
}

} // namespace dinevo
