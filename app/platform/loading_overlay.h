#pragma once
// The app-wide loading overlay: a dark rounded box with a ring indicator
// (progress) or a mark (success, error, info) and a white text, laid over the
// whole window. While it shows, the window below takes no input and a tap
// does not dismiss it. Success, error and info close themselves after a
// moment; progress stays until another state replaces it or dismiss().
//
// Every state change is recorded (kind, text), so tests can assert what the
// user was shown without a real screen.

#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace dinevo {

class LoadingOverlay : public QObject {
    Q_OBJECT
public:
    enum class Kind { none, progress, success, error, info };

    struct Style {
        int indicatorSize = 40;
        int radius = 12;
        QColor background = QColor::fromRgba(Theme::kSlate);
        QColor indicator = QColor::fromRgba(Theme::kSuccess);
        QColor text = Theme::color(Theme::kWhite);
        // Input to the screens below while shown; a tap never dismisses.
        bool userInteractions = false;
    };

    struct Record {
        Kind kind = Kind::none;
        QString text;
        bool operator==(const Record &) const = default;
    };

    static constexpr int kDisplayMs = 2000;

    static LoadingOverlay &instance();

    // The window the overlay covers by default (the root window). A modal
    // dialog on top takes precedence while it is open.
    static void setHost(QWidget *host);
    static void setStyle(const Style &style);
    static const Style &style();

    static void show(const QString &status);
    static void showSuccess(const QString &text, int durationMs = kDisplayMs);
    static void showError(const QString &text, int durationMs = kDisplayMs);
    static void showInfo(const QString &text, int durationMs = kDisplayMs);
    static void dismiss();

    // What the overlay shows now (kind none when hidden).
    static Record current();
    static bool isShowing();
    // Every state shown since the last clearHistory(), oldest first.
    static const QList<Record> &history();
    static void clearHistory();
    // The overlay's widget when one is on screen (tests, look-ups).
    static QWidget *widget();

signals:
    void changed();

private:
    LoadingOverlay();
    void _show(Kind kind, const QString &text, int durationMs);
    void _hide();
    bool eventFilter(QObject *watched, QEvent *event) override;

    Style _style;
    QPointer<QWidget> _host;
    QPointer<QWidget> _widget;
    QPointer<QWidget> _focusBefore; // gets the focus back when the overlay goes
    Record _current;
    QList<Record> _history;
    class QTimer *_dismissTimer = nullptr;
};

} // namespace dinevo
