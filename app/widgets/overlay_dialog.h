#pragma once
// A modal card laid over the whole window on a dimming barrier: the base of
// the shell's dialogs and sheets. It lives inside the window it covers (so a
// grab of the window shows it), opens with open() and is awaited, never
// exec()'d:
//
//   auto *dialog = new OverlayDialog(context, {.barrierDismissible = false});
//   dialog->cardLayout()->addWidget(...);
//   const int result = co_await dialog->openAndWait();   // deletes itself later
//
// A tap on the barrier rejects it when barrierDismissible; Escape (the back
// action) rejects it while backAllowed.

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <qcoro/qcorotask.h>

class QFrame;
class QVBoxLayout;

namespace dinevo {

class OverlayDialog : public QDialog {
    Q_OBJECT
public:
    // bottomSheet lies flush on the window's bottom edge with its top
    // corners rounded; floatingSheet stands bottomMargin above it, sideMargin
    // in from the sides, with every corner rounded.
    enum class Placement { center, bottomSheet, floatingSheet };
    struct Options {
        bool barrierDismissible = true;
        Placement placement = Placement::center;
        int minCardWidth = 320;
        int maxCardWidth = 430;
        qreal widthFactor = 0.9; // of the window's width, clamped to min..max
        int radius = 24;
        int sideMargin = 20;
        int bottomMargin = 20; // floatingSheet only
    };

    OverlayDialog(QWidget *context, Options options);
    OverlayDialog(QWidget *context);

    QFrame *card() const { return _card; }
    QVBoxLayout *cardLayout() const { return _cardLayout; }
    void setBackAllowed(bool allowed) { _backAllowed = allowed; }
    // Re-places the card after its content changed size.
    // Lays the card out again after its content changed: a side sheet
    // places itself its own way.
    virtual void relayoutCard() { _placeCard(); }
    bool backAllowed() const { return _backAllowed; }
    const Options &options() const { return _options; }

    // open(), then completes with the result code when the dialog finishes.
    // The dialog deletes itself after the caller's next event-loop turn.
    QCoro::Task<int> openAndWait();

    // The open overlay dialogs, newest last (tests, look-ups).
    static QList<OverlayDialog *> openDialogs();

    void reject() override;
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _init(QWidget *context);
    void _placeCard();

    Options _options;
    QFrame *_card = nullptr;
    QVBoxLayout *_cardLayout = nullptr;
    QPointer<QWidget> _host;
    bool _backAllowed = true;
    bool _barrierClose = false;
};

} // namespace dinevo
