#pragma once
// Named message channels between the application library and the launcher's
// plug-ins. A call names a channel and a method and carries a QVariant; the
// answer arrives asynchronously as a value or an error.

#include "engine/export.h"

#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>

namespace dinevo::engine {

struct ENGINE_EXPORT ChannelReply {
    QVariant value;
    QString errorCode;     // empty on success
    QString errorMessage;

    bool ok() const { return errorCode.isEmpty(); }
    static ChannelReply success(QVariant v = {});
    static ChannelReply failure(QString code, QString message = {});
    static ChannelReply notImplemented();
};

// Serves every method of one channel. Unknown methods answer notImplemented().
using ChannelHandler =
    std::function<QCoro::Task<ChannelReply>(const QString &method, const QVariant &arguments)>;

class ENGINE_EXPORT Channels {
public:
    // Installs (or, with an empty handler, removes) the handler of a channel.
    static void setHandler(const QString &channel, ChannelHandler handler);
    static bool hasHandler(const QString &channel);
    static void clear();

    // Calls a method. A channel without handler answers "not implemented".
    static QCoro::Task<ChannelReply> invoke(QString channel, QString method, QVariant arguments = {});
};

// Channel names the App and the launcher share, with their methods.
// Arguments are a QVariantMap unless noted; a missing value is an invalid QVariant.
// A refused call answers an error (code and message) rather than a false value.
//
// kPreferences       getString{key} -> QString | invalid; setString{key,value} -> true;
//                    remove{key} -> true; getKeys -> QStringList.
//                    Errors: invalid_key (empty key), storage_failed (not written)
// kPathProvider      getDownloadsDirectory -> QString | invalid (the user's Downloads,
//                    else the platform's downloads location, else invalid);
//                    getExportDirectory -> QString (the same, else documents);
//                    getApplicationDocumentsDirectory -> QString;
//                    getTemporaryDirectory -> QString
// kBluetoothPrinter  getPairedDevices -> QVariantList of {name,address} (empty without
//                    BlueZ or adapter); connect{address} -> true, errors invalid_address,
//                    no_adapter, connect_failed; disconnect -> true; isConnected -> bool;
//                    connectionState -> "disconnected" | "connecting" | "connected";
//                    writeBytes{bytes: QByteArray} -> true once sent, errors not_connected,
//                    write_failed
// kUrlLauncher       launch{url} -> bool (the desktop's answer; files as file:// URLs);
//                    only http(s) with a host, mailto, tel and local file URLs, anything
//                    else answers the error "refused"; canLaunch{url} -> bool
// kFileSelector      openFile{label, extensions: QStringList, title} -> path | invalid;
//                    pickImage{maxWidth, maxHeight, quality} -> path | invalid (a scaled
//                    copy in the temporary folder when the picture exceeds the bound);
//                    error invalid_image
// kFilePicker        pickFiles{extensions: QStringList, allowMultiple, withData, label,
//                    title} -> QVariantList of {name, path, size, bytes (withData)};
//                    empty when cancelled; error read_failed
// kSqlite            execute{database, sql, arguments: QVariantList} -> rows affected;
//                    insert{...} -> last insert id; query{...} -> QVariantList of
//                    QVariantMap (NULL as invalid); close{database} -> true. database is
//                    a plain file name in the databases folder; values go only through
//                    "?" parameters; one statement per call. Errors open_failed, sql_error
// kConnectivity      check -> "wifi" | "ethernet" | "mobile" | "bluetooth" | "other" |
//                    "none" | "unknown"
// kDeviceInfo        platform -> QString ("linux"); info -> {platform, operatingSystem,
//                    kernelVersion, architecture, hostName, locale}
// kPrinting          info -> {canPrint: false}
// Every channel answers an unknown method with "not implemented", and a plug-in that
// has gone away with the error "unavailable".
namespace channel {
inline constexpr auto kConnectivity = "dinevo/connectivity";
inline constexpr auto kFilePicker = "dinevo/file_picker";
inline constexpr auto kFileSelector = "dinevo/file_selector";
inline constexpr auto kDeviceInfo = "dinevo/device_info";
inline constexpr auto kPathProvider = "dinevo/path_provider";
inline constexpr auto kBluetoothPrinter = "dinevo/bluetooth_printer";
inline constexpr auto kPrinting = "dinevo/printing";
inline constexpr auto kPreferences = "dinevo/preferences";
inline constexpr auto kSqlite = "dinevo/sqlite";
inline constexpr auto kUrlLauncher = "dinevo/url_launcher";
} // namespace channel

} // namespace dinevo::engine
