#pragma once
// QR codes drawn on the screen: the module matrix comes from libqrencode, the
// squares are painted with QPainter (square modules, square finder eyes).
//
//   auto *qr = new QrCodeView(this);
//   qr->setData(QStringLiteral("upi://pay?pa=…"));
//   qr->setModuleColor(Theme::color(Theme::kTextPrimary));
//   qr->setQuietZone(0);            // no blank margin around the code
//   qr->setFixedSize(112, 112);
//
// QrCodeMatrix::encode gives the matrix alone (for rastering elsewhere).

#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace dinevo {

class QrCodeMatrix {
public:
    enum class Level { L, M, Q, H };

    // The UTF-8 bytes of text as one QR code (the smallest version that holds
    // them); none for an empty text or one too long for any version.
    static std::optional<QrCodeMatrix> encode(const QString &text, Level level = Level::M);

    int size() const { return _size; }       // modules per side
    bool isDark(int x, int y) const;           // false outside the matrix

    // Paints the code into rect (a square is taken from its middle), with
    // quietZone blank modules on every side in background (transparent
    // background: nothing painted behind the modules).
    void paint(QPainter &painter, const QRectF &rect, const QColor &moduleColor,
               const QColor &background = Qt::transparent, int quietZone = 0) const;
    // The code as a picture of the given side length.
    QImage toImage(int side, const QColor &moduleColor = Theme::color(Theme::kBlack),
                   const QColor &background = Theme::color(Theme::kWhite), int quietZone = 4) const;

private:
    int _size = 0;
    QList<bool> _modules;
};

// A widget that shows the QR code of its data, scaled to its square.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget *parent = nullptr);

    void setData(const QString &data);
    QString data() const { return _data; }
    // False when the data is empty or could not be encoded.
    bool hasCode() const { return _matrix.has_value(); }
    const std::optional<QrCodeMatrix> &matrix() const { return _matrix; }

    void setModuleColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    // Blank modules around the code; 0 draws it edge to edge.
    void setQuietZone(int modules);
    void setLevel(QrCodeMatrix::Level level);

    QSize sizeHint() const override { return {160, 160}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _encode();

    QString _data;
    std::optional<QrCodeMatrix> _matrix;
    QColor _moduleColor = Theme::color(Theme::kBlack);
    QColor _background = Qt::transparent;
    int _quietZone = 4;
    QrCodeMatrix::Level _level = QrCodeMatrix::Level::M;
};

} // namespace dinevo
