// Multipart uploads of the endpoint operations: the menu-item picture, the
// bulk menu import with its three file fields, the restaurant logo and the
// profile photo.

#include "platform/app_settings.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/fixture_backend.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace dinevo;
using dinevo::test::FixtureReply;

namespace {

// One part of a multipart body after parsing. The body holds the raw bytes after the blank line
// that ends the part's headers, without the line break that belongs to the next delimiter.
struct FormPart {
    QString name;
    QString fileName; // empty for a text field
    QByteArray contentType;
    QByteArray body;
};

// Returns the quoted value of one parameter, or an empty string if it is absent, which is how a
// text field ends up without a file name.
QString dispositionParam(const QByteArray &disposition, const QByteArray &param)
{
    // The leading "; " keeps a search for "name" from matching inside "filename". In form-data;
    // name="image"; filename="tea.png" it finds image, whatever the order of the two.
    const QByteArray key = "; " + param + "=\"";
    const qsizetype start = disposition.indexOf(key);
    if (start < 0)
        return {};
    const qsizetype from = start + key.size();
    return QString::fromUtf8(disposition.mid(from, disposition.indexOf('"', from) - from));
}

// The parts of a recorded multipart/form-data body, in order.
QList<FormPart> formParts(const test::RecordedRequest &request)
{
    QList<FormPart> parts;
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    // Nine is the length of "boundary=". The rest of the header is taken as the boundary, so it
    // has to be the last parameter.
    QByteArray boundary = type.mid(at + 9);
    // Quotes around the boundary belong to the header's syntax and do not occur in the body, so
    // they have to go before searching.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = request.body.indexOf(delimiter);
    // At the top of each pass pos stands on a delimiter. The closing one is followed by "--" and
    // ends the loop; a body that breaks off without a further delimiter ends it too, and the
    // incomplete part is not added.
    while (pos >= 0) {
        pos += delimiter.size();
        if (request.body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype next = request.body.indexOf(delimiter, pos);
        if (next < 0)
            break;
        // The chunk runs from the first header byte to the end of the content. The line break
        // before a delimiter is part of the delimiter, so leaving it in would turn "PNGDATA" into
        // nine bytes instead of seven.
        const QByteArray chunk = request.body.mid(pos, next - pos - 2); // drop the CRLF before the delimiter
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        // Splitting at the line feed leaves a carriage return at the end of each line, which
        // trimmed() removes.
        for (const QByteArray &line : chunk.left(split).split('\n')) {
            const QByteArray header = line.trimmed();
            // Header names are matched without regard to case, but only on a lowered copy. The
            // values come from the original line, so a file name such as LOGO.PNG keeps its
            // capitals.
            if (header.toLower().startsWith("content-disposition:")) {
                part.name = dispositionParam(header, "name");
                part.fileName = dispositionParam(header, "filename");
            } else if (header.toLower().startsWith("content-type:")) {
                part.contentType = header.mid(13).trimmed();
            }
        }
        // Skips the four bytes of the blank line between headers and content.
        part.body = chunk.mid(split + 4);
        parts.append(part);
        pos = next;
    }
    return parts;
}

QStringList fieldNames(const QList<FormPart> &parts)
{
    QStringList names;
    for (const auto &p : parts)
        names.append(p.name);
    return names;
}

// Returns a copy of the first part with that name; repeated names would show up in fieldNames
// instead.
std::optional<FormPart> part(const QList<FormPart> &parts, const QString &name)
{
    for (const auto &p : parts)
        if (p.name == name)
            return p;
    return std::nullopt;
}

class EndpointUploadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        api = std::make_unique<RestaurantApiService>(std::make_shared<MemoryCredentialStore>());
        api->token = QStringLiteral("tok-9");
        // Without a usable temporary directory the file-based cases would fail for reasons
        // unrelated to the uploads.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { AppSettings::reset(); }

    // Returns the full path for the upload call. The QFile closes when it goes out of scope, so
    // the content is flushed before the service opens the file. A subdirectory in the name must
    // already exist.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Waits for the task like a plain await but hands back its result, because these tests also
    // look at the reply.
    template <class T> T run(QCoro::Task<T> task) { return test::await(std::move(task)); }

    test::FixtureBackend backend;
    std::unique_ptr<RestaurantApiService> api;
    QTemporaryDir dir;
};

// True when the upload raised an error to its caller (an unreadable file).
QCoro::Task<bool> raises(QCoro::Task<Json> task)
{
    // An exception from the task comes out at the co_await, so that is what the try has to
    // enclose. Other results, including a reply that reports a failure, count as not raised.
    try {
        (void)co_await task;
    } catch (const std::exception &) {
        co_return true;
    }
    co_return false;
}

} // namespace

