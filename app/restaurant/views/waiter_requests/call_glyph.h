#pragma once
// The glyph of a request type ("water", "bill", "cutlery", "clean", "bell")
// or a notice ("checkCircle", "doubleCheck", "clock"), drawn in a colour at
// a fixed size. It lets clicks through and carries its kind in "kind".
//
//   auto *glyph = new CallGlyph(QStringLiteral("bell"), QColor(Theme::kAmber600), 16);

#include <QColor>
#include <QString>
#include <QWidget>

namespace dinevo {

class CallGlyph : public QWidget {
public:
    CallGlyph(const QString &kind, const QColor &color, int size, QWidget *parent = nullptr);
    void setGlyph(const QString &kind, const QColor &color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _kind;
    QColor _color;
    int _size;
};

} // namespace dinevo
