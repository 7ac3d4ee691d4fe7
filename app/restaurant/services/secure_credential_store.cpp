/*
 * Keeps string entries by key in the desktop keychain through QtKeychain jobs run as coroutines,
 * or in a hash in memory. Callers get one process-wide store from a replaceable slot. Each
 * keychain operation first looks for a memory fallback, then runs its own job and sorts the job's
 * error into success, failure or a switch to memory. Read, write and remove share two facts:
 * whether the keychain has ever answered, and whether the fallback exists. The first forbids the
 * switch, and the switch is never undone for that store object.
 */
#include "restaurant/services/secure_credential_store.h"

#include <QDebug>
#include <QPointer>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace dinevo {

namespace {
std::shared_ptr<SecureCredentialStore> &sharedSlot()
{
    static std::shared_ptr<SecureCredentialStore> store;
    return store;
}

// A keychain that is not there at all (no Secret Service, no D-Bus session)
// as opposed to one that refused or failed.
bool isUnreachable(QKeychain::Error error)
{
    // OtherError is a catch-all that a working keychain can report too, so callers test _reached
    // before they act on this answer.
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || error == QKeychain::OtherError;
}

template <class JobT> QCoro::Task<void> runJob(JobT *job)
{
    // The callers own the job through a unique_ptr and read its error after it has finished; a job
    // that deleted itself would leave them a dangling pointer and a second delete.
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never a clear-text copy
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}
} // namespace

SecureCredentialStore::~SecureCredentialStore() = default;

QCoro::Task<bool> SecureCredentialStore::isPersistent()
{
    co_return true;
}

std::shared_ptr<SecureCredentialStore> SecureCredentialStore::shared()
{
    auto &slot = sharedSlot();
    // Also true after setShared(nullptr): the next call builds a new keychain store, which has
    // neither reached the keychain nor fallen back yet.
    if (!slot)
        slot = std::make_shared<KeychainCredentialStore>();
    return slot;
}

void SecureCredentialStore::setShared(std::shared_ptr<SecureCredentialStore> store)
{
    // Holders of the earlier shared_ptr keep using the old store; only later shared() calls see
    // the new one.
    sharedSlot() = std::move(store);
}

QCoro::Task<CredentialResult> MemoryCredentialStore::read(QString key)
{
    if (!failRead.isEmpty())
        co_return CredentialResult::failure(failRead);
    // A missing key gives no value, while a stored empty string gives a value that is empty.
    if (!entries.contains(key))
        co_return CredentialResult::success();
    co_return CredentialResult::success(entries.value(key));
}

QCoro::Task<CredentialResult> MemoryCredentialStore::write(QString key, QString value)
{
    if (!failWrite.isEmpty())
        co_return CredentialResult::failure(failWrite);
    entries.insert(key, value);
    co_return CredentialResult::success();
}

QCoro::Task<CredentialResult> MemoryCredentialStore::remove(QString key)
{
    if (!failRemove.isEmpty())
        co_return CredentialResult::failure(failRemove);
    entries.remove(key);
    co_return CredentialResult::success();
}

QCoro::Task<bool> MemoryCredentialStore::isPersistent()
{
    co_return persistent;
}

KeychainCredentialStore::KeychainCredentialStore(QString service) : _service(std::move(service)) {}

QCoro::Task<bool> KeychainCredentialStore::isPersistent()
{
    // The read's result is dropped; it is run for the flags it sets. An error such as AccessDenied
    // sets neither, so the answer is true and the next call asks again.
    if (!_reached && !_fallback)
        co_await read(QStringLiteral("reachability-check"));
    co_return !_fallback;
}

void KeychainCredentialStore::_fallBack(const QString &reason)
{
    // Two operations can be waiting on their jobs at once and both fail; the second must not
    // replace a memory store that already holds entries.
    if (_fallback)
        return;
    qWarning().noquote() << "⚠️ No secure credential store is reachable (" + reason
                                + "); the sign-in token is kept in memory for this run only.";
    _fallback = std::make_unique<MemoryCredentialStore>();
}

QCoro::Task<CredentialResult> KeychainCredentialStore::read(QString key)
{
    if (_fallback)
        co_return co_await _fallback->read(key);
    std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(_service));
    job->setKey(key);
    co_await runJob(job.get());
    const auto error = job->error();
    // EntryNotFound is an answer too: if a first read ends so, an OtherError from a later write is
    // returned as a failure and does not switch to memory.
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        _reached = true;
    if (error == QKeychain::NoError)
        co_return CredentialResult::success(job->textData());
    if (error == QKeychain::EntryNotFound)
        co_return CredentialResult::success();
    if (!_reached && isUnreachable(error)) {
        _fallBack(job->errorString());
        co_return co_await _fallback->read(key);
    }
    co_return CredentialResult::failure(job->errorString());
}

QCoro::Task<CredentialResult> KeychainCredentialStore::write(QString key, QString value)
{
    if (_fallback)
        co_return co_await _fallback->write(key, value);
    std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(_service));
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    const auto error = job->error();
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        _reached = true;
    if (error == QKeychain::NoError)
        co_return CredentialResult::success();
    if (!_reached && isUnreachable(error)) {
        _fallBack(job->errorString());
        // The same entry is written again in memory, so the caller sees success; isPersistent()
        // then tells that it will not outlast the run.
        co_return co_await _fallback->write(key, value);
    }
    co_return CredentialResult::failure(job->errorString());
}

QCoro::Task<CredentialResult> KeychainCredentialStore::remove(QString key)
{
    if (_fallback)
        co_return co_await _fallback->remove(key);
    std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(_service));
    job->setKey(key);
    co_await runJob(job.get());
    const auto error = job->error();
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        _reached = true;
    // The entry is gone either way, so removing twice succeeds, as it does in the memory store.
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        co_return CredentialResult::success();
    if (!_reached && isUnreachable(error)) {
        _fallBack(job->errorString());
        co_return co_await _fallback->remove(key);
    }
    co_return CredentialResult::failure(job->errorString());
}

} // namespace dinevo
