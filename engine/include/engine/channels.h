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
//
// kPreferences       getString{key} -> QString | invalid; setString{key,value} -> true;
//                    remove{key} -> true
// kPathProvider      getDownloadsDirectory -> QString | invalid (the user's Downloads,
//                    else the platform's downloads location, else invalid);
//                    getApplicationDocumentsDirectory -> QString;
//                    getTemporaryDirectory -> QString
// kBluetoothPrinter  getPairedDevices -> QVariantList of {name,address};
//                    connect{address} -> bool; disconnect -> bool;
//                    isConnected -> bool; writeBytes{bytes: QByteArray} -> bool
// kUrlLauncher       launch{url} -> bool (files as file:// URLs, opened by the desktop)
// kFileSelector      openFile{label, extensions: QStringList} -> path | invalid;
//                    pickImage{maxWidth, maxHeight, quality} -> path | invalid
// kFilePicker        pickFiles{extensions: QStringList, allowMultiple} -> QStringList
// kSqlite            execute{database, sql, arguments: QVariantList} -> rows affected;
//                    query{database, sql, arguments} -> QVariantList of QVariantMap
// kConnectivity      check -> "wifi" | "ethernet" | "none" | "unknown"
// kDeviceInfo        platform -> QString
// kPrinting          info -> {canPrint: bool}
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