TEST_F(EndpointUploadsTest, MenuItemPictureGoesUnderImage)
{
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": true})"));
    // The bracketed name must reach the backend unchanged, and the order given here is the order
    // expected of the parts, with the picture last.
    QueryParams fields{{"item_name", "Tea"}, {"price", "20.00"}, {"variations[0][variation]", "Large"}};
    (void)run(api->createMenuItemMultipart(fields, QByteArray("PNGDATA"), QStringLiteral("tea.png")));
    auto request = backend.last("POST", "/api/v1/menu-items");
    ASSERT_TRUE(request.has_value());
    auto parts = formParts(*request);
    EXPECT_EQ(fieldNames(parts), QStringList({"item_name", "price", "variations[0][variation]", "image"}));
    EXPECT_EQ(part(parts, "image")->fileName, QStringLiteral("tea.png"));
    EXPECT_EQ(part(parts, "image")->contentType, QByteArray("image/png"));
    EXPECT_EQ(part(parts, "image")->body, QByteArray("PNGDATA"));
    EXPECT_EQ(request->header("Authorization"), QByteArray("Bearer tok-9"));

    // Update from a file on disk; without a picture the fields go alone.
    backend.on("POST", "/api/v1/menu-items/11", FixtureReply::json(R"({"status": true})"));
    // The file has no extension. The upload then sends it as image/jpeg and adds .jpg to the name,
    // giving dish.jpg.
    const QString path = writeFile("dish", "JPEGDATA");
    (void)run(api->updateMenuItemMultipart(11, fields, {}, {}, path));
    parts = formParts(*backend.last("POST", "/api/v1/menu-items/11"));
    EXPECT_EQ(part(parts, "image")->fileName, QStringLiteral("dish.jpg"));
    EXPECT_EQ(part(parts, "image")->contentType, QByteArray("image/jpeg"));
    EXPECT_EQ(part(parts, "image")->body, QByteArray("JPEGDATA"));
    (void)run(api->updateMenuItemMultipart(11, fields));
    EXPECT_EQ(fieldNames(formParts(*backend.last("POST", "/api/v1/menu-items/11"))),
              QStringList({"item_name", "price", "variations[0][variation]"}));

    // A picture path that cannot be read reaches the caller.
    EXPECT_TRUE(run(raises(api->createMenuItemMultipart(fields, {}, {}, dir.filePath("missing.png")))));
}

