#pragma once
// A thin bar that shows a share (a channel's part of the takings): a pale
// track and the filled part in the given colour, both with round ends. It
// is a QProgressBar (range and value as usual) drawn by the kit.
//
//   auto *share = new ui::Meter(Theme::color(Theme::kBlue600));
//   share->setRange(0, 1000);
//   share->setValue(545);

#include <QProgressBar>

namespace dinevo::ui {

class Meter : public QProgressBar {
    Q_OBJECT
public:
    explicit Meter(const QColor &fill, QWidget *parent = nullptr);
    void setFill(const QColor &fill);
    QColor fill() const { return _fill; }
    // The width of the filled part, in pixels, at the current size.
    int filledWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _fill;
};

} // namespace dinevo::ui
