#pragma once
// A layout that keeps a plain list of items and places them itself. A
// subclass gives arrange(): it places the items inside a rectangle (when
// asked to) and returns the height they take; the height for a width and the
// geometry follow from it. The layout deletes its items.

#include <QLayout>
#include <QList>

namespace dinevo {

class ArrangedLayout : public QLayout {
public:
    using QLayout::QLayout;
    ~ArrangedLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

protected:
    // Places the items inside rect when apply; returns the height they need.
    virtual int arrange(const QRect &rect, bool apply) const = 0;

    QList<QLayoutItem *> _items;
};

} // namespace dinevo
