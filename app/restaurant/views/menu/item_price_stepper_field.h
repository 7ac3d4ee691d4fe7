#pragma once
// The price field of the dish form's pricing card.
//
//   auto *field = new ItemPriceStepperField(120, [](double amount) { … });

#include <QWidget>

#include <functional>

class QLineEdit;

namespace dinevo {


// The compact rupee amount input: "₹", a decimal field and two arrows that
// step by 10 within 0 … 999999. It reports every change; the owner keeps the
// amount and hands it back with setValue.
class ItemPriceStepperField : public QWidget {
    Q_OBJECT
public:
    ItemPriceStepperField(double value, std::function<void(double)> onChanged, QWidget *parent = nullptr);

    // "0", whole amounts without decimals ("150"), else two decimals ("12.50").
    static QString _formatValue(double value);

    // A new amount from the owner: ignored while the field has focus or when
    // unchanged; the text is rewritten only when it differs by more than 0.001.
    void setValue(double value);
    double value() const { return _value; }
    QLineEdit *lineEdit() const { return _controller; }
    void stepUp() { _step(10); }
    void stepDown() { _step(-10); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _step(double delta);
    void _onFocusChange();
    double _textNumber() const;

    double _value;
    std::function<void(double)> _onChanged;
    QLineEdit *_controller = nullptr;
};

} // namespace dinevo
