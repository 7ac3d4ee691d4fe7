#pragma once
// The period reports against the fixture backend: a signed-in controller, a
// screen shown offscreen at a width, its first load awaited.

#include "restaurant/views/reports/period_report_screen.h"
#include "views/views_fixture.h"
#include "widgets/elided_label.h"

#include <QLabel>
#include <QScrollArea>

namespace dinevo::test {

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
        settle(60);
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

    void TearDown() override
    {
        _hosts.clear();
        ViewsFixture::TearDown();
    }

    std::vector<std::unique_ptr<QScrollArea>> _hosts;
};

} // namespace dinevo::test
