#pragma once
// The period reports against the fixture backend: a signed-in controller, a
// screen shown offscreen at a width, its first load awaited.

#include "restaurant/views/reports/period_report_screen.h"
#include "views/views_fixture.h"
#include "widgets/elided_label.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>

namespace dinevo::test {

// HOME points at a scratch folder with a Downloads folder for the test's
// life, so exports land there; the file opener answers yes.
class ScratchDownloads {
public:
    ScratchDownloads() : _oldHome(qgetenv("HOME"))
    {
        QDir(_home.path()).mkpath(QStringLiteral("Downloads"));
        qputenv("HOME", _home.path().toUtf8());
        _launcher.on(QStringLiteral("launch"), QVariant(true));
    }
    ~ScratchDownloads() { qputenv("HOME", _oldHome); }
    QString folder() const { return _home.path() + QStringLiteral("/Downloads"); }
    // The text of the one file written, once it is there.
    QString waitForFile(const QString &prefix) const
    {
        QString found;
        spinUntil([&] {
            const auto files = QDir(folder()).entryList(QDir::Files);
            for (const auto &name : files)
                if (name.startsWith(prefix))
                    found = name;
            return !found.isEmpty();
        });
        QFile file(folder() + QLatin1Char('/') + found);
        if (found.isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir _home;
    QByteArray _oldHome;
    FakeChannel _launcher{QString::fromLatin1(engine::channel::kUrlLauncher)};
};

class ReportsFixture : public ViewsFixture {
protected:
    // Hosts the screen in a scroll area as the shell does, width × height.
    QScrollArea *host(QWidget *screen, int width, int height = 900)
    {
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(screen);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _hosts.emplace_back(area);
        showAt(area, width, height);
        return area;
    }
    void resizeHost(QScrollArea *area, int width)
    {
        area->resize(width, area->height());
        settle();
    }
    // Every text of the labels under root, in order.
    static QStringList texts(QWidget *root)
    {
        QStringList out;
        for (auto *label : root->findChildren<QLabel *>())
            if (label->isVisibleTo(root))
                out << label->text();
        for (auto *label : root->findChildren<QWidget *>())
            if (auto *elided = qobject_cast<ElidedLabel *>(label); elided && elided->isVisibleTo(root))
                out << elided->text();
        return out;
    }
    static bool hasText(QWidget *root, const QString &text) { return texts(root).contains(text); }
    // The rows shown of a table (a long table keeps spare rows hidden).
    static QList<QWidget *> shownRows(QWidget *root, const QString &name = QStringLiteral("tableRow"))
    {
        QList<QWidget *> out;
        for (auto *row : root->findChildren<QWidget *>(name))
            if (row->isVisibleTo(root))
                out << row;
        return out;
    }
    // The row cards of the narrow layouts.
    static int rowCards(QWidget *root)
    {
        int cards = 0;
        for (auto *w : root->findChildren<QWidget *>())
            cards += w->property("reportRow").toBool() && w->isVisibleTo(root) ? 1 : 0;
        return cards;
    }

    void TearDown() override
    {
        _hosts.clear();
        ViewsFixture::TearDown();
    }

    std::vector<std::unique_ptr<QScrollArea>> _hosts;
};

} // namespace dinevo::test
