#pragma once
// Pieces both home screens build their signed-in frame from: the main shell
// and the tabbed main screen.

#include <QWidget>

#include <functional>

class QPropertyNotifier;

namespace dinevo {

class SessionStore;

// Runs apply on the next event-loop turn after every sign-in and sign-out,
// never once screen is gone. Keep the notifier for as long as it should.
QPropertyNotifier onSignInChange(SessionStore &session, QObject *screen, std::function<void()> apply);

// The page behind the frame: the page background gradient. It covers the
// whole of itself, so nothing behind it is painted.
class FrameBackground : public QWidget {
public:
    explicit FrameBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The rounded, nearly opaque white card behind the bottom bar's buttons,
// with its soft shadow.
class BottomBarCard : public QWidget {
public:
    explicit BottomBarCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace dinevo
