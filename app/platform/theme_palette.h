#pragma once
// The theme's colour scale: every colour a screen or a kit part may name,
// as a hue and a step from light (50) to dark (950). The semantic names in
// theme.h (kTextPrimary, kBorder, kSuccess…) and the status looks in
// theme_status.h come first; these are for the accents, tints and
// illustrations that have no semantic name of their own. A screen never
// writes a colour literal: it names one of these, or adds one here.
//
//   setTextColor(label, Theme::color(Theme::kEmerald600));

#include <QRgb>

namespace dinevo::Theme {

// slate
inline constexpr QRgb kSlate50 = 0xFFF8FAFC;
inline constexpr QRgb kSlate100 = 0xFFF1F5F9;
inline constexpr QRgb kSlate200 = 0xFFE2E8F0;
inline constexpr QRgb kSlate300 = 0xFFCBD5E1;
inline constexpr QRgb kSlate400 = 0xFF94A3B8;
inline constexpr QRgb kSlate500 = 0xFF64748B;
inline constexpr QRgb kSlate600 = 0xFF475569;
inline constexpr QRgb kSlate700 = 0xFF334155;
inline constexpr QRgb kSlate800 = 0xFF1E293B;
inline constexpr QRgb kSlate900 = 0xFF0F172A;
// red
inline constexpr QRgb kRed50 = 0xFFFEF2F2;
inline constexpr QRgb kRed100 = 0xFFFEE2E2;
inline constexpr QRgb kRed200 = 0xFFFECACA;
inline constexpr QRgb kRed300 = 0xFFFCA5A5;
inline constexpr QRgb kRed500 = 0xFFEF4444;
inline constexpr QRgb kRed600 = 0xFFDC2626;
inline constexpr QRgb kRed700 = 0xFFB91C1C;
inline constexpr QRgb kRed800 = 0xFF991B1B;
// orange
inline constexpr QRgb kOrange100 = 0xFFFFEDD5;
inline constexpr QRgb kOrange300 = 0xFFFDBA74;
inline constexpr QRgb kOrange500 = 0xFFF97316;
inline constexpr QRgb kOrange600 = 0xFFEA580C;
inline constexpr QRgb kOrange700 = 0xFFC2410C;
inline constexpr QRgb kOrange800 = 0xFF9A3412;
// amber
inline constexpr QRgb kAmber50 = 0xFFFFFBEB;
inline constexpr QRgb kAmber100 = 0xFFFEF3C7;
inline constexpr QRgb kAmber200 = 0xFFFDE68A;
inline constexpr QRgb kAmber300 = 0xFFFCD34D;
inline constexpr QRgb kAmber400 = 0xFFFBBF24;
inline constexpr QRgb kAmber500 = 0xFFF59E0B;
inline constexpr QRgb kAmber600 = 0xFFD97706;
inline constexpr QRgb kAmber700 = 0xFFB45309;
inline constexpr QRgb kAmber800 = 0xFF92400E;
inline constexpr QRgb kAmber900 = 0xFF78350F;
// yellow
inline constexpr QRgb kYellow500 = 0xFFEAB308;
// green
inline constexpr QRgb kGreen50 = 0xFFF0FDF4;
inline constexpr QRgb kGreen100 = 0xFFDCFCE7;
inline constexpr QRgb kGreen200 = 0xFFBBF7D0;
inline constexpr QRgb kGreen300 = 0xFF86EFAC;
inline constexpr QRgb kGreen600 = 0xFF16A34A;
inline constexpr QRgb kGreen700 = 0xFF15803D;
inline constexpr QRgb kGreen800 = 0xFF166534;
// emerald
inline constexpr QRgb kEmerald50 = 0xFFECFDF5;
inline constexpr QRgb kEmerald100 = 0xFFD1FAE5;
inline constexpr QRgb kEmerald200 = 0xFFA7F3D0;
inline constexpr QRgb kEmerald300 = 0xFF6EE7B7;
inline constexpr QRgb kEmerald400 = 0xFF34D399;
inline constexpr QRgb kEmerald500 = 0xFF10B981;
inline constexpr QRgb kEmerald600 = 0xFF059669;
inline constexpr QRgb kEmerald700 = 0xFF047857;
inline constexpr QRgb kEmerald800 = 0xFF065F46;
inline constexpr QRgb kEmerald900 = 0xFF064E3B;
// teal
inline constexpr QRgb kTeal50 = 0xFFF0FDFA;
inline constexpr QRgb kTeal100 = 0xFFCCFBF1;
inline constexpr QRgb kTeal300 = 0xFF5EEAD4;
inline constexpr QRgb kTeal500 = 0xFF14B8A6;
inline constexpr QRgb kTeal600 = 0xFF0D9488;
inline constexpr QRgb kTeal700 = 0xFF0F766E;
// cyan
inline constexpr QRgb kCyan500 = 0xFF06B6D4;
inline constexpr QRgb kCyan600 = 0xFF0891B2;
// sky
inline constexpr QRgb kSky400 = 0xFF38BDF8;
inline constexpr QRgb kSky600 = 0xFF0284C7;
// blue
inline constexpr QRgb kBlue50 = 0xFFEFF6FF;
inline constexpr QRgb kBlue100 = 0xFFDBEAFE;
inline constexpr QRgb kBlue200 = 0xFFBFDBFE;
inline constexpr QRgb kBlue300 = 0xFF93C5FD;
inline constexpr QRgb kBlue500 = 0xFF3B82F6;
inline constexpr QRgb kBlue600 = 0xFF2563EB;
inline constexpr QRgb kBlue700 = 0xFF1D4ED8;
inline constexpr QRgb kBlue800 = 0xFF1E40AF;
inline constexpr QRgb kBlue950 = 0xFF172554;
// indigo
inline constexpr QRgb kIndigo500 = 0xFF6366F1;
inline constexpr QRgb kIndigo600 = 0xFF4F46E5;
// violet
inline constexpr QRgb kViolet100 = 0xFFEDE9FE;
inline constexpr QRgb kViolet300 = 0xFFC4B5FD;
inline constexpr QRgb kViolet400 = 0xFFA78BFA;
inline constexpr QRgb kViolet500 = 0xFF8B5CF6;
inline constexpr QRgb kViolet600 = 0xFF7C3AED;
inline constexpr QRgb kViolet700 = 0xFF6D28D9;
// pink
inline constexpr QRgb kPink500 = 0xFFEC4899;
// rose
inline constexpr QRgb kRose50 = 0xFFFFF1F2;
inline constexpr QRgb kRose400 = 0xFFFB7185;
inline constexpr QRgb kRose500 = 0xFFF43F5E;
inline constexpr QRgb kRose600 = 0xFFE11D48;

// Neutral greys of the printer and system dialogs.
inline constexpr QRgb kGrey500 = 0xFF9E9E9E;
inline constexpr QRgb kGrey600 = 0xFF757575;
inline constexpr QRgb kGrey700 = 0xFF616161;
inline constexpr QRgb kPrinterBlue = 0xFF1E88E5; // a device that is connecting
inline constexpr QRgb kPrinterRed = 0xFFD32F2F;  // the device dialog's Cancel
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

// The sign-in pages' links on the dark brand panel.
inline constexpr QRgb kAuthLink = 0xFF9CC3D5;

// The Indian flag of the phone code's prefix.
inline constexpr QRgb kFlagSaffron = 0xFFFF9933;
inline constexpr QRgb kFlagGreen = 0xFF138808;
inline constexpr QRgb kFlagNavy = 0xFF000080;

// The glass tints of the shell's folder tab.
inline constexpr QRgb kFolderTabInk = 0xFF1E2640;
inline constexpr QRgb kFolderTabMint = 0xFFE2F8EE;
inline constexpr QRgb kFolderTabLilac = 0xFFF0E6FA;

// The folder cards of the reports: a back, its border, the front's
// gradient (top, bottom), and the title and figure inks of each hue.
inline constexpr QRgb kFolderVioletBack = 0xFFDDD6F4;
inline constexpr QRgb kFolderVioletBorder = 0xFFC7BCEB;
inline constexpr QRgb kFolderVioletTop = 0xFFF5F2FE;
inline constexpr QRgb kFolderVioletBottom = 0xFFEBE6FB;
inline constexpr QRgb kFolderVioletTitle = 0xFF5B3BA6;
inline constexpr QRgb kFolderVioletValue = 0xFF2D1658;
inline constexpr QRgb kFolderGreenBack = 0xFFCEEFDD;
inline constexpr QRgb kFolderGreenBorder = 0xFFB4E6CC;
inline constexpr QRgb kFolderGreenTop = 0xFFEEFAF3;
inline constexpr QRgb kFolderGreenBottom = 0xFFDCF4E7;
inline constexpr QRgb kFolderGreenValue = 0xFF0F3822;
inline constexpr QRgb kFolderBlueBack = 0xFFCDE5F6;
inline constexpr QRgb kFolderBlueBorder = 0xFFB6D8F2;
inline constexpr QRgb kFolderBlueTop = 0xFFEDF6FE;
inline constexpr QRgb kFolderBlueBottom = 0xFFDBEDFA;

// The dashboard's statistic cards: the folder hues above (violet, green,
// blue) and a peach one, with each hue's accent (change pill, comparison)
// and ink (title, figure). An accent is also text (the comparison under
// the figure), so it reads at 4.5:1 or more on both ends of its fill.
inline constexpr QRgb kStatVioletAccent = 0xFF696288;
inline constexpr QRgb kStatVioletInk = 0xFF1E1B38;
inline constexpr QRgb kStatGreenAccent = 0xFF47735C;
inline constexpr QRgb kStatGreenInk = 0xFF103322;
inline constexpr QRgb kStatBlueAccent = 0xFF516B80;
inline constexpr QRgb kStatBlueInk = 0xFF142634;
inline constexpr QRgb kStatPeachBack = 0xFFF9DFC9;
inline constexpr QRgb kStatPeachTop = 0xFFFFF7F0;
inline constexpr QRgb kStatPeachBottom = 0xFFFCECDD;
inline constexpr QRgb kStatPeachAccent = 0xFF81644F;
inline constexpr QRgb kStatPeachInk = 0xFF352216;

// Brand colours of the delivery platforms and messaging services, as their
// owners give them (badges and logos only).
inline constexpr QRgb kZomatoRed = 0xFFE23744;
inline constexpr QRgb kSwiggyOrange = 0xFFFC8019;
inline constexpr QRgb kUberEatsGreen = 0xFF06C167;
inline constexpr QRgb kWhatsAppGreen = 0xFF25D366;

} // namespace dinevo::Theme
