// The kit's form controls and scroll area: the sign that content continues,
// the combo box closed and open, the date box and the stepper arrows,
// rendered offscreen into one picture (ui_form_controls.png in the build
// folder, or $DINEVO_FORM_GALLERY) and checked where they can go wrong; and
// the guard that screens build their drop-downs and date boxes from the kit.
#include "platform/theme.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/date_picker.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/stepper.h"
#include "widgets/ui/surface.h"

#include "support/await.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEnterEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

QList<QPair<QString, QImage>> &shots()
{
    static QList<QPair<QString, QImage>> all;
    return all;
}

class FormGalleryEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (shots().isEmpty())
            return;
        constexpr int kGap = 16;
        constexpr int kWidth = 1000;
        // Rows of pictures, wrapped at kWidth.
        auto place = [&](QPainter *p) {
            int x = kGap, y = kGap, rowHeight = 0;
            for (const auto &[caption, image] : shots()) {
                if (x + image.width() > kWidth && x > kGap) {
                    x = kGap;
                    y += rowHeight + 20;
                    rowHeight = 0;
                }
                if (p) {
                    p->drawImage(x, y, image);
                    p->drawText(QRect(x, y + image.height() + 2, image.width(), 14), Qt::AlignLeft, caption);
                }
                x += image.width() + kGap;
                rowHeight = std::max(rowHeight, image.height());
            }
            return y + rowHeight + 20;
        };
        QImage out(kWidth, place(nullptr), QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.setFont(Theme::font(10, QFont::Medium));
        place(&p);
        p.end();
        QString path = qEnvironmentVariable("DINEVO_FORM_GALLERY");
        if (path.isEmpty())
            path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../ui_form_controls.png"));
        EXPECT_TRUE(out.save(path)) << path.toStdString();
    }
};
const auto *const kFormGallery = ::testing::AddGlobalTestEnvironment(new FormGalleryEnvironment);

// A window of the page background holding one part at a fixed size.
struct Stage {
    explicit Stage(QWidget *part, QSize size)
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(Theme::kPageBackground));
        window.setPalette(palette);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(part);
        window.resize(size);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    QImage shoot() { return window.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    QWidget window;
};

// Whether some pixel of the rectangle is close to colour (anti-aliased text
// reaches it in its cores).
bool hasColour(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 40)
{
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < tolerance)
                return true;
        }
    return false;
}

class FormControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Theme::applyApplicationTheme(qApp); }
};

// Content taller or wider than the view shows the sign at each edge beyond
// which it continues; content that fits shows none.
TEST_F(FormControls, ScrollAreaShowsWhereContentContinues)
{
    const struct {
        const char *what;
        QSize content;
        int scrollY; // -1: to the end
        int scrollX;
        Qt::Edges edges;
    } cases[] = {
        {"fits", {200, 100}, 0, 0, {}},
        {"taller, at the top", {200, 600}, 0, 0, Qt::BottomEdge},
        {"taller, in the middle", {200, 600}, 150, 0, Qt::TopEdge | Qt::BottomEdge},
        {"taller, at the end", {200, 600}, -1, 0, Qt::TopEdge},
        {"wider, at the start", {900, 100}, 0, 0, Qt::RightEdge},
        {"wider, scrolled", {900, 100}, 0, 120, Qt::LeftEdge | Qt::RightEdge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *area = new ui::ScrollArea;
        area->setWidgetResizable(false);
        auto *content = new QWidget;
        content->setFixedSize(c.content);
        area->setWidget(content);
        Stage stage(area, {320, 220});
        ASSERT_TRUE(spinUntil([&] { return area->viewport()->width() > 0; }));
        QScrollBar *v = area->verticalScrollBar();
        v->setValue(c.scrollY < 0 ? v->maximum() : c.scrollY);
        area->horizontalScrollBar()->setValue(c.scrollX);
        ui::ScrollHint *hint = area->hint();
        ASSERT_EQ(hint, ui::ScrollHint::of(area));
        EXPECT_EQ(hint->edges(), c.edges);
        // Over the area and above its content, the thin bar shows only
        // where there is somewhere to go.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(area->viewport(), &enter);
        EXPECT_EQ(hint->barShown(), c.edges != Qt::Edges());
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->geometry(), area->viewport()->geometry());
        EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents)); // drags reach the view
        const QImage shot = stage.shoot();
        if (c.edges & Qt::BottomEdge) {
            // The shade darkens the bottom edge of the (white-less) page.
            const QPoint inView = area->viewport()->mapTo(&stage.window, QPoint(40, area->viewport()->height() - 2));
            EXPECT_LT(shot.pixelColor(inView).lightness(), QColor::fromRgba(Theme::kPageBackground).lightness());
        }
        if (c.edges == Qt::Edges()) {
            const QPoint inView = area->viewport()->mapTo(&stage.window, QPoint(40, area->viewport()->height() - 2));
            EXPECT_EQ(shot.pixelColor(inView), QColor::fromRgba(Theme::kPageBackground));
        }
        shots().append({QStringLiteral("scroll: ") + QString::fromLatin1(c.what), shot});
    }
}

