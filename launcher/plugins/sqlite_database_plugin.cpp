/*
 * Runs SQL statements from a plug-in channel against SQLite files in one folder. A request names a
 * database and a statement; the first use of a database opens it under a generated Qt connection
 * name, and later requests reuse that connection until "close" or the destructor drops it. The
 * hash from file name to connection name is the only shared state. The reply depends on the
 * method: affected rows, the last insert id, or a list of rows.
 */
#include "plugins/sqlite_database_plugin.h"

#include "engine/plugin_registry.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>

namespace dinevo {

namespace {
engine::ChannelReply sqlFailure(const QSqlError &error)
{
    return engine::ChannelReply::failure(QStringLiteral("sql_error"), error.text());
}

// Qt hands NULL back as a null value of the column's type; the channel's
// convention for "no value" is an invalid QVariant.
QVariant channelValue(const QVariant &v)
{
    return v.isNull() ? QVariant() : v;
}
} // namespace

void SqliteDatabasePlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new SqliteDatabasePlugin(owner))->serve(registrar, engine::channel::kSqlite);
}

SqliteDatabasePlugin::SqliteDatabasePlugin(QObject *parent, QString databasesDir)
    : ChannelPlugin(parent), _dir(std::move(databasesDir))
{
    if (_dir.isEmpty())
        _dir = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                   .filePath(QStringLiteral("databases"));
}

SqliteDatabasePlugin::~SqliteDatabasePlugin()
{
    // keys() returns a copy, so _close() may take entries out of the hash during the loop.
    for (const QString &database : _connections.keys())
        _close(database);
}

bool SqliteDatabasePlugin::isPlainDatabaseName(const QString &name)
{
    // Separators would let a name leave the databases folder. A leading colon is refused because
    // SQLite reads ":memory:" as a database without a file.
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0)) && !name.startsWith(QLatin1Char(':'));
}

QString SqliteDatabasePlugin::_open(const QString &database, QString *error)
{
    if (!isPlainDatabaseName(database)) {
        *error = QStringLiteral("Not a database name: %1").arg(database);
        return {};
    }
    if (const auto it = _connections.constFind(database); it != _connections.constEnd())
        return *it;
    if (!QDir().mkpath(_dir)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(_dir);
        return {};
    }
    // Qt connection names are global to the process, and adding one that is in use replaces the
    // older connection. The random part keeps two plug-in instances with the same database name
    // apart.
    const QString connection = QStringLiteral("dinevo_sqlite_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(_dir).filePath(database));
        if (!db.open()) {
            *error = db.lastError().text();
            // Qt wants no handle left on a connection when it is removed, so this one is emptied
            // first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            return {};
        }
    }
    _connections.insert(database, connection);
    return connection;
}

void SqliteDatabasePlugin::_close(const QString &database)
{
    // take() returns an empty string for a database that is not open, which makes a repeated close
    // harmless.
    const QString connection = _connections.take(database);
    if (connection.isEmpty())
        return;
    {
        // False keeps Qt from reopening the connection just to close it. The inner block ends the
        // handle's life before removeDatabase() runs.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QCoro::Task<engine::ChannelReply> SqliteDatabasePlugin::handle(QString method, QVariant arguments)
{
    const bool execute = method == QLatin1String("execute");
    const bool query = method == QLatin1String("query");
    const bool insert = method == QLatin1String("insert");
    const QVariantMap args = arguments.toMap();
    const QString database = args.value(QStringLiteral("database")).toString();

    // Handled before _open(), so closing an unused database does not create its file.
    if (method == QLatin1String("close")) {
        _close(database);
        co_return engine::ChannelReply::success(true);
    }
    if (!execute && !query && !insert)
        co_return engine::ChannelReply::notImplemented();

    QString error;
    const QString connection = _open(database, &error);
    if (connection.isEmpty())
        co_return engine::ChannelReply::failure(QStringLiteral("open_failed"), error);

    QSqlQuery q(QSqlDatabase::database(connection, false));
    // Has to be set before the statement runs; rows are then read once, front to back, without
    // caching the whole result.
    q.setForwardOnly(true);
    if (!q.prepare(args.value(QStringLiteral("sql")).toString()))
        co_return sqlFailure(q.lastError());
    // Values fill the placeholders by position: the first list entry goes to the first "?".
    for (const QVariant &value : args.value(QStringLiteral("arguments")).toList())
        q.addBindValue(value);
    if (!q.exec())
        co_return sqlFailure(q.lastError());

    if (execute)
        co_return engine::ChannelReply::success(q.numRowsAffected());
    if (insert)
        co_return engine::ChannelReply::success(q.lastInsertId());

    QVariantList rows;
    while (q.next()) {
        const QSqlRecord record = q.record();
        QVariantMap row;
        // Rows are keyed by column name, so when two columns share a name the later one wins; give
        // them aliases in the SQL to keep both.
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), channelValue(record.value(i)));
        rows.append(row);
    }
    co_return engine::ChannelReply::success(rows);
}

} // namespace dinevo
