// The profile screen and the shared picture flow: filling the form, the
// profile and password saves, the photo sheet, picker, confirmation and
// upload, and the avatar's fallbacks.

#include "access_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "platform/image_loader.h"
#include "restaurant/views/profile/picture_picker.h"
#include "restaurant/views/profile/restaurant_profile_view.h"

#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

namespace dinevo::test {
namespace {

// Shared ground for the profile tests. A test puts a user or the mirror values into the session,
// scripts the backend's replies, and then calls open(), which builds the view from that session.
// After that it drives real widgets by object name and reads results from the view, the last toast
// and the requests the backend recorded.
class ProfileViewTest : public AccessFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first because the lines below already use the backend it provides.
        AccessFixture::SetUp();
        // The loader is reached through a static instance, so pictures from an earlier test could
        // still be held. Tests that count picture requests or wait for a failed load need it
        // empty.
        ImageLoader::instance().clear();
        // Sends name pictures to the fake backend, where they arrive as GET /avatars/api/ and can
        // be scripted and counted.
        PicturePicker::setAvatarServiceBaseUrl(backend.baseUrl() + "/avatars");
        // The fetch made on opening gets a reply with no user in it, so the form shows just what
        // the test placed in the session.
        backend.on("GET", "/api/v1/profile", FixtureReply::json(R"({"status": false})"));
        // A real PNG on disk is needed: the picker tests hand over its path, and the avatar test
        // serves its bytes as a reply. QImage leaves its pixels uninitialised until fill().
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        picture = dir.filePath("me.png");
        image.save(picture);
    }
    void TearDown() override
    {
        // The address is static and outlives the fixture, so it must be withdrawn here. Passing
        // nullopt differs from the empty string in the avatar test, which stands for having no
        // service.
        PicturePicker::setAvatarServiceBaseUrl(std::nullopt);
        AccessFixture::TearDown();
    }
    // The phone code is stored without a plus sign, and the role keeps its underscores so that the
    // badge has something to convert. No photo is set, so the avatar starts from the name picture.
    static RestaurantAuthUser user(const QString &name = "Asha Rao", const QString &email = "asha@spice.example")
    {
        RestaurantAuthUser u;
        u.id = 3;
        u.name = name;
        u.email = email;
        u.phoneNumber = QStringLiteral("9876543210");
        u.phoneCode = QStringLiteral("44");
        u.roles = {QStringLiteral("_branch_head_")};
        return u;
    }
    // Session values that should be there on the first fill must be set before this call. It
    // returns once the profile request has reached the backend and the events have settled.
    RestaurantProfileView *open(int width = 1000)
    {
        view = std::make_unique<RestaurantProfileView>(controller->session());
        showAt(view.get(), width, 900);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions returning void. At least one is asked for, since the count keeps growing when
        // a test opens the screen again.
        EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/profile") >= 1; }));
        settle();
        return view.get();
    }
    // The save buttons carry their caption in a child label, so the button's own text() is not
    // what to read. The button named must have such a label, as neither lookup is checked for
    // null.
    QString busyText(const char *button) const
    {
        return view->findChild<QPushButton *>(button)->findChild<QLabel *>("busyText")->text();
    }
    // Opens the sheet and taps a tile.
    void pickFrom(const char *tile)
    {
        // The object name stays the same when the caption changes to "Choose Another", so lookups
        // by name work with or without a pending picture.
        view->findChild<QPushButton *>("uploadPhotoButton")->click();
        settle();
        auto *sheet = openDialog("pictureSourceSheet");
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(hasText(sheet, "Change Profile Photo"));
        EXPECT_TRUE(hasText(sheet, "Upload a square photo (JPEG, PNG, WebP, max 4MB)"));
        click(sheet->findChild<QWidget *>(tile));
        // Gives the fake picker's answer time to come back, so callers can look for the
        // confirmation dialog or a toast right away.
        settle();
    }

    QTemporaryDir dir;
    QString picture;
    // Declared after dir, so it is destroyed before the temporary directory and its picture are
    // removed.
    std::unique_ptr<RestaurantProfileView> view;
};

