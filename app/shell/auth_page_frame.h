#pragma once
// The frame the sign-in and password-reset pages share: a rounded painted
// background (AuthBgPainter), and over it, centred and scrollable, a
// translucent card holding the welcome panel beside the page's form (above
// it at 800 px and below). Laid out by the width given to the frame.

#include <QPixmap>
#include <QWidget>

class QBoxLayout;
class QFrame;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

class RestaurantAuthImagePanel;

class AuthPageFrame : public QWidget {
    Q_OBJECT
public:
    // form: the page's form (taken over); formVerticalPadding: 36 on the
    // sign-in page, 40 on the reset page (two-pane layout only).
    AuthPageFrame(QWidget *form, int formVerticalPadding, QWidget *parent = nullptr);

    static constexpr int kTwoPaneAbove = 800; // two panes when the width is above this
    static constexpr int kWideAbove = 900;    // wide margins when the width is above this

    bool isTwoPane() const { return _twoPane; }
    bool isWide() const { return _wide; }
    RestaurantAuthImagePanel *imagePanel() const { return _panel; }
    QFrame *card() const { return _card; }
    QWidget *formPane() const { return _formPane; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void _relayout();

    QWidget *_form;
    int _formVerticalPadding;
    bool _twoPane = true;
    bool _wide = true;
    QScrollArea *_scroll = nullptr;
    QWidget *_cardHolder = nullptr;
    QVBoxLayout *_holderLayout = nullptr;
    QFrame *_card = nullptr;
    QBoxLayout *_cardLayout = nullptr;
    RestaurantAuthImagePanel *_panel = nullptr;
    QWidget *_formPane = nullptr;
    QVBoxLayout *_formLayout = nullptr;
    QPixmap _background; // the painted background at the current size
};

} // namespace dinevo
