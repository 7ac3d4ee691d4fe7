// Text from the backend is shown as it is: markup in a guest's or a table's
// name never styles, hides or fakes what staff read.
#include "views_fixture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dinevo::test {
namespace {

class PlainTextLabelsTest : public ViewsFixture {};

TEST_F(PlainTextLabelsTest, LabelsShowMarkupAsWrittenUnlessTheyAskForRichText)
{
    const QString hostile = QStringLiteral("<b>bold</b><img src=x> &amp; <script>x</script>");
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *name = new QLabel(hostile);
    auto *later = new QLabel;
    auto *own = new QLabel(QStringLiteral("<b>12</b> tables"));
    own->setTextFormat(Qt::RichText);
    layout->addWidget(name);
    layout->addWidget(later);
    layout->addWidget(own);
    showAt(&page, 600, 200);
    later->setText(hostile);

    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(later->textFormat(), Qt::PlainText);
    EXPECT_EQ(own->textFormat(), Qt::RichText);
    // Shown literally, the markup takes the room of its characters.
    const int literal = name->fontMetrics().horizontalAdvance(hostile);
    EXPECT_GE(name->sizeHint().width(), literal);
}

} // namespace
} // namespace dinevo::test
