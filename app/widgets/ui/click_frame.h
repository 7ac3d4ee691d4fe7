#pragma once
// A plain frame that reports a left click (a press and a release inside
// it) and draws nothing of its own: the part of a card or a tile that a tap
// opens. For a box that paints a look and the hover tint, see ui::ClickBox.
//
//   auto *top = new ui::ClickFrame(card);
//   connect(top, &ui::ClickFrame::clicked, card, [this] { … });

#include <QFrame>

namespace dinevo::ui {

class ClickFrame : public QFrame {
    Q_OBJECT
public:
    explicit ClickFrame(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _pressed = false;
};

} // namespace dinevo::ui