// These rules are static functions, so no screen is opened.
TEST_F(ProfileViewTest, RulesForRoleBadgeAndPictureAddresses)
{
    EXPECT_EQ(RestaurantProfileView::roleBadgeText(std::nullopt), "Admin");
    RestaurantAuthUser u;
    EXPECT_EQ(RestaurantProfileView::roleBadgeText(u), "Admin");
    // Only the first role counts. Inner underscores become spaces and the outer ones vanish:
    // "_head_waiter_" gives "head waiter", and "x" is ignored.
    u.roles = {QStringLiteral("_head_waiter_"), QStringLiteral("x")};
    EXPECT_EQ(RestaurantProfileView::roleBadgeText(u), "head waiter");

    const QString base = AppSettings::backendBaseUrl();
    const std::pair<QString, QString> addresses[] = {
        {"   ", ""},
        {"https://cdn.example/a.png", "https://cdn.example/a.png"},
        {"user-uploads/a.png", base + "/user-uploads/a.png"},
        {"/user-uploads/a.png", base + "/user-uploads/a.png"},
        {"HTTPS://cdn.example/a.png", base + "/HTTPS://cdn.example/a.png"}};
    for (const auto &[stored, expected] : addresses)
        EXPECT_EQ(PicturePicker::_resolvePhotoUrl(stored), expected) << stored.toStdString();
    // The name must be escaped, or its ampersand would end the parameter: "A & B" becomes
    // A%20%26%20B. The hash in the colour is sent as %23, since a bare one would start the
    // fragment.
    EXPECT_EQ(PicturePicker::avatarByNameUrl("A & B"),
              backend.baseUrl() + "/avatars/api/?name=A%20%26%20B&color=%2327272a&background=f4f4f5&size=128&bold=true");
}

TEST_F(ProfileViewTest, FillsFromTheUserAndFollowsItsChanges)
{
    controller->session().currentUser = user();
    controller->session().branchAddress = QStringLiteral("12 MG Road");
    open();
    EXPECT_EQ(view->nameField()->text(), "Asha Rao");
    EXPECT_EQ(view->emailField()->text(), "asha@spice.example");
    EXPECT_EQ(view->phoneField()->text(), "9876543210");
    EXPECT_EQ(view->selectedPhoneCode(), "44");
    // The picker shows the plus sign, while selectedPhoneCode() returns the bare digits.
    EXPECT_EQ(view->findChild<QComboBox *>("codePicker")->currentText(), "+44");
    EXPECT_EQ(view->addressText(), "12 MG Road");
    EXPECT_EQ(view->findChild<QLabel *>("roleBadge")->text(), "branch head");

    // A later user fills the form again; an empty code becomes "91", and a
    // code that is not offered stays selected.
    auto next = user("Asha R");
    next.phoneCode = QString();
    next.roles = {};
    // Assigning the session's user is all it takes to refill the form; nothing is called on the
    // view.
    controller->session().currentUser = next;
    settle();
    EXPECT_EQ(view->nameField()->text(), "Asha R");
    EXPECT_EQ(view->selectedPhoneCode(), "91");
    EXPECT_EQ(view->findChild<QLabel *>("roleBadge")->text(), "Admin");
    next.phoneCode = QStringLiteral("880");
    controller->session().currentUser = next;
    settle();
    EXPECT_EQ(view->findChild<QComboBox *>("codePicker")->currentText(), "+880");
}

TEST_F(ProfileViewTest, WithoutAUserTheControllersMirrorsFillTheForm)
{
    // currentUser stays unset here, and the profile reply brings no user, so these separate
    // session values are the only source for the fields.
    controller->session().userName = QStringLiteral("Mirror Name");
    controller->session().userEmail = QStringLiteral("mirror@x.example");
    controller->session().userPhone = QStringLiteral("555");
    controller->session().userPhoneCode = QStringLiteral("971");
    open();
    EXPECT_EQ(view->nameField()->text(), "Mirror Name");
    EXPECT_EQ(view->emailField()->text(), "mirror@x.example");
    EXPECT_EQ(view->phoneField()->text(), "555");
    EXPECT_EQ(view->selectedPhoneCode(), "971");
}

