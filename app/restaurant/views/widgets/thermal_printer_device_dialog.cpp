/*
 * Shows the printer's paired devices in a window-modal dialog and connects to the one clicked.
 * show() puts a blurred still over the window, opens the dialog and suspends on DialogResult until
 * the dialog finishes or is destroyed. The first show event starts _loadDevices(), and a click on
 * a row runs _connect(). Both record their progress in _loading or _connectingAddress and then
 * call _rebuild(), which picks the page and makes the rows anew. Cancel and a successful
 * connection both end in done(), which removes the still and lets show() resume.
 */
#include "restaurant/views/widgets/thermal_printer_device_dialog.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"

#include "platform/loading_overlay.h"
#include "thermal_printer/thermal_printer.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <coroutine>

namespace dinevo {

namespace {

// A text's font (from a text role) and colour.
void textLook(QWidget *widget, const QFont &font, const QColor &colour)
{
    // Both text roles are set because labels paint with WindowText and buttons with ButtonText.
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

constexpr double kBackdropBlurSigma = 5;

// A spinning arc.
class Spinner : public QWidget {
public:
    Spinner(int size, QColor color, QWidget *parent = nullptr) : QWidget(parent), _color(color)
    {
        setFixedSize(size, size);
        // A tick every 16 ms turns the arc by 8 degrees, so a full turn takes 45 ticks, about 0.72
        // seconds.
        _timer.setInterval(16);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] {
            _angle = (_angle + 8) % 360;
            update();
        });
        _timer.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The stroke grows with the size but never gets thinner than 2: a 16 pixel spinner uses 2,
        // a 36 pixel one 3.6.
        const qreal pen = std::max(2.0, width() / 10.0);
        p.setPen(QPen(_color, pen, Qt::SolidLine, Qt::RoundCap));
        // The stroke reaches half its width beyond the arc's line; the inset keeps it from being
        // cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
        // drawArc() counts in sixteenths of a degree, and positive angles run counter-clockwise.
        // The minus sign makes the arc turn clockwise, and 270 degrees leave a quarter open.
        p.drawArc(r, -_angle * 16, 270 * 16);
    }

private:
    QColor _color;
    QTimer _timer;
    int _angle = 0;
};

// A blurred still of the window under the dialog; taps on it do nothing.
class BlurBackdrop : public QWidget {
public:
    explicit BlurBackdrop(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("DeviceDialogBackdrop"));
        setAttribute(Qt::WA_NoMousePropagation);
        // The backdrop is already a child of the window but still hidden, so it does not appear in
        // its own picture.
        const QPixmap shot = window->grab();
        // A graphics effect works only on an item in a scene, hence this temporary one. The scene
        // owns the item and the item owns the blur, so all of them go when the constructor
        // returns.
        QGraphicsScene scene;
        auto *item = new QGraphicsPixmapItem(shot);
        auto *blur = new QGraphicsBlurEffect;
        // The effect takes a radius, not a sigma; twice the sigma of 5 gives 10 here.
        blur->setBlurRadius(kBackdropBlurSigma * 2);
        blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
        item->setGraphicsEffect(blur);
        scene.addItem(item);
        _image = QImage(shot.size(), QImage::Format_ARGB32_Premultiplied);
        _image.fill(Qt::transparent);
        QPainter painter(&_image);
        scene.render(&painter, QRectF(_image.rect()), QRectF(shot.rect()));
        painter.end();
        // Size and picture are taken once: the backdrop does not follow a later resize of the
        // window. raise() puts it above the window's other children.
        setGeometry(window->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(rect(), _image);
    }
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }

private:
    QImage _image;
};

// One paired device: its name and "Click to connect" or "Connecting...".
class DeviceRow : public QFrame {
public:
    // The look is settled at construction; to show another state, _rebuild() makes new rows.
    DeviceRow(const PairedDevice &device, bool connecting, std::function<void()> onTap, QWidget *parent)
        : QFrame(parent), _onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("deviceRow"));
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = new QLabel(device.name, this);
        name->setObjectName(QStringLiteral("deviceName"));
        textLook(name, ui::font(ui::TextRole::body, QFont::DemiBold), Theme::color(Theme::kBlack));
        auto *status = new QLabel(connecting ? QStringLiteral("Connecting...") : QStringLiteral("Click to connect"), this);
        status->setObjectName(QStringLiteral("deviceStatus"));
        textLook(status, ui::font(ui::TextRole::badge, QFont::Normal),
                        Theme::color(connecting ? Theme::kPrinterBlue : Theme::kGrey600));
        texts->addWidget(name);
        texts->addWidget(status);
        row->addLayout(texts, 1);
        if (connecting)
            row->addWidget(new Spinner(16, Theme::color(Theme::kPrinterBlue), this));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acts on release, and only inside the row, so a press dragged off the row before letting
        // go does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Waits for a dialog's result; a dialog destroyed unanswered counts as rejected.
