// Restaurant settings screen: filling the form from the loaded settings, the
// header card, the save with its fallbacks and the pending logo, the UPI
// hints; and the taxes tab with its dialogs and summary.

#include "outlet_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "engine/channels.h"
#include "platform/image_loader.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/views/main/restaurant_directory_hub_view.h"
#include "restaurant/views/settings/restaurant_settings_view.h"
#include "restaurant/views/settings/settings_taxes_tab.h"
#include "widgets/elided_label.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// The empty approval_status and the theme colour matter: the first is shown as "Approved", the
// second has to come back unchanged in a save. Many expected texts below repeat these values, so
// change them together.
const char *kSettings = R"({"status": true, "restaurant": {"name": "Spice Route", "email": "hello@spice.example",
    "phone_number": "9876543210", "address": "12 MG Road", "upi_id": "spice@okaxis", "theme_hex": "#3A5463",
    "customer_site_url": "https://spice.example/menu", "is_active": true, "approval_status": "",
    "currency": {"currency_code": "AED", "currency_symbol": "د.إ"}}})";

// The percentages are strings here, while a save sends numbers. Tax 7 is the first row, which is
// why index 0 of the edit and delete buttons leads to requests for /taxes/7.
const char *kTaxes = R"({"status": true, "taxes": [
    {"id": 7, "tax_name": "CGST", "tax_percent": "2.5"}, {"id": 8, "tax_name": "SGST", "tax_percent": "2.5"}]})";

// SetUp scripts the settings and the taxes, open() shows the screen and waits until both are
// loaded, and the tests type into its fields and press its buttons. Results are read from three
// places: the recorded requests, the last toast, and the stores of the fixture's controller.
class SettingsViewTest : public OutletFixture {
protected:
    void SetUp() override
    {
        OutletFixture::SetUp();
        // The image loader is one shared instance, so pictures kept by an earlier test would still
        // be there without this.
        ImageLoader::instance().clear();
        backend.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(kSettings));
        backend.on("GET", "/api/v1/taxes", FixtureReply::json(kTaxes));
    }

    RestaurantSettingsView *open(int width = 1100)
    {
        // Hosted without the outer scroll page, because this screen brings its own scroll area.
        auto *screen = host(new RestaurantSettingsView(controller->outlet(), controller->menu(), controller->session()), width, 900, false);
        spinUntil([&] {
            // The count is needed besides the two flags: they are also false before a load has
            // started, and the taxes are asked for after the settings.
            return backend.count("GET", "/api/v1/taxes") >= 1 && !controller->outlet().isTaxesLoading.value()
                   && !controller->outlet().isSettingsLoading.value();
        });
        settle();
        return screen;
    }
    ui::Button *saveButton(QWidget *screen, const char *name) const
    {
        // Found by object name whether it is visible or not, and as ui::Button so that the tests
        // can read isBusy().
        return screen->findChild<ui::Button *>(QString::fromLatin1(name));
    }
    // Presses the lower save button and lets events settle. It does not wait for a reply, since a
    // refused form sends nothing; callers that expect a request wait for it themselves.
    void save(QWidget *screen)
    {
        saveButton(screen, "saveRestaurantSettingsButton")->click();
        settle();
    }
    // A small picture file for the logo picker to return.
    QString logoPicture()
    {
        const QString path = pictures.filePath("logo.png");
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns a string.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    static QStringList taxNames(QWidget *screen)
    {
        QStringList names;
        for (auto *l : named<QLabel>(screen, QStringLiteral("taxRowName")))
            names << l->text();
        return names;
    }

    // Removes the directory and the picture in it when the fixture is destroyed.
    QTemporaryDir pictures;
};

TEST_F(SettingsViewTest, LoadedSettingsFillTheFormAndTheHeaderCard)
{
    auto *screen = open();
    EXPECT_EQ(screen->nameField()->text(), "Spice Route");
    EXPECT_EQ(screen->emailField()->text(), "hello@spice.example");
    EXPECT_EQ(screen->phoneField()->text(), "9876543210");
    EXPECT_EQ(screen->addressField()->text(), "12 MG Road");
    EXPECT_EQ(screen->upiField()->text(), "spice@okaxis");
    // "Live" comes from is_active being true, a different field from the approval status checked
    // below.
    EXPECT_EQ(labelText(screen, "statusBadge"), "Live");
    EXPECT_EQ(labelText(screen, "headerName"), "Spice Route");
    // The backend sent an empty approval_status, and the header shows that as approved.
    EXPECT_EQ(labelText(screen, "approvalBadge"), "Approved");
    EXPECT_EQ(labelText(screen, "headerCurrency"), "Currency: AED (د.إ)");
    // The picker's entry joins code and symbol, so the loaded currency has to match both parts to
    // be selected.
    EXPECT_EQ(screen->selectedCurrency(), "AED (د.إ)");
    EXPECT_EQ(screen->currencyPicker()->currentText(), "AED (د.إ)");
    // The pickers the save does not carry start at their defaults.
    EXPECT_EQ(screen->selectedPhoneCode(), "91");
    EXPECT_EQ(screen->selectedTimezone(), "Asia/Kolkata (IST +05:30)");

    ASSERT_TRUE(click(screen, "copySiteLink"));
    EXPECT_EQ(clipboardText(), "https://spice.example/menu");
    EXPECT_EQ(lastToastText(), "Customer site link copied");
    look("settings_general_1100");
    // Narrow: one column, and the page never grows wider than the screen.
    resizeWindow(420, 1400);
    EXPECT_TRUE(screen->isNarrow());
    // The content widget is measured, not the window: content wider than 420 would be cut off or
    // scroll sideways.
    EXPECT_LE(screen->scrollArea()->widget()->width(), 420);
    look("settings_general_420");
}