// A strip scroll area moves a row wider than the view sideways with no
// bars and no hint over it; a row that fits takes the view's width.
TEST_F(FormControls, StripScrollAreaMovesAWideRowWithoutBars)
{
    for (const int contentWidth : {900, 150}) {
        SCOPED_TRACE(contentWidth);
        auto *row = new QWidget;
        row->setMinimumSize(contentWidth, 36);
        auto *area = ui::stripScrollArea(row, QStringLiteral("chipStrip"));
        area->setFixedHeight(36);
        Stage stage(area, {320, 80});
        ASSERT_TRUE(spinUntil([&] { return area->viewport()->width() > 0; }));
        EXPECT_EQ(area->objectName(), QStringLiteral("chipStrip"));
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_EQ(ui::ScrollHint::of(area), nullptr);
        if (contentWidth > 320) {
            EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
            area->horizontalScrollBar()->setValue(120);
            EXPECT_EQ(row->mapTo(area->viewport(), QPoint(0, 0)).x(), -120);
        } else {
            EXPECT_EQ(row->width(), area->viewport()->width());
        }
    }
}

// showEntries puts the entries and the index in a drop-down without a
// signal, and leaves equal entries in place (an open list keeps its rows).
TEST_F(FormControls, ShowEntriesReplacesOnlyOtherEntriesAndStaysQuiet)
{
    const QStringList first{QStringLiteral("All"), QStringLiteral("Swiggy"), QStringLiteral("Zomato")};
    const struct {
        const char *what;
        QStringList entries;
        int index;
        bool replaced;
    } cases[] = {
        {"the same entries, another index", first, 2, false},
        {"other entries", {QStringLiteral("All"), QStringLiteral("Own Riders")}, 1, true},
        {"none", {}, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ui::ComboBox box;
        box.addItems(first);
        box.setCurrentIndex(0);
        int emitted = 0, removed = 0;
        QObject::connect(&box, &QComboBox::currentIndexChanged, [&emitted] { ++emitted; });
        QObject::connect(box.model(), &QAbstractItemModel::rowsRemoved, [&removed] { ++removed; });
        ui::showEntries(&box, c.entries, c.index);
        QStringList shown;
        for (int i = 0; i < box.count(); ++i)
            shown << box.itemText(i);
        EXPECT_EQ(shown, c.entries);
        EXPECT_EQ(box.currentIndex(), c.index);
        EXPECT_EQ(emitted, 0);
        EXPECT_EQ(removed > 0, c.replaced);
    }
}

// The drop-down closed, focused and open: rounded and filled with the
// theme's arrow; the open list and the closed box keep each entry's own
// colour and weight (the register's red bold "Unpaid").
TEST_F(FormControls, ComboBoxClosedFocusedAndOpen)
{
    const QColor red = QColor::fromRgba(0xFFEF4444);
    const QColor green = QColor::fromRgba(0xFF10B981);
    auto *combo = new ui::ComboBox(QStringLiteral("statusBox"));
    combo->addItem(QStringLiteral("All Orders"), QStringLiteral("all"));
    combo->addItem(QStringLiteral("Unpaid"), QStringLiteral("unpaid"));
    combo->addItem(QStringLiteral("Paid"), QStringLiteral("completed"));
    combo->setItemData(1, red, Qt::ForegroundRole);
    combo->setItemData(1, Theme::font(13, QFont::Bold), Qt::FontRole);
    combo->setItemData(2, green, Qt::ForegroundRole);
    Stage stage(combo, {240, 64});
    EXPECT_GE(combo->height(), 40);
    EXPECT_TRUE(combo->rect().contains(combo->arrowRect()));
    QImage closed = stage.shoot();
    // The corner outside the rounded box shows the page.
    const QPoint corner = combo->mapTo(&stage.window, QPoint(0, 0));
    EXPECT_EQ(closed.pixelColor(corner), QColor::fromRgba(Theme::kPageBackground));
    // Inside: the field fill.
    const QPoint inside = combo->mapTo(&stage.window, QPoint(combo->width() / 2, 4));
    EXPECT_EQ(closed.pixelColor(inside), QColor::fromRgba(Theme::kFieldFill));
    shots().append({QStringLiteral("combo closed"), closed});

    // The chosen entry reads in its own colour in the closed box.
    combo->setCurrentIndex(1);
    const QImage unpaid = stage.shoot();
    const QRect text = QRect(combo->mapTo(&stage.window, QPoint(8, 0)), QSize(combo->width() - 50, combo->height()));
    EXPECT_TRUE(hasColour(unpaid, text, red));
    shots().append({QStringLiteral("combo: Unpaid chosen"), unpaid});

    combo->setFocus();
    ASSERT_TRUE(spinUntil([&] { return combo->hasFocus(); }));
    const QImage focused = stage.shoot();
    EXPECT_TRUE(hasColour(focused, QRect(combo->mapTo(&stage.window, QPoint(0, combo->height() / 2)), QSize(2, 2)),
                          QColor::fromRgba(Theme::kPrimary), 60));
    shots().append({QStringLiteral("combo focused"), focused});

    // The open list: each entry in its own colour and font.
    combo->setCurrentIndex(0);
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(spinUntil([&] { return list->isVisible(); }));
    const QImage open = list->window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect unpaidRow = list->visualRect(combo->model()->index(1, 0)).translated(list->viewport()->mapTo(list->window(), QPoint()));
    const QRect paidRow = list->visualRect(combo->model()->index(2, 0)).translated(list->viewport()->mapTo(list->window(), QPoint()));
    const QRect allRow = list->visualRect(combo->model()->index(0, 0)).translated(list->viewport()->mapTo(list->window(), QPoint()));
    EXPECT_TRUE(hasColour(open, unpaidRow, red));
    EXPECT_TRUE(hasColour(open, paidRow, green));
    EXPECT_FALSE(hasColour(open, allRow, red));
    EXPECT_GE(unpaidRow.height(), 30);
    shots().append({QStringLiteral("combo open"), open});
    combo->hidePopup();

    // The wheel over an unfocused box scrolls the page instead.
    combo->clearFocus();
    QWheelEvent wheel(QPointF(10, 10), combo->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(FormControls, DatePickerShowsTheDateAfterACalendarIcon)
{
    auto *date = new ui::DatePicker(QDate(2026, 3, 7));
    Stage stage(date, {240, 64});
    EXPECT_TRUE(date->calendarPopup());
    EXPECT_EQ(date->text(), QStringLiteral("07 Mar 2026"));
    EXPECT_GE(date->height(), 40);
    const QImage shot = stage.shoot();
    EXPECT_EQ(shot.pixelColor(date->mapTo(&stage.window, QPoint(0, 0))), QColor::fromRgba(Theme::kPageBackground));
    // The calendar icon sits in the field's left end, before the text.
    const QRect icon(date->mapTo(&stage.window, QPoint(10, date->height() / 2 - 8)), QSize(16, 16));
    EXPECT_TRUE(hasColour(shot, icon, QColor::fromRgba(Theme::kTextSecondary), 60));
    shots().append({QStringLiteral("date box"), shot});
}

// The stepper's arrows sit inside the field's right end and step it; the
// text stops short of them.
TEST_F(FormControls, StepperArrowsInsideTheFieldsRightEnd)
{
    auto *field = new QLineEdit(QStringLiteral("15"));
    field->setObjectName(QStringLiteral("minutes"));
    field->setFixedHeight(40);
    QList<bool> steps;
    auto *arrows = ui::StepArrows::attach(field, {.upName = QStringLiteral("prepUp"), .downName = QStringLiteral("prepDown")},
                                          [&](bool up) { steps.append(up); });
    Stage stage(field, {220, 64});
    ASSERT_TRUE(spinUntil([&] { return arrows->isVisible(); }));
    EXPECT_EQ(field->findChild<QAbstractButton *>(QStringLiteral("prepUp")), arrows->upArrow());
    EXPECT_EQ(field->findChild<QAbstractButton *>(QStringLiteral("prepDown")), arrows->downArrow());
    const QRect inField = field->rect();
    for (QWidget *arrow : {static_cast<QWidget *>(arrows->upArrow()), static_cast<QWidget *>(arrows->downArrow())}) {
        const QRect r(arrow->mapTo(field, QPoint()), arrow->size());
        EXPECT_GE(r.height(), 14);
        EXPECT_TRUE(inField.contains(r)) << r.x() << "," << r.y();
        EXPECT_GT(r.left(), field->width() - 40);
    }
    EXPECT_LT(arrows->upArrow()->mapTo(field, QPoint()).y(), arrows->downArrow()->mapTo(field, QPoint()).y());
    EXPECT_GE(field->textMargins().right(), ui::StepArrows::kWidth);
    QTest::mouseClick(arrows->upArrow(), Qt::LeftButton);
    QTest::mouseClick(arrows->downArrow(), Qt::LeftButton);
    EXPECT_EQ(steps, (QList<bool>{true, false}));
    EXPECT_FALSE(arrows->upArrow()->focusPolicy() & Qt::TabFocus); // the field keeps the focus
    shots().append({QStringLiteral("stepper"), stage.shoot()});
}

// The kit's line edit: filled and rounded; the outline turns to the focus
// colour while it has the focus and red while it holds an error.
TEST_F(FormControls, LineEditFillFocusAndErrorOutlines)
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Search by name or phone..."));
    const ui::FieldLook look = ui::fieldLook();
    ui::styleLineEdit(field, look, 44);
    auto *other = new QLineEdit;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field);
    column->addWidget(other);
    Stage stage(box, {280, 120});
    EXPECT_EQ(field->height(), 44);
    other->setFocus();
    ASSERT_TRUE(spinUntil([&] { return other->hasFocus(); }));
    const QImage idle = stage.shoot();
    const QPoint origin = field->mapTo(&stage.window, QPoint());
    EXPECT_TRUE(hasColour(idle, QRect(origin + QPoint(20, 16), QSize(4, 4)), look.fill, 12));
    EXPECT_TRUE(hasColour(idle, QRect(origin + QPoint(field->width() / 2 - 2, 0), QSize(4, 2)), look.border, 30));
    // The rounded corner leaves the page's colour in the field's top-left pixel.
    EXPECT_FALSE(hasColour(idle, QRect(origin, QSize(1, 1)), look.border, 30));

    field->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }));
    EXPECT_TRUE(hasColour(stage.shoot(), QRect(origin + QPoint(field->width() / 2 - 2, 0), QSize(4, 2)),
                          look.focusBorder, 40));
    other->setFocus();
    field->setProperty("error", true);
    field->style()->unpolish(field);
    field->style()->polish(field);
    ASSERT_TRUE(spinUntil([&] { return !field->hasFocus(); }));
    EXPECT_TRUE(hasColour(stage.shoot(), QRect(origin + QPoint(field->width() / 2 - 2, 0), QSize(4, 2)),
                          Theme::color(Theme::kError), 40));
    shots().append({QStringLiteral("line edit"), stage.shoot()});
}

