#pragma once
// The period controls of the sales, item, category, tax and delivery reports:
// the preset drop-down, the date pair and the time pair, wrapping onto further
// lines when the width runs out. Each choice, picked date or picked time
// changes the held ReportPeriod and emits periodChanged() (the report loads
// again); a cancelled picker changes nothing.
//
//   auto *bar = new ReportPeriodBar({.preset = ReportPeriod::kToday});
//   connect(bar, &ReportPeriodBar::periodChanged, this, [this] { _loadReport(); });
//   bar->flow()->addWidget(searchBox);   // a report's own controls after the pairs

#include "platform/report_period.h"

#include <QDate>
#include <QTime>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace dinevo {

namespace ui {
class ListSearchField;
class FlowLayout;
}

// The platform's pickers as overlay dialogs; none when cancelled.
struct ReportPickers {
    static inline const QDate kFirstDate{2020, 1, 1};
    static inline const QDate kLastDate{2030, 1, 1};
    // A day from 1 January 2020 to 1 January 2030; an initial date outside
    // that range starts at its nearer end.
    static QCoro::Task<std::optional<QDate>> pickDate(QWidget *context, QDate initial);
    static QCoro::Task<std::optional<QTime>> pickTime(QWidget *context, QTime initial);
};

class ReportPeriodBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString preset = ReportPeriod::kToday; // shown on opening, its dates set
        bool withAllTime = false;              // "All Time" as a ninth entry
    };
    explicit ReportPeriodBar(Options options, QWidget *parent = nullptr);

    const ReportPeriod &period() const { return _period; }
    QStringList presetNames() const { return _presets; }
    // The flow that holds the controls; a report appends its own.
    ui::FlowLayout *flow() const { return _flow; }

    // What the controls do, also callable directly.
    void choosePreset(const QString &name);           // a drop-down entry (same name too)
    void applyPickedDate(bool start, const QDate &day); // a day picked for a bound
    void applyPickedTime(bool start, const QTime &time);
    // Back to the period a new bar shows: its opening preset's dates as of
    // now, the whole day. Emits nothing: the report loads it itself.
    void reopen();

    QComboBox *presetBox() const { return _presetBox; }
    QPushButton *startDateButton() const { return _startDate; }
    QPushButton *endDateButton() const { return _endDate; }
    QPushButton *startTimeButton() const { return _startTime; }
    QPushButton *endTimeButton() const { return _endTime; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void periodChanged();

private:
    QCoro::Task<void> _pickDate(bool start);
    QCoro::Task<void> _pickTime(bool start);
    void _refreshTexts();

    ReportPeriod _period;
    QString _openingPreset;
    QStringList _presets;
    ui::FlowLayout *_flow = nullptr;
    QComboBox *_presetBox = nullptr;
    QPushButton *_startDate = nullptr;
    QPushButton *_endDate = nullptr;
    QPushButton *_startTime = nullptr;
    QPushButton *_endTime = nullptr;
};

// A report's filter bar: a bordered box with a first group (the period bar and
// the report's filters) and a second group (Export) at the far end of one
// line; the second wraps under the first when both do not fit.
class ReportFilterFrame : public QWidget {
    Q_OBJECT
public:
    ReportFilterFrame(QWidget *first, QWidget *second, QWidget *parent = nullptr);
    bool isWrapped() const { return _wrapped; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _arrange(int width);
    QWidget *_first;
    QWidget *_second;
    bool _wrapped = false;
};

namespace ReportParts {
// The pill buttons of the bar: 38 high, an icon, a gap and 11.5 px semi-bold text.
QPushButton *pickerButton(bool clock, const QString &text);
// A drop-down 38 high in the bar's look.
QComboBox *dropDown(const QStringList &entries);
// "Export" with a download icon, 38 high.
QPushButton *exportButton();
// A search field width × 38 with a search icon and the hint.
ui::ListSearchField *searchBox(const QString &hint, int width);
} // namespace ReportParts

} // namespace dinevo
