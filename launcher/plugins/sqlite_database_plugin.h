#pragma once
// SQLite database (channel dinevo/sqlite), used by the cache of network
// pictures. A database is a plain file name inside the databases folder;
// statements carry their values as bound parameters, never spliced in.

#include "plugins/channel_plugin.h"

#include <QHash>

namespace dinevo {

class SqliteDatabasePlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    // databasesDir: where the files live; empty means the application's
    // local data folder + "/databases".
    explicit SqliteDatabasePlugin(QObject *parent = nullptr, QString databasesDir = {});
    ~SqliteDatabasePlugin() override;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

    // A name the plug-in accepts: no folders, no "." or "..".
    static bool isPlainDatabaseName(const QString &name);

private:
    // The connection name of an open database, or an error.
    QString _open(const QString &database, QString *error);
    void _close(const QString &database);

    QString _dir;
    QHash<QString, QString> _connections; // database file name -> connection name
};

} // namespace dinevo