struct DialogResult {
    // Shared by the awaiter and the signal handlers, so that both see one flag and one result,
    // whichever of them lives longer.
    struct State {
        bool done = false;
        int result = QDialog::Rejected;
    };
    QPointer<QDialog> dialog;
    std::shared_ptr<State> state = std::make_shared<State>();

    // With no dialog there is nothing to wait for: the coroutine goes on at once and gets the
    // initial Rejected.
    bool await_ready() const noexcept { return dialog.isNull(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        auto shared = state;
        // A dialog that finishes is later destroyed too, so both signals can arrive. The done flag
        // lets only the first one count, because resuming the same handle twice is undefined
        // behaviour.
        auto finish = [shared, handle](int result) {
            if (shared->done)
                return;
            shared->done = true;
            shared->result = result;
            // Resume outside the dialog's own signal emission or destructor.
            QTimer::singleShot(0, [handle] { handle.resume(); });
        };
        QObject::connect(dialog.data(), &QDialog::finished, finish);
        QObject::connect(dialog.data(), &QObject::destroyed, [finish] { finish(QDialog::Rejected); });
    }
    int await_resume() const noexcept { return state->result; }
};

} // namespace

ThermalPrinterDeviceDialog::ThermalPrinterDeviceDialog(ThermalPrinter &printer, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), _printer(&printer)
{
    setObjectName(QStringLiteral("ThermalPrinterDeviceDialog"));
    setWindowTitle(QStringLiteral("Connect Your Device"));
    setMinimumWidth(340);
    // The kit's surface behind the texts and buttons, not the platform's grey.
    QPalette surface = palette();
    surface.setColor(QPalette::Window, Theme::color(Theme::kSurface));
    setPalette(surface);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);

    auto *title = new QLabel(QStringLiteral("Connect Your Device"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(ui::font(ui::TextRole::title, QFont::DemiBold));
    layout->addWidget(title);

    layout->addWidget(_buildBody());

    layout->addLayout(_buildActions());

    // Comes last because it needs the pages and the list layout from _buildBody(). _loading is
    // still true here, so it selects the spinner.
    _rebuild();
}

QWidget *ThermalPrinterDeviceDialog::_buildBody()
{
    // The order of addWidget() calls sets the page numbers that _rebuild() uses: 0 the spinner, 1
    // the empty text, 2 the list. A page added in between shifts them.
    _body = new QStackedWidget(this);

    auto *spinnerBox = new QWidget(_body);
    spinnerBox->setFixedHeight(100);
    auto *spinnerLayout = new QHBoxLayout(spinnerBox);
    spinnerLayout->addWidget(new Spinner(36, Theme::color(Theme::kSeed), spinnerBox), 0, Qt::AlignCenter);
    _body->addWidget(spinnerBox);

    auto *emptyBox = new QWidget(_body);
    auto *emptyLayout = new QVBoxLayout(emptyBox);
    emptyLayout->setContentsMargins(0, 20, 0, 20);
    _emptyText = new QLabel(QStringLiteral("No paired bluetooth devices found"), emptyBox);
    _emptyText->setObjectName(QStringLiteral("emptyText"));
    textLook(_emptyText, ui::font(ui::TextRole::label, QFont::Normal), Theme::color(Theme::kGrey600));
    emptyLayout->addWidget(_emptyText);
    _body->addWidget(emptyBox);

    auto *scroll = new QScrollArea(_body);
    scroll->setFixedHeight(220);
    // Lets the list host take the width of the scroll area, so the rows fill it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _listHost = new QWidget(scroll);
    _listLayout = new QVBoxLayout(_listHost);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(0);
    scroll->setWidget(_listHost);
    _body->addWidget(scroll);
    return _body;
}

QHBoxLayout *ThermalPrinterDeviceDialog::_buildActions()
{
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    _scanAgain = new ui::Button(QStringLiteral("Scan Again"), ui::ButtonVariant::secondary, ui::ButtonSize::small, this);
    _scanAgain->setObjectName(QStringLiteral("scanAgainButton"));
    _cancel = new ui::Button(QStringLiteral("Cancel"), ui::ButtonVariant::dangerOutline, ui::ButtonSize::small, this);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    // In a QDialog, Enter presses an auto-default button; switching this off keeps a stray Enter
    // from rescanning or cancelling.
    _scanAgain->setAutoDefault(false);
    _cancel->setAutoDefault(false);
    actions->addWidget(_scanAgain);
    actions->addWidget(_cancel);

    connect(_scanAgain, &QPushButton::clicked, this, [this] { _loadDevices(); });
    // Calls done() directly, since reject() is overridden to do nothing.
    connect(_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    return actions;
}

ThermalPrinterDeviceDialog::~ThermalPrinterDeviceDialog()
{
    // The backdrop is a child of the window, not of the dialog, so it must be deleted here when
    // the dialog goes without done(). After done() the QPointer is null and the delete has no
    // effect.
    delete _backdrop.data();
}

// Both ways of closing come through here. The base call emits finished(), which is what
// DialogResult waits for.
void ThermalPrinterDeviceDialog::done(int result)
{
    delete _backdrop.data(); // the window is sharp again as soon as the dialog goes
    QDialog::done(result);
}

// The dialog belongs to the top-level window of the context. A null context gives a dialog with no
// parent, and without a visible window there is no backdrop.
QCoro::Task<bool> ThermalPrinterDeviceDialog::show(ThermalPrinter &printer, QWidget *context)
{
    QWidget *window = context ? context->window() : nullptr;
    auto *dialog = new ThermalPrinterDeviceDialog(printer, window);
    if (window && window->isVisible())
        dialog->_backdrop = new BlurBackdrop(window);
    dialog->open();
    // The parent window may be destroyed during the wait and take the dialog with it. The guard is
    // then null, the deletion is skipped and the result is false.
    QPointer<ThermalPrinterDeviceDialog> guard(dialog);
    DialogResult waiter{dialog};
    const int result = co_await waiter;
    if (guard)
        guard->deleteLater();
    co_return result == QDialog::Accepted;
}

void ThermalPrinterDeviceDialog::reject()
{
    // Closes only through "Cancel" or a successful connection.
}

void ThermalPrinterDeviceDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // _loadStarted limits this to the first show; later loads come from "Scan Again". The zero
    // timer lets the show event finish before loading starts, and with the dialog as its context
    // it does not fire once the dialog is gone.
    if (_loading && !_loadStarted) {
        _loadStarted = true;
        QTimer::singleShot(0, this, [this] { _loadDevices(); });
    }
}

QCoro::Task<void> ThermalPrinterDeviceDialog::_loadDevices()
{
    _loading = true;
    _rebuild();
    // The dialog does not own the printer, so it is tracked by a QPointer and tested again when
    // the answer arrives.
    QPointer<ThermalPrinter> printer = _printer;
    if (!printer)
        co_return;
    co_await awaitableConnect(printer->loadPairedDevices(), this,
                              [this, printer](const std::optional<QList<PairedDevice>> &devices) {
                                  // An answer that comes after the dialog has closed is ignored
                                  // and leaves the printer's list as it was.
                                  if (!isVisible() || !printer)
                                      return;
                                  // An answer without a value keeps the earlier list, which
                                  // _rebuild() then shows, or the empty page if there was none.
                                  if (devices)
                                      printer->pairedDevices = *devices;
                                  _loading = false;
                                  _rebuild();
                              });
}

void ThermalPrinterDeviceDialog::tapDevice(int index)
{
    _connect(index);
}

QCoro::Task<void> ThermalPrinterDeviceDialog::_connect(int index)
{
    QPointer<ThermalPrinter> printer = _printer;
    // Only one connection runs at a time: a non-empty _connectingAddress marks it, and further
    // taps are ignored until it is cleared. The range check covers tapDevice(), which accepts any
    // index, and a list that has changed since the rows were made.
    if (!printer || !_connectingAddress.isEmpty() || _loading || index < 0 || index >= printer->pairedDevices.size())
        co_return;
    // A copy, because the printer's list may be replaced during the wait and the success message
    // still needs the name.
    const PairedDevice device = printer->pairedDevices.at(index);
    _connectingAddress = device.address;
    _rebuild();
    co_await awaitableConnect(printer->setConnect(device.address), this, [this, device](bool connected) {
        if (!isVisible())
            return;
        if (connected) {
            done(QDialog::Accepted);
            LoadingOverlay::showSuccess(QStringLiteral("Successfully connected to %1").arg(device.name));
            return;
        }
        // Cleared before _rebuild(), so the row reads "Click to connect" again and the next tap is
        // accepted.
        _connectingAddress.clear();
        _rebuild();
        LoadingOverlay::showError(QStringLiteral("Failed to connect. Please try again."));
    });
}

// Derives the visible page from the state alone: loading comes first, then an empty list, then the
// rows. Call it after each change to _loading, _connectingAddress or the device list.
void ThermalPrinterDeviceDialog::_rebuild()
{
    if (_loading) {
        _body->setCurrentIndex(0);
        return;
    }
    const QList<PairedDevice> devices = _printer ? _printer->pairedDevices : QList<PairedDevice>();
    if (devices.isEmpty()) {
        _body->setCurrentIndex(1);
        return;
    }
    ui::clearLayout(_listLayout);
    for (int i = 0; i < devices.size(); ++i) {
        const PairedDevice &device = devices.at(i);
        // The first test keeps a device with an empty address from showing as connecting while no
        // connection is under way.
        const bool connecting = !_connectingAddress.isEmpty() && device.address == _connectingAddress;
        // The row carries its position, not the device; _connect() looks it up in the printer's
        // list when clicked.
        _listLayout->addWidget(new DeviceRow(device, connecting, [this, i] { _connect(i); }, _listHost));
    }
    // Takes up the height left over, so a few rows stay together at the top.
    _listLayout->addStretch(1);
    _body->setCurrentIndex(2);
}

void ThermalPrinterDeviceDialog::installAsDefault()
{
    ThermalPrinter::setDefaultDialogPresenter(&ThermalPrinterDeviceDialog::show);
}

} // namespace dinevo
