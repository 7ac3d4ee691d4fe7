/*
 * Builds a modal alert that names the permission the user lacks, with an icon painted from inline
 * SVG at the screen's pixel density. Callers go through present(), which opens it over the
 * context's window and returns at once. While it exists it filters the events of the whole
 * application, which is how it notices a press in another window and rejects itself; OK accepts it
 * instead.
 */
#include "restaurant/controllers/permission_denied_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace dinevo {

namespace {
constexpr auto kRed = "#DC2626";
constexpr auto kRedTint = "rgba(220, 38, 38, 0.12)";

// The "not allowed" shield, drawn like the app's stroke icons: a glyph on a
// 24-unit grid, stroked in red with round caps and joins.
QPixmap shieldPicture(int size)
{
    const QByteArray svg = QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"#DC2626\" "
        "stroke-width=\"1.8\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
        "<path d=\"M12 2.8l7.2 2.9v5.6c0 4.6-3 8.3-7.2 9.9-4.2-1.6-7.2-5.3-7.2-9.9V5.7z\"/>"
        "<circle cx=\"12\" cy=\"11.6\" r=\"3.6\"/><path d=\"M9.5 14.1l5-5\"/></svg>");
    // The pixmap is allocated in device pixels but painted in logical ones: size 22 at a ratio of
    // 2 gives 44 by 44 pixels, still drawn as a 22-unit square. Without the ratio set on the
    // pixmap, the glyph would fill only a quarter of it.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap picture(QSize(size, size) * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(svg).render(&painter, QRectF(0, 0, size, size));
    return picture;
}
} // namespace

PermissionDeniedDialog::PermissionDeniedDialog(QWidget *parent, const QString &permission) : QDialog(parent)
{
    setObjectName(QStringLiteral("PermissionDeniedDialog"));
    setModal(true);
    // Closing destroys the dialog, so it has to be created on the heap, and a pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Access Denied"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("PermissionDeniedIcon"));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(shieldPicture(22));
    // The radius is half the fixed 40-pixel side, which makes the tint a circle; change both
    // together.
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(QLatin1String(kRedTint)));
    auto *title = new QLabel(QStringLiteral("Access Denied"), this);
    title->setObjectName(QStringLiteral("PermissionDeniedTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    titleRow->addWidget(icon);
    titleRow->addSpacing(12);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    auto *body = new QLabel(bodyText(permission), this);
    body->setObjectName(QStringLiteral("PermissionDeniedBody"));
    body->setWordWrap(true);
    // The permission text is inserted as it comes, so plain text keeps any markup characters in it
    // from being rendered.
    body->setTextFormat(Qt::PlainText);
    layout->addWidget(body);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("PermissionDeniedOk"));
    ok->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; padding: 6px 16px; }")
                          .arg(QLatin1String(kRed)));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    // A click outside the dialog closes it too.
    qApp->installEventFilter(this);
}

QString PermissionDeniedDialog::bodyText(const QString &permission)
{
    return QStringLiteral("You do not have permission to perform this action.\n\nRequired: ") + permission
        + QStringLiteral("\n\nPlease contact your Restaurant Admin.");
}

// The returned pointer is valid only until the dialog closes; a caller that keeps it longer needs
// a guarded pointer such as QPointer.
PermissionDeniedDialog *PermissionDeniedDialog::present(QWidget *context, const QString &permission)
{
    QWidget *parent = context ? context->window() : nullptr;
    auto *dialog = new PermissionDeniedDialog(parent, permission);
    dialog->open();
    return dialog;
}

// Sees events for every object in the application's main thread, so it does its cheap type test
// first. Returning true swallows the press: the click that dismisses the alert does not also
// activate what lies under it.
bool PermissionDeniedDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Objects that are not widgets give null here and pass through. Children of the dialog,
        // such as the OK button, have it as their window and are left alone.
        if (widget && widget->window() != this) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dinevo
