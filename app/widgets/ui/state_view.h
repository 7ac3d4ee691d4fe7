#pragma once
// What a list or page shows instead of its content: empty (a glyph, a
// title, a line of help and an optional action such as "Add Group"),
// loading (a turning ring and a line), or load-failed (a warning, the
// reason and "Retry").
//
//   auto *empty = new ui::StateView(ui::StateView::Kind::empty, this);
//   empty->setTexts(QStringLiteral("No modifier groups yet"), QStringLiteral("Create a group to offer add-ons."));
//   empty->setAction(QStringLiteral("Add Group"));
//   connect(empty, &ui::StateView::actionClicked, this, &ModifiersView::addGroup);
//
// Object names: "stateTitle", "stateMessage", "stateAction".

#include "widgets/ui/icons.h"

#include <QWidget>

class QLabel;

namespace dinevo {
class SpinnerRing;
}

namespace dinevo::ui {

class Button;

class StateView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { empty, loading, failed };
    explicit StateView(Kind kind, QWidget *parent = nullptr);

    void setKind(Kind kind);
    Kind kind() const { return _kind; }
    void setTexts(const QString &title, const QString &message = {});
    // The glyph of the empty state (inbox by default).
    void setGlyph(Glyph glyph);
    // An action button under the texts; an empty text hides it. A failed
    // state offers "Retry" unless told otherwise.
    void setAction(const QString &text);
    Button *actionButton() const { return _action; }
    QString title() const;
    QString message() const;

signals:
    void actionClicked();

private:
    void _refresh();

    Kind _kind;
    Glyph _glyph = Glyph::inbox;
    QString _actionText;
    bool _actionSet = false;
    QWidget *_glyphBox = nullptr;
    IconLabel *_icon = nullptr;
    SpinnerRing *_spinner = nullptr;
    QLabel *_title = nullptr;
    QLabel *_message = nullptr;
    Button *_action = nullptr;
};

} // namespace dinevo::ui
