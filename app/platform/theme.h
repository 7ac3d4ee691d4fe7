#pragma once
// The one theme of the terminal: light, generated from the seed colour
// 0xFF3A5463, set in Manrope. Screens use these names instead of colour,
// radius and size literals of their own.
//
//   label->setFont(ui::font(ui::TextRole::lead));
//   ui::setTextLook(label, 14, QFont::Bold, Theme::color(Theme::kTextMuted));
//
// The app-wide style sheet hides scroll bars and styles tool tips. Line edits
// with the property "variant" = "filled" get the sign-in look; the property
// "error" = true paints their outline red. Buttons, chips, cards and every
// other part come from the kit (app/widgets/ui), which takes its colours from
// these names.

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QRectF>
#include <QString>

class QAbstractScrollArea;
class QApplication;
class QWidget;

namespace dinevo::Theme {

// ---- Colours ---------------------------------------------------------------
inline constexpr QRgb kSeed = 0xFF3A5463;          // primary
inline constexpr QRgb kPrimary = kSeed;
inline constexpr QRgb kOnPrimary = 0xFFFFFFFF;
inline constexpr QRgb kPrimaryContainer = 0xFFD3E5F0;
inline constexpr QRgb kBrandDark = 0xFF1A2A31;     // end of the brand gradient
// The states of the kit's brand parts: a filled button under the pointer
// and disabled, a tinted one's hover, press, disabled fill and outline, a
// white outlined one's hover and press.
inline constexpr QRgb kPrimaryHover = 0xFF2C424E;
inline constexpr QRgb kPrimaryDisabled = 0xFF9AAAB3;
inline constexpr QRgb kPrimaryContainerHover = 0xFFC4DAE8;
inline constexpr QRgb kPrimaryContainerPressed = 0xFFB1CBDB;
inline constexpr QRgb kPrimaryContainerDisabled = 0xFFEEF2F5;
inline constexpr QRgb kPrimaryContainerBorder = 0xFFB7CEDC;
inline constexpr QRgb kOutlineHover = 0xFFF1F4F6;
inline constexpr QRgb kOutlinePressed = 0xFFE1E7EB;
// A disabled filled button of the success, danger and warning hues.
inline constexpr QRgb kSuccessDisabled = 0xFFA7D7C5;
inline constexpr QRgb kErrorDisabled = 0xFFF3A8A8;
inline constexpr QRgb kWarningDisabled = 0xFFF3CFA0;
inline constexpr QRgb kPageBackground = 0xFFF8FAFC;
inline constexpr QRgb kPageBackgroundDark = 0xFF0F172A;
inline constexpr QRgb kSurface = 0xFFFFFFFF;
inline constexpr QRgb kTextPrimary = 0xFF0F172A;   // titles, app bar foreground
inline constexpr QRgb kTextBody = 0xFF334155;
inline constexpr QRgb kTextSecondary = 0xFF5B6B80; // 4.5:1 or more on fields and hovered cards
inline constexpr QRgb kTextMuted = 0xFF94A3B8;
inline constexpr QRgb kBorder = 0xFFE2E8F0;
inline constexpr QRgb kBorderStrong = 0xFFCBD5E1;
inline constexpr QRgb kFieldFill = 0xFFF1F5F9;
inline constexpr QRgb kSlate = 0xFF1E293B;         // dark slate: overlay, notices
inline constexpr QRgb kSlateDeep = 0xFF334155;
inline constexpr QRgb kSuccess = 0xFF10B981;
inline constexpr QRgb kSuccessDark = 0xFF065F46;
inline constexpr QRgb kSuccessTint = 0xFFD1FAE5;
inline constexpr QRgb kError = 0xFFDC2626;
inline constexpr QRgb kErrorTint = 0xFFFEE2E2;
inline constexpr QRgb kWarning = 0xFFF59E0B;
inline constexpr QRgb kAmber = 0xFFE5A93C;         // selected sidebar icon
inline constexpr QRgb kSidebarPanel = 0xFF243642;
inline constexpr QRgb kSidebarPanelDark = 0xFF19242E;
inline constexpr QRgb kBubble = 0xFF243642;
// Sign-in background
inline constexpr QRgb kAuthBackgroundTop = 0xFF263C47;
inline constexpr QRgb kAuthBackgroundBottom = 0xFF131F25;
inline constexpr QRgb kAuthSecondary = 0xFF20333C;

// ---- Radii -----------------------------------------------------------------
// tag: a tiny tag's word on a tile (a box under 20 px tall); control: a
// field, a small button or a tool (the kit's field and glyph tile); round:
// a pill, a dot or a disc, fully round at any height; none: square, as a
// receipt's paper.
inline constexpr int kRadiusNone = 0;
inline constexpr int kRadiusTag = 6;
inline constexpr int kRadiusSmall = 8;
inline constexpr int kRadiusControl = 10;
inline constexpr int kRadiusMedium = 12;
inline constexpr int kRadiusLarge = 16;
inline constexpr int kRadiusCard = 20;
inline constexpr int kRadiusPanel = 24;
inline constexpr int kRadiusRound = 999;

// ---- Spacing ---------------------------------------------------------------
inline constexpr int kSpace2 = 2;
inline constexpr int kSpace4 = 4;
inline constexpr int kSpace6 = 6;
inline constexpr int kSpace8 = 8;
inline constexpr int kSpace10 = 10;
inline constexpr int kSpace12 = 12;
inline constexpr int kSpace14 = 14;
inline constexpr int kSpace16 = 16;
inline constexpr int kSpace20 = 20;
inline constexpr int kSpace24 = 24;
inline constexpr int kSpace32 = 32;

// ---- Layout thresholds -----------------------------------------------------
inline constexpr int kShellWideWidth = 900; // the shell is wide from 900 on

// ---- Fonts -----------------------------------------------------------------
// "Manrope" (loaded from the system's font files at start-up).
QString fontFamily();
// Manrope at a pixel size; weights as QFont::Weight (400, 500, 600, 700, 800).
QFont font(qreal pixelSize, int weight = QFont::Normal, qreal letterSpacing = 0);

// App bar titles: Manrope 700, 18 px, in kTextPrimary on white.
QFont appBarTitleFont();

// ---- Helpers ---------------------------------------------------------------
QColor color(QRgb rgb, qreal opacity = 1.0);
// "rgba(r, g, b, a)" for style sheets.
QString css(QRgb rgb, qreal opacity = 1.0);
QString css(const QColor &color);
// Page background gradient (top-left to bottom-right) over rect.
QLinearGradient pageGradient(const QRectF &rect);
// Brand gradient 0xFF3A5463 to 0xFF1A2A31, top-left to bottom-right.
QLinearGradient brandGradient(const QRectF &rect);

// The app-wide style sheet (hidden scroll bars, filled fields, tool tips).
QString styleSheet();
// Fusion, the seed palette, Manrope and the style sheet, on the application.
void applyApplicationTheme(QApplication *application);

// Scroll areas scroll by dragging with the mouse too (and by touch). The
// scroll bars stay hidden.
void enableDragScroll(QAbstractScrollArea *area);
// The same drag scroll on any widget that takes the scroller's events itself
// (the viewport of a scroll area, a strip that moves its row).
void grabDragScroll(QWidget *target);

// The application-wide scroll behaviour: lists and pages may be dragged by
// every pointer kind, the mouse included (enableDragScroll applies it).
struct AppGlobalScrollBehavior {
    enum class PointerKind { touch, mouse, trackpad, stylus };
    static constexpr PointerKind dragDevices[] = {PointerKind::touch, PointerKind::mouse, PointerKind::trackpad,
                                                  PointerKind::stylus};
};

} // namespace dinevo::Theme
