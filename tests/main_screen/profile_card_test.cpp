// The profile header cards of both directory copies and the photo picker:
// the picture address rule, which picture each card prefers, initials,
// role tags, the second lines, the buttons and the pick itself.
#include "main_screen_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "navigation/content_navigator.h"
#include "platform/picture_address.h"
#include "screens/dinevo_main_shell.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace dinevo::test {
namespace {

// Adds hand-made user and restaurant records, a small real picture and a scripted image picker to
// the main screen fixture. The picture rules are first asked through the cards' static functions
// and then through live cards that follow the session.
class ProfileCardTest : public MainScreenFixture {
protected:
    // Each user gets the same e-mail address, which the second-line check relies on. Leaving photo
    // out means no address at all, which is a different case from a blank one such as " ".
    static RestaurantAuthUser user(const QString &name, const QStringList &roles,
                                   std::optional<QString> photo = std::nullopt)
    {
        RestaurantAuthUser u;
        u.name = name;
        u.email = QStringLiteral("asha@spice.example");
        u.roles = roles;
        u.profilePhotoUrl = std::move(photo);
        return u;
    }
    static RestaurantInfo restaurant(const QString &name, std::optional<QString> logo = std::nullopt)
    {
        RestaurantInfo r;
        r.name = name;
        r.logoUrl = std::move(logo);
        return r;
    }
    // Encodes an image in memory, so the scripted backend can serve bytes that really decode and
    // showsPicture() can turn true.
    static QByteArray png()
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // Answers the image picker's channel with a reply.
    void pickerAnswers(engine::ChannelReply reply)
    {
        // A new list for each call, so counting starts at zero again. A handler set earlier keeps
        // its own list alive through the shared pointer it captured.
        pickerCalls = std::make_shared<QList<QVariantMap>>();
        auto calls = pickerCalls;
        engine::Channels::setHandler(
            QString::fromLatin1(engine::channel::kFileSelector),
            [calls, reply](const QString &method, const QVariant &arguments) -> QCoro::Task<engine::ChannelReply> {
                // Only the one method is answered; a call to another on this channel gets "not
                // implemented" and is not counted.
                if (method != QLatin1String("pickImage"))
                    co_return engine::ChannelReply::notImplemented();
                // Recorded before the reply is returned, so a cancelled or failing pick can be
                // counted as well. The arguments show which source and size limits the card asked
                // for.
                calls->append(arguments.toMap());
                co_return reply;
            });
    }
    // Null until pickerAnswers() has run, so a test must script the picker before it reads the
    // list.
    std::shared_ptr<QList<QVariantMap>> pickerCalls;
};

TEST_F(ProfileCardTest, PictureAddressRule)
{
    const QString base = AppSettings::backendBaseUrl();
    struct Case {
        QString text;
        std::optional<QString> address;
    };
    // Surrounding blanks are cut, a web address is kept as it is, and other text is joined to the
    // base with exactly one slash, whether or not it starts with one. Text that is empty after
    // trimming gives no address.
    const Case cases[] = {
        {"user-uploads/a.png", base + "/user-uploads/a.png"},
        {"/user-uploads/a.png", base + "/user-uploads/a.png"},
        {"  user-uploads/a.png ", base + "/user-uploads/a.png"},
        {"https://cdn.example/a.png", QStringLiteral("https://cdn.example/a.png")},
        {"http://cdn.example/a.png", QStringLiteral("http://cdn.example/a.png")},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PictureAddress::absolute(c.text), c.address) << c.text.toStdString();
    EXPECT_EQ(PictureAddress::absolute(std::optional<QString>()), std::nullopt);
}

TEST_F(ProfileCardTest, EachCardPrefersItsOwnPicture)
{
    const QString base = AppSettings::backendBaseUrl();
    // The logo is a relative path and the photo a full web address, so the result shows which of
    // the two was chosen: one starts with the backend's base, the other does not.
    const auto both = restaurant("Spice Route", "logos/s.png");
    const auto withPhoto = user("Asha", {"Kitchen"}, "https://cdn.example/asha.png");
    // Hub: the logo first; main screen: the user's photo first.
    EXPECT_EQ(HubProfileHeaderCard::photoAddress(both, withPhoto), base + "/logos/s.png");
    // The empty first argument means that no file was picked, which leaves the choice to the two
    // records.
    EXPECT_EQ(MainProfileHeaderCard::pictureSource({}, withPhoto, both).address, "https://cdn.example/asha.png");
    // Blank candidates are skipped.
    EXPECT_EQ(HubProfileHeaderCard::photoAddress(restaurant("S", "  "), withPhoto), "https://cdn.example/asha.png");
    EXPECT_EQ(MainProfileHeaderCard::pictureSource({}, user("A", {}, " "), both).address, base + "/logos/s.png");
    EXPECT_EQ(HubProfileHeaderCard::photoAddress(std::nullopt, std::nullopt), std::nullopt);

    // After a pick the main card shows the local file though the user record
    // holds a web address; a missing file or a web address is not local.
    QTemporaryDir dir;
    const QString file = dir.filePath("pick.png");
    // The file has to exist on disk, because a path alone does not count as local: "gone.png" in
    // the same folder is rejected below.
    QImage(4, 4, QImage::Format_ARGB32).save(file);
    auto source = MainProfileHeaderCard::pictureSource(file, withPhoto, both);
    EXPECT_EQ(source.localFile, file);
    // The two fields exclude each other here: once a local file is chosen no address is given, so
    // nothing is left to load from the network.
    EXPECT_EQ(source.address, std::nullopt);
    EXPECT_EQ(MainProfileHeaderCard::pictureSource(dir.filePath("gone.png"), withPhoto, both).localFile, "");
    EXPECT_EQ(MainProfileHeaderCard::pictureSource(QStringLiteral("https://x/y.png"), withPhoto, both).localFile, "");

    // The same through the cards: the hub keeps the logo, and takes the local
    // file only when neither address exists.
    controller->session().currentUser = withPhoto;
    controller->session().currentRestaurant = both;
    // Now the session holds all three candidates: photo, logo and picked file. Both cards read the
    // same session, so a difference between them comes from their own order of preference.
    controller->session().updateProfileImage(file);
    HubProfileHeaderCard hub(controller->session());
    MainProfileHeaderCard main(controller->session());
    EXPECT_EQ(hub.photo()->requestedAddress(), base + "/logos/s.png");
    EXPECT_EQ(main.photo()->localFileShown(), file);
    EXPECT_TRUE(main.photo()->showsPicture());
    // Both records are replaced by ones without a picture. The picked file is still in the
    // session, and the hub card, already built, has to move to it without being created again.
    controller->session().currentUser = user("Asha", {"Kitchen"});
    controller->session().currentRestaurant = restaurant("Spice Route");
    settle();
    EXPECT_EQ(hub.photo()->localFileShown(), file);
    EXPECT_TRUE(hub.photo()->showsPicture());
}

TEST_F(ProfileCardTest, NetworkPicturesLoadAndFailuresShowTheInitial)
{
    backend.on("GET", "/logos/ok.png", FixtureReply::text(200, png(), "image/png"));
    backend.on("GET", "/logos/missing.png", FixtureReply::text(404, "not found"));
    controller->session().restaurantName = QStringLiteral("Spice Route");
    controller->session().currentRestaurant = restaurant("Spice Route", "logos/ok.png");
    HubProfileHeaderCard hub(controller->session());
    ASSERT_TRUE(spinUntil([&] { return hub.photo()->showsPicture(); }));

    controller->session().currentRestaurant = restaurant("Spice Route", "/logos/missing.png");
    // The address is waited for before the loading state. The first picture has already finished
    // loading, so isLoading() could still be false from it and the checks below would look at the
    // old picture.
    ASSERT_TRUE(spinUntil([&] { return hub.photo()->requestedAddress().endsWith("missing.png"); }));
    ASSERT_TRUE(spinUntil([&] { return !hub.photo()->isLoading(); }));
    EXPECT_FALSE(hub.photo()->showsPicture());
    EXPECT_EQ(hub.photo()->initialShown(), "S");

    controller->session().currentUser = user("asha", {}, "/logos/missing.png");
    MainProfileHeaderCard main(controller->session());
    // This card is created after its user was set, so there is no earlier picture to confuse it
    // with and one wait is enough.
    ASSERT_TRUE(spinUntil([&] { return !main.photo()->isLoading(); }));
    EXPECT_FALSE(main.photo()->showsPicture());
    EXPECT_EQ(main.photo()->initialShown(), "A");
}

TEST_F(ProfileCardTest, InitialsTitlesRoleTagsAndSecondLines)
{
    // Main card initial: the user's trimmed name, else the restaurant's, else "U".
    EXPECT_EQ(MainProfileHeaderCard::initial(user("  ravi", {}), restaurant("Spice Route")), "R");
    EXPECT_EQ(MainProfileHeaderCard::initial(user("", {}), restaurant("Spice Route")), "S");
    // A name of blanks counts as missing. Both names are empty after trimming, so the fixed "U" is
    // used, the same result as with no records at all.
    EXPECT_EQ(MainProfileHeaderCard::initial(user(" ", {}), restaurant("  ")), "U");
    EXPECT_EQ(MainProfileHeaderCard::initial(std::nullopt, std::nullopt), "U");
    // Hub initial: restaurantName, else the user's name, else "Admin"; "A" for an empty text.
    EXPECT_EQ(HubProfileHeaderCard::initial("spice", user("Ravi", {})), "S");
    EXPECT_EQ(HubProfileHeaderCard::initial("", user("ravi", {})), "R");
    EXPECT_EQ(HubProfileHeaderCard::initial("", std::nullopt), "A");
    EXPECT_EQ(HubProfileHeaderCard::initial("", user("", {})), "A");

    // Role tags: only role Kitchen gives KITCHEN (hub) and Kitchen (main); an
    // admin role gives "Super Admin" on the main card and the first role on the hub.
    EXPECT_EQ(HubProfileHeaderCard::roleTag(user("A", {"Kitchen"})), "KITCHEN");
    EXPECT_EQ(MainProfileHeaderCard::roleTag(user("A", {"Kitchen"})), "Kitchen");
    // The hub takes the first entry and puts it in capitals, so "Branch ADMIN" in second place has
    // no effect. The main card looks through the whole list, ignoring case, and finds the admin
    // role there.
    EXPECT_EQ(HubProfileHeaderCard::roleTag(user("A", {"Waiter", "Branch ADMIN"})), "WAITER");
    EXPECT_EQ(MainProfileHeaderCard::roleTag(user("A", {"Waiter", "Branch ADMIN"})), "Super Admin");
    EXPECT_EQ(MainProfileHeaderCard::roleTag(user("A", {})), "Admin");
    EXPECT_EQ(HubProfileHeaderCard::roleTag(user("A", {})), "ADMIN");
    // Nobody signed in differs from a user with an empty role list: the main card then has no tag
    // at all, which is why its label is hidden further down. The hub shows "ADMIN" in both cases.
    EXPECT_EQ(MainProfileHeaderCard::roleTag(std::nullopt), std::nullopt);
    EXPECT_EQ(HubProfileHeaderCard::roleTag(std::nullopt), "ADMIN");

    // Hub title and second line with nobody signed in.
    EXPECT_EQ(HubProfileHeaderCard::title("", std::nullopt, std::nullopt), "Restaurant Admin");
    EXPECT_EQ(HubProfileHeaderCard::title("", restaurant("Spice Route"), std::nullopt), "Spice Route");
    // An empty restaurant name is passed over like a missing restaurant, so the user's name
    // becomes the title.
    EXPECT_EQ(HubProfileHeaderCard::title("", restaurant(""), user("Ravi", {})), "Ravi");
    RestaurantBranchInfo branch;
    branch.name = QStringLiteral("HSR Layout");
    // Four sources in falling order: the signed-in user's e-mail, the branch name given as text,
    // the name in the branch record, then "Main Branch". The last of these checks supplies all of
    // the first three and still gets the e-mail.
    EXPECT_EQ(HubProfileHeaderCard::secondLine(std::nullopt, "MG Road", branch), "Branch: MG Road");
    EXPECT_EQ(HubProfileHeaderCard::secondLine(std::nullopt, "", branch), "Branch: HSR Layout");
    EXPECT_EQ(HubProfileHeaderCard::secondLine(std::nullopt, "", std::nullopt), "Branch: Main Branch");
    EXPECT_EQ(HubProfileHeaderCard::secondLine(user("Ravi", {}), "MG Road", branch), "asha@spice.example");

    // The cards follow the controller; with no phone the entry shows no dialling code alone.
    controller->session().currentUser = std::nullopt;
    controller->session().userName = QStringLiteral("Ravi");
    controller->session().userPhoneCode = QStringLiteral("91");
    controller->session().userPhone = QString();
    MainProfileHeaderCard main(controller->session());
    // The card itself is not shown in this test, so isVisible() would be false whatever the
    // label's own state. isVisibleTo() asks whether the label would appear if the card were shown.
    EXPECT_FALSE(main.roleLabel()->isVisibleTo(&main));
    EXPECT_EQ(main.phoneLabel()->text(), "");
    controller->session().currentUser = user("Ravi", {"Kitchen"});
    controller->session().userPhone = QStringLiteral("98450 12345");
    settle();
    EXPECT_TRUE(main.roleLabel()->isVisibleTo(&main));
    EXPECT_EQ(main.roleLabel()->text(), "Kitchen");
    // The plus sign and the space are added by the card: "91" and "98450 12345" are stored apart
    // and joined only when there is a phone number.
    EXPECT_EQ(main.phoneLabel()->text(), "+91 98450 12345");
}

TEST_F(ProfileCardTest, CardButtonsOpenTheirPages)
{
    auto screen = signedInMainScreen();
    struct Case {
        const char *button;
        int code;
        const char *view;
        const char *permission; // named to a user without rights (what the role matrix can grant); none for the profile
    };
    const Case cases[] = {
        {"WhatsApp Setting", 33, "RestaurantWhatsAppSettingsView", "Manage Settings"},
        {"Invoice Templates", 36, "RestaurantInvoiceTemplatesView", "Manage Settings"},
        {"Edit", 35, "RestaurantProfileView", nullptr},
    };
    for (const bool admin : {false, true}) {
        setRights({admin ? QStringLiteral("Restaurant Admin") : QStringLiteral("Waiter")}, {});
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.button) + (admin ? " / admin" : " / waiter"));
            denied.clear();
            // Goes back to the directory before each click, since an opened sub-view has replaced
            // the page the card sits on. For the same reason the button is looked up anew each
            // time.
            setState(4, std::nullopt);
            auto *button = screen->profileCard()->findChild<QPushButton *>(QStringLiteral("ProfileCardButton_") + c.button);
            ASSERT_NE(button, nullptr);
            button->click();
            settle();
            const bool opens = admin || !c.permission;
            // For the waiter, "Invoice Templates" leaves (4, none) and records "Manage Settings";
            // for the admin the same click gives (4, 36) and records nothing. "Edit" has no
            // permission, so it opens in both rounds.
            EXPECT_EQ(state(), std::make_pair(4, opens ? std::optional<int>(c.code) : std::nullopt));
            EXPECT_EQ(denied, opens ? QStringList{} : QStringList{c.permission});
            if (opens)
                EXPECT_EQ(screen->contentScreen()->objectName(), c.view);
        }
    }
    // Closes the tabbed screen before the other shell opens, so the rest of the test has a single
    // screen on show.
    screen.reset();

    DinevoMainShell shell;
    showAt(&shell, 1280, 800);
    ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }));
    shell._onSelectItem(27, QStringLiteral("Settings"));
    settle();
    auto *hub = qobject_cast<RestaurantDirectoryHubView *>(shell.contentNavigator()->top()->page());
    ASSERT_NE(hub, nullptr);
    // Each entry holds the button text, the title of the page it opens and whether it opens
    // without rights. Button and title can differ, as with "Edit Profile" and "Profile".
    const std::tuple<const char *, const char *, bool> hubCases[] = {
        {"WhatsApp Setting", "WhatsApp Settings", false},
        {"Invoice Templates", "Invoice Templates", false},
        {"Edit Profile", "Profile", true}};
    for (const bool admin : {false, true}) {
        setRights({admin ? QStringLiteral("Restaurant Admin") : QStringLiteral("Waiter")}, {});
        for (auto [button, title, open] : hubCases) {
            SCOPED_TRACE(std::string(button) + (admin ? " / admin" : " / waiter"));
            hub->profileCard()->findChild<QPushButton *>(QStringLiteral("ProfileCardButton_") + button)->click();
            settle();
            const bool opens = admin || open;
            // The hub is the first page in the navigator, so a refused click leaves a depth of 1
            // and an opened page makes it 2.
            EXPECT_EQ(shell.contentNavigator()->depth(), opens ? 2 : 1);
            if (opens) {
                EXPECT_EQ(home->pageTitle.value(), title);
                // Returns to the hub, so the next button starts from depth 1 again and the hub
                // pointer taken above still refers to the page on show.
                shell.contentNavigator()->pop();
                settle();
            }
        }
    }
}

