#pragma once
// A long list or card grid that builds only what is in view. The screen keeps
// its records (filtered, searched and sorted as data) and tells the grid how
// many there are; the grid keeps a small pool of card widgets, fills ("binds")
// one for each record that is in view, and reuses the cards that scroll out.
// Record heights come from the screen without building a card, so the grid
// knows its whole height and the host's scroll view scrolls as usual.
//
//   auto *grid = new VirtualCardGrid(
//       {.columns = VirtualCardGrid::thresholdColumns({{1050, 3}, {680, 2}}, 14), .shadow = true},
//       {.create = [](QWidget *parent) { return new OrderCard(parent); },
//        .bind = [this](QWidget *card, int i) { static_cast<OrderCard *>(card)->bind(_shown[i]); },
//        .height = [this](int i, int width) { return _heights.height(shapeOf(_shown[i]), width, …); }});
//   grid->reset(_shown.size());   // a new list: a load, a filter, a search, a sort
//   grid->refresh(i);             // record i changed: only its card is filled again
//
// A card is an ordinary widget: its buttons, hover, cursor, tool tips,
// keyboard focus and context menus work as anywhere else. Cards stand among
// the grid's children in record order, hidden when spare. Style cards with
// painting or the theme, never a style sheet per card: a pooled card is
// filled many times. The grid sits in a host's vertical scroll view (it
// follows every scroll area above it) or is itself the widget of one.

#include <QList>
#include <QMap>
#include <QPair>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace dinevo {

class VirtualCardGrid : public QWidget {
    Q_OBJECT
public:
    struct Columns {
        int count = 1;
        double cardWidth = 0;
    };
    // How many cards a row holds at a width, and how wide each is.
    using ColumnRule = std::function<Columns(double width)>;
    // (minimum width, columns) pairs, widest first: n columns of (W − gap × (n − 1)) / n from
    // that width on; one full-width column below the last.
    static ColumnRule thresholdColumns(QList<QPair<int, int>> thresholds, int gap);
    static Columns columnsFor(const QList<QPair<int, int>> &thresholds, int gap, double width);
    // As many cards a row as keeps each at most maxWidth wide.
    static ColumnRule maxWidthColumns(int maxWidth, int gap);

    struct Options {
        ColumnRule columns;            // none: one full-width column
        int columnGap = 14;            // between the cards of a row
        int rowGap = 14;               // between rows of two columns or more
        int stackGap = 14;             // between the cards of the one-column form
        bool trailingStackGap = false; // the one-column form ends with a stackGap too
        QColor divider;                // the one-column form: stackGap filled with it between cards
        bool shadow = false;           // a soft drop shadow painted under each card
        int shadowRadius = 18;         // corner radius of the shadowed card
        int overscan = 240;            // pixels built above and below the view, once the first frame is out,
                                       // and as many more below measured, with spare cards for them
    };

    // The screen's side. create: one empty card, a child of parent from its
    // start (it will show many records; a card reparented after it is built
    // is styled all over again);
    // bind: fills a card with record index; height: the card height of record
    // index at a card width, without a card (keep expensive answers yourself,
    // e.g. with CardHeights below); estimate: optional, a cheap guess of
    // that height (from line counts, say). With it, the grid arranges a new
    // list by the guesses and asks height only for the records that come
    // into view, so a long list of records of many shapes opens and filters
    // without measuring what nobody sees.
    // shows: optional, true when a card already shows record index as the
    // record stands now (the same record, unchanged since the card was
    // filled). A new list then puts such a card where its record now stands
    // without filling it again; a card whose record changed is filled anew.
    struct Cards {
        std::function<QWidget *(QWidget *parent)> create;
        std::function<void(QWidget *card, int index)> bind;
        std::function<int(int index, int width)> height;
        std::function<int(int index, int width)> estimate = {};
        std::function<bool(QWidget *card, int index)> shows = {};
    };

    VirtualCardGrid(Options options, Cards cards, QWidget *parent = nullptr);
    ~VirtualCardGrid() override;

