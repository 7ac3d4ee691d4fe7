#pragma once
// The search field of a back-office list: a filled field with the search
// glyph at its start and a clear (close) action at its end, shown only while
// the field holds text. The clear action's object name is "searchClear";
// triggering it empties the field.
//
//   auto *search = new ui::ListSearchField(QStringLiteral("Search staff..."));
//   connect(search, &QLineEdit::textChanged, this, &StaffView::filter);

#include <QLineEdit>

class QAction;

namespace dinevo::ui {

class ListSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit ListSearchField(const QString &hint, QWidget *parent = nullptr);
    QAction *clearAction() const { return _clear; }

private:
    QAction *_clear = nullptr;
};

} // namespace dinevo::ui