TEST_F(SettingsViewTest, NothingLoadedHidesHeaderAndBadgeAndUnknownCurrencyLeavesThePickerEmpty)
{
    // Replaces the reply from SetUp and has to come before open(), which triggers the load.
    backend.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": false})"));
    controller->session().restaurantName = QStringLiteral("From Session");
    auto *screen = open();
    // With no settings loaded, the name kept in the session fills the field.
    EXPECT_EQ(screen->nameField()->text(), "From Session");
    EXPECT_EQ(one(screen, "settingsHeaderCard"), nullptr);
    EXPECT_EQ(one(screen, "statusBadge"), nullptr);

    // Settings that arrive later fill the form; a currency outside the
    // picker's entries leaves it without a choice while the header names it.
    RestaurantSettingsData later;
    later.name = QStringLiteral("Later Name");
    later.currencyCode = QStringLiteral("JPY");
    later.currencySymbol = QStringLiteral("¥");
    // Written straight into the store without a request: the form follows the store's value,
    // whoever sets it.
    controller->outlet().restaurantSettings = later;
    settle();
    EXPECT_EQ(screen->nameField()->text(), "Later Name");
    // -1 is how QComboBox reports that nothing is selected; the picker does not fall back to its
    // first entry.
    EXPECT_EQ(screen->currencyPicker()->currentIndex(), -1);
    EXPECT_EQ(labelText(screen, "headerCurrency"), "Currency: JPY (¥)");
    // The badge is back because settings now exist. Nothing marked them as active, so it reads
    // "Inactive" and not "Live".
    EXPECT_EQ(labelText(screen, "statusBadge"), "Inactive");
}

// The settings as a small backend that stores what a save sends (all of it,
// or all but the fields named in ignored) and reads it back.
struct StoringSettings {
    // Starts as the restaurant of kSettings and then changes with each save, so a later load
    // returns what was kept.
    Json restaurant = Json::parse(kSettings)["restaurant"];
    // Holds JSON keys such as "upi_id", not the labels that the form shows.
    QStringList ignored;
    // Sent whatever was kept. With ignored filled, the backend thus claims success and still keeps
    // old values, which the screen can find out by loading again.
    Json answer = Json::parse(R"({"status": true, "message": "Saved"})");
    // The handlers point to this object and read its members when a request comes in. A test may
    // therefore change ignored or restaurant after installing, and must keep the object alive as
    // long as requests can arrive.
    void install(FixtureBackend &backend)
    {
        backend.on("GET", "/api/v1/restaurant-settings", [this](const RecordedRequest &) {
            return FixtureReply::json(Json{{"status", true}, {"restaurant", restaurant}});
        });
        backend.on("POST", "/api/v1/restaurant-settings", [this](const RecordedRequest &request) {
            // Reads the body as JSON. A save with a logo goes out as multipart instead, so the
            // logo test scripts its own replies.
            const Json sent = request.json();
            for (const auto &[key, value] : sent.items())
                if (!ignored.contains(QString::fromStdString(key)))
                    restaurant[key] = value;
            return FixtureReply::json(answer);
        });
    }
};

