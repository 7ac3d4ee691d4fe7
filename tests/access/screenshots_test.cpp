// Pictures of the people-and-access screens, wide and narrow, with data and
// their dialogs (written to $DINEVO_GRAB_DIR when set).

#include "access_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "platform/image_loader.h"
#include "restaurant/views/profile/picture_picker.h"
#include "restaurant/views/profile/restaurant_profile_view.h"
#include "restaurant/views/staff/restaurant_role_permissions_view.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/controllers/stores/people_store.h"

#include <QImage>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QTemporaryDir>

namespace dinevo::test {
namespace {

// Fixture for taking pictures of whole screens. Each test prepares its data, then for each width
// builds a new screen, waits for the data, grabs it and walks through its dialogs, closing one
// before opening the next. Apart from the waits little is checked, so a change in looks has to be
// judged from the pictures.
class AccessScreenshots : public AccessFixture {
protected:
    // The screen in a scroll area with 20 px below, as its hosts place it.
    std::unique_ptr<QScrollArea> host(QWidget *screen, int width, int height)
    {
        auto area = std::make_unique<QScrollArea>();
        // Lets the page follow the width of the viewport, so the screen lays itself out for the
        // tested width instead of keeping its own size.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto *page = new QWidget;
        // The name is what the style rule below selects. A rule for plain QWidget would also paint
        // the background of the widgets inside the screen.
        page->setObjectName(QStringLiteral("hostPage"));
        page->setStyleSheet(QStringLiteral("QWidget#hostPage { background:%1; }").arg(Theme::css(Theme::kPageBackground)));
        auto *col = new QVBoxLayout(page);
        col->setContentsMargins(16, 16, 16, 20);
        // The layout gives the screen to the page, and the area takes the page in turn. Destroying
        // the returned area therefore frees the screen, so callers must not delete it.
        col->addWidget(screen);
        area->setWidget(page);
        showAt(area.get(), width, height);
        return area;
    }
};

TEST_F(AccessScreenshots, StaffScreenAndDialogs)
{
    // The members differ where the layout may strain: Chitra has neither email nor phone, and
    // Dev's number already starts with his country code.
    serveStaff(Json::array({
        staffMember("1", "Asha Rao", "asha@spice.example", "Admin", "9876543210", "+91"),
        staffMember("2", "Bala Krishnan", "bala@spice.example", "Head Chef", "9000012345", "+91"),
        staffMember("3", "Chitra", "", "Waiter", "", "+91"),
        staffMember("4", "Dev Malhotra", "dev@spice.example", "Delivery Executive", "+447700900", "+44"),
        staffMember("5", "Esha", "esha@spice.example", "Cashier", "9811111111", "+91"),
    }));
    // 900: the page's width in a 1024 × 768 window.
    for (const int width : {1200, 900, 520, 380}) {
        auto *view = new RestaurantStaffView(controller->people(), controller->session(), controller->navigation());
        auto area = host(view, width, 820);
        // From the second width on, the store may still hold the five members of the pass before,
        // so the size alone would not show that the new load is over.
        ASSERT_TRUE(spinUntil([&] { return controller->people().staff.value().size() == 5 && !controller->people().isStaffLoading.value(); }));
        settle();
        const QString w = QString::number(width);
        grabToPng(area.get(), "staff_" + w);
        // The two middle widths give only the list; the dialogs are pictured at the widest and the
        // narrowest.
        if (width == 520 || width == 900)
            continue;
        view->_showAddStaffModal();
        settle();
        grabToPng(area.get(), "staff_add_dialog_" + w);
        // Closes the dialog opened last. Left open, it would cover the next picture.
        OverlayDialog::openDialogs().last()->reject();
        settle();
        // A copy, so marking the member as the signed-in user changes the edit dialog's input and
        // leaves the store alone.
        auto self = controller->people().staff.value()[0];
        self.isSelf = true;
        view->_showEditStaffModal(self);
        settle();
        grabToPng(area.get(), "staff_edit_self_dialog_" + w);
        OverlayDialog::openDialogs().last()->reject();
        settle();
        view->_confirmDeleteStaff(controller->people().staff.value()[1]);
        settle();
        grabToPng(area.get(), "staff_delete_dialog_" + w);
        OverlayDialog::openDialogs().last()->reject();
        settle();
    }
}

TEST_F(AccessScreenshots, RoleMatrixAndManageDialog)
{
    serveRoles();
    for (const int width : {1280, 700, 400}) {
        // The middle width opens with Waiter focused, so the set shows the single-column state as
        // well as the full matrix.
        auto *view = new RestaurantRolePermissionsView(controller->session(), controller->navigation(), width == 700 ? std::optional<QString>("Waiter") : std::nullopt);
        auto area = host(view, width, width < 700 ? 1000 : 900);
        ASSERT_TRUE(spinUntil([&] { return controller->session().roles.value().size() == 3 && !controller->session().isRolesLoading.value(); }));
        settle();
        grabToPng(area.get(), QStringLiteral("roles_%1").arg(width));
        if (width != 700) {
            view->_showManageRolesModal();
            settle();
            grabToPng(area.get(), QStringLiteral("roles_manage_dialog_%1").arg(width));
            OverlayDialog::openDialogs().last()->reject();
            settle();
        }
    }
}

TEST_F(AccessScreenshots, OnlyWritesPicturesOfTheProfileScreenAndPictureFlow)
{
    // The image loader is shared by the whole process, so images kept from earlier tests are
    // dropped first.
    ImageLoader::instance().clear();
    // Sends avatar requests to the test backend. The setting is static and outlives the test,
    // which is why the last line resets it.
    PicturePicker::setAvatarServiceBaseUrl(backend.baseUrl() + "/avatars");
    // The reply carries no user data, so the user pictured is the one set by hand below.
    backend.on("GET", "/api/v1/profile", FixtureReply::json(R"({"status": false})"));
    RestaurantAuthUser user;
    user.name = QStringLiteral("Asha Rao");
    user.email = QStringLiteral("asha@spice.example");
    user.phoneNumber = QStringLiteral("9876543210");
    user.phoneCode = QStringLiteral("91");
    user.roles = {QStringLiteral("branch_head")};
    controller->session().currentUser = user;
    // The directory and its picture are removed when this object goes out of scope, so it must
    // outlive the picking.
    QTemporaryDir dir;
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(QColor(0x3A, 0x54, 0x63));
    const QString picture = dir.filePath("team_photo_2024_new.png");
    image.save(picture);
    FakeChannel selector{QString::fromLatin1(engine::channel::kFileSelector)};
    // Answers the pick with the saved file's path, so choosing from the gallery needs no system
    // dialog.
    selector.on("pickImage", QVariant(picture));

    for (const int width : {1100, 480}) {
        RestaurantProfileView view(controller->session());
        showAt(&view, width, 860);
        settle();
        grabToPng(&view, QStringLiteral("profile_%1").arg(width));
        if (width == 480) {
            view.selectTab(1);
            settle();
            grabToPng(&view, "profile_password_tab_480");
        }
        if (width == 1100) {
            view.selectTab(1);
            settle();
            grabToPng(&view, "profile_password_tab");
            // The upload button is used from the first tab, so the view leaves the password tab
            // before going on.
            view.selectTab(0);
            view.findChild<QPushButton *>("uploadPhotoButton")->click();
            settle();
            grabToPng(&view, "profile_photo_sheet");
            // Choosing the gallery asks the fake channel for a file, and the path it returns leads
            // to the confirm dialog found below.
            click(openDialog("pictureSourceSheet")->findChild<QWidget *>("chooseGalleryTile"));
            settle();
            grabToPng(&view, "profile_photo_confirm");
            openDialog("pictureConfirmDialog")->reject();
            settle();
            grabToPng(&view, "profile_photo_pending");
        }
    }
    PicturePicker::setAvatarServiceBaseUrl(std::nullopt);
}

} // namespace
} // namespace dinevo::test