TEST_F(ProfileViewTest, ProfileSaveChecksThenSendsFromEitherTab)
{
    controller->session().currentUser = user();
    backend.on("POST", "/api/v1/profile",
               FixtureReply::json(R"({"status": true, "user": {"id": 3, "name": "Asha N", "email": "n@x.example"}})"));
    open();
    view->emailField()->setText("  ");
    view->findChild<QPushButton *>("saveInformationButton")->click();
    settle();
    // The user's e-mail is no fallback for the form's save.
    EXPECT_EQ(lastToastText(), "Please enter your email address");
    // Now both fields are blank and the name's message wins, which shows that the name is checked
    // before the e-mail.
    view->nameField()->setText(" ");
    view->findChild<QPushButton *>("saveInformationButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "Please enter your full name");
    EXPECT_EQ(backend.count("POST", "/api/v1/profile"), 0);

    // The spaces around both values must be gone from the body checked below.
    view->nameField()->setText(" Asha N ");
    view->emailField()->setText(" n@x.example ");
    view->setSelectedPhoneCode("880");
    // The second tab has its own save button, yet it must send the fields edited on the first.
    view->selectTab(1);
    // The hold has to be in place before the click. It keeps the reply back, so the busy caption
    // and the disabled button can be seen before the save ends.
    auto save = backend.hold("POST", "/api/v1/profile");
    view->findChild<QPushButton *>("saveChangesButton")->click();
    ASSERT_TRUE(save.waitForRequest());
    settle();
    EXPECT_EQ(busyText("saveChangesButton"), "Saving...");
    EXPECT_FALSE(view->findChild<QPushButton *>("saveChangesButton")->isEnabled());
    save.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->session().isProfileSaving.value(); }));
    settle();
    EXPECT_EQ(busyText("saveChangesButton"), "Save Changes");
    // The phone number was never edited, so it goes out as the user's own, next to the newly
    // chosen code.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/profile")->body,
                           R"({"name": "Asha N", "email": "n@x.example", "phone_code": "880", "phone_number": "9876543210"})"));
    EXPECT_EQ(lastToastText(), "Profile updated successfully");
}

TEST_F(ProfileViewTest, PasswordChecksInOrderAndClearsOnlyAfterSuccess)
{
    controller->session().currentUser = user();
    // The queued reply serves the first request only; the standing one below answers the second.
    // One test thus sees a refusal and then a success.
    backend.queue("POST", "/api/v1/profile/change-password",
                  FixtureReply::json(R"({"status": false, "message": "Current password is wrong"})", 422));
    backend.on("POST", "/api/v1/profile/change-password", FixtureReply::json(R"({"status": true})"));
    open();
    view->selectTab(1);
    struct Case {
        const char *current, *next, *confirmation, *toast;
    };
    // Each row breaks a single rule. The second pairs a seven-character password with a blank-only
    // current one, so the length message also shows that spaces count as a current password.
    const Case cases[] = {
        {"", "12345678", "12345678", "Please enter your current password"},
        {"   ", "1234567", "1234567", "New password must be at least 8 characters long"},
        {"old", "12345678", "12345679", "New password confirmation does not match"},
    };
    for (const auto &c : cases) {
        view->currentPasswordField()->setText(c.current);
        view->newPasswordField()->setText(c.next);
        view->confirmPasswordField()->setText(c.confirmation);
        view->findChild<QPushButton *>("savePasswordButton")->click();
        settle();
        EXPECT_EQ(notice::last()->kind, ToastKind::warning);
        EXPECT_EQ(lastToastText(), c.toast);
    }
    EXPECT_EQ(backend.count("POST", "/api/v1/profile/change-password"), 0);

    // A blank-only current password and exactly eight characters pass.
    view->currentPasswordField()->setText("   ");
    view->newPasswordField()->setText("12345678");
    view->confirmPasswordField()->setText("12345678");
    view->findChild<QPushButton *>("savePasswordButton")->click();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Current password is wrong"; }));
    settle();
    // A refused change leaves the fields filled, which is why the second click below can send them
    // again without retyping.
    EXPECT_EQ(view->newPasswordField()->text(), "12345678");
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/profile/change-password")->body,
                           R"({"current_password": "   ", "new_password": "12345678",
                               "new_password_confirmation": "12345678"})"));
    view->findChild<QPushButton *>("savePasswordButton")->click();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Password changed successfully"; }));
    settle();
    EXPECT_TRUE(view->currentPasswordField()->text().isEmpty());
    EXPECT_TRUE(view->newPasswordField()->text().isEmpty());
    EXPECT_TRUE(view->confirmPasswordField()->text().isEmpty());
}