TEST_F(SettingsViewTest, SaveSendsTheFieldsAsShownAndTellsSuccessOnlyWhenTheBackendKeptThem)
{
    StoringSettings stored;
    stored.install(backend);
    auto *screen = open();
    // Held from before the first tap, so that the second tap and the busy state are checked while
    // the save is surely unanswered.
    auto saving = backend.hold("POST", "/api/v1/restaurant-settings");
    // The settings request carries no currency, time zone or dial code: those pickers cannot be changed.
    for (const char *name : {"currencyPicker", "timezonePicker", "phoneCodePicker"})
        EXPECT_FALSE(screen->findChild<QComboBox *>(name)->isEnabled()) << name;
    // The blanks around the name and the address are there to show that the request carries
    // trimmed values.
    screen->nameField()->setText("  Spice Route Deluxe ");
    screen->emailField()->clear();
    screen->addressField()->setText(" 14 Brigade Road ");
    // A second tap before the reply sends nothing more.
    saveButton(screen, "saveChangesButton")->click();
    // The other button on purpose: the two share one save, so a press on either has to block both.
    saveButton(screen, "saveRestaurantSettingsButton")->click();

    // While it runs both save buttons read their busy text and are disabled.
    auto *top = saveButton(screen, "saveChangesButton");
    auto *bottom = saveButton(screen, "saveRestaurantSettingsButton");
    ASSERT_TRUE(saving.waitForRequest());
    settle();
    EXPECT_TRUE(top->isBusy());
    EXPECT_FALSE(top->isEnabled());
    EXPECT_FALSE(bottom->isEnabled());
    // Compared by its end, which leaves room for something before the words on the button.
    EXPECT_TRUE(top->text().endsWith("Saving..."));
    EXPECT_TRUE(bottom->text().endsWith("Saving Settings..."));
    look("settings_saving");
    saving.release();

    // The toast alone does not end the wait; the checks below also need the store to have finished
    // saving.
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Saved" && !controller->outlet().isSettingsSaving.value(); }));
    settle();
    const auto sent = backend.last("POST", "/api/v1/restaurant-settings");
    ASSERT_TRUE(sent);
    // The emptied e-mail goes as cleared, not as the value loaded before.
    EXPECT_TRUE(jsonEquals(sent->body, R"({"name": "Spice Route Deluxe", "phone_number": "9876543210",
        "email": "", "address": "14 Brigade Road", "upi_id": "spice@okaxis",
        "theme_hex": "#3A5463"})"));
    // The session takes the name as it was sent, without the blanks that were typed.
    EXPECT_EQ(controller->session().restaurantName.value(), "Spice Route Deluxe");
    EXPECT_EQ(backend.count("POST", "/api/v1/restaurant-settings"), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/restaurant-settings"), 2); // reloaded after the save
    // The form was filled again from the second load, so the empty field shows that the backend
    // really stored the cleared e-mail.
    EXPECT_EQ(screen->emailField()->text(), "");
    EXPECT_TRUE(bottom->isEnabled());
    EXPECT_FALSE(top->isBusy());

    // A backend that keeps its UPI ID when asked to clear it: no success, the
    // field it kept is named, and the form shows the backend's value.
    stored.ignored = {QStringLiteral("upi_id")};
    screen->upiField()->clear();
    save(screen);
    ASSERT_TRUE(spinUntil([&] {
        return backend.count("POST", "/api/v1/restaurant-settings") == 2 && !controller->outlet().isSettingsSaving.value();
    }));
    // The clearing was asked for: an empty string is sent, not a missing field. What fails is the
    // comparison with the values loaded afterwards.
    EXPECT_EQ(backend.last("POST", "/api/v1/restaurant-settings")->json()["upi_id"], "");
    ASSERT_TRUE(notice::last());
    EXPECT_EQ(notice::last()->kind, ToastKind::error);
    EXPECT_TRUE(lastToastText().contains("UPI ID")) << lastToastText().toStdString();
    // Waited for, as the old value comes back through the load that follows the save.
    EXPECT_TRUE(spinUntil([&] { return screen->upiField()->text() == "spice@okaxis"; }));
}

// A save still under way when the screen closes is finished without it: an
// accepted one names the restaurant all the same and its toast shows.
TEST_F(SettingsViewTest, ASaveAcceptedAfterTheScreenClosedStillNamesTheRestaurant)
{
    StoringSettings stored;
    stored.install(backend);
    // Set to the old name, so that the check at the end can tell that the save changed it.
    controller->session().restaurantName = QStringLiteral("Spice Route");
    auto *screen = open();
    auto saving = backend.hold("POST", "/api/v1/restaurant-settings");
    screen->nameField()->setText("Spice Route Deluxe");
    save(screen);
    ASSERT_TRUE(saving.waitForRequest());
    // Destroys the screen together with the window. The screen pointer must not be used from here
    // on, so the rest reads the store, the session and the toast.
    window.reset();
    saving.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Saved" && !controller->outlet().isSettingsSaving.value(); }));
    // Lets the requests that follow the save finish while stored, which answers them, still
    // exists.
    EXPECT_TRUE(spinUntil([&] { return networkIdle(); }));
    EXPECT_EQ(controller->session().restaurantName.value(), "Spice Route Deluxe");
    EXPECT_EQ(backend.count("POST", "/api/v1/restaurant-settings"), 1);
}

// The words a save ends in, one row for each way it can end, said once: the
// backend's words, else the screen's own, on a save taken and kept; the
// fields the backend kept otherwise; a refusal's text or the client's, with
// what was typed still in the form.
TEST_F(SettingsViewTest, ASaveEndsInTheWordsOfWhatCameOfIt)
{
    // A null answer makes the loop script a 422. The row without a connection has one too, but its
    // save never gets as far as the backend. In the second row the ignored keys "name" and
    // "upi_id" must appear under the labels of the form.
    const struct {
        const char *name;
        Json answer;         // to the save; null: refused with 422
        QStringList ignored; // fields the backend keeps as they were
        bool unreachable;
        ToastKind kind;
        QString words; // the notice, or how it begins for the client's words
    } rows[] = {
        {"taken without words", Json::parse(R"({"status": true})"), {}, false, ToastKind::success,
         QStringLiteral("Settings updated successfully")},
        {"taken, name and UPI ID not kept", Json::parse(R"({"status": true, "message": "Saved"})"),
         {QStringLiteral("name"), QStringLiteral("upi_id")}, false, ToastKind::error,
         QStringLiteral("The settings were sent, but the backend kept other values for: Restaurant Name, UPI ID")},
        {"refused", Json(), {}, false, ToastKind::error, QStringLiteral("Name too long")},
        {"no connection", Json(), {}, true, ToastKind::error, QStringLiteral("Connection error: ")},
    };
    StoringSettings stored;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, because a save that was taken in an earlier row has changed the
        // stored restaurant.
        stored.restaurant = Json::parse(kSettings)["restaurant"];
        stored.answer = row.answer;
        stored.ignored = row.ignored;
        // Installed again for each row, which also replaces the 422 that a refused row left behind
        // for saves.
        stored.install(backend);
        if (row.answer.is_null())
            backend.on("POST", "/api/v1/restaurant-settings",
                       FixtureReply::json(R"({"status": false, "errors": {"name": ["Name too long"]}})", 422));
        auto *screen = open();
        // From the second row on, the request count that open() looks at is already reached by
        // earlier rows. Waiting for the name makes sure that this row's settings have filled the
        // form before it is typed over.
        ASSERT_TRUE(spinUntil([&] { return screen->nameField()->text() == QStringLiteral("Spice Route"); }));
        screen->nameField()->setText(QStringLiteral("Spice Route Deluxe"));
        screen->upiField()->setText(QStringLiteral("deluxe@okaxis"));
        // Switched after the load, so that the form is filled normally and the save is the part
        // that finds no connection.
        if (row.unreachable)
            AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
        // Drops the notices of earlier rows, so that the count below covers this save alone.
        notice::clearHistory();
        saveButton(screen, "saveRestaurantSettingsButton")->click();
        ASSERT_TRUE(spinUntil([&] { return notice::last().has_value() && !controller->outlet().isSettingsSaving.value(); }));
        // One notice, not one from the store and another from the screen for the same save.
        ASSERT_EQ(notice::history().size(), 1) << lastToastText().toStdString();
        EXPECT_EQ(notice::last()->kind, row.kind);
        // The client's words go on after "Connection error: " with details that may differ between
        // systems, hence the comparison of the beginning alone.
        EXPECT_TRUE(row.unreachable ? lastToastText().startsWith(row.words) : lastToastText() == row.words)
            << lastToastText().toStdString();
        // Rows with ignored fields are left out: there the save was taken, and the form goes back
        // to the values that the backend kept.
        if (row.kind == ToastKind::error && row.ignored.isEmpty())
            EXPECT_EQ(screen->nameField()->text(), QStringLiteral("Spice Route Deluxe")) << "the typed name stays";
        // Put back before the next row opens its screen, which must be able to load again.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        window.reset();
        // No reply of this row may come in during the next one, where it could change the form or
        // the notices.
        EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
    }
}

