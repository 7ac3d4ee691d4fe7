#pragma once
// A search box of a screen's toolbar: a rounded box with the search glyph,
// a frameless field and a clear cross at its right end. The screen decides
// when the cross shows (hidden at first) and what a search does.
//
//   auto *box = new ui::SearchBox({.name = "areaSearchBar", .fieldName = "areaSearchField",
//                                  .placeholder = "Search areas by name..."});
//   connect(box->field(), &QLineEdit::textChanged, …);

#include "platform/theme.h"
#include "widgets/ui/painted_parts.h"

#include <QMargins>

class QLineEdit;
class QPushButton;

namespace dinevo::ui {

struct SearchBoxSpec {
    QString name;
    QString fieldName;
    QString placeholder;
    QString clearName = QStringLiteral("clearSearchButton");
    QColor fill = Theme::color(Theme::kSurface);
    QColor border = Theme::color(Theme::kBorder);
    qreal radius = 10;
    int height = 38;
    int glyphSize = 15;
    QColor glyphColour = Theme::color(Theme::kTextSecondary);
    int clearSize = 24;
    QMargins margins{10, 0, 4, 0};
    int spacing = 4;
};

class SearchBox : public PaintedBox {
    Q_OBJECT
public:
    explicit SearchBox(const SearchBoxSpec &spec, QWidget *parent = nullptr);
    QLineEdit *field() const { return _field; }
    QPushButton *clearButton() const { return _clear; }

private:
    QLineEdit *_field;
    QPushButton *_clear;
};

// A field that draws no box of its own (it sits inside one that does): no
// frame, no fill, the theme's text and hint colours.
void setBareField(QLineEdit *field);

} // namespace dinevo::ui
