#pragma once
// Counts the paint events of the widgets it watches, to show what a change
// repaints and what it leaves alone.
//
//   PaintCounter paints;
//   label->installEventFilter(&paints);
//   … EXPECT_EQ(paints.of(label), 0);

#include <QEvent>
#include <QHash>
#include <QObject>

namespace dinevo::test {

class PaintCounter : public QObject {
public:
    int of(const QObject *watched) const { return _paints.value(watched); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++_paints[watched];
        return false;
    }

private:
    QHash<const QObject *, int> _paints;
};

} // namespace dinevo::test