TEST_F(SettingsViewTest, BlankNameIsRefusedAndANameAloneIsSentWithoutLoadedSettings)
{
    backend.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": false})"));
    backend.on("POST", "/api/v1/restaurant-settings",
               FixtureReply::json(R"({"status": false, "errors": {"name": ["Name is taken"]}})", 422));
    auto *screen = open();
    // Blanks count as no name, and the refusal comes from the screen itself: the request count
    // stays at 0.
    screen->nameField()->setText("   ");
    save(screen);
    EXPECT_EQ(lastToastText(), "Please enter a restaurant name");
    EXPECT_EQ(backend.count("POST", "/api/v1/restaurant-settings"), 0);

    controller->session().restaurantName = QStringLiteral("Before");
    screen->nameField()->setText("Curry House");
    // Blank again, but this time no UPI ID had been loaded, so there is nothing to clear and the
    // field is left out of the request. Compare the earlier test, where emptying a loaded UPI ID
    // sends "".
    screen->upiField()->setText("   ");
    save(screen);
    // The reply has no message, so the first text under errors.name becomes the toast.
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Name is taken"; }));
    settle();
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/restaurant-settings")->body, R"({"name": "Curry House"})"));
    // A refused save changes nothing and frees the buttons.
    EXPECT_EQ(controller->session().restaurantName.value(), "Before");
    EXPECT_EQ(screen->nameField()->text(), "Curry House");
    EXPECT_TRUE(saveButton(screen, "saveChangesButton")->isEnabled());
}

TEST_F(SettingsViewTest, PullToRefreshReloadsSettingsThenTaxesAndRefillsTheForm)
{
    auto *screen = open();
    // Unsaved typing in two fields, one changed and one emptied, which the refresh is expected to
    // replace.
    screen->emailField()->setText("typed@spice.example");
    screen->upiField()->clear();
    screen->scrollArea()->triggerRefresh();
    // The refresh indicator stays until both loads are over, so both counts can be checked right
    // after it.
    ASSERT_TRUE(spinUntil([&] { return !screen->scrollArea()->isRefreshing(); }));
    EXPECT_EQ(backend.count("GET", "/api/v1/restaurant-settings"), 2);
    EXPECT_EQ(backend.count("GET", "/api/v1/taxes"), 2);
    // Settings load first, then the taxes.
    QStringList order;
    for (const auto &r : backend.requests())
        if (r.method == "GET")
            order << r.path;
    // The first two GETs belong to open(), so mid(2) leaves the two that the refresh made, in
    // their order.
    EXPECT_EQ(order.mid(2), (QStringList{"/api/v1/restaurant-settings", "/api/v1/taxes"}));
    EXPECT_EQ(screen->emailField()->text(), "hello@spice.example");
    EXPECT_EQ(screen->upiField()->text(), "spice@okaxis");
}

