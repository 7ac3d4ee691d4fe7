// The "Access Denied" dialog opens without blocking and names the permission.
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/views/widgets/permission_denied_dialog.h"

#include "support/await.h"
#include "shell/permission_guard.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Asks for a permission that a newly built session does not grant, then follows the dialog from
// opening to deletion. The guarded action must not run, and the call comes back while the dialog
// is still open, so the test can inspect its texts and click OK.
TEST(PermissionDeniedDialogTest, DefaultPresenterOpensAndOkCloses)
{
    PermissionDeniedDialog::installAsDefault();
    // An empty presenter leaves the answer to the installed default.
    setPermissionDeniedPresenter({});
    RestaurantController controller;
    QWidget host;
    host.show();
    bool ran = false;
    enforcePermission(controller.session(), &host, QStringLiteral("Delete Staff"), [&] { ran = true; });
    EXPECT_FALSE(ran);

    // Found as a descendant of the host. QPointer turns null when the dialog is deleted, which the
    // final wait relies on.
    QPointer<PermissionDeniedDialog> dialog = host.findChild<PermissionDeniedDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel *>("PermissionDeniedTitle")->text(), "Access Denied");
    EXPECT_EQ(dialog->findChild<QLabel *>("PermissionDeniedBody")->text(),
              "You do not have permission to perform this action.\n\nRequired: Delete Staff\n\n"
              "Please contact your Restaurant Admin.");
    QTest::mouseClick(dialog->findChild<QPushButton *>("PermissionDeniedOk"), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return dialog.isNull(); }, 2000)); // closed and deleted
}

} // namespace
} // namespace dinevo::test
