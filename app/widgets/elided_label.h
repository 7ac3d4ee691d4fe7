#pragma once
// A one-line label that cuts its text with an ellipsis to the width it is
// given (QLabel does not). text() is the full text; while the text is cut,
// hovering shows the whole of it in a tooltip (unless a tooltip of its own
// was set).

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
    // Whether the text is wider than the label and shows cut.
    bool isElided() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QColor _color;
    Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace dinevo
