#pragma once
// The kit's scroll area and the sign that its content continues.
//
// Scroll bars stay hidden (pages scroll by dragging, the wheel or a touch
// pad); instead a ScrollHint over the viewport shows where the content goes
// on: a soft shade at each edge where content is cut, and a thin bar along
// the right (or bottom) edge while the pointer is over the area or while it
// scrolls. It takes no input, so drag scrolling and clicks pass through.
//
//   auto *area = new ui::ScrollArea;            // a page or list
//   ui::ScrollHint::attach(existingArea);       // any other scroll area
//   auto *grid = ui::clearScrollArea(page);     // a grid of buttons
//   auto *tabs = ui::stripScrollArea(strip, QStringLiteral("taxTabs"));   // a row moved sideways

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

class QAbstractScrollArea;

namespace dinevo::ui {

class ScrollHint : public QWidget {
    Q_OBJECT
public:
    // The area's hint, made on first call (object name "ScrollHint").
    static ScrollHint *attach(QAbstractScrollArea *area);
    // The hint attached to area, or null.
    static ScrollHint *of(const QAbstractScrollArea *area);

    // The edges of the view beyond which content continues.
    Qt::Edges edges() const;
    // Whether the thin bar shows now (pointer over the area, or scrolling).
    bool barShown() const { return _barShown; }

    // Height (or width) of the shade at a cut edge, and the bar's thickness.
    static constexpr int kShade = 14;
    static constexpr int kBar = 4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit ScrollHint(QAbstractScrollArea *area);
    void _place();
    void _showBar();
    void _changed();

    QPointer<QAbstractScrollArea> _area;
    bool _hovered = false;
    bool _barShown = false;
    QTimer _fade;
};

// A frameless, transparent scroll area that scrolls by dragging, with its
// content resized to the view and the hint of where the content continues.
class ScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollArea(QWidget *parent = nullptr);
    ScrollHint *hint() const { return _hint; }

private:
    ScrollHint *_hint;
};

// A frameless, transparent scroll area for lists whose rows take presses
// and drags themselves: no drag scrolling, no sideways bar, its content
// resized to the view, with the hint of where the content continues.
QScrollArea *clearScrollArea(QWidget *parent = nullptr);
// A frameless scroll area without bars that scrolls by dragging, its content
// at its own size (a card's sideways strip, a board's column), with the hint
// of where the content continues.
QScrollArea *dragScrollArea(QWidget *parent = nullptr);
// A frameless, transparent scroll area over content that scrolls by
// dragging, without bars or the hint, its content resized to the view
// where it fits: a row of chips or tabs, or a wide table, that a narrow
// screen moves sideways under the finger. Named objectName.
QScrollArea *stripScrollArea(QWidget *content, const QString &objectName = {});

} // namespace dinevo::ui
