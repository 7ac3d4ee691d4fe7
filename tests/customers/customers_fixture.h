#pragma once
// Customer, delivery and payment screens against the scripted backend: the
// views fixture plus builders of backend lists and small widget look-ups.
// The Downloads folder of the CSV exports is shared with the expense screens.

#include "views/views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "widgets/ui/list_pager.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace dinevo::test {

// A HOME with a Downloads folder and a URL launcher that opens nothing.
struct DownloadsHome {
    QTemporaryDir home;
    QByteArray oldHome = qgetenv("HOME");
    FakeChannel launcher{QString::fromLatin1(engine::channel::kUrlLauncher)};
    FakeChannel paths{QString::fromLatin1(engine::channel::kPathProvider)};
    DownloadsHome()
    {
        QDir(home.path()).mkpath(QStringLiteral("Downloads"));
        qputenv("HOME", home.path().toUtf8());
        launcher.on(QStringLiteral("launch"), QVariant(true));
    }
    ~DownloadsHome() { qputenv("HOME", oldHome); }
    QString folder() const { return home.path() + QStringLiteral("/Downloads"); }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files); }
    QString read(const QString &name) const
    {
        QFile f(folder() + QLatin1Char('/') + name);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
};

class CustomersFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")}; // may change the customer book
    }
    // Every QLabel text under root (widgets still in the tree).
    static QStringList texts(const QWidget *root)
    {
        QStringList out;
        for (auto *l : root->findChildren<QLabel *>())
            out << l->text();
        return out;
    }
    static bool hasText(const QWidget *root, const QString &text) { return texts(root).contains(text); }

    template <class T> static QList<T *> named(const QWidget *root, const QString &name)
    {
        return root->findChildren<T *>(name);
    }

    using Downloads = DownloadsHome;
};

} // namespace dinevo::test
