#pragma once
// Where the bearer token lives: the desktop's secure credential store
// (QtKeychain: Secret Service on Linux). When no secure store is reachable
// the token is kept in memory for this run only; it is never written in clear.

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace dinevo {

// The outcome of one store operation. A read of a missing entry is ok with no value.
struct CredentialResult {
    bool ok = true;
    QString error;
    std::optional<QString> value;

    static CredentialResult success(std::optional<QString> v = std::nullopt) { return {true, {}, std::move(v)}; }
    static CredentialResult failure(QString message) { return {false, std::move(message), std::nullopt}; }
};

class SecureCredentialStore {
public:
    virtual ~SecureCredentialStore();

    virtual QCoro::Task<CredentialResult> read(QString key) = 0;
    virtual QCoro::Task<CredentialResult> write(QString key, QString value) = 0;
    // Removing a missing entry succeeds.
    virtual QCoro::Task<CredentialResult> remove(QString key) = 0;
    // Whether what is written here outlives this run: false when no secure
    // store is reachable and entries live in memory only.
    virtual QCoro::Task<bool> isPersistent();

    // The store the terminal uses (a KeychainCredentialStore unless replaced).
    static std::shared_ptr<SecureCredentialStore> shared();
    // Replaces the shared store (tests); null goes back to the default.
    static void setShared(std::shared_ptr<SecureCredentialStore> store);
};

// A store held in memory: the fallback of the keychain store, and a fake for
// tests (with failures on demand).
class MemoryCredentialStore : public SecureCredentialStore {
public:
    QCoro::Task<CredentialResult> read(QString key) override;
    QCoro::Task<CredentialResult> write(QString key, QString value) override;
    QCoro::Task<CredentialResult> remove(QString key) override;
    QCoro::Task<bool> isPersistent() override;

    QHash<QString, QString> entries;
    // False: stands for a machine with no secure store (tests).
    bool persistent = true;
    // Non-empty: the matching operation fails with this text.
    QString failRead;
    QString failWrite;
    QString failRemove;
};

// QtKeychain under the service name "Dinevo". When the platform has no
// reachable keychain it falls back, once and with one warning line, to memory.
// Once the keychain has answered, later errors are reported, never hidden by
// the fallback (a token must not survive in the keychain unnoticed).
class KeychainCredentialStore : public SecureCredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Dinevo"));
    QCoro::Task<CredentialResult> read(QString key) override;
    QCoro::Task<CredentialResult> write(QString key, QString value) override;
    QCoro::Task<CredentialResult> remove(QString key) override;
    // Asks the keychain once (a read) when it has not answered yet.
    QCoro::Task<bool> isPersistent() override;

    bool usingMemoryFallback() const { return _fallback != nullptr; }

private:
    void _fallBack(const QString &reason);

    QString _service;
    bool _reached = false; // the keychain answered at least once this run
    std::unique_ptr<MemoryCredentialStore> _fallback;
};

} // namespace dinevo
