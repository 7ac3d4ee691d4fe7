#pragma once
// The line glyphs of the live-service screens (KOT board, orders register,
// order board, customer display) that the shell's StrokeIcon set lacks:
// drawn on a 24-unit grid with round caps, in the colour given.
//
//   label->setPixmap(LiveIcon::pixmap(LiveIcon::Kind::printer, Qt::white, 16));

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace dinevo {

class LiveIcon {
public:
    enum class Kind {
        search, printer, trash, calendar, bag, cutlery, scooter, note, clock, flame, sync, doubleCheck,
        hourglass, speaker, speakerOff, qr, cart, info, bell, check, checkCircle, checkCircleFilled, close,
        cancel, receipt, arrowLeft, arrowRight, kitchen, document, filter, sparkle, food, edit
    };
    static QPixmap pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth = 1.8);
    static QIcon icon(Kind kind, const QColor &color, int size = 18);
    // Registers the live screens' pictures ("assets/business_tools/chef.png",
    // "cooking1.png", "no_order.png") with the App's assets; safe to repeat.
    static void registerAssets();
};

// One glyph centred in a fixed square.
class LiveIconLabel : public QWidget {
    Q_OBJECT
public:
    LiveIconLabel(LiveIcon::Kind kind, const QColor &color, int size, QWidget *parent = nullptr);
    LiveIcon::Kind kind() const { return _kind; }
    // Another glyph or colour (a card shown for another record).
    void setGlyph(LiveIcon::Kind kind, const QColor &color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    LiveIcon::Kind _kind;
    QColor _color;
    int _size;
};

} // namespace dinevo