TEST_F(SettingsViewTest, UpiHintsCopyAndPayloadPreviewFollowTheTyping)
{
    auto *screen = open();
    struct Case {
        const char *upi;
        const char *name;
        const char *hint;
        const char *preview; // empty: no copy action and no preview
    };
    // The hint looks for an @, while the preview and the copy action need a UPI ID that is not
    // blank. "spiceroute" therefore gets a preview along with the hint that it is incomplete. The
    // last row shows the trimming and the name "Restaurant" used for a blank one.
    const Case cases[] = {
        {"", "Spice Route", "Must contain @ (e.g. name@bank)", ""},
        {"   ", "Spice Route", "Must contain @ (e.g. name@bank)", ""},
        {"spiceroute", "Spice Route", "Must contain @ (e.g. name@bank)",
         "Payload Preview: upi://pay?pa=spiceroute&pn=Spice Route&cu=INR"},
        {" spice@ybl ", "  ", "Valid UPI VPA format", "Payload Preview: upi://pay?pa=spice@ybl&pn=Restaurant&cu=INR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.upi);
        screen->nameField()->setText(QString::fromUtf8(c.name));
        screen->upiField()->setText(QString::fromUtf8(c.upi));
        settle();
        EXPECT_EQ(labelText(screen, "upiFormatHint"), c.hint);
        const QString preview = QString::fromUtf8(c.preview);
        // one() finds visible widgets alone, so a preview that is merely hidden counts as absent.
        auto *shown = one<ElidedLabel>(screen, "upiPayloadPreview");
        EXPECT_EQ(shown != nullptr, !preview.isEmpty());
        EXPECT_EQ(one(screen, "copyUpiId") != nullptr, !preview.isEmpty());
        if (shown)
            EXPECT_EQ(shown->text(), preview);
    }
    // Works on the last row of the table, " spice@ybl ", so that row has to stay last. The copy
    // drops the blanks around it.
    ASSERT_TRUE(click(screen, "copyUpiId"));
    EXPECT_EQ(clipboardText(), "spice@ybl");
    EXPECT_EQ(lastToastText(), "UPI ID copied to clipboard");
}

TEST_F(SettingsViewTest, PendingLogoRidesAlongWithTheSaveUntilOneSucceeds)
{
    const QString picture = logoPicture();
    // Stands in for the platform's file picker and answers pickImage at once with the path of the
    // test picture.
    FakeChannel selector{QString::fromLatin1(engine::channel::kFileSelector)};
    selector.on("pickImage", QVariant(picture));
    // The queued reply is used up by the first save; the reply given with on() below then serves
    // the following one.
    backend.queue("POST", "/api/v1/restaurant-settings",
                  FixtureReply::json(R"({"status": false, "message": "Logo too large"})", 422));
    backend.on("POST", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true})"));
    auto *screen = open();

    // The camera badge opens the sheet; the gallery pick opens the confirmation.
    ASSERT_TRUE(click(screen, "logoCameraBadge"));
    auto *sheet = openDialog("pictureSourceSheet");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(showsText(sheet, "Change Restaurant Logo"));
    QWidget *gallery = sheet->findChild<QWidget *>("chooseGalleryTile");
    ASSERT_TRUE(gallery);
    // The tile is not looked up as a button, so a real mouse press is sent to its centre instead
    // of calling click().
    QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->rect().center());
    ASSERT_TRUE(spinUntil([&] { return openDialog("pictureConfirmDialog") != nullptr; }, 2000));
    settle();
    auto *confirm = openDialog("pictureConfirmDialog");
    EXPECT_TRUE(showsText(confirm, "Save this new logo to your restaurant now?"));
    // The picture is pending as soon as it is picked, before the question is answered; "Upload
    // Now" decides when it is sent, not whether it is kept.
    EXPECT_EQ(screen->pendingLogoPath(), picture);
    ASSERT_NE(one(screen, "logoTile"), nullptr);
    EXPECT_TRUE(one(screen, "logoTile")->property("pending").toBool());
    look("settings_logo_confirm");

    // "Upload Now" fails: the badge spins meanwhile, the logo stays pending.
    auto upload = backend.hold("POST", "/api/v1/restaurant-settings");
    clickIn(confirm, "uploadNowButton");
    ASSERT_TRUE(upload.waitForRequest());
    settle();
    EXPECT_TRUE(screen->isUploadingLogo());
    EXPECT_NE(screen->findChild<SpinnerRing *>("logoUploadSpinner"), nullptr);
    // An upload of the logo is a save as well, so the ordinary save is blocked while it runs.
    EXPECT_FALSE(saveButton(screen, "saveChangesButton")->isEnabled());
    upload.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Logo too large" && !screen->isUploadingLogo(); }));
    auto first = backend.last("POST", "/api/v1/restaurant-settings");
    // A picture cannot travel in the JSON body that other saves use, so the request changes to
    // multipart with a part named "logo".
    EXPECT_TRUE(first->header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_TRUE(first->body.contains("name=\"logo\""));
    // Still there after the refusal, which lets the next save try again without picking the
    // picture a second time.
    EXPECT_EQ(screen->pendingLogoPath(), picture);

    // The ordinary save carries it and clears it on success.
    save(screen);
    ASSERT_TRUE(spinUntil([&] { return screen->pendingLogoPath().isEmpty(); }));
    // One POST from "Upload Now" and one from the save button; the failed upload is not repeated
    // by itself.
    EXPECT_EQ(backend.count("POST", "/api/v1/restaurant-settings"), 2);
    EXPECT_TRUE(backend.last("POST", "/api/v1/restaurant-settings")->body.contains("name=\"logo\""));
    settle();
    // Looked up again after the reload and checked first, as the next line reads a property
    // through the result.
    ASSERT_NE(one(screen, "logoTile"), nullptr);
    EXPECT_FALSE(one(screen, "logoTile")->property("pending").toBool());
}

TEST_F(SettingsViewTest, DialogsFitANarrowWindow)
{
    const QString picture = logoPicture();
    FakeChannel selector{QString::fromLatin1(engine::channel::kFileSelector)};
    selector.on("pickImage", QVariant(picture));
    auto *screen = open(380);
    // Tab 1 holds the taxes and tab 0 the general form; both have dialogs to measure.
    screen->setSelectedTab(1);
    settle();
    struct Opened {
        const char *button;
        const char *dialog;
        const char *close;
        const char *picture;
    };
    const Opened dialogs[] = {{"addTaxButton", "taxDialog", "taxCancel", "settings_add_tax_380"},
                              {"deleteTax", "deleteTaxDialog", "confirmCancel", "settings_delete_tax_380"}};
    for (const Opened &o : dialogs) {
        SCOPED_TRACE(o.dialog);
        ASSERT_TRUE(click(screen, o.button));
        auto *dialog = openDialog(o.dialog);
        // cardFits() is false for a missing dialog, so this also fails when the button opened
        // nothing.
        EXPECT_TRUE(cardFits(dialog));
        look(o.picture);
        clickIn(dialog, o.close);
        settle();
    }
    screen->setSelectedTab(0);
    settle();
    ASSERT_TRUE(click(screen, "logoCameraBadge"));
    EXPECT_TRUE(cardFits(openDialog("pictureSourceSheet")));
    look("settings_logo_sheet_380");
    QWidget *gallery = openDialog("pictureSourceSheet")->findChild<QWidget *>("chooseGalleryTile");
    QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->rect().center());
    ASSERT_TRUE(spinUntil([&] { return openDialog("pictureConfirmDialog") != nullptr; }, 2000));
    // Settles first, so that the card is measured after its layout is done.
    settle();
    EXPECT_TRUE(cardFits(openDialog("pictureConfirmDialog")));
    look("settings_logo_confirm_380");
}