// A save or a password change still under way when the screen closes is the
// store's to finish: its answer arrives after the screen is gone, touches
// nothing of it, and the outcome is told as usual.
TEST_F(ProfileViewTest, AnAnswerAfterTheScreenClosedIsStillTold)
{
    controller->session().currentUser = user();
    backend.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/profile/change-password", FixtureReply::json(R"({"status": true})"));
    struct Case {
        const char *path, *button, *toast;
    };
    const Case cases[] = {
        {"/api/v1/profile", "saveChangesButton", "Profile updated successfully"},
        {"/api/v1/profile/change-password", "savePasswordButton", "Password changed successfully"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        open();
        view->selectTab(1);
        // Only the password pass needs these values; the profile save does not send them.
        view->currentPasswordField()->setText("old-secret");
        view->newPasswordField()->setText("12345678");
        view->confirmPasswordField()->setText("12345678");
        auto held = backend.hold("POST", c.path);
        view->findChild<QPushButton *>(c.button)->click();
        ASSERT_TRUE(held.waitForRequest());
        // The view is destroyed while the request is held, so the reply released next finds no
        // screen.
        view.reset();
        held.release();
        // The two passes expect different toasts, so the one left by the first cannot satisfy the
        // wait in the second.
        ASSERT_TRUE(spinUntil([&] { return lastToastText() == c.toast; }));
        EXPECT_TRUE(spinUntil([&] { return networkIdle(); }));
        EXPECT_FALSE(controller->session().isProfileSaving.value());
        EXPECT_FALSE(controller->session().isChangingPassword.value());
        // Exactly one request: closing the screen neither repeats nor restarts the save.
        EXPECT_EQ(backend.count("POST", c.path), 1);
    }
}

TEST_F(ProfileViewTest, PickedPhotoStaysPendingUntilUploaded)
{
    FakeChannel selector{QString::fromLatin1(engine::channel::kFileSelector)};
    // The picker answers with a plain file path, which becomes the pending photo's path.
    selector.on("pickImage", QVariant(picture));
    controller->session().currentUser = user();
    backend.queue("POST", "/api/v1/profile", FixtureReply::json(R"({"status": false, "message": "Too large"})", 422));
    backend.on("POST", "/api/v1/profile",
               FixtureReply::json(R"({"status": true, "user": {"profile_photo_url": "uploads/me.png"}})"));
    open();

    pickFrom("chooseGalleryTile");
    ASSERT_EQ(selector.callsOf("pickImage").size(), 1);
    // The limits travel with the pick request itself: at most 1024 wide, at quality 85.
    const QVariantMap request = selector.callsOf("pickImage").first().arguments.toMap();
    EXPECT_EQ(request.value("maxWidth").toInt(), 1024);
    EXPECT_EQ(request.value("quality").toInt(), 85);
    auto *confirm = openDialog("pictureConfirmDialog");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(hasText(confirm, "Update Profile Photo"));
    EXPECT_TRUE(hasText(confirm, "Would you like to upload this photo to your profile now?"));
    EXPECT_EQ(view->pendingPhoto().path, picture);
    // The avatar previews the local file before anything has been uploaded.
    EXPECT_EQ(view->avatar()->shown(), ProfileAvatar::Shown::pendingFile);
    // Keep Pending leaves the picture and its buttons.
    clickIn(confirm, "keepPendingButton");
    settle();
    EXPECT_FALSE(openDialog("pictureConfirmDialog"));
    EXPECT_TRUE(view->findChild<QLabel *>("newSelectedBadge")->isVisible());
    EXPECT_EQ(view->findChild<QPushButton *>("uploadPhotoButton")->text(), "Choose Another");
    EXPECT_TRUE(view->findChild<QPushButton *>("savePhotoNowButton")->isVisible());

    // "Save Photo Now" with an empty e-mail field falls back to the user's.
    view->emailField()->clear();
    view->findChild<QPushButton *>("savePhotoNowButton")->click();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Too large"; }));
    settle();
    const auto sent = backend.last("POST", "/api/v1/profile");
    // A save with a photo goes out as a multipart form, unlike the JSON body of the plain profile
    // save.
    EXPECT_TRUE(sent->header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_TRUE(sent->body.contains("name=\"profile_photo\""));
    EXPECT_TRUE(sent->body.contains("asha@spice.example"));
    EXPECT_TRUE(view->pendingPhoto().isSet()); // a failed upload keeps it
    EXPECT_TRUE(view->findChild<QLabel *>("newSelectedBadge")->isVisible());

    view->findChild<QPushButton *>("savePhotoNowButton")->click();
    // The queued 422 is used up, so this second try gets the standing success, and only that
    // clears the pending photo.
    ASSERT_TRUE(spinUntil([&] { return !view->pendingPhoto().isSet(); }));
    settle();
    EXPECT_FALSE(view->findChild<QLabel *>("newSelectedBadge")->isVisible());
    EXPECT_EQ(view->findChild<QPushButton *>("uploadPhotoButton")->text(), "Upload Photo");
    // The avatar asks for the user's new photo.
    EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/uploads/me.png") == 1; }));
}

TEST_F(ProfileViewTest, UploadNowSendsAndCancelDropsThePicture)
{
    FakeChannel selector{QString::fromLatin1(engine::channel::kFileSelector)};
    selector.on("pickImage", QVariant(picture));
    controller->session().currentUser = user();
    backend.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": true})"));
    open();
    pickFrom("chooseGalleryTile");
    clickIn(openDialog("pictureConfirmDialog"), "uploadNowButton");
    ASSERT_TRUE(spinUntil([&] { return !view->pendingPhoto().isSet(); }));
    EXPECT_EQ(backend.count("POST", "/api/v1/profile"), 1);

    pickFrom("chooseGalleryTile");
    // Dismissing the dialog counts as keeping the picture pending, not as dropping it.
    openDialog("pictureConfirmDialog")->reject(); // a tap outside
    settle();
    EXPECT_TRUE(view->pendingPhoto().isSet());
    // Cancelling is purely local: the picture goes and the request count stays at one.
    view->findChild<QPushButton *>("cancelPhotoButton")->click();
    settle();
    EXPECT_FALSE(view->pendingPhoto().isSet());
    EXPECT_EQ(backend.count("POST", "/api/v1/profile"), 1);

    // Upload Now while a profile save is still under way sends no second
    // request; the picture stays pending for later.
    backend.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": true})"));
    auto save = backend.hold("POST", "/api/v1/profile");
    view->findChild<QPushButton *>("saveInformationButton")->click();
    ASSERT_TRUE(save.waitForRequest());
    ASSERT_TRUE(controller->session().isProfileSaving.value());
    pickFrom("chooseGalleryTile");
    clickIn(openDialog("pictureConfirmDialog"), "uploadNowButton");
    settle();
    // Two in all: the first upload and the held save. The refused upload adds none.
    EXPECT_EQ(backend.count("POST", "/api/v1/profile"), 2);
    save.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->session().isProfileSaving.value(); }));
    settle();
    // Counted again after the release, to show that the refused upload was not put off and sent
    // once the save finished.
    EXPECT_EQ(backend.count("POST", "/api/v1/profile"), 2);
    EXPECT_TRUE(view->pendingPhoto().isSet());
}