TEST_F(EndpointUploadsTest, BulkImportTriesThreeFileFields)
{
    const QString path = QStringLiteral("/api/v1/menu-items/bulk-import");
    // Queued replies are used up one per request, in order. The first two refusals each name the
    // file field that has not been tried yet, which is what makes the service try again with that
    // name.
    backend.queue("POST", path, FixtureReply::json(R"({"status": false, "errors": {"csv_file": ["Required."]}})", 422));
    backend.queue("POST", path, FixtureReply::json(R"({"status": false, "errors": {"upload_file": ["Required."]}})", 422));
    backend.queue("POST", path, FixtureReply::json(R"({"status": true, "message": "Imported 3"})"));
    const Json reply = run(api->bulkImportMenuItems("name,price\nTea,20\n", "menu.csv", {}, "3"));
    EXPECT_TRUE(test::jsonEquals(reply, R"({"status": true, "message": "Imported 3"})"));
    const auto requests = backend.requests("POST", path);
    ASSERT_EQ(requests.size(), 3);
    const QStringList fileFields = {"file", "csv_file", "upload_file"};
    // Only the name of the file field changes between attempts; file name, type and kitchen fields
    // are sent again in full. The kitchen "3" is numeric, so it also goes out as kitchen_id.
    for (int i = 0; i < 3; ++i) {
        const auto parts = formParts(requests[i]);
        EXPECT_EQ(fieldNames(parts), QStringList({"kitchen_type", "kitchen", "kitchen_id", fileFields[i]}));
        EXPECT_EQ(part(parts, fileFields[i])->fileName, QStringLiteral("menu.csv"));
        EXPECT_EQ(part(parts, fileFields[i])->contentType, QByteArray("text/csv"));
        EXPECT_EQ(part(parts, "kitchen_id")->body, QByteArray("3"));
    }

    // A kitchen name sends no id; no kitchen sends no kitchen field; the
    // first accepted reply ends the attempts.
    backend.reset();
    backend.on("POST", path, FixtureReply::json(R"({"status": true})"));
    (void)run(api->bulkImportMenuItems("x", "menu.xlsx", {}, "Main Kitchen"));
    auto parts = formParts(*backend.last());
    EXPECT_EQ(fieldNames(parts), QStringList({"kitchen_type", "kitchen", "file"}));
    EXPECT_EQ(part(parts, "file")->contentType,
              QByteArray("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    (void)run(api->bulkImportMenuItems("x", "menu.csv", {}, ""));
    EXPECT_EQ(fieldNames(formParts(*backend.last())), QStringList({"file"}));
    // Two imports since the reset, one request each: an accepted reply stops the attempts.
    EXPECT_EQ(backend.requests().size(), 2);

    // A refusal that asks for no other file field is about the file: it comes
    // back at once, whatever the next names would have said.
    const char *contentRefusals[] = {R"({"status": false, "message": "Bad file"})",
                                     R"({"status": false, "errors": {"file": ["Must be a CSV."]}})"};
    // The first refusal names no field and the second names "file", the one just sent, so neither
    // is a reason to try another name.
    for (const char *refusal : contentRefusals) {
        backend.reset();
        backend.queue("POST", path, FixtureReply::json(refusal, 422));
        // This reply stands ready for a second request and asks for csv_file. If the service did
        // retry, the result would differ from the refusal and the count would not be 1.
        backend.on("POST", path, FixtureReply::json(R"({"status": false, "message": "csv_file is required"})", 422));
        EXPECT_TRUE(test::jsonEquals(run(api->bulkImportMenuItems("x", "m.csv", {}, "")), refusal));
        EXPECT_EQ(backend.requests().size(), 1);
    }

    // An unreadable path on the first attempt reaches the caller.
    EXPECT_TRUE(run(raises(api->bulkImportMenuItems({}, "m.csv", dir.filePath("nope.csv"), ""))));
}

TEST_F(EndpointUploadsTest, RestaurantLogoGoesUnderLogo)
{
    backend.on("POST", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true, "message": "Saved"})"));
    QDir(dir.path()).mkdir("sub");
    // The name mixes both separators. The part must be called LOGO.PNG, so the directory is cut at
    // a backslash as well as at a slash, and the capital extension must still give image/png.
    const QString logo = writeFile("sub/win\\LOGO.PNG", "LOGOBYTES");
    // With a logo, values are trimmed and blank ones left out, so only name and upi_id remain. The
    // JSON form of the same operation, sent without a logo, keeps an email of " " as it is.
    const Json fields = Json::parse(R"({"name": " Spice Hub ", "phone_number": "", "email": "  ", "upi_id": "s@upi"})");
    // Created before the call so that the lines logged during the upload are captured.
    test::LogCapture log;
    const Json reply = run(api->updateRestaurantSettings(fields, logo));
    EXPECT_TRUE(test::jsonEquals(reply, R"({"status": true, "message": "Saved"})"));
    const auto request = backend.last("POST", "/api/v1/restaurant-settings");
    ASSERT_TRUE(request.has_value());
    const auto parts = formParts(*request);
    EXPECT_EQ(fieldNames(parts), QStringList({"name", "upi_id", "logo"}));
    EXPECT_EQ(part(parts, "name")->body, QByteArray("Spice Hub"));
    EXPECT_EQ(part(parts, "logo")->fileName, QStringLiteral("LOGO.PNG"));
    EXPECT_EQ(part(parts, "logo")->contentType, QByteArray("image/png"));
    EXPECT_EQ(part(parts, "logo")->body, QByteArray("LOGOBYTES"));
    EXPECT_EQ(request->header("Authorization"), QByteArray("Bearer tok-9"));
    EXPECT_TRUE(request->header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_EQ(log.linesStartingWith("🌐 [API REQUEST] POST (Multipart) ").size(), 1);
    EXPECT_EQ(log.linesStartingWith("📤 [RESTAURANT SETTINGS MULTIPART FIELDS] {name: Spice Hub, upi_id: s@upi}").size(),
              1);
    EXPECT_EQ(log.linesStartingWith("📤 [RESTAURANT SETTINGS LOGO FILE] logo: LOGO.PNG (9 bytes)").size(), 1);

    // A logo that cannot be read, or a backend that cannot be reached, is an upload error.
    const Json unreadable = run(api->updateRestaurantSettings(fields, dir.filePath("gone.png")));
    // The default is true, so a reply without any status fails the check too.
    EXPECT_FALSE(unreadable.value("status", true));
    EXPECT_TRUE(QString::fromStdString(unreadable.value("message", "")).startsWith("Upload error: "));
    // The service already exists at this point, so this also relies on it reading the base URL
    // again for the next request. The logo is readable here, which leaves the connection as the
    // only cause of the error.
    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    const Json offline = run(api->updateRestaurantSettings(fields, logo));
    EXPECT_TRUE(QString::fromStdString(offline.value("message", "")).startsWith("Upload error: "));
}

TEST_F(EndpointUploadsTest, ProfilePhotoGoesUnderProfilePhoto)
{
    backend.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": true})"));
    const QString photo = writeFile("me", "FACE");
    test::LogCapture log;
    (void)run(api->updateProfile("a@b.in", "Asha", "", "98765", photo));
    const auto request = backend.last("POST", "/api/v1/profile");
    ASSERT_TRUE(request.has_value());
    const auto parts = formParts(*request);
    // The empty phone code is left out, while the phone number that was given is sent.
    EXPECT_EQ(fieldNames(parts), QStringList({"name", "email", "phone_number", "profile_photo"}));
    // Unlike the menu-item picture, a photo without an extension keeps its bare name; only the
    // type falls back to JPEG.
    EXPECT_EQ(part(parts, "profile_photo")->fileName, QStringLiteral("me"));
    EXPECT_EQ(part(parts, "profile_photo")->contentType, QByteArray("image/jpeg"));
    EXPECT_EQ(part(parts, "profile_photo")->body, QByteArray("FACE"));
    EXPECT_EQ(log.linesStartingWith("📤 [PROFILE MULTIPART FIELDS] {name: Asha, email: a@b.in, phone_number: 98765}").size(),
              1);
    EXPECT_EQ(log.linesStartingWith("📤 [PROFILE MULTIPART FILE] profile_photo: me (4 bytes)").size(), 1);

    // The mixed-case extension shows that the type is chosen without regard to case.
    const QString webp = writeFile("me.WebP", "W");
    (void)run(api->updateProfile("a@b.in", "Asha", "91", "98765", webp));
    EXPECT_EQ(part(formParts(*backend.last()), "profile_photo")->contentType, QByteArray("image/webp"));

    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    const Json offline = run(api->updateProfile("a@b.in", "Asha", "", "", photo));
    EXPECT_FALSE(offline.value("status", true));
    // The failure comes back as a reply and is not thrown, with a prefix of its own that differs
    // from the one for the restaurant logo.
    EXPECT_TRUE(QString::fromStdString(offline.value("message", "")).startsWith("Profile upload error: "));
}