// A field with an icon drawn inside its start keeps its text clear of the
// icon: the lead inset moves the text (and the caret) right, on one-line and
// multi-line fields alike, and leaves the right end as it was.
TEST_F(FormControls, LeadInsetKeepsTheTextClearOfAnIcon)
{
    ui::FieldLook inset = ui::fieldLook();
    inset.leadInset = 20;
    auto *plain = new QLineEdit(QStringLiteral("Asha"));
    auto *withIcon = new QLineEdit(QStringLiteral("Asha"));
    ui::styleLineEdit(plain, ui::fieldLook(), 40);
    ui::styleLineEdit(withIcon, inset, 40);
    auto *plainNote = new QPlainTextEdit(QStringLiteral("Asha"));
    auto *noteWithIcon = new QPlainTextEdit(QStringLiteral("Asha"));
    ui::styleTextEdit(plainNote);
    ui::styleTextEdit(noteWithIcon, inset);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(plain), static_cast<QWidget *>(withIcon),
                       static_cast<QWidget *>(plainNote), static_cast<QWidget *>(noteWithIcon)})
        column->addWidget(w);
    Stage stage(box, {280, 320});
    plain->setCursorPosition(0);
    withIcon->setCursorPosition(0);
    const auto caret = [](QLineEdit *e) { return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(); };
    EXPECT_EQ(caret(withIcon) - caret(plain), 20);
    EXPECT_EQ(noteWithIcon->viewport()->geometry().left() - plainNote->viewport()->geometry().left(), 20);
    EXPECT_EQ(noteWithIcon->viewport()->geometry().right(), plainNote->viewport()->geometry().right());
}

// Screens make their drop-downs and date boxes from the kit: no screen
// creates a platform combo, date or time box of its own.
TEST(FormControlsGuard, ScreensUseTheKitsComboAndDateBoxes)
{
    const QString appDir = QStringLiteral(DINEVO_APP_SOURCE_DIR);
    const QRegularExpression platform(
        QStringLiteral(R"(new\s+Q(ComboBox|DateEdit)\b|public\s+Q(ComboBox|DateEdit)\b)"));
    QStringList offenders;
    QDirIterator it(appDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/widgets/ui/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        const QString source = QString::fromUtf8(file.readAll());
        auto match = platform.globalMatch(source);
        while (match.hasNext()) {
            const auto m = match.next();
            const int line = source.left(m.capturedStart()).count(QLatin1Char('\n')) + 1;
            offenders << QDir(appDir).relativeFilePath(path) + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ")
                             + m.captured(0);
        }
    }
    EXPECT_GT(scanned, 100);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace dinevo::test