TEST_F(SettingsViewTest, TaxesTabListsRowsAndTheSummary)
{
    auto *screen = open();
    ASSERT_TRUE(click(screen, "tabTaxes"));
    EXPECT_EQ(screen->selectedTab(), 1);
    EXPECT_EQ(taxNames(screen), (QStringList{"CGST", "SGST"}));
    // labelText() returns the first visible match, which is the badge of the CGST row.
    EXPECT_EQ(labelText(screen, "taxPercentBadge"), "2.5%");
    EXPECT_TRUE(showsText(screen, "Tax ID #7 • Applies to applicable items"));
    // 2.5 and 2.5 add up to 5, written with one decimal as "5.0%".
    EXPECT_EQ(labelText(screen, "taxTotal"), "Total Active Tax Rate: 5.0%");
    EXPECT_EQ(labelText(screen, "taxSources"), "Calculated from: CGST (2.5%) + SGST (2.5%)");
    look("settings_taxes_1100");
    resizeWindow(420);
    EXPECT_LE(screen->scrollArea()->widget()->width(), 420);
    look("settings_taxes_420");

    // A reload keeps the rows on screen; the spinner is for an empty list only.
    auto reload = backend.hold("GET", "/api/v1/taxes");
    controller->outlet().fetchTaxesApi();
    ASSERT_TRUE(reload.waitForRequest());
    settle();
    // Proves that the reload is still under way, so the missing spinner is due to the rows being
    // there and not to a finished load.
    EXPECT_TRUE(controller->outlet().isTaxesLoading.value());
    EXPECT_EQ(one(screen, "taxesSpinner"), nullptr);
    EXPECT_EQ(taxNames(screen).size(), 2);
    reload.release();
    spinUntil([&] { return !controller->outlet().isTaxesLoading.value(); });

    // The store is set by hand to reach two states in turn: an empty list that is loading shows
    // the spinner, and an empty list that is not loading shows the empty panel.
    controller->outlet().taxRecords = QList<RestaurantTaxRecord>{};
    controller->outlet().isTaxesLoading = true;
    settle();
    EXPECT_NE(one(screen, "taxesSpinner"), nullptr);
    controller->outlet().isTaxesLoading = false;
    settle();
    EXPECT_NE(one(screen, "taxesEmpty"), nullptr);
    EXPECT_EQ(labelText(screen, "taxTotal"), "Total Active Tax Rate: 0.0%");
    EXPECT_EQ(labelText(screen, "taxSources"), "No taxes applied currently.");
}

TEST(SettingsTaxSummary, TotalsWithOneDecimalAndListsEveryRecord)
{
    auto tax = [](const char *name, double percent) {
        RestaurantTaxRecord t;
        t.taxName = QString::fromUtf8(name);
        t.taxPercent = percent;
        return t;
    };
    EXPECT_EQ(SettingsTaxesTab::totalText({tax("VAT", 5)}), "Total Active Tax Rate: 5.0%");
    EXPECT_EQ(SettingsTaxesTab::sourcesText({tax("VAT", 5)}), "Calculated from: VAT (5.0%)");
    // The sum 0.05 + 12.25 = 12.30 is cut to one decimal, "12.3%". The list of sources below keeps
    // the second decimal of the single values, but still writes a whole 5 as "5.0%".
    EXPECT_EQ(SettingsTaxesTab::totalText({tax("A", 0.05), tax("B", 12.25)}), "Total Active Tax Rate: 12.3%");
    EXPECT_EQ(SettingsTaxesTab::sourcesText({tax("A", 0.05), tax("B", 12.25)}),
              "Calculated from: A (0.05%) + B (12.25%)");
    // A negative percentage keeps its sign and is not raised to zero.
    EXPECT_EQ(SettingsTaxesTab::totalText({tax("Rebate", -2.5)}), "Total Active Tax Rate: -2.5%");
}