TEST_F(ProfileCardTest, PhotoPickerOpensClosesAndPicks)
{
    auto screen = signedInMainScreen();
    setState(4, std::nullopt);
    MainProfileHeaderCard *card = screen->profileCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isPickerOpen());
    // Taps inside the drag-scrolled page arrive a moment later: wait for them.
    const QPoint photoCentre = card->photo()->mapToGlobal(card->photo()->rect().center());
    // A click before the page is laid out could miss the photo, so the test waits until the photo
    // is the topmost widget at its own centre point.
    ASSERT_TRUE(spinUntil([&] { return QApplication::widgetAt(photoCentre) == card->photo(); }, 2000));
    QTest::mouseClick(card->photo(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return card->isPickerOpen(); }, 2000));
    // The screen and the card must agree on the open state, because the later steps open the pill
    // through the screen and then check it on the card.
    EXPECT_TRUE(screen->avatarPickerOpen());
    EXPECT_EQ(card->picker()->cameraButton()->toolTip(), "Camera");
    EXPECT_EQ(card->picker()->galleryButton()->toolTip(), "Gallery");
    QTest::mouseClick(card->photoBadge(), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return !card->isPickerOpen(); }, 2000));

    // A picked file is uploaded as the profile's photo; the pill is closed at
    // once, and the photo changes only when the backend accepts it.
    QTemporaryDir dir;
    const QString file = dir.filePath("me.png");
    QImage(6, 6, QImage::Format_ARGB32).save(file);
    pickerAnswers(engine::ChannelReply::success(file));
    controller->session().profilePhotoUrl = QStringLiteral("https://cdn.example/old.png");
    backend.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": false, "message": "Photo too large"})", 422));
    screen->setAvatarPickerOpen(true);
    QTest::mouseClick(card->picker()->galleryButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Photo too large"; }));
    EXPECT_EQ(controller->session().profilePhotoUrl.value(), "https://cdn.example/old.png");
    // Only the file's own name is sent in the form part, without the temporary folder it lies in.
    ASSERT_TRUE(backend.last("POST", "/api/v1/profile")->body.contains("name=\"profile_photo\"; filename=\"me.png\""));

    // Replaces the refusing reply on the same route, so the second pick takes the same path and
    // differs only in the backend's answer.
    backend.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": true, "message": "Profile photo updated successfully"})"));
    pickerCalls->clear();
    screen->setAvatarPickerOpen(true);
    QTest::mouseClick(card->picker()->galleryButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Profile photo updated successfully"; }));
    EXPECT_EQ(backend.count("POST", "/api/v1/profile"), 2);
    EXPECT_FALSE(card->isPickerOpen());
    // The accepting reply carries no picture address, and the session now holds the path of the
    // picked file, which the card then shows as a local file.
    EXPECT_EQ(controller->session().profilePhotoUrl.value(), file);
    ASSERT_EQ(pickerCalls->size(), 1);
    EXPECT_EQ(pickerCalls->first().value("maxWidth").toInt(), 1024);
    EXPECT_EQ(pickerCalls->first().value("maxHeight").toInt(), 1024);
    EXPECT_EQ(pickerCalls->first().value("source").toString(), "gallery");
    ASSERT_TRUE(spinUntil([&] { return card->photo()->localFileShown() == file; }));

    // Cancelling: no toast, no change.
    notice::clearHistory();
    // Success without a value is how the picker reports a cancelled pick. It also starts a new
    // call list, so the single call awaited below is this one.
    pickerAnswers(engine::ChannelReply::success());
    screen->setAvatarPickerOpen(true);
    QTest::mouseClick(card->picker()->cameraButton(), Qt::LeftButton);
    // A cancelled pick gives no toast to wait for, so the recorded call is the signal. Settling
    // afterwards gives an unwanted toast the chance to appear before the history is checked.
    ASSERT_TRUE(spinUntil([&] { return pickerCalls->size() == 1; }, 2000));
    settle();
    EXPECT_FALSE(card->isPickerOpen());
    EXPECT_EQ(pickerCalls->value(0).value("source").toString(), "camera");
    EXPECT_TRUE(notice::history().isEmpty());
    EXPECT_EQ(controller->session().profilePhotoUrl.value(), file);

    // A failing picker: the error toast; the photo stays.
    pickerAnswers(engine::ChannelReply::failure(QStringLiteral("invalid_image"), QStringLiteral("unreadable picture")));
    screen->setAvatarPickerOpen(true);
    QTest::mouseClick(card->picker()->galleryButton(), Qt::LeftButton);
    // The history was still empty after the cancelled pick, so the first entry to arrive belongs
    // to this failure.
    ASSERT_TRUE(spinUntil([&] { return !notice::history().isEmpty(); }));
    // The text is a fixed beginning followed by the failure's message; the code "invalid_image" is
    // not shown to the user.
    EXPECT_EQ(lastToastText(), "Failed to select photo: unreadable picture");
    EXPECT_EQ(notice::last()->kind, ToastKind::error);
    EXPECT_EQ(controller->session().profilePhotoUrl.value(), file);
}

