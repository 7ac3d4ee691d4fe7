#pragma once
// The welcome panel of the sign-in pages: brand gradient, "WELCOME" /
// "TO RESTAURANT PORTAL", the strap line, an icon tile and three feature
// bullets. Its size variant follows the whole window's width: wide above
// 800 px, narrow otherwise.

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace dinevo {

namespace ui {
class IconLabel;
}

class RestaurantAuthImagePanel : public QWidget {
    Q_OBJECT
public:
    explicit RestaurantAuthImagePanel(QWidget *parent = nullptr);

    // Which corners are rounded (the card's outer corners): left pair, top pair.
    enum class Corners { left, top, all };
    void setRoundedCorners(Corners corners);
    bool isWideVariant() const { return _wide; }
    // Re-reads the window's width and switches the variant when it changed.
    void updateVariant();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _applyVariant();
    QWidget *_buildFeatureBullet(int icon, const QString &text);

    bool _wide = true;
    Corners _corners = Corners::left;
    QVBoxLayout *_layout = nullptr;
    QWidget *_topGap = nullptr;
    QLabel *_welcome = nullptr;
    QLabel *_portal = nullptr;
    QLabel *_strap = nullptr;
    QWidget *_tile = nullptr;
    ui::IconLabel *_tileIcon = nullptr;
};

} // namespace dinevo
