#pragma once
// A one-line label that cuts its text with an ellipsis to the width it is
// given (QLabel does not). text() is the full text.

#include <QWidget>

namespace dinevo {

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return _text; }
    void setColor(const QColor &color);
    QColor color() const { return _color; }
    void setAlignment(Qt::Alignment alignment);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QColor _color;
    Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace dinevo
