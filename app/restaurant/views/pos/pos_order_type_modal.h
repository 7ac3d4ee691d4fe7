#pragma once
// The order-type picker the POS screen lays over itself while the
// controller's showOrderTypeModal is true: step 1 offers Delivery, Dine In and
// Pickup; step 2 the delivery platforms. Every way out sets the flag false
// and calls onClose. It takes the focus when shown, so the keys typed go to
// it rather than to the screen under it.

#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include <QPixmap>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

class FloorStore;
class NavigationStore;
class PosStore;

class PosOrderTypeModal : public QWidget {
    Q_OBJECT
public:
    struct BuiltInPlatform {
        QString name;
        QString subtitle;
        QString badge;
        QRgb colour;
    };
    static const QList<BuiltInPlatform> &_defaultPlatforms();

    // navigation takes the user to another main-screen tab from the modal.
    PosOrderTypeModal(PosStore &pos, FloorStore &floor, NavigationStore &navigation, std::function<void()> onClose,
                      QWidget *parent = nullptr);

    QString currentStep() const { return _currentStep; }
    OrderType selectedType() const { return _selectedType; }
    bool rememberAsDefault() const { return _rememberAsDefault; }
    // The delay before the table selection opens after a dine-in choice.
    static int &tableDialogDelayMs();

    // Choices and leaving controls (what the cards and buttons do).
    void chooseType(OrderType type);
    void chooseBackendPlatform(const PosDeliveryPlatform &platform);
    void chooseBuiltInPlatform(const BuiltInPlatform &platform);
    void back();
    void leave(std::optional<int> mainNavIndex = std::nullopt);
    void toggleRemember();

    static QString _iconNameForPlatform(const QString &name); // "rider", "fastFood", "bag", "moped"
    static QRgb _colorForPlatform(const QString &name);
    static QString badgeForPlatform(const QString &name);
    static QString subtitleForPlatform(const PosDeliveryPlatform &platform);
    // True when the cards stand side by side for the given width.
    static bool cardsSideBySide(int width) { return width >= 640; }

    // Sets the blurred picture of what lies under the picker.
    void setBackdrop(const QPixmap &picture);
    const QPixmap &backdrop() const { return _backdrop; }
    QWidget *cardWidget() const { return _card; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Escape is the back action: the platform step goes back to the types,
    // the types step leaves without a choice.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _render();
    QHBoxLayout *_buildHeader(bool step1);
    QWidget *_buildRememberRow();
    void _buildOrderTypeCards(QVBoxLayout *layout);
    QWidget *_orderTypeCard(const QString &tag, const QString &picture, const QString &description, const QString &title,
                            OrderType type, QWidget *parent);
    void _buildDeliveryPlatformCards(QVBoxLayout *layout);
    QWidget *_platformCard(const QString &name, const QString &subtitle, const QString &badge, QRgb colour, int icon,
                           const QString &logo, const QString &builtInAsset, std::function<void()> action);
    QPushButton *_topNavBtn(int icon, const QString &label, std::function<void()> action, QWidget *parent);
    void _close();
    void _placeCard();

    PosStore &_pos;
    FloorStore &_floor;
    NavigationStore &_navigation;
    std::function<void()> _onClose;
    QString _currentStep = QStringLiteral("order_type");
    OrderType _selectedType = OrderType::dineIn;
    bool _rememberAsDefault = false;
    QPixmap _backdrop;
    QScrollArea *_scroll = nullptr;
    QWidget *_card = nullptr;
    QWidget *_content = nullptr;
    int _lastCardsWidth = -1;
    bool _scheduled = false;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