TEST_F(ProfileViewTest, CancelledOrFailedPicksChangeNothing)
{
    FakeChannel selector{QString::fromLatin1(engine::channel::kFileSelector)};
    // An empty answer means the user cancelled, so neither a dialog nor a pending photo may
    // follow.
    selector.on("pickImage", QVariant());
    controller->session().currentUser = user("Asha", "");
    open();
    pickFrom("chooseGalleryTile");
    EXPECT_FALSE(openDialog("pictureConfirmDialog"));
    EXPECT_FALSE(view->pendingPhoto().isSet());

    // The desktop has no camera: the pick fails with its toast.
    pickFrom("takePhotoTile");
    EXPECT_EQ(notice::last()->kind, ToastKind::error);
    // Only the prefix is fixed here, as the reason after it comes from the failed camera pick.
    EXPECT_TRUE(lastToastText().startsWith("Failed to pick photo: ")) << lastToastText().toStdString();

    // The toast shows the error's message and leaves out its code.
    selector.fail("pickImage", "invalid_image", "Not a picture");
    pickFrom("chooseGalleryTile");
    EXPECT_EQ(lastToastText(), "Failed to pick photo: Not a picture");

    // Neither field nor user has an e-mail: the upload refuses.
    selector.on("pickImage", QVariant(picture));
    view->emailField()->clear();
    pickFrom("chooseGalleryTile");
    clickIn(openDialog("pictureConfirmDialog"), "uploadNowButton");
    settle();
    EXPECT_EQ(lastToastText(), "Email is required to update profile");
    // The refusal comes before any request is made, and the picture is kept for another try.
    EXPECT_EQ(backend.count("POST", "/api/v1/profile"), 0);
    EXPECT_TRUE(view->pendingPhoto().isSet());
}