TEST_F(SettingsViewTest, APageScrollsNoFurtherThanTheTabItShows)
{
    // As the settings hub shows it: inside the hub's scroll page, in a window
    // shorter than the General Info tab but taller than Taxes & GST.
    auto *screen = new RestaurantSettingsView(controller->outlet(), controller->menu(), controller->session());
    // host() gets the wrapping page, not the screen, and adds no scroll page of its own. The
    // pointer to the screen is kept apart because the tests of the tabs need it.
    host(RestaurantDirectoryHubView::wrapPage(screen), 1100, 700, false);
    spinUntil([&] { return !controller->outlet().isTaxesLoading.value() && !controller->outlet().isSettingsLoading.value(); });
    settle();
    // The tab's bottom edge in the window once every scroll view of the page
    // is scrolled to its end.
    auto bottomAtTheEnd = [&](const char *tabName) {
        // The page and the screen both have scroll areas, one inside the other, so all of them are
        // moved to their end.
        for (auto *scroll : window->findChildren<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        // The lowest of what the tab shows (the tab itself may be stretched).
        auto *tab = screen->findChild<QWidget *>(QString::fromLatin1(tabName));
        int lowest = 0;
        // isVisibleTo(tab) leaves out parts that are hidden within the tab. Each bottom edge is
        // mapped to the window, so a value above the window's height means that the part lies
        // below the visible area.
        for (auto *part : tab->findChildren<QWidget *>())
            if (part->isVisibleTo(tab))
                lowest = std::max(lowest, part->mapTo(window.get(), QPoint(0, part->height())).y());
        return lowest;
    };
    // With a window 700 high, the form has to end at 620 or lower once scrolled; the 80 pixels
    // allow for margins below the last field.
    EXPECT_GE(bottomAtTheEnd("generalTab"), window->height() - 80) << "the form does not scroll to its end";
    // Back to the top, so that a scroll position found on the taxes tab comes from that tab and
    // not from the longer form.
    for (auto *scroll : window->findChildren<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(click(screen, "tabTaxes"));
    settle();
    const int bottom = bottomAtTheEnd("taxesTab");
    bool scrolled = false;
    for (auto *scroll : window->findChildren<QScrollArea *>())
        scrolled = scrolled || scroll->verticalScrollBar()->value() > 0;
    // Scrolled to its end, a page shows the end of its tab, not an empty page.
    if (scrolled)
        EXPECT_GE(bottom, window->height() - 80) << "an empty page below the taxes";
    // Holds in both cases: a short tab ends inside the window without scrolling, and a longer one
    // can be scrolled until its end is visible.
    EXPECT_LE(bottom, window->height());
    look("settings_taxes_scrolled_end");
}

TEST_F(SettingsViewTest, AddTaxChecksTheFieldsAndClosesOnlyWhenTheBackendAccepted)
{
    // The first request that gets through is refused and the next one accepted, so a single dialog
    // goes through both outcomes.
    backend.queue("POST", "/api/v1/taxes",
                  FixtureReply::json(R"({"status": false, "message": "The percent must be between 0 and 100."})", 422));
    backend.on("POST", "/api/v1/taxes", FixtureReply::json(R"({"status": true})"));
    auto *screen = open();
    screen->setSelectedTab(1);
    settle();
    ASSERT_TRUE(click(screen, "addTaxButton"));
    auto *dialog = openDialog("taxDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(showsText(dialog, "Add New Tax"));
    // Both fields belong to this dialog. The checks below that the open dialog is still the same
    // one also keep these pointers valid.
    auto *name = dialog->findChild<QLineEdit *>("taxName");
    auto *percent = dialog->findChild<QLineEdit *>("taxPercent");
    EXPECT_EQ(percent->text(), "5.0");
    EXPECT_EQ(name->placeholderText(), "e.g. CGST 2.5%, SGST 2.5%, VAT 5%");
    look("settings_add_tax");

    // A blank name, an emptied percent or one that is no number: nothing is
    // sent and the dialog stays with what was typed.
    name->setText("   ");
    clickIn(dialog, "taxConfirm");
    settle();
    EXPECT_EQ(lastToastText(), "Please enter tax name");
    name->setText(" Service ");
    // "nan" is in the list because Qt's conversion accepts it as a number, so a successful
    // conversion alone is not enough.
    for (const char *typed : {"", "abc", "nan"}) {
        percent->setText(typed);
        clickIn(dialog, "taxConfirm");
        settle();
        EXPECT_EQ(lastToastText(), "Please enter the tax percentage as a number") << typed;
        ASSERT_EQ(openDialog("taxDialog"), dialog);
    }
    EXPECT_EQ(backend.count("POST", "/api/v1/taxes"), 0);

    // Refused: the dialog stays open with the typed values.
    percent->setText("150");
    // 150 is a number and passes the dialog's own check; the limit of 100 is the backend's, and
    // its message is shown.
    clickIn(dialog, "taxConfirm");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "The percent must be between 0 and 100."; }));
    settle();
    ASSERT_EQ(openDialog("taxDialog"), dialog);
    // The field keeps the blanks as typed. They are taken off for the request alone, as the body
    // checked below shows.
    EXPECT_EQ(name->text(), " Service ");
    EXPECT_EQ(percent->text(), "150");

    // Accepted: the dialog waits for the reply, then closes.
    percent->setText("7.5");
    auto adding = backend.hold("POST", "/api/v1/taxes");
    clickIn(dialog, "taxConfirm");
    ASSERT_TRUE(adding.waitForRequest());
    settle();
    EXPECT_EQ(openDialog("taxDialog"), dialog) << "open until the backend answered";
    adding.release();
    ASSERT_TRUE(spinUntil([&] { return openDialog("taxDialog") == nullptr; }));
    // The percentage goes out as a number under "percent", although the list delivers it as text
    // under "tax_percent".
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/taxes")->body, R"({"tax_name": "Service", "percent": 7.5})"));
    // The refused 150 and the accepted 7.5; the four attempts stopped in the dialog sent nothing.
    EXPECT_EQ(backend.count("POST", "/api/v1/taxes"), 2);
    EXPECT_EQ(lastToastText(), "Tax added successfully");
}

TEST_F(SettingsViewTest, EditSendsTheTypedPercentAndRefusesOneThatIsNoNumber)
{
    backend.on("PUT", "/api/v1/taxes/7", FixtureReply::json(R"({"status": true})"));
    auto *screen = open();
    screen->setSelectedTab(1);
    settle();
    struct Case {
        const char *percent;
        const char *expected; // none: refused in the dialog, nothing sent
    };
    const Case cases[] = {{"abc", nullptr},
                          {"", nullptr},
                          {" 9 ", R"({"tax_name": "Central GST", "percent": 9.0})"},
                          {"-1.5", R"({"tax_name": "Central GST", "percent": -1.5})"}};
    // Each row opens the dialog anew. The scripted list never changes, so the reload after an
    // accepted edit brings back "CGST" with 2.5, and every row starts from the same values.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        ASSERT_TRUE(click(screen, "editTax", 0));
        auto *dialog = openDialog("taxDialog");
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(showsText(dialog, "Edit Tax"));
        EXPECT_EQ(dialog->findChild<QLineEdit *>("taxName")->text(), "CGST");
        EXPECT_EQ(dialog->findChild<QLineEdit *>("taxPercent")->text(), "2.5");
        dialog->findChild<QLineEdit *>("taxName")->setText("Central GST ");
        dialog->findChild<QLineEdit *>("taxPercent")->setText(c.percent);
        // Both counts are taken just before confirming, so that each row is judged by its own
        // requests and not by those of earlier rows.
        const int before = backend.count("PUT", "/api/v1/taxes/7");
        const int loads = backend.count("GET", "/api/v1/taxes");
        clickIn(dialog, "taxConfirm");
        if (!c.expected) {
            settle();
            EXPECT_EQ(lastToastText(), "Please enter the tax percentage as a number");
            EXPECT_EQ(backend.count("PUT", "/api/v1/taxes/7"), before);
            ASSERT_EQ(openDialog("taxDialog"), dialog);
            // The refused dialog is closed by hand, otherwise it would still be open when the next
            // row presses the edit button.
            clickIn(dialog, "taxCancel");
            ASSERT_TRUE(spinUntil([&] { return openDialog("taxDialog") == nullptr; }));
            continue;
        }
        ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/taxes/7") == before + 1; }));
        EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/taxes/7")->body, c.expected));
        // The success reloads the list.
        ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/taxes") == loads + 1 && !controller->outlet().isTaxesLoading.value(); }));
        // Waited for separately from the reload, so neither has to come first.
        ASSERT_TRUE(spinUntil([&] { return openDialog("taxDialog") == nullptr; }));
        EXPECT_EQ(lastToastText(), "Tax updated successfully");
        settle();
    }
}

