#pragma once
// The shared page frame: a screen's content on a transparent page with fixed
// margins, so the background painted behind the page (a gradient, the shell's
// folder backdrop) shows through; and the application's glass card.
//
//   auto *page = new AppScreenWrapper(content);                  // 40/10/40/12 margins
//   auto *header = AppScreenWrapper::buildCard(rowLayout, this); // glass card

#include <QFrame>
#include <QMargins>
#include <QWidget>

#include <limits>

class QLayout;

namespace dinevo {

class AppScreenWrapper : public QWidget {
    Q_OBJECT
public:
    static inline const QMargins kDefaultPadding{40, 10, 40, 12};

    explicit AppScreenWrapper(QWidget *child, QMargins padding = kDefaultPadding,
                              int maxWidth = std::numeric_limits<int>::max(), QWidget *parent = nullptr);

    QWidget *child() const { return _child; }
    QMargins padding() const { return _padding; }
    int maxWidth() const { return _maxWidth; }

    // The glass card around content (a layout or a widget): 16 px inner
    // padding, radius 20, a 1.2 px border, one soft shadow (4 down, blur 16),
    // a translucent fill; colours by the theme's brightness (always light).
    static QFrame *buildCard(QLayout *content, QWidget *context = nullptr);
    static QFrame *buildCard(QWidget *content, QWidget *context = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _place();

    QWidget *_child;
    QMargins _padding;
    int _maxWidth;
};

// The glass card itself (buildCard returns one).
class GlassCard : public QFrame {
    Q_OBJECT
public:
    explicit GlassCard(bool dark = false, QWidget *parent = nullptr);
    bool isDark() const { return _dark; }
    QColor fillColor() const;
    QColor borderColor() const;
    QColor shadowColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _dark;
};

} // namespace dinevo
