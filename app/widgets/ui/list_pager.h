#pragma once
// The terminal-side pager of the back-office lists (customers, payments,
// dues, expenses, audit reports): 20 rows a page.
//
//   const ListPage page = ListPage::of(filtered.size(), _currentPage);
//   for (int i = page.start; i < page.end; ++i) … filtered[i] …
//   _pager->setPage(page);          // ListPagerBar, "Showing 1-20 of 45 payments"
//   connect(_pager, &ListPagerBar::pageRequested, this, [this](int p) { _currentPage = p; rebuild(); });

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace dinevo {

struct ListPage {
    static constexpr int kRowsPerPage = 20;
    static constexpr int kMaxPages = 999999;

    int total = 0;     // rows of the whole (filtered) list
    int pageCount = 1; // ceil(total / perPage), within 1 … 999999
    int page = 1;      // the requested page clamped to 1 … pageCount
    int start = 0;     // first row index of the page
    int end = 0;       // one past the last row index, at most total

    // The requested page is clamped, never rewritten by the caller's store.
    static ListPage of(int total, int requestedPage, int perPage = kRowsPerPage);

    bool hasPrevious() const { return page >= 2; }
    bool hasNext() const { return page < pageCount; }
    // "Showing <start + 1>-<end> of <total> <noun>"; 0-0 of 0 when empty.
    QString showingText(const QString &noun) const;
    // "Page <page> of <pageCount>"
    QString pageText() const;
};

// The paging strip: the "Showing …" text at the left; "Previous", the
// "Page p of n" box and "Next" at the right. The two groups wrap onto two
// lines when the strip is too narrow for both.
class ListPagerBar : public QWidget {
    Q_OBJECT
public:
    explicit ListPagerBar(QString noun, QWidget *parent = nullptr);

    void setPage(const ListPage &page);
    // The list is the first part of a book still loading: the summary says
    // "… so far", never the whole book's count.
    void setIncomplete(bool incomplete);
    const ListPage &page() const { return _page; }

    QLabel *summaryLabel() const { return _summary; }
    QLabel *pageLabel() const { return _pageBox; }
    QPushButton *previousButton() const { return _previous; }
    QPushButton *nextButton() const { return _next; }
    bool isWrapped() const { return _wrapped; }
    // As narrow as the wider of the two groups: below the width both need on
    // one line, the bar wraps instead of pushing its parent wider.
    QSize minimumSizeHint() const override;

signals:
    // The page the user asked for (shown page − 1 or + 1).
    void pageRequested(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _arrange();
    void _styleButtons();

    QString _noun;
    ListPage _page;
    QGridLayout *_grid = nullptr;
    QLabel *_summary = nullptr;
    QWidget *_controls = nullptr;
    QLabel *_pageBox = nullptr;
    QPushButton *_previous = nullptr;
    QPushButton *_next = nullptr;
    bool _wrapped = false;
    bool _incomplete = false;
};

} // namespace dinevo
