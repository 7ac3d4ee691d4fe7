#pragma once
// An overlay dialog whose middle part scrolls: a fixed top (title), a body
// that scrolls once the card would pass a share of the window's height, and a
// fixed bottom (buttons).
//
//   auto *d = new CappedDialog(context, {.maxCardWidth = 440}, 0.88);
//   d->topLayout()->addWidget(title);  d->bodyLayout()->addWidget(field);  d->bottomLayout()->addWidget(ok);

#include "widgets/overlay_dialog.h"

class QScrollArea;
class QVBoxLayout;

namespace dinevo {

class CappedDialog : public OverlayDialog {
    Q_OBJECT
public:
    CappedDialog(QWidget *context, Options options, qreal maxHeightFactor);

    QVBoxLayout *topLayout() const { return _top; }
    QVBoxLayout *bodyLayout() const { return _body; }
    QVBoxLayout *bottomLayout() const { return _bottom; }
    QScrollArea *scrollArea() const { return _scroll; }
    // Re-measures the body after its content changed.
    void refit();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    qreal _factor;
    QVBoxLayout *_top = nullptr;
    QVBoxLayout *_body = nullptr;
    QVBoxLayout *_bottom = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_bodyWidget = nullptr;
};

} // namespace dinevo