    // A new list of count records: heights are asked again and every card in
    // view is filled again (but for the cards that show their record already,
    // see Cards::shows). Only what moved or changed is painted again.
    void reset(int count);
    // Record index changed: its height is asked again and only its card, when
    // it is built, is filled again.
    void refresh(int index);
    // Records indexes changed: their heights are asked again, the rows laid
    // out once for all of them, and the built cards among them filled again.
    void refresh(const QList<int> &indexes);
    // Fills every built card again, moving none: a change outside the
    // records that their cards show (a label looked up elsewhere).
    void rebind();
    // Shows next in place of shown. The same records (sameRecord) in the same
    // order refill only the cards whose record changed; anything else is a
    // new list.
    template <typename Record, typename SameRecord>
    void updateRecords(QList<Record> &shown, const QList<Record> &next, SameRecord sameRecord)
    {
        bool same = _count == next.size() && next.size() == shown.size();
        for (qsizetype i = 0; same && i < next.size(); ++i)
            same = sameRecord(next[i], shown[i]);
        if (!same) {
            shown = next;
            reset(int(shown.size()));
            return;
        }
        QList<int> changed;
        for (qsizetype i = 0; i < next.size(); ++i)
            if (!(next[i] == shown[i]))
                changed.append(int(i));
        shown = next;
        if (!changed.isEmpty())
            refresh(changed);
    }

    int count() const { return _count; }
    Columns columns() const { return _columns; }
    // Where record index stands, in the grid's coordinates.
    QRect cardRect(int index) const;
    // The card showing record index, null while it is out of view.
    QWidget *cardAt(int index) const { return _built.value(index, nullptr); }
    // The record a built card shows, -1 for a spare card.
    int indexOf(const QWidget *card) const;
    // The built cards, in record order.
    QList<QWidget *> builtCards() const { return _built.values(); }
    // Scrolls the views above the grid until record index is in view.
    void ensureVisible(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Arrangement {
        int width = -1;
        Columns columns;
        QList<int> heights;  // per record
        std::vector<char> exact; // per record: heights[i] measured, not estimated
        QList<int> rowTops;  // per row
        QList<int> rowHeights;
        int total = 0;
    };
    Arrangement _arrange(int width) const;
    void _arrangeRows(Arrangement &arrangement) const;
    // Lays the rows out again after heights changed and moves the built cards.
    void _rearrange();
    bool _measureRange(int first, int last);
    void _invalidateOtherWidth() { _otherWidth = Arrangement{}; }
    void _relayout(bool repaintAll = true);
    // Builds, fills and places the cards of the records in view, in steps:
    void _place();
    std::pair<int, int> _measureRecordsInView();
    void _parkCardsOutside(int first, int last);
    void _fillCardsInView(int first, int last);
    void _adopt(int index, QWidget *card);
    void _showCardsInView(int first, int last);
    void _queueCardsBeyondView();
    void _placeNextTurn();
    bool _awaitingLayout() const;
    // Repaints where a card stands with its shadow and divider.
    void _updateCardArea(const QRect &rect);
    // Moves a card to rect, repainting where it was and where it goes.
    void _moveCard(QWidget *card, const QRect &rect);
    void _followScrollViews();
    QRect _viewRect() const;
    std::pair<int, int> _viewRows() const;

    Options _options;
    Cards _cards;
    int _count = 0;
    Arrangement _arrangement;
    mutable Arrangement _otherWidth; // a layout's question about another width, kept for the resize that follows
    Columns _columns;
    QMap<int, QWidget *> _built;
    QList<QWidget *> _spare;
    bool _placing = false;
    bool _placeQueued = false;
    bool _placeAnyway = false;
    // The cards above and below the view (the overscan) are built after the
    // frame that shows a new list: the first frame costs only what it shows.
    bool _warm = false;
    bool _warmQueued = false;
    // Then the records of the next stretch below are measured and as many
    // spare cards built, so the first scroll steps only fill cards.
    void _stockSpares();
    bool _stocked = false;
    bool _stockQueued = false;
};

// Card heights measured once per shape on one hidden card: the screen names
// the part of a record its height depends on (a key), and only a key not
// seen before at that width fills and measures the card.
//
//   CardHeights heights{[](QWidget *parent) { return new OrderCard(parent); }};
//   heights.height(order.hasPhone ? "phone" : "", width, [&](QWidget *c) { bindOrder(c, order); });
class CardHeights {
public:
    explicit CardHeights(std::function<QWidget *(QWidget *parent)> create);
    ~CardHeights();
    CardHeights(const CardHeights &) = delete;
    CardHeights &operator=(const CardHeights &) = delete;

    int height(const QString &key, int width, const std::function<void(QWidget *)> &bind);
    // The height of a hidden, filled card at a width. A hidden widget's
    // layouts keep what they computed before it was filled again, so every
    // layout and item of the card forgets it first.
    static int measure(QWidget *card, int width);
    // The measuring card, for a screen that measures parts of it itself.
    QWidget *probe();
    void clear() { _known.clear(); }

private:
    std::function<QWidget *(QWidget *parent)> _create;
    QWidget *_probe = nullptr;
    QHash<QString, int> _known;
    int _width = -1;
};

} // namespace dinevo
