#pragma once
// A row that wraps: lays its items out left to right at their size hints and
// starts a further line when the next item does not fit (chips, pills, tiles
// of a filter bar). The height for a width follows the lines it needs.
//
//   auto *row = new ui::FlowLayout(host, 8, 8);   // horizontal, vertical spacing
//   row->addWidget(new ui::Chip(QStringLiteral("All")));

#include "widgets/ui/arranged_layout.h"

namespace dinevo::ui {

class FlowLayout : public ArrangedLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int hSpacing = 8, int vSpacing = 8);
    QSize minimumSize() const override;
    QSize sizeHint() const override;

protected:
    int arrange(const QRect &rect, bool apply) const override;

private:
    int _h;
    int _v;
};

} // namespace dinevo::ui