TEST_F(SettingsViewTest, DeleteAsksFirstAndDropsTheRowWithoutAReload)
{
    // The first confirmed deletion is refused with 409, the second gets the lasting reply below.
    backend.queue("DELETE", "/api/v1/taxes/7", FixtureReply::json(R"({"status": false, "message": "In use"})", 409));
    backend.on("DELETE", "/api/v1/taxes/7", FixtureReply::json(R"({"status": true})"));
    // Five dishes, four of them carrying CGST: the question names them.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "items": [
        {"id": 1, "name": "Paneer Tikka", "price": "180", "taxes": [7, 8]},
        {"id": 2, "name": "Dal Makhani", "price": "240", "taxes": [7]},
        {"id": 3, "name": "Sweet Lassi", "price": "90", "taxes": [8]},
        {"id": 4, "name": "Naan", "price": "40", "taxes": [7, 8]},
        {"id": 5, "name": "Fish Fry", "price": "320", "taxes": [7]}]})"));
    auto *screen = open();
    screen->setSelectedTab(1);
    settle();
    const int loads = backend.count("GET", "/api/v1/taxes");

    ASSERT_TRUE(click(screen, "deleteTax", 0));
    // The question does not open at once: the dishes are fetched first, to tell which of them
    // carry the tax.
    ASSERT_TRUE(spinUntil([&] { return openDialog("deleteTaxDialog") != nullptr; }));
    auto *dialog = openDialog("deleteTaxDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(showsText(dialog, "Delete Tax"));
    // Dishes 1, 2, 4 and 5 list tax 7, which makes four. Three are named in the order of the list
    // and the fourth becomes "1 more"; Sweet Lassi has tax 8 alone and is not counted.
    EXPECT_TRUE(showsText(dialog, "Are you sure you want to delete 'CGST' (2.5%)?\n4 dishes carry this tax (Paneer "
                                  "Tikka, Dal Makhani, Naan and 1 more): their bills will no longer charge it."));
    look("settings_delete_tax");
    clickIn(dialog, "confirmCancel");
    settle();
    EXPECT_EQ(backend.count("DELETE", "/api/v1/taxes/7"), 0);

    // Refused: the row stays. Confirmed: it goes, with no reload.
    for (const char *toast : {"In use", "Tax deleted successfully"}) {
        // The same button works in both rounds because the refusal leaves the CGST row in place.
        ASSERT_TRUE(click(screen, "deleteTax", 0));
        ASSERT_TRUE(spinUntil([&] { return openDialog("deleteTaxDialog") != nullptr; }));
        clickIn(openDialog("deleteTaxDialog"), "confirmOk");
        ASSERT_TRUE(spinUntil([&] { return lastToastText() == toast; }));
        settle();
    }
    // The scripted list still contains CGST, so a reload would have brought the row back. Its
    // absence, together with the unchanged count below, shows that the row was taken out of the
    // local list.
    EXPECT_EQ(taxNames(screen), (QStringList{"SGST"}));
    EXPECT_EQ(labelText(screen, "taxTotal"), "Total Active Tax Rate: 2.5%");
    EXPECT_EQ(backend.count("GET", "/api/v1/taxes"), loads);
}

// Without the dishes the question says it could not check which carry the
// tax; asked again after a sign-out, no question is asked at all.
TEST_F(SettingsViewTest, DeleteAsksWithoutTheDishesWhenTheyCannotBeHad)
{
    const char *const dishLists[] = {"/api/v1/pos/items", "/api/v1/menu-items"};
    // Both addresses have to fail; if one of them delivered dishes, the question could name them.
    for (const char *path : dishLists)
        backend.on("GET", path, FixtureReply::text(502, "<html>Bad gateway</html>"));
    auto *screen = open();
    screen->setSelectedTab(1);
    settle();

    ASSERT_TRUE(click(screen, "deleteTax", 0));
    ASSERT_TRUE(spinUntil([&] { return openDialog("deleteTaxDialog") != nullptr; }));
    auto *dialog = openDialog("deleteTaxDialog");
    EXPECT_TRUE(showsText(dialog, "Are you sure you want to delete 'CGST' (2.5%)?\nThe dishes could not be loaded to "
                                  "check which carry it: any that do will no longer charge it on their bills."));
    clickIn(dialog, "confirmCancel");
    ASSERT_TRUE(spinUntil([&] { return openDialog("deleteTaxDialog") == nullptr; }));

    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "items": [
        {"id": 1, "name": "Paneer Tikka", "price": "180", "taxes": [7]}]})"));
    // The list of dishes now works but is held, so the sign-out falls between the press and the
    // question.
    auto held = backend.hold("GET", "/api/v1/pos/items");
    ASSERT_TRUE(click(screen, "deleteTax", 0));
    ASSERT_TRUE(held.waitForRequest());
    // Clears the state that belongs to the signed-in user while the reply is still on its way; the
    // late reply must not open a question about a tax of that user.
    controller->resetScopedState(); // signed out meanwhile
    held.release();
    // Waits until the late reply has been dealt with. Looking for the dialog earlier would find
    // none for the wrong reason.
    ASSERT_TRUE(spinUntil([&] { return networkIdle(); }));
    settle();
    EXPECT_EQ(openDialog("deleteTaxDialog"), nullptr);
    EXPECT_EQ(backend.count("DELETE", "/api/v1/taxes/7"), 0);
}

} // namespace
} // namespace dinevo::test
