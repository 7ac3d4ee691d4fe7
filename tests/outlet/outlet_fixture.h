#pragma once
// Outlet configuration screens against the scripted backend: the screen in a
// window (inside a vertical scroll page where its hosts put it in one), and
// helpers to find, click and look.

#include "views/views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "widgets/elided_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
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

class OutletFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // The branch and WhatsApp actions ask for "Manage Settings".
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")};
    }
    void TearDown() override
    {
        window.reset();
        ViewsFixture::TearDown();
    }

    // The screen in a window of the given size; scrolled: inside a vertical
    // scroll page as the hosts of non-scrolling screens place it.
    template <class Screen> Screen *host(int width, int height = 900, bool scrolled = true)
    {
        return host(new Screen, width, height, scrolled);
    }
    // The same for a screen built with its stores (the fixture controller's).
    template <class Screen> Screen *host(Screen *screen, int width, int height = 900, bool scrolled = true)
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        if (scrolled) {
            auto *scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setWidget(screen);
            layout->addWidget(scroll);
        } else {
            layout->addWidget(screen);
        }
        window->resize(width, height);
        window->show();
        settle();
        return screen;
    }
    void resizeWindow(int width, int height = 900)
    {
        window->resize(width, height);
        settle();
    }

    template <class T = QWidget> static QList<T *> named(QWidget *root, const QString &name)
    {
        QList<T *> out;
        if (!root)
            return out;
        for (T *w : root->findChildren<T *>(name))
            if (w->isVisible())
                out.append(w);
        return out;
    }
    template <class T = QWidget> static T *one(QWidget *root, const QString &name)
    {
        const auto list = named<T>(root, name);
        return list.isEmpty() ? nullptr : list.first();
    }
    // The text of a label or a cut-to-width label.
    static QString labelText(QWidget *root, const QString &name)
    {
        if (auto *l = one<QLabel>(root, name))
            return l->text();
        auto *elided = one<ElidedLabel>(root, name);
        return elided ? elided->text() : QString();
    }
    static bool click(QWidget *root, const QString &name, int index = 0)
    {
        const auto buttons = named<QAbstractButton>(root, name);
        if (buttons.size() <= index)
            return false;
        buttons.at(index)->click();
        settle();
        return true;
    }
    // Whether some visible label or button under root shows exactly this text.
    static bool showsText(QWidget *root, const QString &text)
    {
        if (!root)
            return false;
        for (auto *l : root->findChildren<QLabel *>())
            if (l->isVisible() && l->text() == text)
                return true;
        for (auto *b : root->findChildren<QAbstractButton *>())
            if (b->isVisible() && (b->text() == text || b->text().trimmed() == text))
                return true;
        return false;
    }
    // Whether the dialog's card lies wholly inside the window.
    bool cardFits(OverlayDialog *dialog) const
    {
        if (!dialog || !window)
            return false;
        const QRect card(dialog->card()->mapToGlobal(QPoint()), dialog->card()->size());
        const QRect shown(window->mapToGlobal(QPoint()), window->size());
        return shown.contains(card);
    }
    static QString clipboardText() { return QApplication::clipboard()->text(); }
    void look(const QString &name)
    {
        if (window)
            grabToPng(window.get(), name);
    }

    std::unique_ptr<QWidget> window;
};

} // namespace dinevo::test