TEST_F(ProfileCardTest, PickerButtonsWidenWithTheirLabelWhileHovered)
{
    AvatarFloatingPickerPill pill;
    pill.show();
    settle();
    AvatarPickerButton *camera = pill.cameraButton();
    const int rest = camera->width();
    // The enter event is built by hand and sent straight to the button, so the test does not
    // depend on where the real mouse pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(camera, &enter);
    // The hover state runs as an animation from 0.0 to 1.0. The width is compared only at the end
    // of it, after the layout has settled, because values in between depend on timing.
    ASSERT_TRUE(spinUntil([&] { return camera->hoverProgress() >= 1.0; }, 1000));
    settle();
    EXPECT_TRUE(camera->isHovered());
    EXPECT_GT(camera->width(), rest + 20);
    // Each button keeps its own progress, so hovering the camera must leave the gallery button at
    // rest.
    EXPECT_EQ(pill.galleryButton()->hoverProgress(), 0.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(camera, &leave);
    ASSERT_TRUE(spinUntil([&] { return camera->hoverProgress() <= 0.0; }, 1000));
    settle();
    // The width must return to exactly the value measured at the start; a looser check would miss
    // a button that stays slightly wider after each hover.
    EXPECT_EQ(camera->width(), rest);
}

} // namespace
} // namespace dinevo::test