TEST_F(ProfileViewTest, AvatarFallsBackToTheNamePictureThenTheInitial)
{
    backend.on("GET", "/avatars/api/", FixtureReply::text(404, "missing"));
    // A user without a name is treated as "User", hence the requested name and the initial "U".
    // With the name picture answering 404, the initial is the last resort.
    RestaurantAuthUser nobody;
    controller->session().currentUser = nobody;
    open();
    EXPECT_TRUE(view->avatar()->requestedAddress().contains("name=User&"));
    ASSERT_TRUE(spinUntil([&] { return view->avatar()->shown() == ProfileAvatar::Shown::initials; }));
    EXPECT_EQ(view->avatar()->initial(), "U");

    // A stored photo that fails gives the name picture, which loads.
    QFile png(picture);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    FixtureReply image;
    image.body = png.readAll();
    image.contentType = "image/png";
    // Replaces the 404 set earlier, so the name picture can load this time.
    backend.on("GET", "/avatars/api/", image);
    backend.on("GET", "/uploads/gone.png", FixtureReply::text(404, "missing"));
    auto withPhoto = user("zoya");
    withPhoto.profilePhotoUrl = QStringLiteral("uploads/gone.png");
    controller->session().currentUser = withPhoto;
    // The avatar can already be on the name picture while it is still loading, so both conditions
    // are needed to know that it arrived.
    ASSERT_TRUE(spinUntil([&] {
        return view->avatar()->shown() == ProfileAvatar::Shown::byName && !view->avatar()->isLoading();
    }));
    EXPECT_TRUE(view->avatar()->requestedAddress().contains("name=zoya&"));
    // The initial is put in upper case, while the address keeps the name as typed.
    EXPECT_EQ(view->avatar()->initial(), "Z");

    // Without an avatar service set up, the name goes nowhere: the initial
    // shows at once, and only the backend's own photo is ever fetched.
    PicturePicker::setAvatarServiceBaseUrl(QString());
    // Forgets the name pictures fetched above, so that the zero at the end covers only the time
    // without a service.
    backend.clearRequests();
    controller->session().currentUser = user("priya");
    ASSERT_TRUE(spinUntil([&] { return view->avatar()->initial() == "P"; }));
    EXPECT_EQ(view->avatar()->shown(), ProfileAvatar::Shown::initials);
    EXPECT_EQ(view->avatar()->requestedAddress(), "");
    // Gives a stray request time to reach the backend before the count is taken.
    settle();
    EXPECT_EQ(backend.count("GET", "/avatars/api/"), 0);
}

} // namespace
} // namespace dinevo::test
