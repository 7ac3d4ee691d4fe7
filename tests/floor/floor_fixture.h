#pragma once
// Floor screens against the scripted backend: a window hosting the screen in
// a scrolling page (as the shell does), the controller's floor lists, and
// helpers to find, click and look.

#include "views/views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace dinevo::test {

class FloorFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        notice::clearHistory();
        // Nobody signs in here: an admin-like role opens the guarded floor
        // actions (tests of the guard take it away).
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")};
    }
    void TearDown() override
    {
        window.reset();
        ViewsFixture::TearDown();
    }

    // Shows the screen in a window of the given size, inside a vertical
    // scroll page, and lets its first-frame loads finish.
    template <class Screen> Screen *host(int width, int height = 900) { return host(new Screen, width, height); }
    // The same for a screen built with its stores (the fixture controller's).
    template <class Screen> Screen *host(Screen *screen, int width, int height = 900)
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(screen);
        layout->addWidget(scroll);
        window->resize(width, height);
        window->show();
        settle();
        return screen;
    }

    template <class T = QWidget> static QList<T *> named(QWidget *root, const QString &name)
    {
        QList<T *> out;
        if (!root)
            return out;
        for (T *w : root->findChildren<T *>(name))
            if (w->isVisibleTo(root) || w->isVisible())
                out.append(w);
        return out;
    }
    template <class T = QWidget> static T *one(QWidget *root, const QString &name)
    {
        const auto list = named<T>(root, name);
        return list.isEmpty() ? nullptr : list.first();
    }
    static QString labelText(QWidget *root, const QString &name)
    {
        auto *l = one<QLabel>(root, name);
        return l ? l->text() : QString();
    }
    static QStringList labelTexts(QWidget *root, const QString &name)
    {
        QStringList out;
        for (auto *l : named<QLabel>(root, name))
            out << l->text();
        return out;
    }
    static bool click(QWidget *root, const QString &name)
    {
        auto *b = one<QAbstractButton>(root, name);
        if (!b)
            return false;
        b->click();
        settle();
        return true;
    }
    // Whether some visible label under root shows exactly this text.
    static bool showsText(QWidget *root, const QString &text)
    {
        if (!root)
            return false;
        for (auto *l : root->findChildren<QLabel *>())
            if (l->isVisible() && l->text() == text)
                return true;
        for (auto *b : root->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->text() == text)
                return true;
        return false;
    }
    void look(const QString &name)
    {
        if (window)
            grabToPng(window.get(), name);
    }

    std::unique_ptr<QWidget> window;
};

} // namespace dinevo::test
