#pragma once
// The application delegate: answers the application's questions about its
// lifecycle. The main interface binds it to the application.

#include <QObject>

namespace dinevo {

class AppDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Closing the last window quits the process.
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    bool applicationSupportsSecureRestorableState() const { return true; }
};

} // namespace dinevo
