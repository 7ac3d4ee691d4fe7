#pragma once
// Pieces both home screens build their signed-in frame from: the main shell
// and the tabbed main screen.

#include <QWidget>

namespace dinevo {

// The page behind the frame: the page background gradient.
class FrameBackground : public QWidget {
public:
    using QWidget::QWidget;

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
