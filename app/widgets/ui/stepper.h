#pragma once
// The kit's stepper arrows: two small arrows, up over down, inside a text
// field's right end, drawn from the icon set. The field keeps its own text,
// look and focus; its text stops short of the arrows.
//
//   ui::StepArrows::attach(minutesField, {.upName = "prepUp", .downName = "prepDown"},
//                          [field](bool up) { … });

#include "widgets/ui/field_look.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace dinevo::ui {

struct StepArrowsOptions {
    QString upName = QStringLiteral("stepUp");
    QString downName = QStringLiteral("stepDown");
    QColor color = Theme::color(Theme::kTextSecondary);
};

// One arrow (object name as given): a chevron that darkens while hovered.
class StepArrow : public QAbstractButton {
    Q_OBJECT
public:
    StepArrow(bool up, const QColor &color, QWidget *parent);
    bool isUp() const { return _up; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _up;
    QColor _color;
};

class StepArrows : public QWidget {
    Q_OBJECT
public:
    // The arrows inside field's right end; onStep(true) for up.
    static StepArrows *attach(QLineEdit *field, const StepArrowsOptions &options, std::function<void(bool up)> onStep);

    StepArrow *upArrow() const { return _up; }
    StepArrow *downArrow() const { return _down; }

    static constexpr int kWidth = 22;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StepArrows(QLineEdit *field, const StepArrowsOptions &options, std::function<void(bool)> onStep);
    void _place();

    QLineEdit *_field;
    StepArrow *_up;
    StepArrow *_down;
    std::function<void(bool)> _onStep;
};

} // namespace dinevo::ui
